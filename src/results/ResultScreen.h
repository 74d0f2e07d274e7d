#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/native/ScreenshotData.h"
#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/generic/SafeEventDispatcher.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class BackgroundSoundPlayer;
class Event;
class FastResultAnimator;
class GameHeader;
class PreviousWeekAnimator;
class PvPStatus;
class QuizPresenter;
class QuizProfilePanel;
class ScrollController;
class SongResultInfoContainer;
class WaitingChallengeAnimator;
class IsLikedSearchResults;
class FacebookRequestSender;
class IPartyBadgeView;
class IConcertLookup;

// The screen after every round of a challenge or practice game: the outcome, the top bar or
// header, the song rows and the bottom set that leaves with one of the six leave types.
class ResultScreen : public SafeEventDispatcher, public ITransitionScreen, public IPageTracking {
public:
    static constexpr std::uint32_t BG_COLOR = 0x20A7FC;
    static constexpr std::uint32_t PRACTICE_COLOR = 0x447EFC;
    static constexpr std::uint32_t AWAY_COLOR = 0xFFFFFF;
    static constexpr double QUESTION_HEIGHT_PERCENT = 8.5;
    static constexpr double EXIT_DURATION = 0.25;
    static constexpr double ROW_SLIDE_DURATION = 0.5;
    static constexpr double ROW_SLIDE_STAGGER = 0.1;
    static constexpr int CHAT_SHARE_FRAME = 29;
    static constexpr int HIGH_SCORE_FRAME = 45;
    static constexpr int HEADER_STOP_FRAME = 63;
    static constexpr int MAX_CHALLENGES_BEFORE_PARTY = 5;

    static constexpr const char* FOOTER = "quizResult_FooterSectionAnimation";
    static constexpr const char* NEXT_CHALLENGE_BUTTONS = "quizResult_NextChallengeButtons";
    static constexpr const char* TRY_AGAIN_BUTTONS = "quizResult_TryAgainButtons";
    static constexpr const char* PARTY_BUTTONS = "QuizResultPartyHomeButtons";
    static constexpr const char* CONTINUE_BUTTON = "buttons_LargeButton620w";
    static constexpr const char* BADGE = "RemainingGamesIndicator";
    static constexpr const char* WEEK_ENDED = "ResultPreviousWeekEnded";

    // Which presentation runs on entering.
    enum class Flow { None, Waiting, Fast, WeekChangeThenFast };
    // The bottom set.
    enum class BottomSet { None, ContinueButton, TryAgain, CreateGamePractice, CreateGameChallenge, NextChallenge, Party, Footer };

    // What the bottom-set choice reads, gathered when the set is built.
    struct BottomSetInputs {
        bool isPractice = false;
        int outcome = 0;
        bool homeTipComplete = true;
        bool ownsPlaylist = false;
        bool isVip = false;
        int pendingChallenges = 0;
        bool isEarly = false;
        int challengeCount = 0;
    };
    // A built set's main label and the leave type of its main button.
    struct BottomSetLabel {
        std::string key;
        std::string leaveType;
    };

    ResultScreen(std::shared_ptr<QuizPresenter> quizModel, Value newHighscore, bool isChatFiltered,
                 bool isFirstChallenge, bool isResumedQuiz = false);
    ~ResultScreen() override;
    ResultScreen(const ResultScreen&) = delete;
    ResultScreen& operator=(const ResultScreen&) = delete;

    // The outcome of a round (ResultScreenStates); waiting without a presenter.
    static int outcomeOf(const QuizPresenter* presenter);
    static BottomSet chooseBottomSet(const BottomSetInputs& in);
    // The main label and leave type of a set; canCreateGame and isInFTUE as the player stands.
    static BottomSetLabel labelOf(BottomSet set, bool isInFTUE, bool canCreateGame, bool isPreviousQuiz);
    // The button-height rule of short screens: true (and the button lowered) on a low screen.
    static bool reduceHeightIfNeeded(const MovieClipPtr& button);
    static bool lowScreenDetected();

    std::uint32_t bgColor() const { return BG_COLOR; }
    std::string getTrackingName() const override { return "game results"; }

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // The relayout of a turned tablet; skips every piece that is missing.
    void onOrientationChanged();
    void cleanUp();

    // --- State, for the flows and their tests

