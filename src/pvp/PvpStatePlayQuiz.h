#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "platform/Connection.h"
#include "pvp/PvpStateBase.h"

namespace qx {

class QuizMachine;

// Plays the round and sends its answers.
//
// PvpStatePlayQuiz.cpp holds the play and the local settling, PvpStatePlayQuizSend.cpp the post
// of the answers, its retry and its reply.
class PvpStatePlayQuiz : public PvpStateBase {
public:
    using PvpStateBase::PvpStateBase;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

    // Completes once the reply has been processed, fails after the second transport failure;
    // null before the first round ends here.
    const TriggerFuturePtr& sendFuture() const { return _sendFuture; }
    // The opponent of the round sent last.
    const std::string& opponentId() const { return _opponentId; }

    // Marks the game's results as being sent and posts the fields to "api/v3/pvp/quiz/finish": one retry from a popup after the first
    // transport failure; the reply's keys, then the end of the send. The quiz machine's finish
    // step and sent are completed when the reply has been handled.
    static void postResult(const std::shared_ptr<QuizMachine>& quizMachine, const Value& fields,
                           const std::string& opponentId, const TriggerFuturePtr& sent);
    // The reply's keys in order: "newAchievements", "cash" and "powerups" when whole numbers,
    // "race", "badges".
    static void applyReply(const Value& reply, const std::shared_ptr<QuizMachine>& quizMachine);

private:
    void onSetupComplete(bool success);
    void sendResult();
    // The challenge's turn and weekly scores; the step to run again after a refresh, or none.
    std::function<void()> updateLocalTurn();

    std::string _opponentId;
    TriggerFuturePtr _sendFuture;
    ScopedConnection _setupComplete;
    ScopedConnection _finished;
};

}  // namespace qx
