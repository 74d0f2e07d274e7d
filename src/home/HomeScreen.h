#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "home/PvpListScreen.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"
#include "server/AbstractProxy.h"
#include "ui/IPartyBadgeView.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/generic/SafeEventDispatcher.h"
#include "ui/navigation/IHomeShopTipScreen.h"

namespace qx {

class FacebookFriend;
class FriendsHomeList;
class MouseEvent;
class HomePullToRefresh;
class HomeScreenTransition;
class NewPvpListElement;
class PvpDownStatus;
class PvpList;
class PvpListNotification;
class PvpListScreenCarousel;
class ScrollController;

// The home screen: the carousel and the top bar at the top, and under them one page that
// scrolls as a whole: the top buttons, the your-turn games, the Facebook area and the
// their-turn games. The screen manager makes it once and keeps it in the history under every
// other screen; it is destroyed only when the history is emptied (logout). It rebuilds its page
// at most once a frame, and only on the stage, after the session's games or friends change.
class HomeScreen final : public SafeEventDispatcher, public PvpListScreen, public IHomeShopTipScreen {
public:
    static constexpr double VISIBLE_TOP_BUTTON_HEIGHT = 230;
    static constexpr double SCROLL_OFFSET_FOR_REFRESH = -110;
    static constexpr double TOP_BUTTONS_OFFSET_FOR_REFRESH = 110;
    static constexpr double REFRESH_BANNER_PARALLAX_RATIO = 0.6;
    static constexpr double SCROLL_TO_TOP_BTN_THRESHOLD = 500;
    static constexpr const char* PARTY_DEFAULT_STATE = "default";
    static constexpr const char* PARTY_PREFERENCE_STATE = "pref";
    static constexpr const char* PARTY_REWARD_STATE = "reward";
    // The carousel's height, and the top buttons' place under it.
    static constexpr double CAROUSEL_HEIGHT = 260;
    static constexpr double TOP_BUTTONS_Y = CAROUSEL_HEIGHT - 30;
    // The white backdrop behind the top of the page.
    static constexpr double BACKDROP_Y = 260;
    static constexpr double BACKDROP_WIDTH = 640;
    static constexpr double BACKDROP_HEIGHT = 450;
    // The page counts as stopped below this vertical speed.
    static constexpr double STOPPED_SPEED = 0.1;
    // Added to the scroll position while a refresh loads.
    static constexpr double LOADING_OFFSET = 100;
    // The game-count drop that is logged.
    static constexpr int MISCOUNT_TOLERANCE = 2;
    static constexpr const char* TOP_HUD_LINKAGE_NAME = "homeScreen_TopHUD";
    static constexpr const char* TOP_BUTTONS_LINKAGE_NAME = "homeScreen_TopButtons";
    static constexpr const char* DELETE_BUTTON_LINKAGE_NAME = "homeScreen_DeleteButton";
    static constexpr const char* SCROLL_TO_TOP_LINKAGE_NAME = "TopOfScreenButton";
    // The delete button's top edge above its row's top edge.
    static constexpr double DELETE_BUTTON_GAP = 8;
    // What landscape adds to the delete button's background (its icon moves by half).
    static constexpr double DELETE_BUTTON_LANDSCAPE_EXTRA = 300;
    // A pull shorter than this releases a pressed top button.
    static constexpr double PULL_START = -15;
    // The release point lies this far below the banner's unscaled height.
    static constexpr double PULL_RELEASE_MARGIN = 45;
    // The scroll-to-top button's slides, seconds, its rest (divided by the width ratio) and the
    // Android frame rate of its scroll.
    static constexpr double SCROLL_TO_TOP_DURATION = 0.25;
    static constexpr double SCROLL_TO_TOP_REST = 40;
    static constexpr int SCROLL_TO_TOP_FRAME_RATE = 30;

    // The banner ad's height: 90 on tablets, 96 on phones.
    static double ADS_BANNER_HEIGHT();
    // Rows as snapshots while the page moves: Android only.
    static bool USE_BITMAP_OPTIMIZATION();

    HomeScreen();
    ~HomeScreen() override;

    // --- PvpListScreen

