/*
 * Runs one party round on its screen, from fetching the quiz through pregame, questions and
 * postgame. Control moves through futures, signals and timers: the preloader delivers a
 * playthrough, the playlist, opponents and clips are shown and loaded, and after the countdown the
 * playthrough's state changes drive question after question until the finish is sent. The server's
 * start reply is awaited alongside play, so a refusal can arrive in mid-round and _startRefused
 * then holds back the later steps. _stopProcessingErrors does the same for loading, so that one
 * failure does not raise a second popup. Callbacks on futures that use the controller check a
 * guard of _life, which destroy() ends, while timers and listeners are cancelled there.
 */
#include "party/logic/PartyQuizScreenController.h"

#include <algorithm>

#include "core/log/ErrorType.h"
#include "core/log/LogLevel.h"
#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/Translations.h"
#include "party/logic/MyPartyData.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyService.h"
#include "party/logic/QuizQuestionController.h"
#include "party/logic/ScoreController.h"
#include "platform/StackTrace.h"
#include "pvp/TrackedSong.h"
#include "quiz/FastQuizTimingConfig.h"
#include "quiz/SoundBundler.h"
#include "server/IGameHost.h"
#include "server/IShopController.h"
#include "server/IQuizController.h"
#include "server/ServerError.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "tracking/ClientLog.h"
#include "tracking/DurationTracker.h"
#include "tracking/DurationType.h"
#include "tracking/SongClientLog.h"
#include "tracking/TrackerController.h"
#include "ui/IProfileController.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Null when nothing is installed and also when the installed manager is of another class, so
// callers test the result before showing a popup.
ScreenManager* screenManager() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

std::string partyQuizScreenControllerText(const std::string& key) { return Translations::getText(key); }

// Looked up again at each use instead of being kept, because the service belongs to the manager;
// null when no manager is installed.
PartyService* service() {
    PartyManager* manager = PartyManager::installed();
    return manager ? &manager->partyService() : nullptr;
}

// Asks exists() first, so the session instance is not touched when there is no session. Callers
// must accept null.
std::shared_ptr<User> partyQuizScreenControllerPlayer() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

void clientError(const std::string& title, const std::string& detail = {}) { Logger::deprecatedError(title, detail); }

// A null log is accepted because a step may end before its measurement was started; a resumed
// round, for example, never starts _dataLog.
void complete(const DurationLogPtr& log, bool success) {
    if (!log) return;
    if (success)
        log->completeWithSuccess();
    else
        log->completeWithFailureGeneral();
}

}  // namespace

// The timing config is shared with the screen, so the view's animations and this controller's
// waits use the same object. The load measurement starts here and ends when the countdown begins
// or the loading is abandoned.
PartyQuizScreenController::PartyQuizScreenController(std::shared_ptr<IPartyRoundScreen> screen)
    : _screen(screen), _config(std::make_shared<FastQuizTimingConfig>()) {
    _loadLog = DurationTracker::instance().startDurationTracking(DurationType::LOAD_PARTY_QUIZ);
    if (screen) screen->setQuizConfig(_config);
    PictureManager::loadMyUserPicture();
}

PartyQuizScreenController::~PartyQuizScreenController() { destroy(); }

// --- A new or a resumed round

void PartyQuizScreenController::initForNewQuiz(const std::shared_ptr<Party>& party, const std::vector<std::string>& boosts,
                                               double startClickTime, bool isBoostTutorial) {
    // Does nothing after destroy(), without a party or without a service. Otherwise it ends in
    // quizInHand or quizFailed, at once or through the preloader's signals.
    PartyService* partyService = service();
    if (_destroyed || !party || !partyService) return;
    _party = party;
    _boosts = boosts;
    _isBoostTutorial = isBoostTutorial;
    _unlimitedTicketStartTime = startClickTime;
    _dataLog = DurationTracker::instance().startDurationTracking(DurationType::LOAD_PARTY_QUIZ_DATA);
    _preloader = partyService->getQuizPreloader(party);
    if (!_preloader) return;
    // Marks the preloader as taken by a running screen; abortLoading takes the mark off again.
    _preloader->setInUse(true);
    if (auto screen = _screen.lock()) screen->startPregameLoadingSound(party->badgeId());
    if (party->hasLimitedRounds()) {
        // A party with limited rounds brings its own power-ups, which replace the boosts passed
        // in.
        _boosts = party->pregamePowerupIds();
        _willRedoRounds = party->maxRoundsPlayed() && !party->paid();
        // Having played the full number of rounds counts as a first round too, because the next
        // one opens a new series. With maxRounds() at 3, roundsPlayed() of 0 or 3 gives true, 1 or
        // 2 gives false.
        _isFirstRound = party->roundsPlayed() == 0 || party->roundsPlayed() == party->maxRounds();
    } else {
        _isFirstRound = party->roundsPlayed() == 0;
    }
    // The preloader may have finished before this screen opened. Its loaded signal would then
    // already have gone out, and a listener added now could wait for good.
    if (const PartyQuizPlaythroughPtr& ready = _preloader->playthrough()) {
        quizInHand(ready);
        return;
    }
    _preloader->onQuizLoaded.addOnce([this](const PartyQuizPlaythroughPtr& loaded) { quizInHand(loaded); }, _quizListeners);
    _preloader->onQuizLoadFailed.addOnce([this](const std::string& error) { quizFailed(error); }, _quizListeners);
}

