#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Timeline.h"

namespace qx {

class QuizPresenter;
class QuizProfilePanel;
class TextField;

// How the past week ended between the two players, and the reset of the weekly scores. It draws
// into the result screen and moves the screen's two profile panels; the screen answers its
// buttons. Header, then after 1 s the wheel (a tap skips to its end), then the buttons; the
// continue tap runs the reset, whose end runs the onComplete callback.
class PreviousWeekAnimator {
public:
    static constexpr const char* WEEK_CLIP = "ResultFinalWeekAnimation";
    static constexpr const char* WHEEL_CLIP = "ResultWeeklyMatchupWheel";
    static constexpr const char* GAMES_PLAYED_CLIP = "ResultGamesPlayedHeader";
    static constexpr const char* WEEKS_PLAYED_CLIP = "quizResult_WeeksPlayedTogether";
    static constexpr const char* CHAT_BUTTON_CLIP = "ChatButtonMC";
    static constexpr const char* STATS_BUTTON_CLIP = "StatsButtonMC";
    static constexpr const char* FINAL_BUTTONS_CLIP = "quizResult_PreviousWeekFinalButtons";
    static constexpr const char* ARROW_CLIP = "quizResult_WeeklyDividerAnimation";

    // The share-and-continue clip: a large continue button and a small share button.
    struct NextShareButtons {
        MovieClipPtr clip;
        MovieClipPtr largeButton;
        MovieClipPtr smallButton;
    };

    PreviousWeekAnimator(std::weak_ptr<DisplayObjectContainer> screen, std::shared_ptr<QuizPresenter> presenter,
                         std::shared_ptr<QuizProfilePanel> userPanel, std::shared_ptr<QuizProfilePanel> opponentPanel,
                         MovieClipPtr heading, int userLastWeeklyScore, int opponentLastWeeklyScore);
    ~PreviousWeekAnimator();
    PreviousWeekAnimator(const PreviousWeekAnimator&) = delete;
    PreviousWeekAnimator& operator=(const PreviousWeekAnimator&) = delete;

    // The player's share of the wheel in percent (product first, cut); 0 when both are 0.
    static int computeTargetFrame(int userVictories, int opponentVictories);
    // The weeks shown for a history of that many weeks: two weeks of a challenge updated within
    // the last week (server clock) count as one. lastUpdate is NaN when unknown.
    static std::string weeksPlayedCount(std::size_t historyWeeks, double lastUpdate);

    // Starts the header; completes once the final buttons are on screen.
    FuturePtr playAnimation();
    // Runs callback when the reset animation has finished.
    void onComplete(std::function<void()> callback);
    // The continue tap: fades the buttons, resets both weekly scores and hands control back.
    void playResetScoreAnimation();
    // Places every element again.
    void onOrientationChanged();
    // Drops the header, the week clip, the panels and the arrow.
    void clean();

    const MovieClipPtr& chatButton() const { return _chatButton; }
    const MovieClipPtr& statsButton() const { return _statsButton; }
    // None before the button phase and once the reset started.
    NextShareButtons* nextShareButtons() { return _nextShare.clip ? &_nextShare : nullptr; }
    const MovieClipPtr& heading() const { return _heading; }
    int userLastWeeklyScore() const { return _userVictories; }
    int opponentLastWeeklyScore() const { return _opponentVictories; }
    int targetFrame() const { return _targetFrame; }
    const MovieClipPtr& wheel() const { return _wheel; }
    const MovieClipPtr& weekClip() const { return _weekClip; }
    const MovieClipPtr& gamesPlayedHeader() const { return _gamesPlayedHeader; }
    const MovieClipPtr& weeksPlayedLine() const { return _weeksPlayedLine; }
    const MovieClipPtr& arrow() const { return _arrow; }
    bool isWheelPhase() const { return _skipTap.connected(); }

private:
    void playWheelAnimation();
    void showWeeklyAnimation();
    void animateProfilePanels(std::vector<TimelineItem>& group);
    void showWheel(std::vector<TimelineItem>& group);
    void showGamesPlayed(std::vector<TimelineItem>& group);
    void showWheelWinner();
    void skipToEnd();
    void showFinalResultNextButton();
    void showWeeksPlayedTogether(const Value& history);
    void createShareAndNextButton();
    void placeShareAndNextButton();
    void placeChatAndStatsButtons();
    void resetUserScores();

    void placeHeading();
    void placeWeekClip();
    void placeWheel();
    void placeGamesPlayed();
    void placeWeeksPlayed();
    void placeArrow();
    void add(const DisplayObjectPtr& child);
    double top() const;
    bool lowScreen() const;

    std::weak_ptr<DisplayObjectContainer> _screen;
    std::shared_ptr<QuizPresenter> _presenter;
    std::shared_ptr<QuizProfilePanel> _userPanel;
    std::shared_ptr<QuizProfilePanel> _opponentPanel;
    MovieClipPtr _heading;
    int _userVictories = 0;
    int _opponentVictories = 0;
    int _targetFrame = 0;

    Timeline _timeline;
    TriggerFuturePtr _animationFuture;
    TriggerFuturePtr _wheelFuture;
    TriggerFuturePtr _resetFuture;
    bool _showWeeksPlayedTogether = false;
    bool _buttonPhaseStarted = false;
    bool _resetStarted = false;

    MovieClipPtr _weekClip;
    MovieClipPtr _wheel;
    MovieClipPtr _gamesPlayedHeader;
    MovieClipPtr _weeksPlayedLine;
    MovieClipPtr _chatButton;
    MovieClipPtr _statsButton;
    NextShareButtons _nextShare;
    MovieClipPtr _arrow;
    ScopedConnection _skipTap;
    Lifetime _lifetime;
};

}  // namespace qx
