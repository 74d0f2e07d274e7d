/*
 * Takes the leave type the result screen was left with and turns it into one of three ways out:
 * create a game, play again, or go home. Create and play again wait for the interstitial to close,
 * then for arrival events, then navigate and complete; home has no arrival-event step. The
 * continuations share one lifetime that onExit ends, so none of them acts on a state that has been
 * left. A cancelled quiz drops the pending continuation and fires the cancel trigger instead.
 */
#include "practice/PracticeModeStatePostResultsInterstitial.h"

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "practice/PracticeModeMachine.h"
#include "pvp/ArrivalEventDeferral.h"
#include "pvp/PvPController.h"
#include "pvp/PvpStatePostPlayQuiz.h"
#include "pvp/QuizController.h"
#include "server/IGameHost.h"
#include "server/IInterstitialController.h"
#include "server/SessionController.h"
#include "server/UserStatusService.h"

namespace qx {

void PracticeModeStatePostResultsInterstitial::onEnter(const Value& data) {
    using Post = PvpStatePostPlayQuiz;
    const std::string leaveType = data.isText() ? data.text() : std::string();
    const bool createGame = leaveType == Post::CREATE_GAME;
    const bool tryAgain = leaveType == Post::TRY_AGAIN;
    const bool home = leaveType == Post::GO_TO_PARTY_LIST || leaveType == Post::GO_TO_NEXT_CHALLENGE ||
                      leaveType == Post::CONTINUE_PVP || leaveType == Post::RETURN_TO_HOME_SCREEN;
    if (!createGame && !tryAgain && !home) {
        if (!data.isText()) Logger::customError(ErrorType::ERROR_GAME_STATE_PRACTICE_QUIZ, "quizResultsLeaveType == null");
        // The machine stays here until a later game replaces it.
        Logger::customError(ErrorType::ERROR_GAME_STATE_PRACTICE_QUIZ,
                            "illegal quizResultsLeaveType: " + (data.isText() ? leaveType : std::string("null")));
        return;
    }
    QuizController* quiz = QuizController::instance();
    if (quiz)
        _cancelled = quiz->quizCancelled.add([this] {
            // Listeners go before the cancel fires, so an interstitial closing afterwards can't
            // start the navigation. This empties the whole signal, not just this state's entry.
            if (QuizController* c = QuizController::instance()) c->userHasClosedInterstitial.removeAll();
            triggerCancel();
        });
    if (createGame) {
        throughInterstitial([this] {
            afterArrivalEvents([] {
                if (PvPController* challenges = PvPController::instance()) challenges->showCreateGameScreen();
            });
        });
    } else if (tryAgain) {
        const PvPModelPtr& model = getModel();
        // Copied now, so the later steps need neither the model nor its current quiz; it is empty
        // when either is absent.
        const std::string playlistId = model && model->currentQuiz ? model->currentQuiz->getPlaylistId() : std::string();
        throughInterstitial([this, playlistId] {
            afterArrivalEvents([playlistId] {
                if (QuizController* c = QuizController::instance()) c->playPracticeMode(playlistId);
            });
        });
    } else {
        SessionController::instance().getUpdateOfAuthenticatedUser();
        auto toHome = [this] {
            if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
            triggerComplete();
        };
        if (UserStatusService::isHomeTipComplete())
            throughInterstitial(toHome);
        else
            toHome();
    }
}

void PracticeModeStatePostResultsInterstitial::onExit(const Value&) {
    _cancelled.disconnect();
    // The road ends before the deferral is cancelled, so a callback that still runs finds its
    // guard expired and does nothing.
    _road.end();
    if (std::shared_ptr<ArrivalEventDeferral> deferral = std::move(_deferral)) deferral->cancel();
}

void PracticeModeStatePostResultsInterstitial::throughInterstitial(std::function<void()> next) {
    QuizController* quiz = QuizController::instance();
    if (!quiz) {
        // Without a quiz controller there is no close signal to wait for, so next runs inside this
        // call.
        next();
        return;
    }
    // The listener is added before the interstitial is shown, so a close reported during that call
    // is not missed.
    quiz->userHasClosedInterstitial.addOnce(std::move(next), _road);
    IInterstitialController::showBetweenGames();
}

void PracticeModeStatePostResultsInterstitial::afterArrivalEvents(std::function<void()> last) {
    const Guard alive = _road.guard();
    _deferral = ArrivalEventDeferral::run([this, alive, last = std::move(last)] {
        // Tested before anything else, because both last and triggerComplete may reach into this
        // state.
        if (alive.expired()) return;
        last();
        triggerComplete();
    });
}

}  // namespace qx