void PartyQuizScreenController::quizInHand(const PartyQuizPlaythroughPtr& playthrough) {
    // Ending the listeners drops the failure listener along with the loaded one, so one fetch
    // leads to one outcome.
    _quizListeners.end();
    if (!playthrough || !playthrough->quiz()) {
        quizFailed("no quiz");
        return;
    }
    _playthrough = playthrough;
    _quiz = playthrough->quiz();
    // The boosts are put on the quiz before play because later steps ask the quiz, not _boosts:
    // the clock, the speedster ratio and the XP bonus read hasQuizMod().
    _quiz->setQuizMods(_boosts);
    complete(_dataLog, true);
    revealPlaylist();
}

void PartyQuizScreenController::quizFailed(const std::string& error) {
    _quizListeners.end();
    complete(_dataLog, false);
    Logger::warn("[PartyQuizScreenController]", "the round's quiz could not be had: " + error);
    // A refused fetch on this screen shows its popup and then the party list; a failure that
    // shows nothing would leave the pregame up for good.
    ScreenManager* screens = screenManager();
    if (!screens || screens->currentPopUp() || _stopProcessingErrors) return;
    _stopProcessingErrors = true;
    showPartyListAfterError("SERVER_ERROR_POPUP_BODY");
}

void PartyQuizScreenController::initForResumedQuiz(const PartyQuizPreloaderPtr& preloader) {
    if (_destroyed || !preloader || !preloader->playthrough() || !preloader->playthrough()->quiz()) return;
    // The penalty applies to the first answer given after resuming and is then switched off in
    // onAnswer. _isResumed stays set, so that gameStart does not ask the server for a new start
    // and startAccepted skips the start tracking.
    _penalizeForResume = true;
    _isResumed = true;
    _preloader = preloader;
    _preloader->setInUse(true);
    _playthrough = preloader->playthrough();
    _quiz = _playthrough->quiz();
    _party = _quiz->party();
    // A resumed round keeps the mods stored with its quiz; the party's present power-ups are not
    // consulted.
    _boosts = _quiz->quizMods();
    if (auto screen = _screen.lock()) screen->startPregameLoadingSound(_party ? _party->badgeId() : std::string());
    revealPlaylist();
}

void PartyQuizScreenController::revealPlaylist() {
    _playlist = _quiz ? _quiz->playlist() : nullptr;
    auto screen = _screen.lock();
    if (!screen) return;
    // The guard is taken when the callback is made and has expired once destroy() ends _life.
    // Without this test a late animation would call into a controller that is gone.
    screen->revealPlaylist(_party, _playlist)->onSuccess([this, g = _life.guard()] {
        if (!g.expired()) playlistShown();
    });
}

// --- Pregame

void PartyQuizScreenController::playlistShown() {
    if (auto user = partyQuizScreenControllerPlayer()) user->incrementGamesPlayedDuringSessionAsVIP();
    // Must be in place before the first incrementQuestion() in gameStart, since the questions are
    // played in response to this signal.
    _playthrough->stateChanged.add([this](PartyQuizPlaythrough& round) { onStateChanged(round); }, _playthroughListener);
    _clock = std::make_unique<QuizQuestionController>(_quiz);
    _removeTwoEnabled = _party && _party->hasIngamePowerup(REMOVE_TWO);
    auto screen = _screen.lock();
    if (!screen) return;
    FuturePtr opponents = screen->revealOpponents(_playthrough);
    FuturePtr clips = loadClips();
    // Opponents are revealed while the clips download, and the countdown waits for both. A failed
    // download fails the joined future, so no countdown follows it.
    opponents->join(clips)->onSuccess([this, g = _life.guard()] {
        if (!g.expired()) readyToCountDown();
    });
}

