#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "party/badges/PartyBadge.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"
#include "playlists/MasteryItem.h"
#include "pvp/PvPModel.h"
#include "quiz/Answer.h"
#include "quiz/IPlayQuizScreen.h"
#include "ui/navigation/ISpecialEventBlockingScreen.h"
#include "quiz/Question.h"
#include "tracking/IPageContextTracking.h"
#include "ui/transitions/IBackgroundColor.h"

namespace qx {

class AnswerButtonPresenter;
class AnswerButtonsHelper;
class CountdownAnimator;
class FeedbackClip;
class HighScoreAnimator;
class IQuizTimingConfig;
class MasteryAnimator;
class PieTimerGraphic;
class PowerUpButtonHelper;
class PowerUpHelper;
class ProgressTimer;
class QuizLoadingAnimator;
class QuizPresenter;
class QuizProfilePanel;
class QuizScreenInitializer;
class SongsLoaderHelper;
class TextField;
class TextNumberAnimator;
class VipXPPassAnimator;

// The play screen of a challenge or practice round: the loading view, the countdown, the five
// questions with their feedback and the end of the round. The round engine drives it through
// IPlayQuizScreen; it answers with events on itself.
class QuizScreen : public Sprite,
                   public IPlayQuizScreen,
                   public ISpecialEventBlockingScreen,
                   public IPageContextTracking,
                   public IBackgroundColor {
public:
    static constexpr int ANSWER_BUTTON_COUNT = 4;
    static constexpr double FIRST_PICTURE_X = 10;
    static constexpr double FIRST_PICTURE_Y = 40;
    // The power-up button's design gap between its icon and its label's box.
    static constexpr double POWER_UP_LABEL_GAP = 12;
    static constexpr int VIP_EXTRA_STAR = 1;
    static constexpr std::uint32_t BG_COLOR = 0x20A7FC;
    static constexpr std::uint32_t PRACTICE_STAGE_COLOR = 0x447EFC;
    static constexpr const char* TRACKING_NAME = "game play";
    static constexpr const char* QUIZ_BEGIN_EVENT = "quizBeginEvent";
    // The playlist name's text colour in the play zone.
    static constexpr std::uint32_t PLAY_ZONE_PLAYLIST_COLOR = 0x96D6FF;
    // Between the playlist's name on a tablet and the players' rings beside it, scaled.
    static constexpr double TABLET_PLAYLIST_MARGIN = 12;
    // The least share of its size at which a tablet shows the playlist's name on one line.
    static constexpr double TABLET_PLAYLIST_ONE_LINE_SHARE = 0.85;
    // Where the answer buttons start their entrance (the canvas height).
    static constexpr double ENTRANCE_START_Y = 1136;
    static constexpr double ENTRANCE_DURATION = 0.25;
    static constexpr double ENTRANCE_STAGGER = 0.08;

    QuizScreen(PvPModelPtr pvpModel, std::string playlistName, bool isOpponentVip, bool isNewQuizCreated,
               bool isPractice);
    ~QuizScreen() override;

    // The round's events go through the display object's own dispatcher.
    using Sprite::addEventListener;
    using Sprite::dispatchEvent;
    using Sprite::hasEventListener;
    EventDispatcher& quizEvents() override { return *this; }

    // --- IPlayQuizScreen: loading phase and countdown
    void updateLoadingProgress(int loadedCount, double fraction) override;
    FuturePtr onLoaderVisible() override;
    void displayQuizDataLoader() override;
    void displaySongsLoader() override;
    void updateDownloadingProgress(const std::vector<int>& percents) override;
    void updatePvpData(const std::string& opponentName, const std::string& playlistName,
                       const std::string& opponentFbId, const std::string& opponentId) override;
    void onQuizReady() override;
    void setPresenter(const QuizPresenterPtr& presenter, QuizRetrievingStatus status) override;
    void showLocation(const std::string& userLocation, const std::string& opponentLocation) override;
    void updateMasteryLevel(const MasteryItem& opponentMastery, const MasteryItem& userMastery) override;
    void updateFlag(const std::string& flagName) override;
    void updateLoadingScreenQuizData(const std::optional<std::string>& message = std::nullopt,
                                     bool isOpponentVip = false, bool isOpponentOnline = false) override;
    void cleanup() override;

    // --- Tracking and colour
    std::string getTrackingName() const override { return TRACKING_NAME; }
    std::optional<PageViewTrackingContext> getTrackingContext() const override;
    std::uint32_t bgColor() const override { return BG_COLOR; }

    // Stops the current question's clip (before a deep link cancels the game).
    void stopSongsPlayback();
    // Writes the playlist name into its field when it changed, fitted to its lines.
    void setPlaylistNameText();
    // The sent-by line: who picked the playlist.
    void updateSentByText();
    // The countdown has ended: at most once, the play phase begins with "quizBeginEvent".
    void countdownComplete();

    // --- Play-zone layout (tablets re-lay out on every turn)
    // The play zone comes in: buttons rise from below the canvas; onEnd runs when the last has arrived.
    void runPlayZoneEntrance(std::function<void()> onEnd);
    // Where answer button index rests in the current arrangement (in the container's frame).
    Point answerButtonRestingPosition(int index) const;
    // The re-layout of a tablet after a turn.
    void onOrientationChange();
    bool entranceRunning() const { return _entranceRunning; }

    // --- Children (built by the initializer)
    std::shared_ptr<QuizProfilePanel> userPanel;
    std::shared_ptr<QuizProfilePanel> opponentPanel;
    MovieClipPtr vsGraphics;
    MovieClipPtr leaderIndicator;
    MovieClipPtr playlistTextfield;
    MovieClipPtr sentAnimation;
    MovieClipPtr loadingWheel;
    MovieClipPtr retrievingGameAnimation;
    MovieClipPtr turnItOn;
    MovieClipPtr guessSongToolTip;
    MovieClipPtr getDetailsText;
    MovieClipPtr answerButtons;
    MovieClipPtr progressBarIndicator;
    std::shared_ptr<PieTimerGraphic> pieGraphic;
    MovieClipPtr powerUpButton;
    DisplayObjectPtr opponentProfilePhoto;
    std::array<std::shared_ptr<FeedbackClip>, 5> comboAnimations{};
    std::shared_ptr<AnswerButtonsHelper> answerButtonsHelper;
    std::shared_ptr<SongsLoaderHelper> songsLoader;
    std::shared_ptr<PowerUpHelper> powerUpHelper;
    std::shared_ptr<TextNumberAnimator> userScoreAnimator;
    double answerButtonsDefaultX = 0;
    double gameButtonInitialWidth = 0;

    // --- Helpers and animators (made by the screen)
    std::unique_ptr<QuizScreenInitializer> initializer;
    std::shared_ptr<QuizLoadingAnimator> loadingAnimator;
    std::shared_ptr<CountdownAnimator> countdown;
    std::shared_ptr<MasteryAnimator> masteryAnimator;
    std::shared_ptr<HighScoreAnimator> highScoreAnimator;
    std::shared_ptr<VipXPPassAnimator> vipXPPassAnimator;
    std::shared_ptr<AnswerButtonPresenter> answerButtonPresenter;
    std::shared_ptr<PowerUpButtonHelper> powerUpButtonHelper;
    // Counts the opponent's score when the opponent has played the round.
    std::shared_ptr<TextNumberAnimator> opponentScoreAnimator;

    // --- State
    std::shared_ptr<QuizPresenter> presenter;
    std::shared_ptr<IQuizTimingConfig> timingConfig;
    bool answerHeld = false;
    bool questionsStarted = false;
    bool countdownCompleted = false;
    bool runawayErrorLogged = false;
    bool hasBeenCleanedUp = false;
    // Whether the opponent's panel was dimmed at the countdown (brought back at the end of the round).
    bool opponentPanelDimmed = false;
    // The record strip's height, measured at the play-zone entrance.
    double progressBarHeight = 0;
    // Completed by the loading animation when its wheel is revealed.
    const TriggerFuturePtr& loaderVisibleFuture() const { return _loaderVisibleFuture; }

    // --- Stored values (replaced by updatePvpData)
    const PvPModelPtr& pvpModel() const { return _pvpModel; }
    bool isPractice() const { return _isPractice; }
    bool isNewQuizCreated() const { return _isNewQuizCreated; }
    void setStoredOpponent(std::string name, std::string facebookId, std::string id);
    void setStoredPlaylistName(std::string name) { _playlistName = std::move(name); }

    // --- Derived values: from the presenter once bound, else from the stored values
    std::string playlistName() const;
    std::string opponentId() const;
    std::string opponentFacebookId() const;
    std::string opponentName() const;
    std::optional<std::string> opponentPicUrl() const;
    bool isOpponentVip() const;
    bool isOpponentOnline() const;
    bool isUserVip() const;
    MasteryItem userMastery() const;
    MasteryItem opponentMastery() const;
    bool isUserFishy() const;
    bool isOpponentFishy() const;
    std::string playlistId() const;
    bool isOpponentPracticeBot() const;
    bool isInFTUE() const;
    PartyBadgePtr userBadge() const;
    PartyBadgePtr opponentBadge() const;
    // Whether the opponent has played this round (its answers are known).
    bool hasOpponentPlayed() const;

    // Dispatched by onCurrentQuestionLongClickStart, onCurrentQuestionLongClickEnd and
    // goToNextQuestionAfterLevelUp, after their own work.
    Signal<> longClickStarted;
    Signal<> longClickEnded;
    Signal<> levelUpDone;

    // --- Question cycle and answer feedback
public:
    static constexpr unsigned MAX_CHAR_ANSWER_TEXT = 54;
    // The answer timer's window (ms), and with a VIP on either side.
    static constexpr double ANSWER_TIME_MS = 10000;
    static constexpr double VIP_ANSWER_TIME_MS = 15000;
    // The records' scales: answered, current, and at the peak of its growth.
    static constexpr double RECORD_SCALE_DONE = 0.19;
    static constexpr double RECORD_SCALE_CURRENT = 0.26;
    static constexpr double RECORD_SCALE_GROWN = 0.3;
    // The x, in the strip's own units, about which the records stand (the middle record's place).
    static constexpr double RECORD_STRIP_MIDDLE_X = 123;
    // Where the first record goes, from the strip's middle, when the first question starts.
    static constexpr double FIRST_RECORD_X = -102;
    static constexpr const char* PICK_AN_ANSWER_CLIP = "quiz_PickAnAnswer";
    static constexpr const char* PICK_AN_ANSWER = "PICK_AN_ANSWER";

    void displayQuestion(const QuestionPtr& question, unsigned index) override;
    void showOpponentAnswer(bool isAnimated = true) override;
    void displayFirstQuestionResults(unsigned correctStreak, unsigned score, unsigned opponentScore) override;
    void displaySecondQuestionResults(unsigned correctStreak, unsigned score, unsigned opponentScore) override;
    void usePowerUp() override;
    // A press on an answer button begins (the button under the pointer) and ends (on a release
    // anywhere, or when the pointer leaves any part of the screen).
    virtual void onCurrentQuestionLongClickStart();
    virtual void onCurrentQuestionLongClickEnd();
    // The press of that answer button begins.
    void onAnswerButtonDown(const DisplayObject* button);
    // The level-up sequence is over; the question cycle goes on.
    virtual void goToNextQuestionAfterLevelUp();
    // Renders every button in its initial state with its answer's text, touchable (also after a turn).
    void renderButtonsForQuestion();
    // Places the leader indicator from the running scores: at the stage's left edge while the
    // opponent leads, else at the middle.
    void placeLeaderIndicator();
    // Prepares the current question's record (the entrance's last step and after each slide-in).
    void prepareCurrentRecord();
    // Releases the current record, its spin, the answer timer and the current question (clean-up).
    void releaseQuestionCycle();

    // The answer time as a record shows it (UIUtils::formatAnswerTime): 3400 ms is "3.4s".
    static std::string formatAnswerTime(int timeMs);
    // The x shifts of the five records when the question of that index becomes current.
    static std::array<double, 5> recordShifts(int index);

    QuestionPtr currentQuestion;
    int currentQuestionIndex = 0;
    std::shared_ptr<Answer> lastAnswer;
    std::shared_ptr<ProgressTimer> answerTimer;
    MovieClipPtr currentRecord;
    MovieClipPtr pickAnAnswerPrompt;
    // The current record stops spinning (it has been turned over).
    bool recordStopsSpinning = false;
    bool pickAnAnswerShown = false;
    // The answer's notes complete the level: the next question waits for the level-up's end.
    bool levelUpPending = false;
    // The praise animation on show (0 to 4), or -1.
    int currentCombo = -1;
    // The round's display is over ("quizAnswerDisplayComplete" sent after the last answer).
    bool roundDisplayComplete = false;
    // The leader indicator follows the running scores (after an answer past the first question,
    // or a resumed round's scores); before, it stands at the left edge.
    bool leaderIndicatorFromScores = false;

private:
    void setScreenTouchable(bool touchable);
    void setAnswerButtonsTouchable(bool touchable);
    // keepRemovedOut: an answer the power-up has removed stays untouchable.
    bool renderButtonForQuestion(std::size_t index, bool keepRemovedOut = false);
    void startQuestions();
    void replacePreviousQuestion();
    void slideInNextButton();
    void onSlideInFinished();
    void playSample();
    void enablePowerUp();
    void startAnswerTimer();
    void onAnswerTimerUpdate();
    void onHoldUpdate();
    void showPickAnAnswer();
    void hidePickAnAnswer();
    MovieClipPtr progressRecord(int index) const;
    // The record strip's height down to its current record's timer ring at its largest.
    double recordStripHeight() const;
    void setRecordResult(const MovieClipPtr& record, bool right, int timeMs);
    void restoreEarlierRecords(int index);
    void settleAndSpinRecord(const MovieClipPtr& record);
    void finishRecordMovements();
    void shiftRecords(int index, bool animated);
    void flipCurrentRecord(bool right);
    void playFeedbackSound(bool right, unsigned streak);
    void showComboAnimation(unsigned streak);
    void stopComboAnimation();
    // Flies the answer's mastery notes; whether the player levels up on it.
    bool showMasteryNotes(unsigned streak);
    void showRunningScores(bool animated, unsigned score, unsigned opponentScore);
    void cacheButtons(bool cached);
    void fadeOutClip(int ms);
    void endRound();
    void onStripGone();
    void completeAfterFrames(int frames);
    int clipPositionRounded() const;
    std::weak_ptr<QuizScreen> weakSelf();

    int _slideInsStarted = 0;
    int _slideInsFinished = 0;
    int _firstJudgementTime = 0;
    unsigned _lastStreak = 0;
    std::array<double, 5> _recordHomeX{};
    bool _recordHomeKnown = false;
    // The index whose record was prepared last (the entrance and the cycle may both ask).
    int _preparedRecordIndex = -1;
    std::array<Tween, 4> _buttonMoves;
    std::array<Tween, 4> _slideInWaits;
    std::array<Tween, 5> _recordShiftTweens;
    Tween _recordScale;
    Tween _recordSpin;
    Tween _sampleWait;
    Tween _displayWait;
    ScopedConnection _timerListener;
    ScopedConnection _holdListener;
    Lifetime _questionLife;
public:
    // --- end of question cycle and answer feedback

    // --- The power-up button's art (shared with the initializer)

    // Moves the power-up button's icon left and its count right by shift, in the button's units,
    // with the ends of a background widened by twice that.
    static void movePowerUpMarks(DisplayObjectContainer& button, double shift);
    // The power-up button's icon, label and count grow with its background's height (a tablet's
    // answer height), each about its centre, the label's box keeping its width on the button.
    static void growPowerUpMarks(DisplayObjectContainer& button);
    // The count's field and badge of the power-up button, grown together in their own holder.
    static std::shared_ptr<TextField> powerUpCountField(DisplayObjectContainer& button);
    static DisplayObjectPtr powerUpCountBadge(DisplayObjectContainer& button);
    static constexpr const char* POWER_UP_COUNT = "powerUpCount";
    // A widened background's label box takes the room between the icon and its mirror about the
    // background's centre, the design's gap from each, so a long label keeps its size.
    static void widenPowerUpLabel(DisplayObjectContainer& button);

private:
    // The screen's set-up on entering the display, and its clean-up on leaving it (a test's bare
    // screen, whose widgets a test builds itself, replaces both).
    virtual void onAddedToStage();
    virtual void onRemovedFromStage();
    void onPausedGame(bool stop, bool fromFocus);
    void refreshTopBar();
    void drawMasteryStars();
    double countdownHeight() const;
    void onCountdownStep();
    // Layout
    void placePlayZone();
    void resizeAnswerButtons();
    void placePowerUpButton();
    void placeRecordStrip(bool animated);
    void placePlaylistNameForPlay();
    void placeLoadingScene();
    void widenPowerUpBackground(double targetWidth);
    void finishEntrance();
    void checkButtonsInColumn();

    PvPModelPtr _pvpModel;
    std::string _playlistName;
    std::string _opponentName;
    std::string _opponentFacebookId;
    std::string _opponentId;
    bool _isOpponentVip;
    bool _isNewQuizCreated;
    bool _isPractice;
    TriggerFuturePtr _loaderVisibleFuture;
    bool _entered = false;
    // The finished countdown, kept until the screen's clean-up (it is still inside its own call
    // when it reports its end).
    std::shared_ptr<CountdownAnimator> _retiredCountdown;
    bool _entranceRunning = false;
    double _progressBarWidth = 0;
    // The power-up button's background as designed: its x and its width.
    std::optional<std::pair<double, double>> _powerUpBackgroundDesign;
    std::function<void()> _entranceEnd;
    std::vector<Tween> _entranceTweens;
    ScopedConnection _orientationListener;
    ScopedConnection _pauseListener;
    ScopedConnection _countdownStepListener;
    ScopedConnection _removedListener;
    Lifetime _life;
};

using QuizScreenPtr = std::shared_ptr<QuizScreen>;

}  // namespace qx
