#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shop/Playlist.h"
#include "shop/playlists/PlaylistShopSearchBar.h"
#include "shop/playlists/VerticalPlaylistListScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// The playlists the player saved in the shop, most recently saved first, under the tabs A-Z,
// most mastered and newest, with a search. In pick mode a tile starts the pending turn.
class SavedPlaylistsScreen : public VerticalPlaylistListScreen, public ITransitionScreen {
public:
    static constexpr const char* SOURCE = "saved list";
    static constexpr const char* TRACKING_NAME = "Saved Playlists";
    static constexpr std::uint32_t TABLET_STRIP_COLOR = 0x20A7FC;

    explicit SavedPlaylistsScreen(bool pickMode);
    ~SavedPlaylistsScreen() override;

    std::string getTrackingName() const override { return TRACKING_NAME; }
    void rememberVerticalScrollPosition() override;
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // The search button's tap: opens the search, or closes it and shows the full list.
    void toggleSearch();
    // Applies a tab as a tap does.
    void tapTab(int sort);
    // A text the search bar reported.
    void onSearchText(const std::string& text);

    bool isPickMode() const { return _pickMode; }
    const std::vector<PlaylistPtr>& playlists() const { return _playlists; }
    const std::shared_ptr<PlaylistShopSearchBar>& searchBar() const { return _searchBar; }
    int rememberedTab() const { return _rememberedTab; }
    bool isLoading() const { return _wheel != nullptr; }

protected:
    void createScreen() override;
    virtual void createTabs();
    virtual void setupTabs();
    virtual void createList(const std::optional<std::vector<PlaylistPtr>>& filteredPlaylists = std::nullopt);
    virtual void showSearch();
    virtual void hideSearch();

private:
    void showList();
    void applyTab(int sort, bool tapped);
    MovieClipPtr tabButton(int index) const;
    DisplayObjectPtr searchButton() const;

    bool _pickMode = false;
    int _rememberedTab = AZ;
    std::vector<PlaylistPtr> _playlists;
    std::shared_ptr<PlaylistShopSearchBar> _searchBar;
    std::shared_ptr<Sprite> _wheel;
    ScopedConnection _orientation;
    ScopedConnection _gridCentre;
};

}  // namespace qx
