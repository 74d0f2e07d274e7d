#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "party/logic/IPartyRoundScreen.h"
#include "party/logic/PartyAnswer.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartyQuizPreloader.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/tween/Tween.h"
#include "tracking/DurationLog.h"

namespace qx {

class IQuizTimingConfig;
class Party;
class Playlist;
class QuizQuestionController;

// Runs one party round on its screen: the quiz from the round preloader, the pregame while the
// clips download (with the slow-download question), the start request after the countdown, the
// ten questions with their clock, clips, remove-two and pauses, the answers stored after each,
// the finish request and the postgame with the level-up popup, up to the songs recap. Lives as
// long as its screen; destroy releases its timers and listeners.
class PartyQuizScreenController {
public:
    static constexpr TimeMs ABORT_TIMER = 60000;
    static constexpr TimeMs ABORT_TIMER_SECOND_TIME = 30000;
    static constexpr int RESUME_TIME_PENALTY = 3000;
    static constexpr int FOCUS_IN_PENALTY = 300;
    static constexpr TimeMs SCORE_TICK_MS = 50;
    static constexpr double SPEEDSTER_RATIO = 3000.0 / 10000.0;
    // A question whose clip has no address counts as a right answer at this time.
    static constexpr double NO_URL_ANSWER_TIME = 800;
    // The purchase popup pauses the round after this long.
    static constexpr TimeMs PURCHASE_PAUSE_DELAY = 1000;
    static constexpr const char* DOUBLE_DOWN = "preGameDoubleDown";
    static constexpr const char* XP_BOOST = "preGameXpBoost";
    static constexpr const char* REMOVE_TWO = "inGameRemoveTwo";
    static constexpr const char* LOG_TITLE = "PartyQuizScreenController";

    explicit PartyQuizScreenController(std::shared_ptr<IPartyRoundScreen> screen);
    ~PartyQuizScreenController();
    PartyQuizScreenController(const PartyQuizScreenController&) = delete;
    PartyQuizScreenController& operator=(const PartyQuizScreenController&) = delete;

    // Plays a new round of the party with those pre-game boosts.
    void initForNewQuiz(const std::shared_ptr<Party>& party, const std::vector<std::string>& boosts,
                        double startClickTime = 0, bool isBoostTutorial = false);
    // Plays the preloader's started round from its next question.
    void initForResumedQuiz(const PartyQuizPreloaderPtr& preloader);
    // Releases timers and listeners; later results are ignored. A second call does nothing.
    void destroy();

    // --- For tests
    bool isPaused() const { return _isPaused; }
    bool stopProcessingErrors() const { return _stopProcessingErrors; }
    const FuturePtr& startResult() const { return _startResult; }
    const PartyQuizPlaythroughPtr& playthrough() const { return _playthrough; }
    const std::vector<std::string>& boosts() const { return _boosts; }
    bool slowDownloadTimerArmed() const { return _slowDownloadTimer.active(); }
    bool pendingPause() const { return _pendingPause.active(); }
    QuizQuestionController* questionClock() const { return _clock.get(); }

private:
    // Pregame.
    void quizInHand(const PartyQuizPlaythroughPtr& playthrough);
    void quizFailed(const std::string& error);
    void revealPlaylist();
    void playlistShown();
    FuturePtr loadClips();
    void clipsLoaded();
    void clipsFailed();
    void armSlowDownloadTimer(TimeMs ms);
    void onSlowDownload();
    void abortLoading();
    void waitForSongs();
    void readyToCountDown();
    void gameStart();
    void startAccepted();
    void startRefused(const Value& error);
    // Questions.
    void onStateChanged(PartyQuizPlaythrough& playthrough);
    void playQuestion(const PartyQuestionPtr& question, const FuturePtr& ready);
    void startClock();
    void updateQuestionScore(int msPenalty = 0, bool checkElapsedTime = false);
    void onAnswer(const PartyAnswer& answer);
    void releasePlayer(const PartySoundControllerPtr& player, const std::string& songId, bool right);
    void onRemoveTwoClicked();
    void useRemoveTwo();
    void onPause(bool shouldPause, bool fromFocusEvent);
    void cancelPendingPause() { _pendingPause.cancel(); }
    // End.
    void finish();
    void postgame();
    void finishPostgame();
    void showResultError();
    void showPartyListAfterError(const std::string& text);
    void stopClips();

    std::weak_ptr<IPartyRoundScreen> _screen;
    std::shared_ptr<IQuizTimingConfig> _config;
    std::weak_ptr<IPartyGameplayView> _gameplay;
    std::weak_ptr<IPostgameView> _postgame;
    PartyQuizPreloaderPtr _preloader;
    std::shared_ptr<Party> _party;
    PartyQuizPtr _quiz;
    PartyQuizPlaythroughPtr _playthrough;
    std::shared_ptr<Playlist> _playlist;
    std::vector<std::string> _boosts;
    PartyQuestionPtr _currentQuestion;
    std::unique_ptr<QuizQuestionController> _clock;

    Timer _scoreTickTimer;
    Timer _nextQuestionTimer;
    Timer _slowDownloadTimer;
    bool _hasSlowDownloadTimer = false;
    Timer _pendingPause;
    Tween _sampleWait;
    FuturePtr _startResult;
    TriggerFuturePtr _songLoading;

    DurationLogPtr _loadLog;
    DurationLogPtr _dataLog;
    DurationLogPtr _songsLog;

    bool _hasUsedPowerup = false;
    bool _removeTwoEnabled = false;
    bool _stopProcessingErrors = false;
    bool _isBoostTutorial = false;
    double _unlimitedTicketStartTime = 0;
    bool _willRedoRounds = false;
    bool _isFirstRound = false;
    bool _penalizeForResume = false;
    bool _isResumed = false;
    bool _isPaused = false;
    bool _startRefused = false;
    bool _destroyed = false;

    // The preloader's quiz signals; its clip signals; the pause signal; the gameplay view's;
    // the playthrough's; everything (ended by destroy).
    Lifetime _quizListeners;
    Lifetime _clipListeners;
    Lifetime _pauseListener;
    Lifetime _gameplayListeners;
    Lifetime _playthroughListener;
    Lifetime _life;
};

}  // namespace qx