FuturePtr PartyQuizScreenController::loadClips() {
    // Created before anything else because clipsLoaded completes it, and that happens inside this
    // method when the clips were already downloaded.
    _songLoading = std::make_shared<TriggerFuture>();
    _songsLog = DurationTracker::instance().startDurationTracking(DurationType::LOAD_PARTY_QUIZ_SONGS);
    if (auto screen = _screen.lock()) screen->onSongsLoadingStart();
    // Has no effect when the preloader has already begun its downloads, so a round preloaded
    // earlier carries on from where it is.
    _preloader->loadSongs();
    if (_preloader->songsDidLoad()) {
        clipsLoaded();
        return _songLoading;
    }
    armSlowDownloadTimer(ABORT_TIMER);
    _preloader->onSongLoadingComplete.addOnce([this] { clipsLoaded(); }, _clipListeners);
    _preloader->onSongLoadingFailed.addOnce([this](const std::string&) { clipsFailed(); }, _clipListeners);
    _preloader->onSongLoadingSignal.add(
        [this](const std::vector<int>& percentages) {
            if (auto screen = _screen.lock()) screen->updateDownloadingProgress(percentages);
        },
        _clipListeners);
    return _songLoading;
}

void PartyQuizScreenController::clipsLoaded() {
    complete(_songsLog, true);
    // Ends the progress and failure listeners as well, so no later report reaches the screen after
    // the loading display has closed.
    _clipListeners.end();
    _slowDownloadTimer.cancel();
    _hasSlowDownloadTimer = false;
    if (auto screen = _screen.lock()) screen->onSongsLoadingEnd();
    // Takes down the slow-download question if it is still open. After an abort or an error the
    // popup on screen may be the error message, which has to stay.
    if (!_stopProcessingErrors)
        if (ScreenManager* screens = screenManager()) screens->removePopup();
    // Completed even after an abort; readyToCountDown tests _stopProcessingErrors and stops there.
    _songLoading->complete();
}

void PartyQuizScreenController::clipsFailed() {
    _clipListeners.end();
    // A popup or an abort has already dealt with this round, so the failure is not reported to the
    // player twice.
    if (_stopProcessingErrors) return;
    _stopProcessingErrors = true;
    _slowDownloadTimer.cancel();
    _hasSlowDownloadTimer = false;
    showPartyListAfterError("PARTY_SONGS_LOADING_ERROR");
    _songLoading->fail(Value("songs failed to load"));
}

// _hasSlowDownloadTimer means that the wait for the clips is still open, not that a timer is
// ticking. It stays true while the popup raised by an expired timer is waiting for its answer,
// which is what lets waitForSongs arm the next one.
void PartyQuizScreenController::armSlowDownloadTimer(TimeMs ms) {
    _slowDownloadTimer = Loop::current().setTimeout(ms, [this] { onSlowDownload(); });
    _hasSlowDownloadTimer = true;
}

void PartyQuizScreenController::onSlowDownload() {
    _slowDownloadTimer.cancel();
    ScreenManager* screens = screenManager();
    if (!screens) return;
    screens->showTwoButtonPopupWithFuture(partyQuizScreenControllerText("SLOW_DL_POPUP_TITLE"), partyQuizScreenControllerText("SLOW_DL_POPUP_BODY"), partyQuizScreenControllerText("ABORT_BTN"),
                                          partyQuizScreenControllerText("WAIT_BTN"), std::string("brokenRecord"))
        ->onResult([this, g = _life.guard()](const Either& choice) {
            if (g.expired()) return;
            // Right is the abort button and left is the wait button.
            if (choice.isRight())
                abortLoading();
            else
                waitForSongs();
        });
}

void PartyQuizScreenController::abortLoading() {
    // Set first, so that clips which load or fail afterwards neither remove the popup on screen
    // nor open another.
    _stopProcessingErrors = true;
    _slowDownloadTimer.cancel();
    _hasSlowDownloadTimer = false;
    // The in-use mark is dropped before the service is told to clear its preloader, so the service
    // finds it unclaimed.
    if (_preloader) _preloader->setInUse(false);
    if (PartyService* partyService = service()) partyService->clearQuizPreloader();
    PartyManager::showPartyDetails(_party, false);
    complete(_loadLog, false);
    complete(_songsLog, false);
}

