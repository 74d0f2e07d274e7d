/*
 * Runs the loaded round on the current quiz machine and settles it when it finishes. onEnter
 * connects the setup and finish signals and then activates the quiz machine; the finish handler
 * calls sendResult and moves the state machine on. sendResult updates the local turn and scores,
 * gathers the answers, settles coins and mastery, and passes the fields to postResult, either
 * directly or after the social request. The future it creates is shared with the PvP machine and
 * marks the end of the send.
 */
#include "pvp/PvpStatePlayQuiz.h"

#include <memory>
#include <vector>

#include "core/log/ErrorType.h"
#include "pvp/PvpMachine.h"
#include "pvp/QuizController.h"
#include "pvp/ResultsHelper.h"
#include "pvp/TrackedQuestion.h"
#include "pvp/TrackedPvPStatus.h"
#include "quiz/QuizMachine.h"
#include "server/CachedServerCallManager.h"
#include "server/Counter.h"
#include "server/IMasteryManager.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCounterController.h"
#include "tracking/LogContext.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

std::shared_ptr<User> currentUser() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

}  // namespace

void PvpStatePlayQuiz::onEnter(const Value&) {
    const std::shared_ptr<QuizMachine> quizMachine = currentQuizMachine();
    if (!quizMachine || !quizMachine->getPresenter()) return;
    const QuizPresenterPtr presenter = quizMachine->getPresenter();
    // 1. The player's game counts.
    if (const auto user = currentUser()) {
        user->incrementGamesPlayedDuringSessionAsVIP();
        user->incrementGamesSinceValidateEmailPopUp();
    }
    // 2. The screen plays the loaded round.
    if (quizMachine->view) quizMachine->view->setPresenter(presenter, QuizRetrievingStatus::QUIZ_ALREADY_LOADED);
    // 3. Play.
    _setupComplete = quizMachine->quizSetupComplete.add([this](bool success) { onSetupComplete(success); });
    // The result goes first, so that the send future is already set on the PvP machine when the
    // trigger moves it to the next state.
    _finished = quizMachine->quizFinished.add([this] {
        sendResult();
        machine.handleTrigger(PvpMachine::TRIGGER_GO_TO_POST_PLAY_QUIZ);
    });
    // Quiz and model are held as own pointers from before activate, so the tracking below reports
    // this round even if activating changes what is current.
    const QuizPtr quiz = presenter->quizModel();
    const PvPModelPtr model = getModel();
    // Both signals are connected by now, so a setup that completes inside this call is not missed.
    quizMachine->activate();
    // 4. Tracking.
    TrackerController* tracker = TrackerController::instance();
    if (tracker && quiz && model)
        tracker->gameStartPvp(TrackerController::getGameType(quiz->hasOpponentPlayed()), TrackedPvPStatus(model->pvpStatus),
                              quiz->getPlaylistId(), quiz->getPlaylistName(), quiz->getUserMastery());
}

void PvpStatePlayQuiz::onExit(const Value&) {
    _setupComplete.disconnect();
    _finished.disconnect();
}

void PvpStatePlayQuiz::onSetupComplete(bool success) {
    PvpMachine& pvp = getMachine();
    // Moving the log out empties the machine's pointer, so a second setup signal finds nothing to
    // complete and the duration is logged once.
    if (DurationLogPtr log = std::move(pvp.durationLog)) {
        if (success)
            log->completeWithSuccess();
        else
            log->completeWithFailureError(ErrorType::ERROR_GAME_STATE_QUIZ.id());
    }
    const std::shared_ptr<QuizMachine>& quizMachine = currentQuizMachine();
    const auto user = currentUser();
    if (!quizMachine || !quizMachine->getPresenter() || !user) return;
    const QuizPresenterPtr& presenter = quizMachine->getPresenter();
    const std::string opponentId = presenter->opponentId().value_or("");
    const std::string uid = presenter->quizModel()->getQuizUId();
    // From now on the round counts as started.
    if (!user->hasStartedQuizProgressWith(opponentId, uid)) user->setQuizProgressWith(opponentId, uid, Value::list());
}

