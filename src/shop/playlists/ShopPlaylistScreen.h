#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "shop/playlists/HorizontalShopList.h"
#include "shop/playlists/VerticalPlaylistList.h"
#include "ui/navigation/BaseShopScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class BrowsePlaylistButton;
class OwnedPlaylistButton;
class PlaylistShopSearchBar;
class ScrollController;

// The playlists tab of the shop: the server's shop home as rows, the saved playlists first and,
// during a playlist sale, the sale banner and the sale row on top; then the browse and
// my-playlists buttons. The header's search button turns the tab into a catalogue search. The
// first visits show one aid (a tip or the trophy note); on request a VIP overlay points at the
// VIP tab. Rows keep their scroll positions between builds.
class ShopPlaylistScreen : public BaseShopScreen, public ITransitionScreen {
public:
    static constexpr const char* TRACKING_NAME = "shop playlist home";
    static constexpr const char* FROM_PICK_A_PLAYLIST = "pick a playlist";
    static constexpr const char* FROM_HOME = "home";
    static constexpr const char* TROPHY_FLAG = "trophyToolipDismissed";
    static constexpr const char* SAVED_ROW_ID = "saved";
    static constexpr const char* SAVED_ROW_LABEL = "Saved Playlists";
    static constexpr const char* TIP_ART = "FTUEShopArrowTip";
    static constexpr const char* TROPHY_ART = "PlaylistsTrophyNote";
    static constexpr const char* VIP_OVERLAY_ART = "FTUECheckVIPShop";
    static constexpr const char* DIVIDER_ART = "graphics_DropShadowDivider";
    static constexpr TimeMs BANNER_TIMER_MS = 500;
    static constexpr TimeMs TOOLTIP_DELAY_MS = 4000;
    // A tap on the trophy note beyond this x dismisses it.
    static constexpr double TROPHY_DISMISS_X = 500;

    explicit ShopPlaylistScreen(std::string source, bool showVipOverlay = false);
    ~ShopPlaylistScreen() override;

    std::string getTrackingName() const override { return TRACKING_NAME; }
    std::string getTabName() const override { return PLAYLIST_TAB; }
    void init() override;
    void resetScroller() override;

    void prepareForTransitionIn() override {}
    void prepareForTransitionAsComplete() override;
    void prepareForTransitionOut() override;

    // The header's search button.
    void toggleSearch();
    // A text the search bar reported.
    void onSearchText(const std::string& text);
    // The two buttons below the rows.
    void tapBrowse();
    void tapOwned();
    // A tap on the trophy note at that x inside it.
    void tapTrophyNote(double localX);

    // The sections of the last build, in row order (skipped ones included).
    const std::vector<Value>& sections() const { return _sections; }
    const std::vector<HorizontalShopListPtr>& rows() const { return _rows; }
    const std::shared_ptr<BrowsePlaylistButton>& browseButton() const { return _browseButton; }
    const std::shared_ptr<OwnedPlaylistButton>& ownedButton() const { return _ownedButton; }
    const MovieClipPtr& saleBanner() const { return _banner; }
    const MovieClipPtr& tip() const { return _tip; }
    const MovieClipPtr& trophyNote() const { return _trophyNote; }
    const MovieClipPtr& vipOverlay() const { return _vipOverlay; }
    const std::shared_ptr<PlaylistShopSearchBar>& searchBar() const { return _searchBar; }
    const VerticalPlaylistListPtr& results() const { return _results; }
    bool isLoading() const;
    bool bannerTimerRunning() const { return _bannerTimer.active(); }
    // The try-for-free flag the rows of the last build got.
    bool rowsTryForFree() const { return _tryForFree; }
    // The remembered horizontal position of a row id.
    double rememberedRowPosition(const std::string& id) const;

protected:
    void onAddedToStage() override;
    void onRemoved() override;
    void onBack() override;
    void createHeader() override;
    void createContent() override;

private:
    void build();
    void makeBanner();
    void renderBannerTimer();
    void showTip(const std::string& key);
    void cancelSlides();
    void makeTrophyNote();
    void rememberPositions();
    double layoutButtons(double y);
    void closeSearch();
    void dropResultsScroller();
    void showVipOverlay(bool animated);
    void onOrientationChanged();
    bool searchOpen() const { return _searchBar != nullptr; }
    double contentTop() const;

    bool _showVipOverlay = false;
    FuturePtr _data;
    std::vector<Value> _sections;
    std::vector<HorizontalShopListPtr> _rows;
    std::map<std::string, double> _rowPositions;
    std::shared_ptr<BrowsePlaylistButton> _browseButton;
    std::shared_ptr<OwnedPlaylistButton> _ownedButton;
    std::shared_ptr<Sprite> _wheel;
    MovieClipPtr _banner;
    Timer _bannerTimer;
    MovieClipPtr _tip;
    MovieClipPtr _trophyNote;
    MovieClipPtr _vipOverlay;
    bool _tryForFree = false;
    std::shared_ptr<PlaylistShopSearchBar> _searchBar;
    VerticalPlaylistListPtr _results;
    std::shared_ptr<ScrollController> _resultsScroller;
    ScopedConnection _orientation;
    Timer _tooltipTimer;
    Lifetime _screenLife;
    Lifetime _contentLife;
    Lifetime _tipLife;
    Lifetime _overlayLife;
    Lifetime _searchLife;
};

}  // namespace qx