void PartyQuizScreenController::waitForSongs() {
    if (_stopProcessingErrors) return;
    // Loading has ended, by success or failure, between the popup opening and its answer, so there
    // is nothing left to wait for and the player is sent back to the party.
    if (!_hasSlowDownloadTimer) {
        clientError(LOG_TITLE, "waitForSongsDL called after timer disposed");
        abortLoading();
        return;
    }
    // Each further wait uses the second duration; ABORT_TIMER applies to the first one alone. Both
    // measurements count the extra attempt.
    armSlowDownloadTimer(ABORT_TIMER_SECOND_TIME);
    if (_loadLog) _loadLog->incrementNumAttempts();
    if (_songsLog) _songsLog->incrementNumAttempts();
}

void PartyQuizScreenController::readyToCountDown() {
    if (_stopProcessingErrors) return;
    auto screen = _screen.lock();
    // The player can leave while the clips load. Starting the round then would charge an entry for
    // a game nobody sees.
    if (!screen || !screen->isActive()) {
        clientError(LOG_TITLE, "song loading completed after user canceled");
        abortLoading();
        return;
    }
    FuturePtr countdown = screen->showCountdown();
    // Loading counts as finished when the countdown starts, so the countdown's own length is not
    // part of the measured time.
    complete(_loadLog, true);
    countdown->onSuccess([this, g = _life.guard()] {
        if (!g.expired()) gameStart();
    });
}

// Sends the start to the server and opens the first question without waiting for the reply. The
// reply is handled by startAccepted or startRefused whenever it comes, and _startResult is kept
// because finish() must not report a round whose start was not accepted.
void PartyQuizScreenController::gameStart() {
    if (IQuizController* quiz = IQuizController::installed())
        quiz->pausedGame().add([this](bool shouldPause, bool fromFocusEvent) { onPause(shouldPause, fromFocusEvent); },
                               _pauseListener);
    PartyService* partyService = service();
    if (_isResumed) {
        // The server started this round before it was broken off: starting it again would pay
        // its entry twice.
        _startResult = Future::completed();
    } else if (partyService) {
        // This value goes to the service and does not look at paid(), whereas _willRedoRounds does
        // and is used for tracking.
        const bool redo = _party && _party->hasLimitedRounds() && _party->maxRoundsPlayed();
        _startResult = partyService->startQuiz(_quiz, _boosts, _unlimitedTicketStartTime, _isBoostTutorial, redo);
    } else {
        _startResult = Future::failed(Value("no party service"));
    }
    _startResult->onResult([this, g = _life.guard()](const Either& outcome) {
        if (g.expired()) return;
        if (outcome.isRight())
            startAccepted();
        else
            startRefused(outcome.getLeft());
    });
    auto screen = _screen.lock();
    if (!screen) return;
    std::shared_ptr<IPartyGameplayView> gameplay = screen->setupGameplayView();
    _gameplay = gameplay;
    if (gameplay) {
        gameplay->setRemoveTwoEnabled(_removeTwoEnabled);
        // A ratio of 0 is passed when the quiz does not have the DOUBLE_DOWN mod.
        gameplay->setSpeedsterRatio(_quiz->hasQuizMod(DOUBLE_DOWN) ? SPEEDSTER_RATIO : 0);
        gameplay->onRemoveTwoClicked().add([this] { onRemoveTwoClicked(); }, _gameplayListeners);
        gameplay->onAnswerButtonClicked().add([this](const PartyAnswer& answer) { onAnswer(answer); }, _gameplayListeners);
    }
    // The refusal may already have been handled by now, when the start had failed before its
    // callback was attached. In that case the first question must not open.
    if (!_startRefused) _playthrough->incrementQuestion();
}

void PartyQuizScreenController::startAccepted() {
    if (_isBoostTutorial)
        if (auto user = partyQuizScreenControllerPlayer()) user->setFlag(UserFlagsController::BOOST_TUTORIAL_SEEN, Value(true));
    // Stores the answers given so far, which may be more than none: play went on while the reply
    // was under way, and a resumed round brings its earlier answers.
    if (PartyManager* manager = PartyManager::installed())
        manager->storeQuizPerformance(*_quiz, *_playthrough->myQuizAnswers());
    if (PartyService* partyService = service()) partyService->clearQuizPreloader();
    if (!_isResumed) _playthrough->doStartTracking(_unlimitedTicketStartTime != 0, _isFirstRound, _willRedoRounds);
}