// Applies the turn to the cached challenge at once and returns the same step, so that sendResult
// can repeat it. The step captures its values and looks the controller up again, so it can run
// after this state has gone. It takes the opponent from _opponentId, which the caller must have
// set for this round.
std::function<void()> PvpStatePlayQuiz::updateLocalTurn() {
    const std::shared_ptr<QuizMachine>& quizMachine = currentQuizMachine();
    const PvPModelPtr model = getModel();
    QuizController* controller = QuizController::instance();
    if (!quizMachine || !model || !controller) return nullptr;
    const QuizPresenterPtr presenter = quizMachine->getPresenter();
    const QuizPtr quiz = presenter->quizModel();
    const PvPStatusPtr status = model->pvpStatus;
    const std::string opponentId = _opponentId;
    // Played first: there is no opposing score to compare yet, so the turn passes to the opponent
    // and the weekly scores stay as they are.
    if (!quiz->hasOpponentPlayed()) {
        auto apply = [opponentId, status] {
            if (QuizController* c = QuizController::instance()) c->setOpponentTurnForCachedPvp(opponentId, status);
        };
        apply();
        return apply;
    }
    if (presenter->isPreviousQuiz() || !status) return nullptr;
    status->setIsFirstChallenge(false);
    std::int32_t userScore = status->getUserScore();
    std::int32_t opponentScore = status->getOpponentScore();
    const int mine = presenter->userQuizScore();
    const int theirs = presenter->opponentQuizScore();
    // On a draw both conditions hold and each side gains a point. From 2-1 in the week, a round of
    // 500 to 500 gives 3-2, while 500 to 400 gives 3-1 and 400 to 500 gives 2-2.
    if (mine >= theirs) ++userScore;
    if (mine <= theirs) ++opponentScore;
    status->updateWeeklyScore(userScore, opponentScore);
    // Captures the new totals and not the increments, so a repeat passes the same numbers again:
    // 3-1 stays 3-1 and does not become 4-1.
    auto apply = [opponentId, status, userScore, opponentScore] {
        if (QuizController* c = QuizController::instance())
            c->setUserTurnPickPlaylistForCachedPvp(opponentId, status, userScore, opponentScore);
    };
    apply();
    return apply;
}

