/*
 * While the result is on screen, this state waits for a leave type from the quiz machine or for a
 * playlist picked on a screen reached from the result. A pick or CONTINUE_PVP leads to another
 * round on the same machine; the other handled leave types pass through the interstitial to the
 * next challenge, the party list or the main screen. Both ways remove the finished round's own
 * loader. If the player went first, the next waiting challenge may be loaded in the meantime.
 */
#include "pvp/PvpStatePostPlayQuiz.h"

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "pvp/ArrivalEventDeferral.h"
#include "pvp/PvPController.h"
#include "pvp/PvpMachine.h"
#include "pvp/QuizController.h"
#include "quiz/QuizLoader.h"
#include "quiz/QuizLoadersProxy.h"
#include "quiz/QuizMachine.h"
#include "server/IGameHost.h"
#include "server/IInterstitialController.h"
#include "server/IPartyManager.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

std::shared_ptr<User> pvpStatePostPlayQuizCurrentUser() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

void showMainScreen() {
    if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
}

}  // namespace

void PvpStatePostPlayQuiz::onEnter(const Value&) {
    QuizController* controller = QuizController::instance();
    // 1. The way out of the result screen.
    if (const std::shared_ptr<QuizMachine>& quizMachine = currentQuizMachine())
        _leave = quizMachine->leaveQuizResults.add([this](const std::string& leaveType) { onLeaveQuizResults(leaveType); });
    // 2. Played first: the next waiting challenge's round loads meanwhile.
    const PvPModelPtr& model = getModel();
    const auto user = pvpStatePostPlayQuizCurrentUser();
    if (model && model->currentQuiz && !model->currentQuiz->hasOpponentPlayed() && user &&
        user->getFlagValue(UserFlagsController::QUIZ_PRELOADING_ENABLED).toBool())
        preloadNextChallenge();
    // 3. A pick made on a screen reached from the result.
    if (controller)
        _picked = controller->userHasPickedAPlaylist.add(
            [this](const std::string& playlistId, const std::shared_ptr<FeaturedPlaylist>& featured) {
                onPlaylistPicked(playlistId, featured);
            });
}

void PvpStatePostPlayQuiz::onExit(const Value&) {
    _picked.disconnect();
    _cancelled.disconnect();
    _leave.disconnect();
    // Steps waiting for the interstitial to close are registered with _way, and some capture this;
    // ending it here ties them to the state's stay.
    _way.end();
    // A send in progress can keep the quiz machine alive beyond this state, so the screen is
    // detached from it here.
    if (const std::shared_ptr<QuizMachine>& quizMachine = currentQuizMachine()) quizMachine->view = nullptr;
}

// The id comes from the model, so this has to run before the model is given the next playlist.
void PvpStatePostPlayQuiz::removeOwnLoader() {
    const PvPModelPtr& model = getModel();
    if (!model) return;
    if (const std::optional<std::string> loaderId = model->getLoaderId()) QuizLoadersProxy::instance().removeLoader(*loaderId);
}

void PvpStatePostPlayQuiz::onPlaylistPicked(const std::string& playlistId, const std::shared_ptr<FeaturedPlaylist>& featured) {
    // Cut first, so a second pick can't start another round while this one is being prepared.
    _picked.disconnect();
    removeOwnLoader();
    // This way goes straight to preparing the quiz, past the playlist state that otherwise
    // generates the game id.
    if (TrackerController* tracker = TrackerController::instance()) tracker->generateGameId();
    if (const PvPModelPtr& model = getModel()) model->updateWithSelectedPlaylist(playlistId, featured);
    machine.handleTrigger(PvpMachine::TRIGGER_PREPARE_QUIZ, Value::object({{"source", "pickAPlaylist"}}));
}