void PartyQuizScreenController::startRefused(const Value& error) {
    // Set before the timers are cancelled, because a sample wait may still be pending;
    // playQuestion reads this flag and returns.
    _startRefused = true;
    _scoreTickTimer.cancel();
    _nextQuestionTimer.cancel();
    if (_clock) _clock->stop();
    stopClips();
    const std::string code = ServerError::textOf(error);
    const std::shared_ptr<Party> party = _party;
    ScreenManager* screens = screenManager();
    if (code == PartyService::ERROR_CANT_AFFORD_ENTRY) {
        if (!screens) return;
        // Captures the party and not the controller, so the choice still works after this screen
        // has been destroyed.
        screens->showRoundsNotEnoughPopup(Value(party))->onResult([party](const Either& choice) {
            if (choice.isLeft()) {
                PartyManager::showPartyList();
                return;
            }
            IShopController* shop = IShopController::installed();
            if (!shop) return;
            auto user = partyQuizScreenControllerPlayer();
            const int tickets = user ? user->tickets() : 0;
            // With 3 tickets and an entry of 5 the ticket shop opens; with 5 or more the power-up
            // shop opens, since tickets are not what is lacking.
            if (party && tickets < party->ticketsToEnter())
                shop->openTicketShop("party details");
            else
                shop->openPowerupShop("party details");
        });
        return;
    }
    PartyManager::showPartyList();
    PartyManager::showEligibilityErrorPopup(code, party);
}

void PartyQuizScreenController::stopClips() {
    if (!_preloader) return;
    for (const auto& [question, clip] : _preloader->getPartySongControllers()) {
        if (!clip) continue;
        clip->stop();
        clip->close();
    }
    // The map is emptied after the loop because the loop walks the preloader's own map by
    // reference. From then on getSongPlayer finds no clip to play.
    _preloader->resetSongLoaders();
}

// --- Questions

void PartyQuizScreenController::onStateChanged(PartyQuizPlaythrough& round) {
    const std::string& state = round.state();
    if (state == PartyQuizPlaythrough::QUESTION_PLAYING) {
        if (_startRefused) return;
        _currentQuestion = round.currentQuestion();
        const int index = round.getCurrentQuestionIndex();
        auto gameplay = _gameplay.lock();
        FuturePtr ready = gameplay ? gameplay->showNextQuestion(_currentQuestion, index) : Future::completed();
        // Holds the question as it is now instead of reading _currentQuestion after the wait, so
        // clip and view belong to the same question.
        auto play = [this, g = _life.guard(), question = _currentQuestion, ready] {
            if (!g.expired()) playQuestion(question, ready);
        };
        // Drops a wait left from the previous question, which could otherwise start its sample
        // over this one.
        _sampleWait.kill();
        _sampleWait = index == 0 ? _config->getWaitTweenBeforePlayingFirstSample(play) : _config->getWaitTweenBeforePlayingSample(play);
    } else if (state == PartyQuizPlaythrough::QUESTION_COMPLETE) {
        if (auto screen = _screen.lock()) screen->updatePlayerViews();
        const auto& answers = round.myQuizAnswers()->answers();
        const bool right = !answers.empty() && answers.back().isRight();
        // Seconds to milliseconds; adding 0.5 before the cast rounds to the nearest, so a product
        // of 1199.9999 gives 1200 instead of 1199.
        const auto delay = static_cast<TimeMs>(_config->getDelayAfterAnswerClicked(right) * 1000 + 0.5);
        _nextQuestionTimer = Loop::current().setTimeout(delay, [this] {
            if (!_startRefused && _playthrough) _playthrough->incrementQuestion();
        });
    } else if (state == PartyQuizPlaythrough::ROUND_COMPLETE) {
        finish();
    }
}

void PartyQuizScreenController::playQuestion(const PartyQuestionPtr& question, const FuturePtr& ready) {
    if (!question || _startRefused) return;
    const SongPtr& song = question->song();
    PartySoundControllerPtr clip = _preloader ? _preloader->getSongPlayer(question) : nullptr;
    if (!clip) {
        clientError("PartyQuizScreenController.playQuestion", "No sound player for song " + (song ? song->getId().value_or("") : std::string()));
        // Without a player the question is skipped and no answer is recorded, so the round goes on
        // instead of stopping here.
        _playthrough->incrementQuestion();
        return;
    }
    if (!clip->getSongUrl(false)) {
        if (TrackerController* tracker = TrackerController::instance()) {
            const std::optional<TrackedSong> tracked = song ? std::optional<TrackedSong>(std::in_place, song) : std::nullopt;
            tracker->clientLog(SongClientLog(ErrorType::ERROR_NO_SOUND_URL, _quiz->playlistId(),
                                             _playlist ? std::optional<std::string>(_playlist->name()) : std::nullopt,
                                             tracked ? &*tracked : nullptr, "<no url available>"));
        }
        const bool speedster = _quiz->hasQuizMod(DOUBLE_DOWN);
        // A clip without an address cannot be guessed, so the question is answered for the player
        // as right, with a fixed time and the score that belongs to that time. It takes the same
        // path as a click, including storage and the resume penalty.
        onAnswer(PartyAnswer(true, NO_URL_ANSWER_TIME, ScoreController::getScoreForTime(NO_URL_ANSWER_TIME, speedster)));
        return;
    }
    // Answers can be clicked once the view has finished showing the question, while the clip and
    // the clock below start without waiting for it.
    ready->onSuccess([this, g = _life.guard()] {
        if (g.expired()) return;
        if (auto gameplay = _gameplay.lock()) gameplay->addMouseHandlers();
    });
    clip->play();
    clip->fadeSongIn(_config->getFadeInDuration());
    startClock();
}

