#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "playlists/PickAPlaylistItem.h"
#include "playlists/UserSwapContainer.h"
#include "pvp/PvPModel.h"
#include "tracking/IPageContextTracking.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/ISpecialEventBlockingScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// The playlist choice of a VIP: at most five playlists in three sections (the one played
// last, up to two saved ones, owned ones for the rest), links to the playlist shop, the saved
// and the owned playlists, and in a challenge the discs that swap the offered playlists'
// stars between the player's and the opponent's. Built once when first on the display and
// again after an orientation change.
class VipPickAPlaylistScreen final : public Sprite,
                                     public IPageContextTracking,
                                     public ITransitionScreen,
                                     public ISpecialEventBlockingScreen,
                                     public IDestroyable {
public:
    static constexpr int PLAYLIST_DISPLAYED_COUNT = 5;
    static constexpr int PLAYLIST_SAVED_COUNT = 2;
    static constexpr double HEADER_HEIGHT_WITH_MASK = 210;
    static constexpr double SECTION_GAP = 8;
    static constexpr double ITEM_OVERLAP = 5;
    static constexpr double ITEM_GAP = 30;
    static constexpr double FIT_EXTRA = 30.6;
    static constexpr double SIDE_MARGIN = 30;
    static constexpr double SWAP_BOTTOM_MARGIN = 30;
    static constexpr double HEADER_DESIGN_WIDTH = 640;
    static constexpr std::uint32_t BACKGROUND_COLOR = 0xFFFFFF;
    static constexpr const char* HEADER_LINKAGE = "pickAPlaylist_VipHeader";
    static constexpr const char* SECTION_LINKAGE = "pickAPlaylist_VipSection";
    static constexpr const char* TRACKING_NAME = "pick a playlist";
    static constexpr const char* SHOP_SOURCE = "vippickaplaylist";
    static constexpr const char* OWNED_REFERENCE = "Go to screen";
    static constexpr const char* EMPTY_OFFER_MESSAGE = "No playlists were offered on VipPaP screen";

    // One section as built: its title key, the playlists' ids and whether it has a see-all.
    struct Section {
        std::string key;
        std::vector<std::string> ids;
        bool seeAll = false;
        MovieClipPtr clip;
    };

    VipPickAPlaylistScreen(bool shouldDisplayBackButton, PvPModelPtr pvpModel);
    ~VipPickAPlaylistScreen() override;

    std::string getTrackingName() const override { return TRACKING_NAME; }
    std::optional<PageViewTrackingContext> getTrackingContext() const override;

    void prepareForTransitionIn() override;
    void prepareForTransitionOut() override;
    void prepareForTransitionAsComplete() override {}
    void destroy() override;

    // The header's height on the display.
    double headerHeight() const;

    // --- What the screen shows (tests)
    const MovieClipPtr& header() const { return _header; }
    const std::shared_ptr<Sprite>& content() const { return _content; }
    const std::vector<Section>& sections() const { return _sections; }
    const std::vector<PickAPlaylistItemPtr>& playlistItems() const { return _playlistItems; }
    const UserSwapContainerPtr& userSwapContainer() const { return _userSwapContainer; }
    bool hasClickedShop() const { return _hasClickedShop; }
    double contentScale() const;

private:
    void build();
    void clearContent();
    void makeHeader();
    void makeContent();
    void addSection(const std::string& key, const std::vector<PlaylistPtr>& playlists, bool seeAll, double& y);
    void fitContent();
    void makeSwapContainer();
    void placeSwapContainer();
    void checkNewReleases();
    void relayOnTablet();
    void onItemTap(const PickAPlaylistItemPtr& item);
    void onShopClick();
    void onOrientationChanged();

    bool _shouldDisplayBackButton;
    PvPModelPtr _pvpModel;
    MovieClipPtr _header;
    std::shared_ptr<Sprite> _content;
    bool _hasClickedShop = false;
    bool _built = false;
    UserSwapContainerPtr _userSwapContainer;
    std::vector<PickAPlaylistItemPtr> _playlistItems;
    std::vector<Section> _sections;
    std::set<std::string> _picUrls;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    // The listeners of one build (items, links, the swap signal).
    Lifetime _buildLife;
    Lifetime _orientationLife;
    Lifetime _pictureObserver;
    Lifetime _lifetime;
};

}  // namespace qx