void PvpStatePostPlayQuiz::onLeaveQuizResults(const std::string& leaveType) {
    removeOwnLoader();
    if (leaveType == CONTINUE_PVP) {
        machine.handleTrigger(PvpMachine::TRIGGER_PICK_A_PLAYLIST);
        return;
    }
    const bool home = leaveType == TRY_AGAIN || leaveType == CREATE_GAME || leaveType == RETURN_TO_HOME_SCREEN;
    // For any other leave type the loader is gone by now, but no trigger fires and the state stays
    // current.
    if (!home && leaveType != GO_TO_NEXT_CHALLENGE && leaveType != GO_TO_PARTY_LIST) return;
    if (QuizController* controller = QuizController::instance()) {
        // Connected only once the player is on the way out. The interstitial's listeners are
        // removed before the trigger, so closing it later can't run the next step on a machine
        // that has finished.
        _cancelled = controller->quizCancelled.add([this] {
            if (QuizController* c = QuizController::instance()) c->userHasClosedInterstitial.removeAll();
            machine.handleTrigger(PvpMachine::TRIGGER_FINISHED);
        });
    }
    if (leaveType == GO_TO_NEXT_CHALLENGE) {
        throughInterstitial([this] { nextChallengeWay(); });
    } else if (leaveType == GO_TO_PARTY_LIST) {
        // This way fires no trigger of its own after opening the list.
        throughInterstitial([] {
            if (IPartyManager* party = IPartyManager::installed()) party->openPartyList(false);
        });
    } else {
        // The player's data is asked for first; the interstitial follows at once.
        SessionController::instance().getUpdateOfAuthenticatedUser();
        throughInterstitial([this] {
            showMainScreen();
            machine.handleTrigger(PvpMachine::TRIGGER_FINISHED);
        });
    }
}

// Runs the step when the interstitial is closed, or directly when there is no controller to signal
// that. The listener is added before the interstitial is asked for, so a close signalled during
// that call is not lost.
void PvpStatePostPlayQuiz::throughInterstitial(std::function<void()> afterInterstitial) {
    QuizController* controller = QuizController::instance();
    if (!controller) {
        afterInterstitial();
        return;
    }
    controller->userHasClosedInterstitial.addOnce(std::move(afterInterstitial), _way);
    IInterstitialController::showBetweenGames();
}

// The opponent id is tried before the pvp id, the same order as in preloadNextChallenge, so
// loading and playing ask for a challenge by the same key. Once there is a controller, each branch
// ends in TRIGGER_FINISHED, including those that fall back to the main screen.
void PvpStatePostPlayQuiz::nextChallengeWay() {
    QuizController* controller = QuizController::instance();
    if (!controller) return;
    if (controller->getPendingChallengeNumber() > 0) {
        const PvPStatusPtr next = controller->consumeAndGetNextPvpChallenge();
        if (!next) {
            showMainScreen();
        } else {
            if (next->willUserPickAPlaylist())
                if (IGameHost* host = IGameHost::installed()) host->showMainScreenNoUpdate();
            if (!next->getOpponentId().empty())
                controller->playChallengeWithUserId(next->getOpponentId());
            else if (!next->getPvpId().empty())
                controller->playChallengeWithPvpId(next->getPvpId());
            else
                showMainScreen();
        }
    } else {
        // No challenge is waiting, so one of the games the player may still create is used up: 3
        // becomes 2.
        controller->remainingGamesUserCanCreate -= 1;
        showCreateGameStep();
    }
    machine.handleTrigger(PvpMachine::TRIGGER_FINISHED);
}

void PvpStatePostPlayQuiz::showCreateGameStep() {
    // The step captures nothing and looks the controller up when it runs, so it does not depend on
    // this state still being there.
    ArrivalEventDeferral::run([] {
        if (PvPController* challenges = PvPController::instance()) challenges->showCreateGameScreen();
    });
}

void PvpStatePostPlayQuiz::preloadNextChallenge() {
    QuizController* controller = QuizController::instance();
    if (!controller || controller->getPendingChallengeNumber() <= 0) return;
    const PvPStatusPtr next = controller->getNextPvpChallenge();
    // When the player is to pick the playlist, the round isn't known until then and there is
    // nothing to load ahead.
    if (!next || next->willUserPickAPlaylist()) return;
    Value request = Value::object();
    if (!next->getOpponentId().empty()) {
        request.set("opponentId", next->getOpponentId());
    } else if (!next->getPvpId().empty()) {
        request.set("pvpId", next->getPvpId());
    } else {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "can't preload next quiz, no information on the pvp");
        return;
    }
    // A model of the request alone: no challenge is looked up.
    PvPModel nextModel(request);
    const std::optional<std::string> loaderId = nextModel.getLoaderId();
    if (!loaderId) return;
    IGameHost* host = IGameHost::installed();
    // Without a host the player counts as not VIP.
    const bool vipBoost = host && host->isCurrentUserVip();
    auto loader = std::make_shared<QuizLoader>(*loaderId, nextModel.prepareQuizRequestData(), vipBoost, false);
    if (const PvPModelPtr& model = getModel(); model && model->currentQuiz)
        loader->setPreviousQuizLevel(model->currentQuiz->getPlaylistId(), model->currentQuiz->getUserMastery());
    // The loader is moved away here, so the previous level has to be set on it before this line.
    QuizLoadersProxy::instance().addLoader(std::move(loader));
}

}  // namespace qx
