#pragma once

#include <string>

#include "platform/Lifetime.h"
#include "practice/PracticeModeStateBase.h"
#include "quiz/IPlayQuizScreen.h"
#include "server/ServerCallEvent.h"
#include "tracking/DurationLog.h"

namespace qx {

// Shows the quiz loading screen at once, asks for the practice round once the previous
// practice game's result post has ended, and sets up the round, its bot and its round machine.
class PracticeModeStatePrepareQuiz : public PracticeModeStateBase {
public:
    using PracticeModeStateBase::PracticeModeStateBase;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

    // The failure code of a transport failure of the quiz request.
    static constexpr int IO_ERROR_ID = 2032;

    // The round description the model reads from the quiz reply's "quizDatas": created by the
    // bot and waiting for the player, with the catalogue's playlist data and both sides at the
    // player's experience on the playlist ("genreXp" when present and not 0).
    static Value practiceQuizRecord(const Value& quizDatas, const std::string& botId);

private:
    void requestQuiz();
    void onQuizGetResult(const ServerCallEventPtr& event);
    void onQuizGetIOError();
    void setUpQuiz(const Value& reply);

    IPlayQuizScreenPtr _screen;
    DurationLogPtr _dataLog;
    Lifetime _entry;
};

}  // namespace qx
