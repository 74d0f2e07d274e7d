/*
 * Picks the bot's next answer by walking the round's questions in order. Questions the bot has
 * already answered supply the player's score and last time, and the first one without a bot answer
 * gets a newly generated answer. init must run first, since updateBotAnswer does nothing without a
 * generator.
 */
#include "practice/PracticeBotAI.h"

#include "quiz/Question.h"

namespace qx {

namespace {

// The number under key when present and not 0, else the fallback.
double configured(const Value& config, const char* key, double fallback) {
    const Value& value = config.get(key);
    if (!value.isNumber()) return fallback;
    const double number = value.toNumber();
    return number != 0 ? number : fallback;
}

}  // namespace

void PracticeBotAI::init(const Value& config, std::unique_ptr<IByteGenerator> bytes) {
    _generator = std::make_unique<AnswerGenerator>(std::move(bytes));
    _generator->answerCorrectProbablity = configured(config, "firstAnswerCorrectProbablity", 0.8);
    _generator->answerTime = static_cast<std::int32_t>(configured(config, "firstAnswerTime", 3000));
    _generator->minBeforeRange = static_cast<std::int32_t>(configured(config, "minBeforeRange", 1000));
    _generator->maxBeforeRange = static_cast<std::int32_t>(configured(config, "maxBeforeRange", 9000));
    _generator->timeRangeValue = static_cast<std::int32_t>(configured(config, "timeRangeValue", 0));
}

void PracticeBotAI::updateBotAnswer(const Quiz& quiz) {
    if (!_generator) return;
    const std::vector<QuestionPtr>& questions = quiz.getQuestions();
    int rightAnswers = 0;
    std::int32_t lastTime = 0;
    for (std::size_t n = 0; n < questions.size(); ++n) {
        const QuestionPtr& question = questions[n];
        if (!question) return;
        // An opponent time of -1 marks a question the bot has not answered yet.
        if (question->getOpponentAnswerTime() != -1) {
            if (question->getUserAnswerPosition() == question->getAnswerPosition()) ++rightAnswers;
            lastTime = question->getUserAnswerTime();
            continue;
        }
        // The first question has no player history, so it keeps the configured chance and time.
        if (n > 0) {
            _generator->answerTime = lastTime;
            double chance = static_cast<double>(rightAnswers) / static_cast<double>(n);
            // A perfect player does not make the bot perfect: 1 of 1 right gives 0.8, 2 of 2 gives
            // 0.5, 3 of 3 gives 0.8, while 2 of 3 stays about 0.67.
            if (chance == 1) chance = n == 2 ? 0.5 : 0.8;
            _generator->answerCorrectProbablity = chance;
        }
        const AnswerData answer = _generator->getAnswer(question->getAnswerPosition());
        question->setOpponentAnswer(answer.index, answer.time);
        return;
    }
}

}  // namespace qx