void PartyQuizScreenController::startClock() {
    // Remove-two can be used once per question, so the mark is cleared whenever a new clock
    // starts.
    _hasUsedPowerup = false;
    _clock->start(_quiz->hasQuizMod(DOUBLE_DOWN));
    // Shows the starting value at once; the first tick comes SCORE_TICK_MS later.
    updateQuestionScore();
    _scoreTickTimer = Loop::current().setInterval(SCORE_TICK_MS, [this] { updateQuestionScore(); });
}

// Sends the elapsed time to the view after an optional penalty. The penalty goes into the clock
// itself, so it stays in all later readings of this question. With checkElapsedTime a negative
// result is logged and shown as 0: a clock at 200 with a correction of -350 gives -150, hence 0.
// Ordinary ticks pass a negative value through.
void PartyQuizScreenController::updateQuestionScore(int msPenalty, bool checkElapsedTime) {
    if (!_clock) return;
    if (msPenalty != 0) _clock->addElapsedTime(msPenalty);
    // The index is held at 0 or above, so that the correction can be looked up even without a
    // playthrough or a current question.
    const int index = std::max(0, _playthrough ? _playthrough->getCurrentQuestionIndex() : 0);
    int shown = _clock->elapsedTime() + _config->getTimeOffsetCorrection(index);
    if (checkElapsedTime && shown < 0) {
        if (TrackerController* tracker = TrackerController::instance()) {
            std::string stack;
            for (const std::string& frame : StackTrace::frames(1)) stack += frame + "\n";
            tracker->clientLog(ClientLog(LogLevel::DEBUG, 0,
                                         "Party question elapsed time was less then 0 : " + std::to_string(shown), stack));
        }
        shown = 0;
    }
    if (auto gameplay = _gameplay.lock()) gameplay->updateElapsedTime(shown);
}

void PartyQuizScreenController::onAnswer(const PartyAnswer& given) {
    if (!_playthrough || !_currentQuestion) return;
    // The clock is stopped before the last display update, so the time on screen is the one at the
    // answer.
    _scoreTickTimer.cancel();
    if (_clock) _clock->stop();
    updateQuestionScore(0, true);
    const PartyQuestionPtr question = _currentQuestion;
    if (PartySoundControllerPtr clip = _preloader ? _preloader->getSongPlayer(question) : nullptr)
        releasePlayer(clip, question->song() ? question->song()->getId().value_or("") : std::string(), given.isRight());
    PartyAnswer answer = given;
    if (_penalizeForResume) {
        // The penalty lengthens the recorded time and leaves the score as given: a time of 2000
        // becomes 2000 plus RESUME_TIME_PENALTY.
        answer = PartyAnswer(given.isRight(), given.time() + RESUME_TIME_PENALTY, given.score(), given.powerups());
        _penalizeForResume = false;
    }
    // The answer is stored before the progress is told, because the QUESTION_COMPLETE step reads
    // the last stored answer to choose its delay.
    _playthrough->myQuizAnswers()->setAnswer(_playthrough->getCurrentQuestionIndex(), answer);
    _playthrough->getMyProgress()->answerQuestion(question);
    if (PartyManager* manager = PartyManager::installed()) manager->storeQuizPerformance(*_quiz, *_playthrough->myQuizAnswers());
}

void PartyQuizScreenController::releasePlayer(const PartySoundControllerPtr& clip, const std::string& songId, bool right) {
    // Runs to its end whatever happens to the round: the calls hold the player.
    const double delay = _config->getDelayAfterAnswerClicked(right);
    _config->getWaitTweenBeforeFadingOut(delay, [clip](int fadeMs) { clip->fadeSongOut(fadeMs); });
    // The stop comes 3 after the delay so that the fade-out has time to run; with a delay of 1.5
    // the player is closed at 4.5.
    Tween::delayedCall(delay + 3, [clip, songId] {
        clip->stop();
        clip->close();
        if (clip->state() == PartySoundController::STATE_ERROR) Logger::warn("Error stopping song id: " + songId);
    });
}

