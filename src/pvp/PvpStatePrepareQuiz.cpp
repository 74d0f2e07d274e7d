/*
 * Each entry drops the waits of the one before, then prepare takes a loader started earlier or
 * creates one and listens to its future. A received round either opens a game already in the list
 * or passes through takeInReply, which fills the model, builds the round machines and sends the
 * pvp machine on; a refusal goes to onQuizRefused. Timer, signal and reply callbacks are tied to
 * _entry, so a late one cannot act on a newer entry. The loading screen is kept in _loadingScreen
 * until takeInReply hands it on, which leaves the member null.
 */
#include "pvp/PvpStatePrepareQuiz.h"

#include <memory>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/IAdManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/Loop.h"
#include "pvp/PvPController.h"
#include "pvp/PvpMachine.h"
#include "pvp/PvpStateViewHelper.h"
#include "pvp/QuizController.h"
#include "quiz/QuizLoadersProxy.h"
#include "quiz/QuizMachine.h"
#include "quiz/QuizPresenter.h"
#include "server/IGameHost.h"
#include "server/IMusicShopController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/DurationTracker.h"
#include "tracking/DurationType.h"

namespace qx {

namespace {

std::shared_ptr<User> pvpStatePrepareQuizCurrentUser() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

}  // namespace

// The old waits must end before prepare registers new ones on the same lifetime, since ending it
// afterwards would drop those too.
void PvpStatePrepareQuiz::onEnter(const Value& data) {
    _entry.end();
    _transitionAllowed.disconnect();
    prepare(data);
}

// Can run twice for one entry: while the last answers are still being sent it returns early, and
// quizResultsSent calls it again with the same data. Work placed before that return must therefore
// bear being repeated.
void PvpStatePrepareQuiz::prepare(const Value& data) {
    const PvPModelPtr model = getModel();
    if (!model) return;
    // 1. A playlist pick makes a new round.
    _isNewQuiz = data.isObject() && data.get("source").toText() == "pickAPlaylist";
    QuizController* quiz = QuizController::instance();
    // 2. The previous round's answers go first.
    if (quiz && quiz->propertiesOfGlobalInterestToBeUsedSparingly().areQuizResultsBeingSent) {
        // data is captured by copy because the caller's reference may be gone when the signal
        // fires.
        quiz->quizResultsSent.addOnce([this, data] { prepare(data); }, _entry);
        // The screen already goes up during this wait; the null check here and in step 7 keeps the
        // second run from creating another.
        if (!_loadingScreen)
            _loadingScreen = PvpStateViewHelper::createLoadingScreen(model, model->playlistName, _isNewQuiz);
        return;
    }
    // 3. Duration tracking.
    PvpMachine& pvp = getMachine();
    DurationTracker& durations = DurationTracker::instance();
    if (_isNewQuiz) {
        _quizGetLog = durations.startDurationTracking(DurationType::LOAD_MY_NEW_QUIZ_DATA);
        pvp.durationLog = durations.startDurationTracking(DurationType::LOAD_MY_NEW_QUIZ);
    } else {
        _quizGetLog = durations.startDurationTracking(DurationType::LOAD_PREVIOUS_AND_OPPONENT_QUIZ_DATA);
        // Cleared so that a log left on the machine by an earlier new round is not taken for this
        // one.
        pvp.durationLog = nullptr;
    }
    // 4. A loader started in advance.
    const std::optional<std::string> loaderId = model->getLoaderId();
    // A null loader, for instance when none was started in advance, leads to step 5.
    _loader = QuizLoadersProxy::instance().getLoader(loaderId);
    Value request = model->prepareQuizRequestData();
    // 5. Else a new one, which sends at once.
    if (!_loader) {
        // A new round without a genre is logged, yet the loader is still created and the reply
        // decides what happens.
        const Value& genreId = request.get("genreId");
        if (_isNewQuiz && (genreId.isNull() || genreId.toText().empty()))
            Logger::customError(ErrorType::ERROR_GAME_STATE_QUIZ_MISSING_GENRE, "missing genre id");
        const PvPStatusPtr status = model->pvpStatus;
        const bool opponentVip = status && status->getIsOpponentVip();
        PvPController* challenges = PvPController::instance();
        bool previousOpponent = false;
        // With a challenge at hand its opponent is checked directly; without one, finding an
        // earlier status for the request's opponentId is enough to count as a previous opponent.
        if (challenges) {
            previousOpponent = status ? challenges->isPreviousOpponent(status->getOpponentId())
                                      : challenges->getPreviousPvpStatusByUserId(request.get("opponentId").toText()) != nullptr;
        }
        // Stays false unless the opponent is known, the challenge holds a quiz and the signed-in
        // user has progress stored for that very quiz id.
        bool resuming = false;
        if (!model->opponentId.empty() && status && status->getQuiz()) {
            if (const auto user = pvpStatePrepareQuizCurrentUser())
                resuming = user->hasStartedQuizProgressWith(model->opponentId, status->getQuiz()->getQuizUId());
        }
        IGameHost* host = IGameHost::installed();
        // One VIP is enough: a player without VIP facing a VIP opponent still gets true.
        const bool vipBoost = (host && host->isCurrentUserVip()) || opponentVip;
        // The loader's callback holds the model weakly, so it does not keep the model alive; if
        // the model is gone by then, nothing is deleted.
        std::weak_ptr<PvPModel> weakModel = model;
        _loader = std::make_shared<QuizLoader>(loaderId.value_or(""), request, vipBoost, resuming, previousOpponent,
                                               [weakModel] {
                                                   const PvPModelPtr m = weakModel.lock();
                                                   PvPController* c = PvPController::instance();
                                                   if (m && c) c->deletePreviousOpponent(m->opponentId);
                                               });
    }
    // 6. The catalogue, not awaited.
    if (IMusicShopController* shop = IMusicShopController::installed())
        shop->refreshPlaylistsCatalogIfNecessary(false, false, CATALOG_MAX_AGE_MS);
    // 7. The loading screen.
    if (!_loadingScreen) _loadingScreen = PvpStateViewHelper::createLoadingScreen(model, model->playlistName, _isNewQuiz);
    // 8. The loading clock.
    if (quiz) quiz->trackStartLoadingQuiz();
    // 9. The details indicator for a slow round.
    Loop::current().callLater(DATA_LOADER_DELAY_MS, [this] { showDataLoader(); }, _entry);
    // 10. The round.
    const Guard alive = _entry.guard();
    // The loader owns the future, so the callback holds it weakly (the state keeps it).
    const std::weak_ptr<QuizLoader> weakLoader = _loader;
    // The guard is tested before this is used, because the loader's future can complete after the
    // entry has ended.
    _loader->getQuizFuture()->onResult([this, alive, weakLoader] {
        const QuizLoaderPtr loader = weakLoader.lock();
        if (alive.expired() || !loader) return;
        const FuturePtr future = loader->getQuizFuture();
        if (future->isSuccess()) {
            onQuizReceived();
        } else if (future->result()) {
            // The error is the left side of the result, read after the check that a result exists.
            onQuizRefused(future->result()->getLeft());
        }
    });
}

// Runs when the delay is over, and again once the screen's loader becomes visible. A round that
// arrives after 1500 ms has completed the future by the 2000 ms call, so nothing is shown; one
// that needs 2500 ms gets the indicator.
void PvpStatePrepareQuiz::showDataLoader() {
    if (!_loadingScreen || !_loader || _loader->getQuizFuture()->isComplete()) return;
    const FuturePtr visible = _loadingScreen->onLoaderVisible();
    if (!visible) return;
    if (visible->isComplete()) {
        if (visible->isSuccess()) _loadingScreen->displayQuizDataLoader();
        return;
    }
    const Guard alive = _entry.guard();
    // The whole method runs again instead of showing the indicator directly, since the round may
    // have arrived or the screen been handed on in the meantime.
    visible->onSuccess([this, alive] {
        if (!alive.expired()) showDataLoader();
    });
}

void PvpStatePrepareQuiz::onQuizReceived() {
    const PvPModelPtr model = getModel();
    // A strong reference of its own keeps the loader alive through the calls below, even if a new
    // entry replaces _loader.
    const QuizLoaderPtr loader = _loader;
    if (!model || !loader) return;
    const Guard alive = _entry.guard();
    if (openListedGameInstead(*model, loader)) return;
    // 1. What the challenge was before the reply.
    const bool isNewChallenge = !model->pvpStatus;
    // This and isNewChallenge must be read before takeInReply, which can create the challenge and
    // so change both answers.
    const bool fromPreviousOpponents = model->pvpStatus && model->pvpStatus->isPreviousOpponent();
    const Value reply = loader->rawData();
    // Moved out of the member first: takeInReply can change state, and a new entry would store its
    // own log in _quizGetLog.
    DurationLogPtr quizGetLog = std::move(_quizGetLog);
    // 2. The reply (may enter the play state at once).
    takeInReply();
    // 3. No longer among the deleted challenges.
    PvPController* challenges = PvPController::instance();
    if (challenges && reply.has("opponentId")) challenges->removePreviousFromDeleted(reply.get("opponentId").toText());
    // 4. An interstitial ad for after the round.
    if (const auto registry = NativeServiceRegistry::instance())
        if (const auto& ads = registry->adManager()) ads->loadInterstitials();
    // 5. The creation.
    if (isNewChallenge || fromPreviousOpponents) {
        // A previous opponent takes precedence over what the request says. A challenge that was
        // already running and is not with a previous opponent never gets here, so its later rounds
        // are not tracked as creations.
        const PvpSourceTracking source = fromPreviousOpponents ? PvpSourceTracking::PREVIOUS_OPPONENTS
                                                               : getSourceFromRequest(model->prepareQuizRequestData());
        // Read again after the reply, because a new challenge had no status, and so no tracking
        // id, before it.
        const PvPStatusPtr status = model->pvpStatus;
        trackCreation("success", source, status ? status->getTrackingId() : std::string(), status);
    }
    // 6. The quiz-get log.
    if (quizGetLog) quizGetLog->completeWithSuccess();
    (void)alive;
}

// If the pick was playlist "12" and the reply is a round on "34" from an opponent already listed,
// that game opens and the caller stops. A reply on "12" returns false and takes the normal way.
bool PvpStatePrepareQuiz::openListedGameInstead(const PvPModel& model, const QuizLoaderPtr& loader) {
    if (model.pvpStatus || !loader->quiz()) return false;
    const std::string opponent = loader->rawData().get("opponentId").toText();
    PvPController* challenges = PvPController::instance();
    QuizController* quiz = QuizController::instance();
    if (!challenges || !quiz || opponent.empty()) return false;
    const PvPStatusPtr listed = challenges->getPvpStatus(opponent);
    // A deleted challenge does not count as listed.
    if (!listed || listed->hasBeenDeleted()) return false;
    // A round on the playlist just picked is this pick's own, in the game that stands.
    if (loader->quiz()->getPlaylistId() == model.quizRequestData.get("genreId").toText()) return false;
    // The listed game opens as from its row, on the round received.
    listed->setQuiz(loader->quiz());
    // The round is already on the listed challenge at this point, so play by opponent id starts
    // with it in place.
    if (IGameHost* host = IGameHost::installed()) host->showMainScreenNoUpdate();
    quiz->playChallengeWithUserId(opponent);
    return true;
}

// Expects the model and loader that onQuizReceived has checked. It ends by triggering play at
// once, or by leaving the trigger for the previous results to the screen's event.
void PvpStatePrepareQuiz::takeInReply() {
    const PvPModelPtr model = getModel();
    const QuizLoaderPtr loader = _loader;
    PvpMachine& pvp = getMachine();
    // 1. The model takes the reply (a new challenge is created here).
    model->processQuizDataFromServer(loader->rawData(), loader->quiz(), loader->previousQuiz(),
                                     loader->opponentPartyBadge());
    // 2. A challenge the list does not know yet.
    PvPController* challenges = PvPController::instance();
    QuizController* quiz = QuizController::instance();
    // The lookup goes by pvp id, so a challenge already in the list is not added a second time.
    if (model->pvpStatus && challenges && quiz && !challenges->getPvpStatusFromPvPId(model->pvpStatus->getPvpId()))
        quiz->updatePvpListAfterCreatingPvpStatus(model->pvpStatus);
    // 3-4. The round to play and its machine.
    auto presenter = std::make_shared<QuizPresenter>(model->currentQuiz, model, false);
    // The member is emptied before destroy runs, so nothing called from there can reach the old
    // machine through it.
    if (auto old = std::move(pvp.currentQuizMachine)) old->destroy();
    pvp.currentQuizMachine = std::make_shared<QuizMachine>(presenter, loader->quizSongLoader());
    // From here a delayed showDataLoader finds no screen and returns.
    const IPlayQuizScreenPtr screen = std::move(_loadingScreen);
    // Empty progress means the player has not begun the current round. Someone resuming a
    // half-played round skips the previous result and goes straight on.
    if (model->previousQuiz && PvpStateViewHelper::getQuizProgressWithCurrentOpponent(*presenter).empty()) {
        // 5. The previous round's result first.
        auto previousPresenter = std::make_shared<QuizPresenter>(model->previousQuiz, model, true);
        if (auto old = std::move(pvp.prevQuizMachine)) old->destroy();
        pvp.prevQuizMachine = std::make_shared<QuizMachine>(previousPresenter);
        if (screen) {
            // Connected before setPresenter, so that an event raised during that call is not
            // missed.
            _transitionAllowed = screen->addEventListener(IPlayQuizScreen::SCREEN_TRANSITION_ALLOWED, [this] {
                _transitionAllowed.disconnect();
                machine.handleTrigger(PvpMachine::TRIGGER_SHOW_PREVIOUS_RESULTS);
            });
            screen->setPresenter(presenter, QuizRetrievingStatus::PREVIOUS_QUIZ_FOUND);
        }
        // The round itself waits, but its songs are requested while the previous result is on
        // show.
        pvp.currentQuizMachine->handleTrigger(QuizMachine::TRIGGER_PRELOAD_SONGS);
        return;
    }
    // 6. Straight to the round.
    pvp.currentQuizMachine->view = screen;
    // Set before the screen receives the presenter, so the badge is there when it first reads it.
    presenter->setOpponentPartyBadge(loader->opponentPartyBadge());
    if (screen) {
        screen->setPresenter(presenter, QuizRetrievingStatus::REGULAR_QUIZ_FOUND);
        screen->updatePvpData(model->opponentName, model->playlistName, model->opponentFbId, model->opponentId);
        if (loader->rawData().has("opponentName")) PvpStateViewHelper::updateLoadingScreenWithQuizData(screen, model);
    }
    // Comes last because the play state may start inside this call and needs the machine, its view
    // and the presenter ready.
    machine.handleTrigger(PvpMachine::TRIGGER_PLAY_QUIZ);
}

}  // namespace qx
