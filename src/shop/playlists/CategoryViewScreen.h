#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "shop/MusicShopCategory.h"
#include "shop/Playlist.h"
#include "shop/playlists/BasePlaylistListScreen.h"
#include "shop/playlists/VerticalPlaylistList.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// Every playlist of one category as a grid under the tabs alphabetical, newest and popular. The
// tabs sort the screen's own copy; the selected tab and the scroll position survive a return.
class CategoryViewScreen : public BasePlaylistListScreen, public ITransitionScreen {
public:
    static constexpr const char* ALPHABETIC_FILTER = "alphabetic_filter";
    static constexpr const char* NEWEST_FILTER = "newest_filter";
    static constexpr const char* POPULAR_FILTER = "popular_filter";
    static constexpr const char* TRACKING_NAME = "playlist grid view";
    static constexpr double GRID_TOP = 15;

    CategoryViewScreen(MusicShopCategoryPtr category, std::string source);
    ~CategoryViewScreen() override;

    std::string getTrackingName() const override { return TRACKING_NAME; }
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // A tap on a tab: the click, the sort, and the grid from the top.
    void tapTab(const std::string& filter);

    const MusicShopCategoryPtr& category() const { return _category; }
    const std::string& selectedTab() const { return _selectedTab; }
    const std::vector<PlaylistPtr>& playlists() const { return _playlists; }
    const VerticalPlaylistListPtr& grid() const { return _grid; }
    const MovieClipPtr& tabBar() const { return _tabs; }

protected:
    void createScreen() override;
    void setupScrollController() override;

private:
    void applyTab(const std::string& filter, bool tapped);
    MovieClipPtr tabButton(const std::string& filter) const;

    MusicShopCategoryPtr _category;
    std::string _selectedTab = ALPHABETIC_FILTER;
    std::vector<PlaylistPtr> _playlists;
    VerticalPlaylistListPtr _grid;
    MovieClipPtr _tabs;
    ScopedConnection _orientation;
    ScopedConnection _gridCentre;
};

}  // namespace qx
