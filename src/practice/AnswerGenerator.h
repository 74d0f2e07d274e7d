#pragma once

#include <cstdint>
#include <memory>

#include "practice/AnswerData.h"
#include "practice/IByteGenerator.h"

namespace qx {

// Makes one answer of the practice bot from its chance of being right and its base time, with
// draws from its own byte generator.
class AnswerGenerator {
public:
    static constexpr int BYTE_POOL_SIZE = 256;
    static constexpr int TIME_ROUNDING_INTERVAL_MS = 100;

    // A generator with bytes from the given source, or from one seeded from the app's Random.
    explicit AnswerGenerator(std::unique_ptr<IByteGenerator> bytes = nullptr);

    // The answer to a question whose right answer sits at correctAnswerPosition: right when a
    // drawn fraction is below the chance, else one of the other three positions; its time is
    // the base time clamped into the bounds (kept as the new base) plus a spread rounded to
    // TIME_ROUNDING_INTERVAL_MS.
    AnswerData getAnswer(std::int32_t correctAnswerPosition);

    double answerCorrectProbablity = 0;
    std::int32_t answerTime = 0;
    std::int32_t timeRangeValue = 0;
    std::int32_t minBeforeRange = 0;
    std::int32_t maxBeforeRange = 0;

private:
    // A byte divided by BYTE_POOL_SIZE: 0 to 255/256.
    double drawFraction();

    std::unique_ptr<IByteGenerator> _bytes;
};

}  // namespace qx
