#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/value/Value.h"
#include "practice/PracticeBotAI.h"
#include "practice/PracticeModeData.h"
#include "pvp/PvPStatus.h"
#include "quiz/Quiz.h"

namespace qx {

// One practice game's bot: the static data, the bot that answers, its challenge status and the
// game's quiz reply, kept for the result post.
class PracticeModeService {
public:
    // Makes the data and the bot, configured from the data's answer configuration; bytes is the
    // bot's byte source (none: one seeded from the app's Random).
    explicit PracticeModeService(std::unique_ptr<IByteGenerator> bytes = nullptr);

    // The bot's user id.
    const std::string& userId() const { return _data.userId(); }
    // The bot's challenge status, made on the first call and the same afterwards.
    const PvPStatusPtr& getOrCreatePvPStatus();
    // The bot answers the next question of the round it has not answered.
    void updateBotAnswers(const QuizPtr& currentQuiz);
    void cacheQuizDataFromServer(Value reply) { _quizData = std::move(reply); }
    const Value& getCachedQuizDataFromServer() const { return _quizData; }
    static std::int32_t getPracticeModePrice() { return PracticeModeData::practiceModePrice; }

    const PracticeModeData& data() const { return _data; }
    PracticeBotAI& bot() { return _bot; }

private:
    PracticeModeData _data;
    PracticeBotAI _bot;
    PvPStatusPtr _status;
    Value _quizData;
};

}  // namespace qx