    void readyForTransition() override;
    FuturePtr startTransition() override;
    // The data-change entry: marks a rebuild for the next frame while on the stage.
    void onDataUpdated() override;
    void pausePvpCarousel() override;
    void resumePvpCarousel() override;
    void refreshPvpListTimestamps() override;
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override;
    void prepareForTransitionOut() override;
    std::string getTrackingName() const override { return "home"; }
    void destroy() override;
    void clearEventListeners() override;

    // --- ITipScreen: the home tip over the first row (the same for every state)

    bool shouldShowCutout(const std::string& state) override;
    // The first row across the stage width, from 10 px above the your-turn heading when the
    // player has games to play; none without a materialised first row.
    std::optional<Rectangle> getCutoutRectangle(const std::string& state) override;
    // The right half of the cut-out, where the row's action lies.
    std::optional<Rectangle> getMouseEnabledRectangle(const std::string& state) override;
    // The cut-out's bottom-right corner.
    std::optional<Point> getTipPositionGlobal(const std::string& state) override;
    double getTipScale(const std::string& state) override;
    std::string getTipClass(const std::string& state) override { (void)state; return HOME_TIP_LINKAGE_NAME; }
    // The home tip's future; the next game started from a row completes it.
    FuturePtr getTipCompleted(const std::string& state) override;
    // Completes a tip over a list that has no game of the player's turn first; else hides the
    // badges while it shows.
    void onShowTip(const std::string& state) override;
    void onRemoveTip(const std::string& state) override;
    // The layout signal; null once the first tip was removed.
    Signal<>* tipNeedsUpdateLayout() override { return _tipNeedsUpdateLayout.get(); }
    // The shop tip's future, completed by every tap on the shop button.
    FuturePtr getShopTipCompleted() override;
    void setPageScrollingEnabled(bool enabled) override;

    // Dispatched with the opponent's id (or the game's id) just before a game starts from a row.
    Signal<std::string> startGameFromPvPListScreen;

    // --- The top bar and the top buttons

    static constexpr const char* HOME_TIP_LINKAGE_NAME = "ftueTips_HomeScreenTip";
    static constexpr const char* PARTY_TIP_CLASS = "PartyTipFirstTime";
    static constexpr const char* SHOP_TIP_STATE = "FTUEStateHomeScreenShopTip";
    static constexpr const char* PARTY_BUTTON_HIT_FLAG = "PartyButtonHit";
    static constexpr const char* PLAYED_COUNTER = "counter_numPvPQuizzesPlayed";
    // Games played before the first-party tip shows.
    static constexpr int PARTY_TIP_MIN_GAMES = 5;
    // The top bar's ends, in its own units: below the first the coins, above the second the profile.
    static constexpr double TOP_BAR_COINS_MAX_X = 100;
    static constexpr double TOP_BAR_PROFILE_MIN_X = 530;
    // The top buttons' touch area below their art.
    static constexpr double TOP_BUTTON_HIT_EXTRA = 30;
    // A heading under a badge fades back in over this, after the delay.
    static constexpr double HEADING_FADE_TIME = 0.8;
    static constexpr double HEADING_FADE_DELAY = 0.4;

    // The shop or sale button for the timed sale.
    void updateShopButton();
    // Plays the new-playlists badge while there are unseen playlists, else clears it.
    void updateShopNotification();
    // Plays the new-party badge until the player has opened the party hub.
    void setupNewPartyBadge();
    // The party buttons' state from the party service, its badge, the caching and the tip.
    void updatePartyNotification();
    // The button row is one cached picture exactly while nothing on it animates.
    void cacheAsBitmapTopButtonIfNothingIsPlaying();
    // Shows the first-party tip once per stay when everything asks for it.
    void checkPartyTip();
    // Ends the pressed look of every top button (the next release, or a pull of the page).
    void releaseTopButtonPress();
    // The party buttons' state: "default", "pref" or "reward".
    const std::string& partyState() const { return _partyState; }
    PvpListNotification& newNotification() const { return *_newNotification; }
    PvpListNotification& shopNotification() const { return *_shopNotification; }
    PvpListNotification& partyNotification() const { return *_partyNotification; }
    // The first-party tip shown; null when none.
    const DisplayObjectPtr& partyTip() const { return _partyTip; }
    bool badgesHidden() const { return _hideBadges; }

    // --- The page, for its companions and tests

