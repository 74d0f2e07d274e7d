#pragma once

#include <memory>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"

namespace qx {

class GameHeader;
class PvPStatus;
class QuizPresenter;
class QuizProfilePanel;
class SongResultInfoContainer;

// Builds and reveals the content of the result screen for a challenge round both players have
// played: the header, the outcome banner and its sound, the new-high-score mark, the coins won
// with the player's balance, both weekly scores and one row per song, all in the screen's
// scroll container, then fades the container in. The screen takes the header, rows, banner and
// coin clip back to add its own buttons, listeners and scrolling; the animator adds no row to
// the display and handles no touch. The result screen also uses the banner alone, in its
// compact form, over a header of its own (practice rounds and the first-time flow).
class FastResultAnimator {
public:
    static constexpr const char* BANNER = "quizResult_HeaderAnimation";
    static constexpr const char* NOTE_STARS = "quizResult_WinnerNotesStars";
    static constexpr const char* NOTE_STARS_NAME = "noteStars";
    static constexpr const char* COINS_EARNED = "quizResult_CoinsEarned";
    static constexpr const char* COIN_ANIMATION = "quizResult_CoinAnimation";
    static constexpr const char* DIVIDING_LINE = "graphics_DividingLine";
    static constexpr const char* WEEKLY_TITLE = "ResultWeeklyResultHeader";
    static constexpr const char* WEEKLY_DIVIDER = "quizResult_WeeklyDividerAnimation";
    // Between the outcome's line and the new-high-score mark below it, in stage pixels.
    static constexpr double HIGH_SCORE_MARK_GAP = 4;
    // Between the new-high-score mark and the player's picture below it, in the header's units:
    // the winner's ring comes onto the picture's rim and reaches past it.
    static constexpr double HIGH_SCORE_MARK_RING_GAP = 8;
    static constexpr int HEADER_FRAME = 50;
    static constexpr int COIN_FRAME = 17;
    static constexpr double FADE_IN_DURATION = 0.3;
    // Eight and a half rows fill the usable height.
    static constexpr double ROWS_PER_SCREEN = 8.5;
    // "x2": the look of the doubled amount in a double-coins round.
    static constexpr const char* DOUBLE_MARK = "x2";
    static constexpr const char* DOUBLE_MARK_FONT = "Museo Sans Rounded 700";
    static constexpr std::uint32_t DOUBLE_MARK_COLOR = 0xFFEB1A;
    // Weekly divider frames.
    static constexpr int OPPONENT_LEADS_FRAME = 1;
    static constexpr int USER_LEADS_FRAME = 2;
    static constexpr int EQUAL_FRAME = 3;

    // Keeps the arguments and puts the container at x 0, at the top safe-area margin.
    FastResultAnimator(std::shared_ptr<DisplayObjectContainer> scrollContainer, int quizResultState, Value newHighScore,
                       std::shared_ptr<PvPStatus> pvpStatus, std::shared_ptr<QuizPresenter> quizPresenter);
    ~FastResultAnimator();
    FastResultAnimator(const FastResultAnimator&) = delete;
    FastResultAnimator& operator=(const FastResultAnimator&) = delete;

    // The reveal; objectsReady completes once everything is built, animationEnd after the fade.
    // Without animated pictures everything is built when it returns; with them, once the
    // opponent's picture has moved (0.25 s).
    void play(bool isPreviousQuiz, std::shared_ptr<QuizProfilePanel> userPanel,
              std::shared_ptr<QuizProfilePanel> opponentPanel, TriggerFuturePtr objectsReady,
              TriggerFuturePtr animationEnd, int userWeeklyScore, int opponentWeeklyScore, bool animatePictures);
    // Keeps the header and puts the outcome banner over it (compact for practice rounds).
    void showFasterWonLost(const std::shared_ptr<GameHeader>& header, bool isPractice = false);
    // Places what exists again for the current stage size.
    void redraw();
    // The winner's notes centred on the player's picture, as large as the room between the
    // player's texts, the stage's edge, the banner and the coins leaves (never above the
    // header's scale).
    void placeNoteStars();
    // Writes the player's coin balance into the coin clip, when it exists.
    void updateCoinsIndicator();
    // Takes the header out of the container, drops the panels and disposes every row.
    void dispose();

    const std::shared_ptr<GameHeader>& gameResultHeader() const { return _header; }
    const std::vector<std::shared_ptr<SongResultInfoContainer>>& songInfoPanels() const { return _rows; }
    const MovieClipPtr& headerAnimation() const { return _banner; }
    const MovieClipPtr& coinAnimation() const { return _coinAnimation; }
    const MovieClipPtr& coinsEarned() const { return _coinsEarned; }
    const MovieClipPtr& dividingLine() const { return _dividingLine; }
    const MovieClipPtr& weeklyTitle() const { return _weeklyTitle; }
    const MovieClipPtr& weeklyDivider() const { return _weeklyDivider; }
    const MovieClipPtr& noteStars() const { return _noteStars; }
    // The amount text of the coins won ("3", or "3x2" in a double-coins round).
    std::string coinAmountText() const;

private:
    void reveal();
    void buildHeader();
    void placeBanner();
    void playOutcomeSound();
    void buildCoins();
    void placeCoins();
    void buildWeeklyStanding();
    void placeWeeklyStanding();
    void buildRows();
    bool isPreviousQuiz() const { return _isPreviousQuiz; }
    double centredX(const DisplayObject& object) const;

    std::shared_ptr<DisplayObjectContainer> _scrollContainer;
    int _quizResultState;
    Value _newHighScore;
    std::shared_ptr<PvPStatus> _pvpStatus;
    std::shared_ptr<QuizPresenter> _presenter;

    bool _isPreviousQuiz = false;
    std::shared_ptr<QuizProfilePanel> _userPanel;
    std::shared_ptr<QuizProfilePanel> _opponentPanel;
    TriggerFuturePtr _objectsReady;
    TriggerFuturePtr _animationEnd;
    int _userWeeklyScore = 0;
    int _opponentWeeklyScore = 0;
    bool _animatePictures = false;
    bool _isPracticeBanner = false;

    std::shared_ptr<GameHeader> _header;
    MovieClipPtr _banner;
    MovieClipPtr _noteStars;
    MovieClipPtr _coinsEarned;
    MovieClipPtr _coinAnimation;
    MovieClipPtr _dividingLine;
    MovieClipPtr _weeklyTitle;
    MovieClipPtr _weeklyDivider;
    std::vector<std::shared_ptr<SongResultInfoContainer>> _rows;
    Lifetime _lifetime;
};

}  // namespace qx