    int quizResultState() const { return _quizResultState; }
    Flow flow() const { return _flow; }
    bool isPractice() const;
    bool isPreviousQuizCountingForThisWeek() const;
    bool isPreviousQuizCountingForPreviousWeek() const;
    bool showWeeklyMatchup() const { return _showWeeklyMatchup; }
    bool shouldPlayBackgroundMusic() const { return _shouldPlayBackgroundMusic; }
    bool hasDispatchedEvent() const { return _hasDispatchedEvent; }
    bool isCleanedUp() const { return _cleanedUp; }
    BottomSet bottomSet() const { return _bottomSet; }
    // The shown set (footer or button set); null before it is built and after the exit.
    std::shared_ptr<Sprite> bottomClip() const { return _nextButtonAnimation ? _nextButtonAnimation : _nextChallengeButtons; }
    // What holds the shown set's named children: a double-coins set's drawn clip, else the set.
    std::shared_ptr<DisplayObjectContainer> bottomContent() const;
    // Whether the shown set is a double-coins clip with its countdown.
    bool isGoldRushSet() const;
    const MovieClipPtr& badge() const { return _badge; }
    const std::shared_ptr<Sprite>& scrollContainer() const { return _scrollContainer; }
    const std::shared_ptr<GameHeader>& gameResultHeader() const { return _gameResultHeader; }
    const FastResultAnimator* fastResultAnimator() const { return _fastResultAnimator.get(); }
    const std::vector<std::shared_ptr<SongResultInfoContainer>>& songInfoPanels() const { return _songInfoPanels; }
    const std::shared_ptr<QuizProfilePanel>& userPanel() const { return _userPanel; }
    const std::shared_ptr<QuizProfilePanel>& opponentPanel() const { return _opponentPanel; }
    const std::shared_ptr<PreviousWeekAnimator>& previousWeekAnimator() const { return _previousWeekAnimator; }
    const TriggerFuturePtr& slideInQuestionFuture() const { return _slideInQuestionFuture; }
    const std::shared_ptr<ScrollController>& scrollController() const { return _scroll; }
    const std::shared_ptr<DisplayObject>& resultTip() const { return _resultTip; }
    int getQuestionTargetHeight() const;
    double getFooterHeight() const;
    int actionBottomButtonYPosition() const;
    double nextChallengeButtonHeight() const;
    // Whether the result tip or the pick-playlist tip is due.
    bool isInftueFirstChallengeResult() const { return _isInftueFirstChallengeResult; }
    bool isInftuePickPlaylistResult() const { return _isInftuePickPlaylistResult; }

    bool hasAlreadyClickOnChatButton() const { return _hasAlreadyClickOnChatButton; }

    // The leaves (also the taps of the bottom set and the back key).
    void onHomeClicked();
    void onPlayAgainClicked();
    void onCreateGameClicked();
    void onNextChallengeClicked();
    void onPartyClick();
    void onContinueChallengeClicked();
    void transitionToNewState(const std::string& type);
    // Shows a tip over the screen; a tap or a scroll event removes it.
    void showTip(std::shared_ptr<DisplayObject> tip);
    // The scroll listener: rows cached as bitmaps while they move, a tip removed.
    void onScrollPositionChanged(bool moving);

    // --- Likes

    // Seconds between the rows settling and the like marks.
    static constexpr double LIKE_MARKS_DELAY = 0.3;
    // Asks for the like data of the round's songs (on entering, and when a song's details leave).
    void updateLikes();
    // No row plays the both-liked sound from now on.
    void cancelLikeDingSound();
    // The latest like answer; null before one arrived.
    const std::shared_ptr<IsLikedSearchResults>& likedSongsResults() const { return _likedSongsResults; }
    const TriggerFuturePtr& likeDataFuture() const { return _likeDataFuture; }
    // Opens the row's song details; the return restores the back key and refreshes the likes.
    void onSongClicked(const std::shared_ptr<SongResultInfoContainer>& row);

    // --- Concerts

    // Applies the concert answers that came before the row existed.
    void updateOnTourData(const std::shared_ptr<SongResultInfoContainer>& row);
    // The concert lookup; null before entering, when listings are off, and after clean-up.
    const std::shared_ptr<IConcertLookup>& concertLookup() const { return _bandsInTownManager; }

    // --- Chat

    // Seconds before a message bubble collapses.
    static constexpr double BUBBLE_COLLAPSE_DELAY = 4.2;
    static constexpr double BUBBLE_SLIDE_DURATION = 0.2;
    // Opens the chat with the opponent; only the first opening of a current round carries the
    // round's chat id.
    void onChatClicked();
    // The message bubble on display; null without one.
    const DisplayObjectPtr& inGameMessage() const { return _inGameMessage; }
    const DisplayObjectPtr& inGameMoreMessages() const { return _inGameMoreMessages; }