    const std::shared_ptr<ScrollController>& scrollController() const { return _scrollController; }
    const std::shared_ptr<Sprite>& scrollableContent() const { return _scrollableContent; }
    const MovieClipPtr& topAnchor() const { return _topAnchor; }
    const MovieClipPtr& topButtons() const { return _topButtons; }
    const std::shared_ptr<PvpListScreenCarousel>& carousel() const { return _carousel; }
    const DisplayObjectContainerPtr& yourTurnContainer() const { return _yourTurnContainer; }
    const DisplayObjectContainerPtr& theirTurnContainer() const { return _theirTurnContainer; }
    const DisplayObjectPtr& friendsArea() const { return _friendsArea; }
    const std::shared_ptr<Shape>& shapeBottom() const { return _shapeBottom; }
    PvpList* pvpList() const { return _pvpList.get(); }
    HomePullToRefresh& homePullToRefresh() const { return *_homePullToRefresh; }
    HomeScreenTransition& transition() const { return *_transition; }
    FriendsHomeList& friendsHomeList() const { return *_friendsHomeList; }
    bool needUpdate() const { return _needUpdate; }
    bool isLoadingInBackground() const { return _isLoadingInBackground; }
    bool alreadyDrawn() const { return _alreadyDrawn; }
    int previousPvpCountTracking() const { return _previousPvpCountTracking; }
    // The number of layouts run since construction.
    int layoutCount() const { return _layoutCount; }
    // Saves the page's scroll position for the next return.
    void saveScrollPosition();
    double savedScrollPosition() const { return _savedScrollPosition; }
    PvpDownStatus& pvpDownStatus() const { return *_pvpDownStatus; }
    // The button behind an open row; null before the first press.
    const MovieClipPtr& deleteButton() const { return _deleteButton; }
    // The scroll-to-top button; null before it first shows.
    const MovieClipPtr& scrollToTopButton() const { return _scrollToTopBtn; }
    bool isForcingScroll() const { return _forcingScroll; }
    // The strip over the top safe area (iOS devices with one).
    const std::shared_ptr<Shape>& iphoneXPadding() const { return _iphoneXPadding; }
    // A suggested friend of the strip was tapped.
    void onSuggestedFriendTap(const std::shared_ptr<FacebookFriend>& facebookFriend);

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void onEnterFrame();
    void onOrientationChange();
    void drawScreen();
    void updateLayout();
    void localize();
    void onScrollPositionChange();
    void updateScrollingContentRect();
    void updateVisibleCells();
    void attachScrollListeners(bool withMotionStopped);
    void listenToSession();
    void stopListeningToSession();
    void markUpdate() { _needUpdate = true; }
    void setupTopBar();
    void placeTopBarOnTablets();
    void checkNotificationIndicator();
    void onTopBarPress(MouseEvent& event);
    void onTopBarTap(MouseEvent& event);
    void onTopBarRelease();
    void prepareTopButtons();
    void setTopButtonLabels();
    void onTopButtonPress(const std::string& name);
    void onTopButtonTap(const std::string& name);
    void onShopTap();
    void playPartyBadge(const std::string& state);
    void showPartyBadge(const std::string& badgeId);
    void hideHeadingsUnderBadges();
    void fadeInHeading(const char* name);
    void removePartyTip();
    void forceTipCompletion();
    void centreOnTablets(DisplayObject& object) const;
    bool isPageStopped() const;
    double bannerRaisedY() const;
    double bannerLoweredY() const;
    void recolourSafeAreaStrip();
    // Row actions.
    void releaseRow(const std::shared_ptr<NewPvpListElement>& row);
    void addRowHandlers(const std::shared_ptr<NewPvpListElement>& row);
    void onRowPress(const std::shared_ptr<NewPvpListElement>& row, MouseEvent& event);
    void onRowRelease();
    void onRowTap(const std::shared_ptr<NewPvpListElement>& row, MouseEvent& event);
    void prepareDeleteButton();
    void removeDeleteButton();
    void onDeleteButtonTap();
    void showDeleteConfirmation(const std::string& opponentId, const std::string& pvpId);
    void wireFriendsArea();
    void onSeeAllTap();
    void onConnectTap();
    // Page scrolling.
    void stopAnimationsWhileMoving();
    void runPullGesture(double y);
    void startRefresh();
    void showScrollToTopButton();
    void hideScrollToTopButton();
    void onScrollToTopTap();

