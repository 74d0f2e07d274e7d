/*
 * Runs the loading phase of a quiz round. onEnter starts the duration log and hands the questions
 * to the machine's song loader; the loader's signals feed the view, while a repeating timer
 * rechecks the songs and in the end offers abort or wait. Once the clips are loaded and prepared,
 * setupComplete picks the next trigger; an abort fires the error trigger instead. Futures, delayed
 * calls and popup answers are tied to _entry, and setupComplete checks it again after each signal,
 * since a listener may have left the state. onExit stops the timer and listeners and lets go of
 * the loader and the log.
 */
#include "quiz/QuizStateSetup.h"

#include <string>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "quiz/QuizMachine.h"
#include "quiz/SongPlayerManager.h"
#include "server/IGameHost.h"
#include "server/IQuizController.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/ProfileSummary.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/DurationTracker.h"
#include "tracking/DurationType.h"

namespace qx {

namespace {

// Runs fn while the guard's owner lives.
template <class Fn>
auto guarded(Guard guard, Fn fn) {
    // Takes and ignores any arguments, so one wrapper fits callbacks of different signatures. The
    // guard is tested first because fn usually captures a bare this.
    return [guard = std::move(guard), fn = std::move(fn)](auto&&...) {
        if (!guard.expired()) fn();
    };
}

}  // namespace

void QuizStateSetup::onEnter(const Value&) {
    _active = true;
    // Callbacks left from an earlier entry must not act on this one.
    _entry.end();
    QuizMachine& m = getMachine();
    const QuizPresenterPtr& presenter = getPresenter();
    const QuizPtr& quiz = presenter->quizModel();
    const std::shared_ptr<User>& user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;

    // The bot test comes first, so a practice quiz counts as practice whoever created it. Without
    // a user the creator cannot be compared and the quiz counts as the opponent's.
    const DurationType& type = presenter->isOpponentBot() ? DurationType::LOAD_PRACTICE_QUIZ_SONGS
                               : (user && quiz->getCreator() == user->getUserId()) ? DurationType::LOAD_MY_NEW_QUIZ_SONGS
                                                                               : DurationType::LOAD_OPPONENT_QUIZ_SONGS;
    m.durationLog = DurationTracker::instance().startDurationTracking(type);

    if (quiz->isFlagVisibleDuringLoading() && getView()) getView()->updateFlag(quiz->getFlagName());

    // Must be filled before startSongLoader, which passes the list on and measures progress
    // against its size.
    _questions = quiz->getQuestions();

    if (std::optional<std::string> opponentId = presenter->opponentId()) {
        ProfileService& profiles = ProfileService::instance();
        // A cached profile is shown at once; otherwise the locations follow when the batched
        // request succeeds, possibly after exit, hence the guard. Without an opponent id no
        // locations are set.
        if (ProfileSummaryPtr cached = profiles.getCachedProfile(*opponentId)) {
            showLocations(cached.get());
        } else {
            profiles.getProfileBatched(*opponentId)->onSuccess([this, guard = _entry.guard()](const Value& v) {
                if (guard.expired()) return;
                auto summary = v.as<ProfileSummary>();
                showLocations(summary.get());
            });
        }
    }

    if (user) {
        user->incrementCountGamesPlayedWithSamePlaylists();
        Logger::info("Number of games played with same playlists: " +
                     std::to_string(user->getCountGamesPlayedWithSamePlaylists()));
    }

    // Comes last because a loader that has already finished can complete the setup inside this
    // call and leave the state.
    startSongLoader();
}

void QuizStateSetup::showLocations(const ProfileSummary* opponent) {
    std::string userLocation;
    // Kept apart from userLocation: the quiz model gets the location whatever the privacy setting,
    // the view gets it only when "showLocation" is true. Missing locations become empty strings.
    std::string shownUserLocation;
    if (MyProfileSummaryPtr me = ProfileService::me()) {
        userLocation = me->location().value_or("");
        if (me->privacySettings()["showLocation"].toBool()) shownUserLocation = userLocation;
    }
    std::string opponentLocation = opponent ? opponent->location().value_or("") : std::string();
    getPresenter()->quizModel()->setPlayersLocations(userLocation, opponentLocation);
    if (getView()) getView()->showLocation(shownUserLocation, opponentLocation);
}

void QuizStateSetup::startSongLoader() {
    // A copy, not a reference: onExit moves the machine's pointer away, and that can happen while
    // this method is still running.
    const QuizSongLoaderPtr loader = getMachine().quizSongLoader;
    if (!loader) return;
    // The loader may have been started before this state was entered. It is then not started
    // twice, and the view is brought up to the current count: 2 of 5 songs gives 0.4, and an empty
    // quiz counts as fully loaded.
    if (!loader->hasStartedLoading()) {
        loader->load(_questions, getPresenter()->hasVIPBoost());
    } else if (getView()) {
        getView()->updateLoadingProgress(loader->songLoadedCount(),
                                         _questions.empty() ? 1.0
                                                            : static_cast<double>(loader->songLoadedCount()) /
                                                                  static_cast<double>(_questions.size()));
    }
    // With every clip already there, no slow-download timer is needed.
    if (loader->songLoadedCount() != static_cast<int>(_questions.size())) startSlowDownloadTimer();
    _loadingStart = Loop::current().epochMs();

    Guard guard = _entry.guard();
    // The loader's own future must not hold the loader: a round left before its clips arrive
    // would keep both alive for good.
    std::weak_ptr<QuizSongLoader> weakLoader = loader;
    loader->onAllSongsLoaded()
        ->chain([weakLoader](const Value&) {
            const QuizSongLoaderPtr held = weakLoader.lock();
            // If the loader is gone, a failed future keeps the success step below from running.
            return held ? held->prepareSongs() : Future::failed();
        })
        ->onSuccess([this, guard](const Value&) {
            if (!guard.expired()) setupComplete();
        });
    // When the future was already complete, setupComplete has run above and the state may be left.
    // Connecting listeners or scheduling the delayed call would then outlast the exit.
    if (!_active || guard.expired()) return;  // completed during the entry

    _loadedListener = loader->onNewSongLoaded().add([this](int count) { onNewSongLoaded(count); }, _entry);
    _loadingListener = loader->onSongLoadingSignal().add([this](const std::vector<int>& p) { onSongLoading(p); }, _entry);

    Loop::current().callLater(SONGS_LOADER_DELAY, [this] { displaySongsLoader(); }, _entry);
}

void QuizStateSetup::displaySongsLoader() {
    const QuizSongLoaderPtr& loader = getMachine().quizSongLoader;
    // Checked on every call, because the songs may have arrived or the state may have ended during
    // the delay or the wait below.
    if (!_active || !loader || loader->songLoadedCount() >= static_cast<int>(_questions.size())) return;
    const IPlayQuizScreenPtr view = getView();
    if (!view) return;
    FuturePtr visible = view->onLoaderVisible();
    if (visible->isComplete()) {
        view->displaySongsLoader();
        return;
    }
    // The view is not ready yet: the whole method runs again once it is, with all its checks.
    visible->onSuccess(guarded(_entry.guard(), [this] { displaySongsLoader(); }));
}

void QuizStateSetup::onNewSongLoaded(int count) {
    const auto total = static_cast<int>(_questions.size());
    if (getView()) getView()->updateLoadingProgress(count, total ? static_cast<double>(count) / total : 1.0);
    // The last clip makes the popup pointless, so it goes here, before the clips are prepared;
    // setupComplete follows from the loader's future.
    if (count == total) {
        stopListeningToLoader();
        stopSlowDownloadTimer(true);
    }
}

void QuizStateSetup::onSongLoading(const std::vector<int>& percents) {
    // For example, a report 2999 ms after the start is dropped and one at 3000 ms is shown.
    if (Loop::current().epochMs() - _loadingStart < PROGRESS_GUARD_MS) return;
    if (getView()) getView()->updateDownloadingProgress(percents);
}

void QuizStateSetup::startSlowDownloadTimer() {
    _slowDownloadPeriod = RETRY_TIMER;
    _tickCount = 0;
    // Tells whether a slow-download watch is open, which the timer itself cannot: it stays true
    // while the timer is cancelled and the popup waits for an answer.
    _hasSlowDownloadTimer = true;
    // This callback is not tied to _entry, so each way out of the state has to cancel the timer.
    _slowDownloadTimer = Loop::current().setInterval(_slowDownloadPeriod, [this] { onSlowDownloadTick(); });
}

void QuizStateSetup::onSlowDownloadTick() {
    ++_tickCount;
    for (const QuestionPtr& q : getPresenter()->quizModel()->getQuestions()) q->checkSong();
    // 60000 / 10000 gives 6, so the first popup comes at the sixth tick, 60 seconds after the
    // start. Loading itself goes on behind it.
    if (_tickCount >= ABORT_TIMER / RETRY_TIMER) {
        _slowDownloadTimer.cancel();
        _slowDownloadPeriod = ABORT_TIMER_SECOND_TIME;
        showSlowDownloadPopup();
    }
}

void QuizStateSetup::showSlowDownloadPopup() {
    IGameHost* host = IGameHost::installed();
    if (!host) return;
    Guard guard = _entry.guard();
    host->showTwoButtonPopup(
        "SLOW_DL_POPUP_TITLE", "SLOW_DL_POPUP_BODY", guarded(guard, [this] { abortSongsDL(); }),
        guarded(guard, [this] { waitForSongsDL(); }), "ABORT_BTN", "WAIT_BTN", "brokenRecord");
}

void QuizStateSetup::waitForSongsDL() {
    // Waiting makes sense only while the watch is open; an answer after it was closed counts as an
    // abort.
    if (!_hasSlowDownloadTimer) {
        Logger::warn("Quiz State Setup", "slowDownloadTimer is null");
        abortSongsDL();
        return;
    }
    _tickCount = 0;
    _slowDownloadTimer = Loop::current().setInterval(_slowDownloadPeriod, [this] { onSlowDownloadTick(); });
    if (getMachine().durationLog) getMachine().durationLog->incrementNumAttempts();
}

void QuizStateSetup::abortSongsDL() {
    _slowDownloadTimer.cancel();
    _hasSlowDownloadTimer = false;
    // The timer is stopped in any case, but the rest would fire triggers for a state already left.
    if (!_active) return;
    QuizMachine& m = getMachine();
    // Loader and log are held by copies, since the signal and the trigger below can lead to
    // onExit, which empties the machine's own pointers.
    const QuizSongLoaderPtr loader = m.quizSongLoader;
    const DurationLogPtr log = m.durationLog;
    if (loader) loader->abort();
    if (log) log->completeWithFailureError(ErrorType::ERROR_LOAD_SONGS_ABORTED.id());
    m.quizSetupComplete.dispatch(false);
    m.handleTrigger(QuizMachine::TRIGGER_LOAD_ERROR);
    SongPlayerManager::purgeSongCache();
    if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
}

void QuizStateSetup::stopSlowDownloadTimer(bool removePopup) {
    // Without this test a second call, as from setupComplete after the last clip, could remove a
    // popup that has nothing to do with slow downloads.
    if (!_hasSlowDownloadTimer) return;
    _slowDownloadTimer.cancel();
    _hasSlowDownloadTimer = false;
    if (removePopup) {
        if (IGameHost* host = IGameHost::installed()) host->removePopup();
    }
}

void QuizStateSetup::setupComplete() {
    QuizMachine& m = getMachine();
    if (IQuizController* controller = IQuizController::installed()) controller->trackFinishLoadingQuiz();
    stopSlowDownloadTimer(true);
    if (m.durationLog) m.durationLog->completeWithSuccess();
    Guard guard = _entry.guard();
    m.quizSetupComplete.dispatch(true);
    // A listener of the signal may have left the state; resuming or firing a trigger now would
    // disturb whatever came next.
    if (guard.expired() || !_active) return;

    const QuizPresenterPtr presenter = getPresenter();
    const QuizPtr& quiz = presenter->quizModel();
    const std::shared_ptr<User>& user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    // Saved progress is looked up by opponent and quiz. Without a user the list is empty, which
    // means a fresh start.
    Value saved = user ? user->getQuizProgressWith(presenter->opponentId().value_or(""), quiz->getQuizUId())
                       : Value::list();
    presenter->isQuizResuming = !saved.empty();
    if (presenter->isQuizResuming) presenter->handleResume(saved);

    // Read after handleResume, so it sees the resumed position. With 5 questions, index 5 means
    // none is left and the quiz finishes without play; index 4 still goes on to the last question.
    if (presenter->currentQuestionIndex >= static_cast<int>(quiz->getQuestions().size())) {
        m.quizFinished.dispatch();
        if (guard.expired() || !_active) return;
        m.handleTrigger(QuizMachine::TRIGGER_QUIZ_COMPLETED);
        return;
    }
    m.handleTrigger(QuizMachine::TRIGGER_QUIZ_SETUP_COMPLETE);
}

void QuizStateSetup::stopListeningToLoader() {
    _loadedListener.disconnect();
    _loadingListener.disconnect();
}

void QuizStateSetup::onExit(const Value&) {
    _active = false;
    _slowDownloadTimer.cancel();
    _hasSlowDownloadTimer = false;
    // Ends the guards before the members below are cleared, so no late callback sees a
    // half-emptied state.
    _entry.end();
    _questions.clear();
    stopListeningToLoader();
    // Setup is often left from inside the loader's own completion: the loader is released on
    // the loop's next pass, not under its running call.
    if (QuizSongLoaderPtr loader = std::move(getMachine().quizSongLoader)) {
        // Uses an empty Guard because _entry has just ended; the lambda exists only to hold the
        // last reference until then.
        Loop::current().callLater(0, [loader] { (void)loader; }, Guard());
    }
    getMachine().durationLog.reset();
}

}  // namespace qx
