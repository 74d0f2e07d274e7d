#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"
#include "playlists/MasteryRaceInfo.h"
#include "playlists/UserGenreInfo.h"
#include "quiz/Genre.h"
#include "server/ProfileDetails.h"
#include "shop/Playlist.h"
#include "tracking/IPageContextTracking.h"
#include "ui/IDestroyable.h"
#include "ui/navigation/GenericShopScreen.h"
#include "ui/navigation/IPlaylistInfoScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class MasteryStarsHelper;
class SavePlaylistButtonHelper;

// The playlist details: the playlist's art and title, the player's mastery and race standing,
// the songs and race buttons and a footer with what the player can do with the playlist (play,
// switch it on or off, try, buy, VIP). Opened from another player's profile it has two pages,
// the other player's first, changed by swipes and the page dots. Waits for its details with
// only its header. PlaylistInfoScreen.cpp draws the pages, header and actions;
// PlaylistInfoScreenFooter.cpp the footer; PlaylistInfoScreenJoin.cpp the race entry.
class PlaylistInfoScreen final : public GenericShopScreen,
                                 public IPlaylistInfoScreen,
                                 public ITransitionScreen,
                                 public IPageContextTracking,
                                 public IDestroyable {
public:
    static constexpr const char* TRACKING_NAME = "playlist info";
    static constexpr const char* SUMUP_LINKAGE = "playlistDetails_PlaylistSumup";
    static constexpr const char* RANK_LINKAGE = "playlistDetails_PlaylistRankInfo";
    static constexpr const char* DOTS_LINKAGE = "playlistDetails_PlaylistDots";
    static constexpr const char* ACTIONS_LINKAGE = "playlistDetails_PlaylistInfoActions";
    static constexpr const char* FOOTER_LINKAGE = "playlistDetails_PlaylistFooter";
    static constexpr const char* HEADER_TEXT_LINKAGE = "playlistDetails_HeaderText";
    static constexpr const char* TIP_LINKAGE = "playlistDetails_FTUETip";
    static constexpr const char* PICK_A_PLAYLIST = "pick a playlist";
    static constexpr const char* HOME = "home";
    static constexpr double PAGE_SLIDE = 0.3;
    static constexpr double FOOTER_SLIDE = 0.2;
    static constexpr double SWITCH_MOVE = 0.2;
    static constexpr double SWITCH_LOCK = 0.7;
    static constexpr TimeMs SALE_COUNTDOWN_MS = 500;
    // Between a widened sale label and the stage's right edge.
    static constexpr double SALE_TEXT_MARGIN = 20;
    static constexpr TimeMs BUY_DEBOUNCE_MS = 1000;
    static constexpr double TITLE_MAX_HEIGHT = 110;
    static constexpr int SHRINK_STEPS = 10;
    static constexpr double PART_GAP = 10;
    static constexpr double RANK_TALL = 200;
    static constexpr double RANK_SHORT = 170;
    // What the rank's label keeps under its lines in its box.
    static constexpr double RANK_LABEL_ROOM = 10;
    // The first-visit tip's size on the web, and the smallest it is drawn elsewhere.
    static constexpr double TIP_WEB_SCALE = 0.75;
    static constexpr int TRY_IT_MAX_CHARS = 17;
    static constexpr int JOIN_COST = 5;

    // The header's look, chosen after each drawing and page change.
    enum class HeaderMode { Title, Coins, CoinsAndPowerUps };
    // The footer's variant.
    enum class FooterVariant { None, Owned, TryOrBuy, VipOrBuy };

    PlaylistInfoScreen(std::string playlistId, std::string refScreen, std::optional<std::string> discoveryTracking,
                       ProfileDetailsPtr profileDetails = nullptr);
    ~PlaylistInfoScreen() override;

    // --- IPlaylistInfoScreen
    void updateWithPlaylist(const Value& genre, const Value& masteryRaceInfo) override;
    void displayActivationState(bool activated) override { showActivationState(activated); }
    void hasBoughtPlaylist(const Value& genre) override;
    // Shows an activation state; false, changing nothing, without details or when it is shown.
    bool showActivationState(bool activated, bool animated = true);

    std::string getTrackingName() const override { return TRACKING_NAME; }
    std::optional<PageViewTrackingContext> getTrackingContext() const override;

    void prepareForTransitionIn() override;
    void prepareForTransitionOut() override;
    void prepareForTransitionAsComplete() override;
    void destroy() override;

    // Shows a page (with an opponent): ignored while a page slides or without pages.
    void showPage(int index);

    // --- Derived values
    bool isOpponentPlaylistInfo() const { return _profileDetails != nullptr; }
    bool hasUserMasteredPlaylist() const;
    std::string discoverySource() const;
    bool disablePick() const;
    bool genreCanBeTriedForFree() const;
    bool genreShouldDisplayADiscount() const;
    bool reReleaseStarted() const;
    bool racePhase() const;
    bool raceShown() const;

    // --- What the screen shows (tests)
    const GenrePtr& genre() const { return _genre; }
    const PlaylistPtr& playlist() const { return _playlist; }
    const std::vector<UserGenreInfo>& pages() const { return _pageInfos; }
    int currentPage() const { return _currentPage; }
    bool pageSliding() const { return _pageTween.isActive(); }
    MovieClipPtr pageView(int index) const;
    MovieClipPtr rankBlock(int index) const;
    const MovieClipPtr& dots() const { return _dots; }
    const MovieClipPtr& actionsBar() const { return _actions; }
    const MovieClipPtr& footer() const { return _footer; }
    FooterVariant footerVariant() const { return _footerVariant; }
    double footerRestY() const { return _footerRestY; }
    HeaderMode headerMode() const { return _headerMode; }
    bool saleCountdownRunning() const { return _saleCountdown.has_value(); }
    bool switchLocked() const { return _switchLocked; }
    const MovieClipPtr& tip() const { return _tip; }
    const std::shared_ptr<Sprite>& content() const { return _content; }

protected:
    void setup() override;
    void onRemovedFromStage(Event& event) override;

private:
    struct Page {
        UserGenreInfo info;
        std::shared_ptr<Sprite> container;
        MovieClipPtr view;
        MovieClipPtr rank;
        std::shared_ptr<MasteryStarsHelper> stars;
        std::shared_ptr<SavePlaylistButtonHelper> save;
    };

    // --- PlaylistInfoScreen.cpp
    void buildContent();
    void rebuild();
    void drawDetails();
    void buildPages();
    void drawInfoPage(Page& page, bool ownPage);
    void drawJoinStatus(Page& page);
    void drawMastery(Page& page);
    void drawRankBlock(Page& page);
    void drawDots();
    void drawActionsBar();
    void drawTip();
    void placeTip(double coverTop);
    // The bottom of the shown rank blocks' texts, in the content's coordinates.
    double rankTextsBottom() const;
    void updateHeaderMode();
    void afterPageChange();
    void addSwipeListener();
    double actionsY() const;
    // On tablets a view's background spans the stage's width.
    void spanStageOnTablet(MovieClip& view) const;
    // On a screen too short for the page at its width's scale (a turned tablet, a phone with
    // the race buttons), the content shrinks until the action buttons end a gap above where the
    // footer rests, its backgrounds across the stage.
    void fitHeight();
    bool ownsPage(const Page& page) const;
    // --- PlaylistInfoScreenFooter.cpp
    void drawFooter();
    void drawOwnedFooter();
    void drawTryButton();
    void drawVipPart();
    void drawPurchasePart();
    // The sale label wide enough for its text where the stage has room beside the column.
    void widenSaleText(MovieClip& group, TextField& label);
    void startSaleCountdown(const std::shared_ptr<TextField>& field);
    void stopSaleCountdown();
    void updateFooterVisibility();
    void slideFooterTo(double y);
    void onSwitchTap();
    void onTryTap();
    void onBuyTap();
    void registerTrial();
    void drawSwitch(bool activated, bool animated);
    // --- PlaylistInfoScreenJoin.cpp
    void onJoinTap(const MovieClipPtr& button);
    void showJoinPopup();
    void confirmJoin();
    void sendJoin();
    void onJoined(const Value& reply);
    void onJoinFailed(const Value& error);
    void showPowerUpShopThenJoin();
    void finishJoinButton();

    std::string _playlistId;
    std::string _refScreen;
    std::optional<std::string> _discoveryTracking;
    ProfileDetailsPtr _profileDetails;
    PlaylistPtr _playlist;
    GenrePtr _genre;
    std::shared_ptr<MasteryRaceInfo> _raceInfo;
    std::vector<Page> _pages;
    std::vector<UserGenreInfo> _pageInfos;
    int _currentPage = 0;
    Tween _pageTween;
    TriggerFuturePtr _pagingReady;
    bool _transitionComplete = false;
    double _footerScale = 1;
    double _footerRestY = 0;
    // The sale label's width as drawn.
    double _saleTextWidth = 0;
    double _saleGroupX = 0;
    FooterVariant _footerVariant = FooterVariant::None;
    HeaderMode _headerMode = HeaderMode::Coins;
    bool _built = false;
    std::shared_ptr<Sprite> _content;
    std::shared_ptr<Sprite> _pagesContainer;
    std::shared_ptr<Shape> _band;
    MovieClipPtr _dots;
    MovieClipPtr _actions;
    MovieClipPtr _footer;
    MovieClipPtr _tip;
    std::shared_ptr<Shape> _tipCover;
    std::weak_ptr<DisplayObject> _greyPicture;
    MovieClipPtr _joinButton;
    // The join request is in flight.
    bool _joinSent = false;
    std::optional<Timer> _saleCountdown;
    std::optional<TimeMs> _lastBuyTap;
    bool _switchLocked = false;
    Lifetime _swipeLife;
    Lifetime _orientationLife;
    Lifetime _drawLife;
    Lifetime _footerLife;
    Lifetime _joinLife;
    Lifetime _lifetime;
};

}  // namespace qx
