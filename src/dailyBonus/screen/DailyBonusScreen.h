#pragma once

#include <cstdint>
#include <functional>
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
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/Loop.h"
#include "platform/tween/Timeline.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/transitions/IBackgroundColor.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class DailyBonus7Overlay;
class DailyBonusOfferOverlay;
class DailyBonusTimerCountdownV2;
class IVideoRewardManager;
class Shape;
class TextNumberAnimator;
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
    // Design pixels between the title's end and the help button.
    static constexpr double HELP_GAP = 8;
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
    // Design pixels between the day label's box and the calendar's (or its card's) top edge.
    static constexpr double DAY_TEXT_GAP = 2;
    static constexpr double DETAILS_BUTTON_ALPHA = 0.2;
    static constexpr double DETAILS_DIM_ALPHA = 0.8;
    static constexpr double FADE_SECONDS = 0.8;
    // The claim: the buttons after a big reward, the wait for a video and the counters.
    static constexpr double BUTTONS_DELAY = 1.0;
    static constexpr TimeMs VIDEO_LOAD_TIMEOUT_MS = 10000;
    static constexpr double COUNTER_SECONDS = 2.0;
    static constexpr int MAX_FLYING_ICONS = 7;
    // The surprise pick's nine cards and the reset's turn of each given card.
    static constexpr int MINI_CARDS = 9;
    static constexpr double RESET_CARD_SECONDS = 0.1;
    // The first month offers the video revive while the first open card is one of these.
    static constexpr int VIDEO_REVIVE_DAYS = 14;
    static constexpr const char* VIP_DAY_AWARDED_FLAG = "dailyBonusVipDayAwardedTime";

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
    bool doubleAmount() const { return _doubleAmount; }
    bool rewardedRevive() const { return _rewardedRevive; }
    int startingAmount() const { return _startingAmount; }
    const DisplayObjectPtr& missedDayOverlay() const { return _missedDayOverlay; }
    // The surprise pick: its cards (card1 to card9), the reward each shows, the first pick and
    // whether the cards take taps.
    const std::vector<MovieClipPtr>& miniCards() const { return _miniCards; }
    const std::vector<DailyBonusItemRewardPtr>& miniRewards() const { return _miniRewards; }
    const MovieClipPtr& selectedThirdDayCard() const { return _selectedThirdDayCard; }
    bool miniTapsOn() const { return _miniTapsOn; }
    // The icons that flew to the counter in this visit.
    int flyingIconsSent() const { return _flyingIconsSent; }
    const MovieClipPtr& monthCompleted() const { return _monthCompleted; }

    // The claim (shared by the missed day and the surprise pick).
    void showCollectButton(bool forceCollect = false);
    void updateVideoButton(const std::string& action, const DisplayObjectPtr& declineButton,
                           const DisplayObjectPtr& acceptButton);
    void collectClicked();
    void tradeClicked();
    void counterDone();

protected:
    // Today's card is due: its reveal and claim. Nothing happens without startingView.
    virtual void showTodaysReward();
    // The missed-day situation; an error text when it cannot be set up.
    virtual std::optional<std::string> setupMissedDay();

    // The step after a watched video.
    enum class VideoStep { Double, Redo, Revive };

    // The claim of today's card.
    void showOverlay();
    std::shared_ptr<DailyBonus7Overlay> makeOverlay(bool replacedOffer) const;
    void waitForOfferAnswer(const std::shared_ptr<DailyBonusOfferOverlay>& offer, bool vipOffer);
    void addSafeAreaBands(bool bottomToo);
    void hideSafeAreaBands();
    void dropOverlay();
    void showDoubleRewardButtons();
    void slideUp(const DisplayObjectPtr& footer);
    void onVideoLoadEnded(bool success, bool timedOut);
    void showNoVideoForm();
    void stopVideoWait();
    void playRewardedVideo(VideoStep step);
    void afterVideo(VideoStep step);
    void doDoubleReward();
    void sendClaim(bool trade);
    void onClaimRefused(const Value& error);
    int balanceOf(const std::string& type) const;
    void showCounter();
    void animateIcons(int num, const MovieClipPtr& container, const char* cls);
    void showEndOfTheMonthAnimation();
    void trackVideo(const std::string& interaction);
    // Footer taps; clearFooterTaps removes every one, with the video button's and the large button's.
    void onTap(const DisplayObjectPtr& button, std::function<void()> fn);
    void clearFooterTaps();
    // The screen left or is going: nothing more of the claim may run.
    bool gone() const { return _destroyed || _leaving; }
    static IVideoRewardManager* videoManager();

    // The missed day, revive and reset.
    void addMissedDayOverlay();
    void showReviveText();
    void showResetButtons(bool withVideo);
    void showFreeReviveButton();
    void onFreeReviveClicked();
    void doRewardedVideoRevive();
    void onReviveClicked();
    FuturePtr animateMissedDay();
    FuturePtr showNormalDayRevive();
    void onResetClicked();
    void doReset();
    void revert();

    // The surprise pick.
    void prepareThirdDay(bool fromRevive);
    void dealOut();
    void dealCardsDone();
    void animateFlipCards(bool redoPick);
    void turnCardsBack(double delay);
    void gatherCards();
    Timeline turnMiniCard(const MovieClipPtr& card, double target);
    void showStarCard(const MovieClipPtr& card);
    void showRedoPickButtons();
    void doRedoPick();
    // The end of the pick before the claim: today's card in the picked card's place.
    void endPick(bool zoom);
    void replaceTodaysCard(const MovieClipPtr& miniCard);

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
    // The claim.
    bool _leaving = false;
    bool _claimSent = false;
    bool _reviveDone = false;
    bool _resetting = false;
    std::string _videoAction;
    DisplayObjectPtr _videoAccept;
    DisplayObjectPtr _videoDecline;
    std::vector<ScopedConnection> _footerTaps;
    ScopedConnection _videoTap;
    ScopedConnection _loadSuccess;
    ScopedConnection _loadFailure;
    ScopedConnection _adClosed;
    Timer _videoTimeout;
    std::shared_ptr<TextNumberAnimator> _counter;
    int _flyingIconsSent = 0;
    std::vector<std::shared_ptr<Shape>> _safeAreaBands;
    MovieClipPtr _monthCompleted;
    Timeline _resetTimeline;
    // The surprise pick.
    std::vector<MovieClipPtr> _miniCards;
    std::vector<Point> _miniPlaces;
    std::vector<ScopedConnection> _miniTaps;
    std::vector<DailyBonusItemRewardPtr> _miniRewards;
    MovieClipPtr _selectedThirdDayCard;
    bool _miniTapsOn = false;
    Timeline _dealTimeline;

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
    // Narrows the title, about its centre, to end HELP_GAP before the help button.
    void fitTitleBesideHelp();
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