void PartyQuizScreenController::onRemoveTwoClicked() {
    if (!_removeTwoEnabled) {
        clientError("removeTwoClicked() called but powerups not enabled");
        return;
    }
    if (_hasUsedPowerup) return;
    auto user = partyQuizScreenControllerPlayer();
    if (!user || user->powerups() <= 0) {
        cancelPendingPause();
        // The pause is delayed. If the purchase popup closes sooner, onPause(false, false) finds
        // the round not paused and cancels this timer; otherwise it resumes the round.
        _pendingPause = Loop::current().setTimeout(PURCHASE_PAUSE_DELAY, [this] { onPause(true, false); });
        ScreenManager* screens = screenManager();
        if (!screens) return;
        screens->showBuyPowerUpsPopUp()->onResult([this, g = _life.guard()] {
            if (g.expired()) return;
            onPause(false, false);
            auto now = partyQuizScreenControllerPlayer();
            // The count is read anew because the purchase happened while the popup was open.
            // Closing it without buying leaves the count at 0 and nothing is used.
            if (now && now->powerups() > 0) useRemoveTwo();
        });
        return;
    }
    useRemoveTwo();
}

void PartyQuizScreenController::useRemoveTwo() {
    if (_hasUsedPowerup || !_clock) return;
    // When the clock refuses, the power-up is not marked as used and the player can click again.
    if (!_clock->useRemove2()) return;
    _hasUsedPowerup = true;
    if (auto gameplay = _gameplay.lock()) gameplay->showRemoveTwo();
}

void PartyQuizScreenController::onPause(bool shouldPause, bool fromFocusEvent) {
    auto screen = _screen.lock();
    PartySoundControllerPtr clip = _preloader && _currentQuestion ? _preloader->getSongPlayer(_currentQuestion) : nullptr;
    if (shouldPause) {
        // There is nothing to pause when the round is paused already or no question is running. A
        // purchase pause still waiting is dropped too, so it cannot strike during a later
        // question.
        if (_isPaused || !_clock || !_clock->isRunning()) {
            cancelPendingPause();
            return;
        }
        _isPaused = true;
        if (screen) screen->setPaused(true);
        // Losing focus silences the clip but leaves the clock running, so switching away gains no
        // thinking time; coming back adds FOCUS_IN_PENALTY on top. A pause for the purchase popup
        // stops the clock and costs nothing.
        if (!fromFocusEvent) _clock->pause();
        if (clip) clip->pause();
        return;
    }
    if (!_isPaused) {
        cancelPendingPause();
        return;
    }
    _isPaused = false;
    if (screen) screen->setPaused(false);
    if (fromFocusEvent)
        updateQuestionScore(FOCUS_IN_PENALTY);
    else if (_clock)
        _clock->resume();
    if (clip) clip->resume();
}

// --- End of the round

void PartyQuizScreenController::finish() {
    // Pausing and answering end here, while the gameplay view still runs its finish animation.
    _pauseListener.end();
    _gameplayListeners.end();
    PartyService* partyService = service();
    const bool xpBoost = _quiz->hasQuizMod(XP_BOOST);
    const int bonus = ScoreController::getXPBonus(_playthrough->getMyRank(), xpBoost);
    MyPartyDataPtr data = partyService ? partyService->getMyPartyData() : nullptr;
    const PartyQuizPtr quiz = _quiz;
    const PartyQuizPlaythroughPtr round = _playthrough;
    FuturePtr startResult = _startResult ? _startResult : Future::failed(Value("not started"));
    // The finish goes out once the start has been accepted.
    FuturePtr finishing = startResult->chain([quiz, round] {
        PartyService* s = service();
        return s ? s->finishQuiz(quiz, round) : Future::failed(Value("no party service"));
    });
    // A refused start has shown its own popup; only the finish's failure shows the result error.
    const Guard g = _life.guard();
    startResult->onSuccess([this, g, finishing] {
        finishing->onError([this, g] {
            if (!g.expired()) showResultError();
        });
    });
    FuturePtr awaited;
    // When the bonus may reach the next level, postgame has to wait for the server's finish,
    // because the level reward is claimed there. Otherwise the XP is added locally and the
    // accepted start is enough. With nextLevelXP() at 50, a bonus of 49 waits and 48 does not.
    if (data && bonus >= data->nextLevelXP() - 1) {
        awaited = finishing;
    } else {
        if (data) data->simulateAddXP(bonus);
        awaited = startResult;
    }
    auto gameplay = _gameplay.lock();
    FuturePtr animation = gameplay ? gameplay->animateFinish() : Future::completed();
    awaited->join(animation)->onSuccess([this, g] {
        if (!g.expired()) postgame();
    });
    // Lets the party show the new total ahead of the server's figures: a total of 1200 and a final
    // score of 300 give 1500.
    if (_party) _party->setVirtualScore(_party->myTotalScore() + _playthrough->getMyFinalScore());
}