    // --- Sharing

    static constexpr std::uint32_t SCREENSHOT_BG_COLOR = 0x2DA9F9;
    // The texts and tags of a round's result share (no picture). The opponent is the winner
    // unless the player scored more; each placeholder's first occurrence is replaced.
    static ScreenshotData quizResultShare(const std::string& playerName, const std::string& opponentName,
                                          int playerScore, int opponentScore,
                                          const std::optional<std::string>& userFacebookId,
                                          const std::optional<std::string>& opponentFacebookId);
    // The share text of a week's final result between the two players; "{playerName}" is
    // replaced everywhere, the other placeholders once.
    static std::string finalWeekShareText(const std::string& playerName, const std::string& opponentName,
                                          int playerWeeklyScore, int opponentWeeklyScore);
    // The placeholders of a week's final-result text filled in.
    static std::string fillFinalWeekText(std::string text, const std::string& playerName, const std::string& opponentName,
                                         int playerWeeklyScore, int opponentWeeklyScore);
    // The placeholders of a result share description filled in.
    static std::string fillResultDescription(std::string text, const std::string& playerName,
                                             const std::string& opponentName, int playerScore, int opponentScore);
    // Brings in the header's chat bubble and share button and binds their taps.
    void showChatShareButtons();
    // The shown share button; null before the header buttons are set up.
    const DisplayObjectPtr& shareButton() const { return _shareButton; }
    // Shares a screenshot of the result through the native share sheet.
    void onScreenShotButtonClicked();
    // Shares a screenshot of the past week's final result.
    void onShareFinalWeek();

private:
    // ResultScreen.cpp: creation, entering, the flows, music, tips, clean-up.
    void onAddedToStage();
    void onStageColour(bool added);
    void playFastResultAnimation();
    void onFasterFlowObjectsReady();
    void onFasterFlowAnimationEnd();
    void playGameResultAnimation();
    void playNewWeekAnimation(std::function<void()> callback);
    void addPreviousWeekButtonListeners();
    void removePreviousWeekButtonListeners();
    void initTopBar();
    void enableMouseClick();
    void showNewHighScore();
    void fadeInBackgroundMusic();
    void fadeOutBackgroundMusic();
    void reportTrialPick();
    void addWinnerBorder();

    // ResultScreenButtons.cpp: the bottom set, the social request step, taps and leaving.
    BottomSetInputs currentInputs() const;
    void createResultButtons(const FuturePtr& waitingFuture, double nextButtonDelay = 1);
    std::shared_ptr<Sprite> buildSet(BottomSet set);
    void bindSet(BottomSet set, const std::shared_ptr<DisplayObjectContainer>& content, bool goldRush);
    void renderNextChallengeBadge(const MovieClipPtr& button);
    void setupPartyBadge(const DisplayObjectPtr& button);
    // With labelRoom, the main button's label box widens with it (its text is set after), else
    // its labels move to stay centred.
    void stretchForTablet(BottomSet set, const std::shared_ptr<DisplayObjectContainer>& content, bool labelRoom = false);
    void slideIn(BottomSet set, double nextButtonDelay);
    double finalTop(BottomSet set, const std::shared_ptr<Sprite>& clip) const;
    // Where the shown bottom set's drawing starts once it has slid in (the stage's bottom without one).
    double bottomSetTop() const;
    void createGameHeader();
    void setupGameHeaderButtons(bool fastResult = false);
    void playWaitingChallengeAnimation(std::function<void()> doneCallback);
    void exitSendingAnimationAfterRequest(const Value& data);
    void playEnvelopeAnimation(const std::string& type);
    void exitGameResultAnimation();
    void playExitAnimation(std::function<void()> step);
    void dispatchLeave(const std::string& type);
    void registerBack();

    // ResultScreenLayout.cpp: rows, header fit, scrolling and the tablet relayout.
    void createQuestions();
    void adjustGradientBgSizeToStichToSongs(double rowsTop);
    void adjustAnswersForTablet();
    void addScrollController();
    void replaceScrollController(double viewportTop, double viewportHeight);
    void rebuildBottomSet();

