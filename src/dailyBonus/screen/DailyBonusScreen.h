#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dailyBonus/DailyBonus.h"
#include "dailyBonus/screen/IDailyBonusScreen.h"
#include "dailyBonus/views/IDailyBonusItemView.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/transitions/IBackgroundColor.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class DailyBonus7Overlay;
class DailyBonusTimerCountdownV2;
class DailyBonusTimerExpiredV2;
class MasteryBonusView;

// The month's daily-bonus calendar as 28 cards, the clock to the next card and the way on. On
// arrival it reads the player's calendar (refreshed first under the loading overlay while it is
// missing or its streak is broken without a free revive) and shows one of three situations: the
// missed day, today's card to claim, or the month with the countdown, whose cards open their
// details. Leaving or destroying it stops both clocks and ends its own and its cards' animations
// and listeners. Registered as "DailyBonusScreen"; the screen manager builds it without arguments.
class DailyBonusScreen : public Sprite,
                         public IDailyBonusScreen,
                         public IDestroyable,
                         public IPageTracking,
                         public ITransitionScreen,
                         public IBackgroundColor {
public:
    static constexpr const char* LINKAGE_NAME = "DailyBonusMainScreenV2";
    static constexpr const char* TRACKING_NAME = "daily bonus";
    static constexpr const char* ACTION_TYPE_DOUBLE = "double";
    static constexpr const char* ACTION_TYPE_REDO = "redo";
    static constexpr const char* ACTION_TYPE_REVIVE = "revive";
    static constexpr const char* COLLECT_BUTTON_COLLECT = "collect";
    static constexpr const char* COLLECT_BUTTON_REVIVE = "revive";
    static constexpr const char* COLLECT_BUTTON_CONTINUE = "continue";
    static constexpr const char* REFRESH_ERROR = "Couldn't refresh user data for daily bonus: ";
    static constexpr const char* MISSED_DAY_ERROR = "Error in setupMissedDay() ";
    static constexpr std::uint32_t BG_COLOR = 0xFFFFFF;
    // The calendar clip's places.
    static constexpr int MAX_CARDS = 28;
    // Offsets of construction, in design units.
    static constexpr double TABLET_PORTRAIT_OFFSET = 150;
    static constexpr double MONTH_OFFSET = 25;
    static constexpr double STREAK_OFFSET = 15;
    // The streak-boost row's drop once the focus card is past the first week.
    static constexpr double STREAK_LATER_WEEKS_DROP = 30;
    static constexpr double MINI_GAME_X = 320;
    static constexpr double MINI_GAME_Y = 600;
    // A footer button's background width as drawn.
    static constexpr double FOOTER_BUTTON_WIDTH = 305;
    static constexpr double CLOCK_GAP = 20;
    // The day label's margins inside the calendar's edges.
    static constexpr double DAY_TEXT_LEFT_MARGIN = 10;
    static constexpr double DAY_TEXT_RIGHT_MARGIN = 25;
    static constexpr double DETAILS_BUTTON_ALPHA = 0.2;
    static constexpr double DETAILS_DIM_ALPHA = 0.8;
    static constexpr double FADE_SECONDS = 0.8;

    DailyBonusScreen();
    ~DailyBonusScreen() override;
    DailyBonusScreen(const DailyBonusScreen&) = delete;
    DailyBonusScreen& operator=(const DailyBonusScreen&) = delete;

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;
    std::uint32_t bgColor() const override { return BG_COLOR; }
    std::string getTrackingName() const override { return TRACKING_NAME; }
    // Stops both clocks, ends every animation and listener of the screen and its cards, and
    // drops an overlay still on screen.
    void destroy() override;

    // Lays the calendar's cards out again from data (setupInitialSettings).
    void setupInitialSettings();
    // Places the day label over the focus card, within the calendar's edges.
    void alignDayText();
    // The month after card details or a claim.
    void showMonth();
    void showContinueButton();
    void continueClicked();
    void showCountdown();
    void showExpiredClock();
    void hideClocks();
    // The comeback headline; with date the bold subtitle names the next reward.
    void showComebackText(bool withDate);
    void hideSubtitles();
    void onOrientationChanged();

    // State (the claim, the missed day and the surprise pick share it).
    const DailyBonusPtr& data() const { return _data; }
    const DailyBonusItemPtr& bonusToCollect() const { return _bonusToCollect; }
    const std::vector<IDailyBonusItemViewPtr>& itemViews() const { return _itemViews; }
    const IDailyBonusItemViewPtr& startingView() const { return _startingView; }
    const IDailyBonusItemViewPtr& selectedItemView() const { return _selectedItemView; }
    bool awarded() const { return _awarded; }
    const std::string& collectButtonMode() const { return _collectButtonMode; }
    double scaledHeight() const { return _scaledHeight; }
    const MovieClipPtr& mainClip() const { return _main; }
    const std::shared_ptr<DailyBonusTimerCountdownV2>& countdown() const { return _countdown; }
    const std::shared_ptr<DailyBonusTimerExpiredV2>& expiredClock() const { return _expired; }
    const std::shared_ptr<MasteryBonusView>& masteryBonusView() const { return _masteryBonusView; }
    const std::shared_ptr<DailyBonus7Overlay>& overlay() const { return _overlay; }
    // The large single button (replaced on an orientation change).
    const MovieClipPtr& collectButton() const { return _collectButton; }
    bool calendarTapsOn() const { return _calendarTapsOn; }
    bool destroyed() const { return _destroyed; }

protected:
    // Today's card is due: its reveal and claim. Nothing happens without startingView.
    virtual void showTodaysReward();
    // The missed-day situation; an error text when it cannot be set up.
    virtual std::optional<std::string> setupMissedDay();

    DailyBonusPtr _data;
    DailyBonusItemPtr _bonusToCollect;
    std::vector<IDailyBonusItemViewPtr> _itemViews;
    IDailyBonusItemViewPtr _startingView;
    IDailyBonusItemViewPtr _selectedItemView;
    bool _awarded = false;
    bool _rewardedRevive = false;
    bool _doubleAmount = false;
    std::string _collectButtonMode = COLLECT_BUTTON_CONTINUE;
    int _startingAmount = 0;
    std::shared_ptr<DailyBonus7Overlay> _overlay;
    DisplayObjectPtr _missedDayOverlay;
    double _scaledHeight = 0;
    std::shared_ptr<MasteryBonusView> _masteryBonusView;

    MovieClipPtr _main;
    MovieClipPtr _collectButton;
    std::shared_ptr<DailyBonusTimerCountdownV2> _countdown;
    std::shared_ptr<DailyBonusTimerExpiredV2> _expired;
    Lifetime _life;

    // Parts of the main clip by name or dotted path.
    DisplayObjectPtr part(const std::string& path) const;
    MovieClipPtr clipPart(const std::string& path) const;
    std::shared_ptr<TextField> textPart(const std::string& path) const;
    // The calendar takes taps (or not).
    void setCalendarTaps(bool on);
    static void setKey(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {});

private:
    // Construction and layout.
    void build();
    void setupLargeButton();
    void setupFooters();
    void fitFooter(const MovieClipPtr& footer);
    void placeFooters();
    void placeClocks();
    void placeMovedParts();
    void replaceLargeButton();
    bool tabletPortrait() const;
    // The large button's text and tap for its mode.
    void applyButtonMode();
    // Arrival and its three situations.
    void readData();
    void showRefreshedScreen();
    bool isCurrentScreen() const;
    void goBack();
    void releaseViews();
    void onCardClicked(const IDailyBonusItemViewPtr& view);
    void helpClicked();
    void stopClocks();
    void track(const char* action, const char* ref);

    double _monthY = 0;
    double _streakY = 0;
    double _streakTextY = 0;
    double _coinsY = 0;
    double _subtitleY = 0;
    double _subtitleBoldY = 0;
    double _bonusTimeY = 0;
    bool _calendarTapsOn = false;
    bool _destroyed = false;
    std::vector<Connection> _viewTaps;
    ScopedConnection _orientation;
    ScopedConnection _stageTap;
    ScopedConnection _buttonTap;
    ScopedConnection _helpTap;
};

}  // namespace qx