// The order of the steps matters. _opponentId is set before updateLocalTurn reads it, the answers
// are complete before they go into the fields, and the future and its handler exist before
// anything is posted that could complete it.
void PvpStatePlayQuiz::sendResult() {
    const std::shared_ptr<QuizMachine> quizMachine = currentQuizMachine();
    const PvPModelPtr model = getModel();
    if (!quizMachine || !quizMachine->getPresenter() || !model) return;
    const QuizPresenterPtr presenter = quizMachine->getPresenter();
    const QuizPtr quiz = presenter->quizModel();
    const auto user = currentUser();
    const std::string me = user ? user->getUserId() : std::string();
    // 1. The opponent.
    _opponentId = presenter->opponentId().value_or("");
    // 2. Played second: the round is complete.
    if (quiz->getCreator() != me) quiz->setCompletedState();
    // 3. The local turn, again after a refresh in flight.
    if (std::function<void()> reapply = updateLocalTurn()) {
        const FuturePtr refresh = CachedServerCallManager::instance().waitForClientRefreshToComplete();
        // A refresh still in flight may bring data from before this round and put the old turn
        // back, so the step is run once more on its result. A refresh that is already complete
        // came before the local change and needs no repeat.
        if (refresh && !refresh->isComplete()) refresh->onResult([reapply] { reapply(); });
    }
    // 4. The answers.
    Value answers = Value::list();
    for (const QuestionPtr& question : quiz->getQuestions())
        if (question) answers.push(question->toUserResult());
    // 5. Coins.
    ResultsHelper::settleResults(*quizMachine);
    // 6. Mastery.
    if (IMasteryManager* mastery = IMasteryManager::installed())
        mastery->updateUserGenreMastery(quiz->getPlaylistId(), quiz->getUserMastery());
    // 7. The fields.
    Value fields = Value::object({{"userId", me}, {"answers", answers}});
    const PvPStatusPtr status = model->pvpStatus;
    // Each id is sent only when it is known; an empty one is left out of the fields altogether.
    if (status && !status->getOpponentId().empty()) fields.set("opponentId", status->getOpponentId());
    if (status && !status->getPvpId().empty()) fields.set("pvpId", status->getPvpId());
    // 8. The send future, which the machine's end waits for; no foreground refresh meanwhile.
    _sendFuture = std::make_shared<TriggerFuture>();
    getMachine().waitingForAllAsyncCalls = _sendFuture;
    SessionController::instance().disableSessionRefreshOnFocusIn();
    // Attached before the post starts, so the refresh on focus is switched on again however
    // quickly the reply comes. The handler captures nothing of this state and can run after it has
    // been left.
    _sendFuture->onResult([] { SessionController::instance().enableSessionRefreshOnFocusIn(); });
    // 9. Double coins.
    if (quiz->goldRush && quiz->goldRushStartTime > 0) fields.set("startTimeBonusActive", quiz->goldRushStartTime);
    // 10. Sent now, or once the social request after the round has ended.
    const TriggerFuturePtr sent = _sendFuture;
    const std::string opponentId = _opponentId;
    // Held weakly: the waits below sit on the machine's own signals, which end with it.
    const std::weak_ptr<QuizMachine> weakMachine = quizMachine;
    auto send = [weakMachine, fields, opponentId, sent] {
        if (const std::shared_ptr<QuizMachine> machine = weakMachine.lock()) postResult(machine, fields, opponentId, sent);
    };
    const FacebookFriendPtr invitable = model->getInvitableFriend();
    // With an opponent id and no friend to invite there is no social request to wait for, and the
    // round is posted at once.
    if (invitable || model->opponentId.empty()) {
        // A back-key leave during the social request ends the result screen without the
        // request's event: the leave ends the wait too, and the round goes without inviteData.
        auto waiting = std::make_shared<std::pair<Connection, Connection>>();
        // The pair is shared because both handlers must cut connections that are stored only after
        // the handlers are built. Whichever signal comes first cuts both, so the round is posted
        // once and not twice.
        auto stop = [waiting] {
            waiting->first.disconnect();
            waiting->second.disconnect();
        };
        waiting->first = quizMachine->facebookRequestSent.add([stop, send, presenter, invitable, fields](const Value& data) mutable {
            stop();
            const Value& requestId = data.get("requestId");
            // An event without a usable request id still posts the round, only without inviteData.
            if (data.isObject() && !requestId.isNull() && !requestId.toText().empty()) {
                std::string name;
                std::string picture;
                // The name and picture come from the first source there is: the model's friend,
                // then a FacebookFriend object carried by the event, then plain text keys under
                // "friend".
                if (invitable) {
                    name = invitable->getFullName();
                    picture = invitable->getPictureURL();
                } else if (const auto carried = data.get("friend").as<FacebookFriend>()) {
                    name = carried->getFullName();
                    picture = carried->getPictureURL();
                } else {
                    name = data.get("friend").get("name").toText();
                    picture = data.get("friend").get("pictureUrl").toText();
                }
                fields.set("inviteData", Value::object({{"fbName", name},
                                                        {"fbPictureUrl", picture},
                                                        {"fbRequestId", requestId.toText()}}));
            }
            presenter->hasSentFacebookRequest = true;
            send();
        });
        waiting->second = quizMachine->leaveQuizResults.add([stop, send](const std::string&) {
            stop();
            send();
        });
    } else {
        send();
    }
    // 11. Tracking.
    const int mine = presenter->userQuizScore();
    const int theirs = presenter->opponentQuizScore();
    // From the player's side: 300 to 200 gives 1, 200 to 300 gives -1, and equal scores give 0.
    const double gameResult = mine == theirs ? 0 : mine > theirs ? 1 : -1;
    std::vector<GameMoveTrack> moves;
    std::int32_t index = 0;
    // The index rises only for questions that exist. With the second of three null, the moves are
    // numbered 0 and 1, without a gap.
    for (const QuestionPtr& question : quiz->getQuestions())
        if (question) moves.push_back(TrackerController::createGameMove(index++, TrackedQuestion(*question)));
    // From here on nothing waits for the post, so the game's end is counted even while the social
    // request is still open. The two counters rise with or without a tracker.
    UserCounterController::instance().incrementCounter(Counter::NUM_PvP_QUIZZES_PLAYED);
    LogContext::incrementPvpQuiz();
    TrackerController* tracker = TrackerController::instance();
    if (!tracker) return;
    const bool opponentPlayed = quiz->getCreator() != me;
    tracker->gameEndPvp(TrackerController::getGameType(opponentPlayed), TrackedPvPStatus(status), quiz->getPlaylistId(),
                        quiz->getPlaylistName(), quiz->getUserMastery(), gameResult, presenter->numberCorrectAnswers,
                        mine, presenter->numberStarWon, moves);
    // 12. The previous round's review.
    const std::shared_ptr<QuizMachine>& previous = prevQuizMachine();
    if (previous && previous->getPresenter() && opponentPlayed && previous->getPresenter()->quizModel())
        tracker->gameReview(TrackedPvPStatus(status), *previous->getPresenter()->quizModel());
}

}  // namespace qx