    std::shared_ptr<QuizPresenter> _presenter;
    std::shared_ptr<PvPStatus> _pvpStatus;
    Value _newHighscore;
    bool _isChatFiltered = false;
    bool _isFirstChallenge = false;
    bool _isResumedQuiz = false;
    int _quizResultState = 0;
    bool _isPractice = false;
    bool _isPreviousQuiz = false;
    bool _showWeeklyMatchup = true;
    bool _shouldPlayBackgroundMusic = false;
    bool _isInftueFirstChallengeResult = false;
    bool _isInftuePickPlaylistResult = false;
    Flow _flow = Flow::None;

    std::shared_ptr<Sprite> _scrollContainer;
    std::unique_ptr<FastResultAnimator> _fastResultAnimator;
    std::shared_ptr<QuizProfilePanel> _userPanel;
    std::shared_ptr<QuizProfilePanel> _opponentPanel;
    std::shared_ptr<GameHeader> _gameResultHeader;
    std::vector<std::shared_ptr<SongResultInfoContainer>> _songInfoPanels;
    double _gameResultHeaderHeight = 0;
    std::shared_ptr<DisplayObject> _gradientBg;
    TriggerFuturePtr _slideInQuestionFuture;
    std::shared_ptr<PreviousWeekAnimator> _previousWeekAnimator;
    std::vector<ScopedConnection> _previousWeekTaps;
    std::shared_ptr<BackgroundSoundPlayer> _player;
    std::shared_ptr<DisplayObject> _resultTip;
    std::shared_ptr<ScrollController> _scroll;

    BottomSet _bottomSet = BottomSet::None;
    std::shared_ptr<Sprite> _nextButtonAnimation;
    std::shared_ptr<Sprite> _nextChallengeButtons;
    MovieClipPtr _badge;
    std::unique_ptr<IPartyBadgeView> _partyBadgeView;
    bool _hasDispatchedEvent = false;
    bool _footerTapped = false;
    std::shared_ptr<FacebookRequestSender> _requestSender;
    std::shared_ptr<WaitingChallengeAnimator> _sendingChallengeAnimator;
    std::function<void()> _doneFacebookRequestFlowCallback;
    NativeApplicationBackButtonUtil::Callback _backCallback;

    bool _cleanedUp = false;
    Connection _addedListener;
    Connection _stageColourAdded;
    Connection _stageColourRemoved;
    Connection _orientationListener;
    Connection _screenChangeListener;
    void showMessageBubbleIfDue();
    void showInGameMessage(const std::string& message);
    void showInGameMoreMessages(const Value& data);
    void displayChatBubble(const DisplayObjectPtr& bubble, bool repliesBeyondX);
    void removeMessageBubble();
    void setHeaderChatBubbleVisible(bool visible);
    DisplayObjectPtr headerChatBubble() const;
    DisplayObjectPtr _inGameMessage;
    DisplayObjectPtr _inGameMoreMessages;
    bool _hasAlreadyClickOnChatButton = false;
    ScopedConnection _chatTransitionListener;
    void onLikedDataCallback(const std::shared_ptr<IsLikedSearchResults>& results);
    void showLikeDataAfterDelay();
    void showLikeData();
    // What every leave action does first: no like sound, no like marks any more.
    void stopSocialOnLeave();
    std::shared_ptr<IsLikedSearchResults> _likedSongsResults;
    TriggerFuturePtr _likeDataFuture = std::make_shared<TriggerFuture>();
    void startConcertLookup();
    void onConcertAnswer(const std::string& artist, std::optional<int> count);
    void stopConcertLookup();
    std::shared_ptr<IConcertLookup> _bandsInTownManager;
    std::vector<std::string> _bandsInTownLookupArtists;
    std::vector<std::pair<std::string, std::optional<int>>> _bandsInTownCallbacks;
    ScopedConnection _concertListener;
    void listenForSongTaps(const std::shared_ptr<SongResultInfoContainer>& row);
    void onReturnFromSongDetail();
    bool _androidBackEnabled = false;
    ScopedConnection _songDetailReturnListener;
    void placeChatShareButtons();
    // Where the moved chat and share buttons live on tablets.
    DisplayObjectContainer* chatShareLayer() const;
    void maskHeaderToDivider();
    void setShareHidden(bool hidden);
    DisplayObjectPtr _shareButton;
    // On tablets: where the chat bubble and the share button sat in the header.
    std::optional<std::pair<Point, Point>> _chatShareHomes;
    // The running screenshot's fade step; it ends with the screen.
    ScopedConnection _screenshotStep;
    // Tweens and delayed calls of the screen's content, and of the bottom set.
    Lifetime _lifetime;
    Lifetime _setLife;
};

}  // namespace qx