void PartyQuizScreenController::postgame() {
    auto gameplay = _gameplay.lock();
    FuturePtr hidden = gameplay ? gameplay->hideTurntable() : Future::completed();
    if (auto registry = NativeServiceRegistry::instance(); registry && registry->adManager())
        registry->adManager()->loadPartyInterstitials();
    // Runs whether the hiding succeeded or failed, since a broken animation must not keep the
    // player from the results.
    hidden->onResult([this, g = _life.guard()] {
        if (g.expired()) return;
        auto screen = _screen.lock();
        if (!screen) return;
        std::shared_ptr<IPostgameView> view = screen->setupPostgameView();
        _gameplay.reset();
        _postgame = view;
        if (!view) return;
        view->startPostgame(_playthrough)->onResult([this, g](const Either& started) {
            if (g.expired()) return;
            PartyService* partyService = service();
            std::optional<LevelRewardData> reward;
            // The reward is claimed when the postgame view has started successfully. Without a
            // reward the flow goes straight to finishPostgame; with one it gets there after the
            // popup, however that ends.
            if (started.isRight() && partyService) reward = partyService->claimLevelReward();
            if (!reward) {
                finishPostgame();
                return;
            }
            IGameHost* host = IGameHost::installed();
            if (!host || !host->isCurrentUserVip())
                UserFlagsController::instance().setFlag(UserFlagsController::SHOULD_SHOW_VIP_VS_LIMITED_PARTIES, Value(true));
            PartyManager::showLevelRewardPopup(*reward)->onResult([this, g] {
                if (!g.expired()) finishPostgame();
            });
        });
    });
}

void PartyQuizScreenController::finishPostgame() {
    auto view = _postgame.lock();
    if (!view) return;
    view->finishPostgame()->onResult([this, g = _life.guard()] {
        if (g.expired()) return;
        auto shown = _postgame.lock();
        if (!shown) return;
        // Leaving for the songs screen happens once, so a double click does not open it twice,
        // while profiles can be opened repeatedly. Both listeners end with _life.
        shown->onNextClicked().addOnce(
            [this] {
                UIUtils::playClick();
                PartyManager::showPartySongsScreen(_playthrough);
            },
            _life);
        shown->onProfileClicked().add(
            [](const std::string& userId) {
                UIUtils::playClick();
                // The profile opens when the refresh has ended, even if it failed. The callback
                // keeps its own copy of the id and does not need the controller.
                SessionController::instance().refreshUserInfoWithFuture({userId}, 1)->onResult([userId] {
                    if (IProfileController* profiles = IProfileController::installed()) profiles->showProfileFromId(userId);
                });
            },
            _life);
    });
}

void PartyQuizScreenController::showResultError() { showPartyListAfterError("PARTY_QUIZ_RESULT_ERROR"); }

void PartyQuizScreenController::showPartyListAfterError(const std::string& textKey) {
    ScreenManager* screens = screenManager();
    if (!screens) return;
    // The party list opens from the popup's callback, which captures nothing and so does not
    // depend on this controller.
    screens->showErrorPopup(partyQuizScreenControllerText("SERVER_ERROR_POPUP_TITLE"), partyQuizScreenControllerText(textKey), [] { PartyManager::showPartyList(); });
}

// --- Teardown

void PartyQuizScreenController::destroy() {
    // Can be called ahead of the destructor, which calls it again; the flag makes the second call
    // do nothing and also blocks a later init.
    if (_destroyed) return;
    _destroyed = true;
    _pauseListener.end();
    _quizListeners.end();
    _clipListeners.end();
    _gameplayListeners.end();
    cancelPendingPause();
    _slowDownloadTimer.cancel();
    _hasSlowDownloadTimer = false;
    _playthroughListener.end();
    _playthrough.reset();
    if (_clock) _clock->dispose();
    // The timer callbacks hold a plain pointer to the controller and check no guard, so each timer
    // must be cancelled before the object goes away.
    _scoreTickTimer.cancel();
    _nextQuestionTimer.cancel();
    _sampleWait.kill();
    // Expires the guards held by pending futures and ends the postgame click listeners.
    _life.end();
}

}  // namespace qx
