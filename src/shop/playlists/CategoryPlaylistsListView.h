#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/util/DynamicPool.h"
#include "platform/Connection.h"
#include "platform/display/Sprite.h"
#include "shop/MusicShopCategory.h"
#include "shop/Playlist.h"
#include "shop/playlists/PlayListItem.h"
#include "ui/navigation/GenericShopScreen.h"
#include "ui/navigation/scroll/ScrollList.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// The playlists of a category without children as a scrolling list of pooled rows; for the
// local category, the selected region's playlists with the region's flag in the header, which
// opens the region choice. Row pictures load only while the list stands still.
class CategoryPlaylistsListView : public GenericShopScreen, public ITransitionScreen {
public:
    static constexpr double PHOTO_LOAD_SCROLLING_SPEED_THRESHOLD = 0;
    static constexpr double SPACER_HEIGHT = 15;
    static constexpr const char* TRACKING_NAME = "playlist list view";
    static constexpr const char* DISCOVERY_SOURCE = "shop browse";

    CategoryPlaylistsListView(MusicShopCategoryPtr category, std::string source);
    ~CategoryPlaylistsListView() override;

    std::string getTrackingName() const override { return TRACKING_NAME; }
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // A tap on a row: the click, the scroll position kept, the playlist's details.
    void openRow(const PlayListItem& row);
    // A tap on the region flag: the click and the region choice.
    void openRegions();

    const MusicShopCategoryPtr& category() const { return _category; }
    const std::vector<PlaylistPtr>& playlists() const { return _playlists; }
    const ScrollListPtr& list() const { return _list; }
    bool picturesDue() const { return _picturesDue; }
    double rememberedScrollPosition() const { return _scrollPosition; }
    // The region button of the header (the local category only), or null.
    std::shared_ptr<MovieClip> regionButton() const;

protected:
    void makeHeader() override;
    void setup() override;
    void onRemovedFromStage(Event& event) override;

private:
    bool isLocal() const;
    void onFrame();
    void onOrientationChanged();
    void dropList();

    MusicShopCategoryPtr _category;
    std::vector<PlaylistPtr> _playlists;
    ScrollListPtr _list;
    std::shared_ptr<Sprite> _content;
    std::unique_ptr<DynamicPool<PlayListItemPtr>> _pool;
    bool _picturesDue = true;
    double _scrollPosition = 0;
    ScopedConnection _frame;
    ScopedConnection _regions;
    ScopedConnection _orientation;
    Lifetime _life;
    Lifetime _listLife;
    Lifetime _flagLife;
};

}  // namespace qx
