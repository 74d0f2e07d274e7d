/*
 * Simulates one quiz answer by drawing bytes as chances, first for right or wrong, then for a
 * wrong position if needed, and last for the time.
 */
#include "practice/AnswerGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "practice/RandomByteGenerator.h"

namespace qx {

AnswerGenerator::AnswerGenerator(std::unique_ptr<IByteGenerator> bytes)
    : _bytes(bytes ? std::move(bytes) : std::make_unique<RandomByteGenerator>()) {}

double AnswerGenerator::drawFraction() { return static_cast<double>(_bytes->nextByte()) / BYTE_POOL_SIZE; }

AnswerData AnswerGenerator::getAnswer(std::int32_t correctAnswerPosition) {
    std::int32_t index = correctAnswerPosition;
    // A fraction below the probability keeps the correct position.
    if (drawFraction() >= answerCorrectProbablity) {
        std::array<std::int32_t, 3> wrong{};
        std::size_t count = 0;
        for (std::int32_t position = 0; position < 4 && count < wrong.size(); ++position)
            if (position != correctAnswerPosition) wrong[count++] = position;
        const auto pick = static_cast<std::size_t>(std::floor(drawFraction() * 3));
        // With 1 correct, the wrong positions are 0, 2 and 3, and a fraction of 0.5 picks index 1,
        // position 2.
        index = wrong[std::min(pick, count - 1)];
    }
    // The limited base time is stored, so later answers start from it.
    answerTime = std::min(maxBeforeRange, std::max(minBeforeRange, answerTime));
    const double spread = drawFraction() * 2 * timeRangeValue - timeRangeValue;
    // Rounds to the nearest interval, halves upwards.
    const double rounded = std::floor(spread / TIME_ROUNDING_INTERVAL_MS + 0.5) * TIME_ROUNDING_INTERVAL_MS;
    return AnswerData(index, answerTime + static_cast<std::int32_t>(rounded));
}

}  // namespace qx