    double _scale;
    std::unique_ptr<HomeScreenTransition> _transition;
    std::unique_ptr<PvpList> _pvpList;
    DisplayObjectContainerPtr _yourTurnContainer;
    DisplayObjectContainerPtr _theirTurnContainer;
    std::unique_ptr<FriendsHomeList> _friendsHomeList;
    DisplayObjectPtr _friendsArea;
    std::shared_ptr<PvpListScreenCarousel> _carousel;
    MovieClipPtr _topAnchor;
    MovieClipPtr _topButtons;
    std::shared_ptr<Sprite> _scrollableContent = std::make_shared<Sprite>();
    std::shared_ptr<ScrollController> _scrollController;
    std::unique_ptr<PvpDownStatus> _pvpDownStatus;
    std::unique_ptr<HomePullToRefresh> _homePullToRefresh;
    std::unique_ptr<PvpListNotification> _newNotification;
    std::unique_ptr<PvpListNotification> _shopNotification;
    std::unique_ptr<PvpListNotification> _partyNotification;
    DisplayObjectPtr _partyIcon;
    bool _alreadyDrawn = false;
    bool _needUpdate = false;
    bool _isLoadingInBackground = false;
    bool _userFlagsFetched = false;
    double _savedScrollPosition = 0;
    int _previousPvpCountTracking = 0;
    std::string _savedLanguage;
    bool _hasEnteredStage = false;
    bool _orientationDidChange = false;
    std::shared_ptr<Shape> _shapeTop;
    std::shared_ptr<Shape> _shapeBottom;
    std::shared_ptr<Shape> _iphoneXPadding;
    MovieClipPtr _deleteButton;
    ScopedConnection _deleteButtonTap;
    // The tap, press and release listeners of each materialised row.
    struct RowHandlers {
        ScopedConnection tap;
        ScopedConnection press;
        ScopedConnection release;
    };
    std::unordered_map<const NewPvpListElement*, RowHandlers> _rowHandlers;
    ScopedConnection _seeAllTap;
    ScopedConnection _connectTap;
    bool _forcingScroll = false;
    MovieClipPtr _scrollToTopBtn;
    ScopedConnection _scrollToTopTap;
    Tween _scrollToTopSlide;
    bool _hideBadges = false;
    bool _isContentInvisibleForLeftSide = false;
    bool _isContentInvisibleForRightSide = false;
    std::string _partyState = PARTY_DEFAULT_STATE;
    std::unique_ptr<IPartyBadgeView> _partyBadgeView;
    std::string _partyBadgeId;
    DisplayObjectPtr _partyTip;
    bool _partyTipShown = false;
    // The tip's back-key action and its stage-wide tap, which close it.
    NativeApplicationBackButtonUtil::Callback _partyTipBack;
    Lifetime _partyTipLife;
    // Whether the button row's caching was decided, and how.
    std::optional<bool> _topButtonsCached;
    int _layoutCount = 0;
    TriggerFuturePtr _tipCompleteFuture;
    TriggerFuturePtr _shopTipCompleteFuture;
    ScopedConnection _tipGameStarted;
    std::unique_ptr<Signal<>> _tipNeedsUpdateLayout = std::make_unique<Signal<>>();
    // The top bar's press and tap handlers, the buttons' and the stage-wide release after a press.
    ScopedConnection _topBarTap;
    ScopedConnection _topBarPress;
    ScopedConnection _topBarRelease;
    ScopedConnection _topBarOut;
    std::vector<ScopedConnection> _topButtonHandlers;
    ScopedConnection _topButtonRelease;
    Tween _leftHeadingFade;
    Tween _rightHeadingFade;

    // Listeners of the screen's own stage events and frames.
    ScopedConnection _addedToStage;
    ScopedConnection _removedFromStage;
    ScopedConnection _enterFrame;
    ScopedConnection _orientation;
    ScopedConnection _scrollChange;
    ScopedConnection _motionStopped;
    ScopedConnection _friendsNeedUpdate;
    ScopedConnection _useDataFromDisk;
    ScopedConnection _partiesUpdated;
    ScopedConnection _carouselTransition;
    AbstractProxy::ListenerPtr _pvpListener;
    AbstractProxy::ListenerPtr _friendsListener;
    // The listeners of one stay on the stage end with it.
    Lifetime _stageLife;
    Lifetime _life;
};

}  // namespace qx
