#pragma once

#include <memory>

#include "core/value/Value.h"
#include "practice/AnswerGenerator.h"
#include "quiz/Quiz.h"

namespace qx {

// The practice bot's play: it answers one question ahead of the player, about as often right as
// the player has been so far and about as fast as the player's last answer.
class PracticeBotAI {
public:
    // Makes the answer generator and configures it: "firstAnswerCorrectProbablity",
    // "firstAnswerTime", "minBeforeRange" and "maxBeforeRange" when present and not 0 (else
    // 0.8, 3000, 1000 and 9000), "timeRangeValue" as given (0 when absent). bytes: the
    // generator's source, or one seeded from the app's Random.
    void init(const Value& config, std::unique_ptr<IByteGenerator> bytes = nullptr);
    // Answers the first question the bot has not answered, if any.
    void updateBotAnswer(const Quiz& quiz);

    // The answer generator; null before init.
    AnswerGenerator* answerGenerator() const { return _generator.get(); }

private:
    std::unique_ptr<AnswerGenerator> _generator;
};

}  // namespace qx
