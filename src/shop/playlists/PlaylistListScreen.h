#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "shop/Playlist.h"
#include "shop/playlists/BasePlaylistListScreen.h"
#include "shop/playlists/VerticalPlaylistList.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// The see-all screen of a shop home row: a titled grid of the row's playlists under the tabs
// alphabetical, newest and popular. Release rows show the catalogue's current releases and open
// on the newest tab; the tabs sort the screen's own list, never the catalogue's.
class PlaylistListScreen final : public BasePlaylistListScreen, public ITransitionScreen {
public:
    enum class Tab { Alphabetical, Newest, Popular };
    static constexpr const char* TRACKING_NAME = "playlist grid view";

    PlaylistListScreen(const Value& data, std::string name, std::string source, Value discoverySource);
    ~PlaylistListScreen() override;

    std::string getTrackingName() const override { return TRACKING_NAME; }
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // Applies a tab as a tap does (with the click sound).
    void tapTab(Tab tab);

    const std::vector<PlaylistPtr>& playlists() const { return _playlists; }
    const VerticalPlaylistListPtr& grid() const { return _grid; }
    const MovieClipPtr& tabStrip() const { return _tabs; }
    Tab currentTab() const { return _tab; }
    const Value& discoverySource() const { return _discoverySource; }
    Tab openingTab() const { return _openOnNewest ? Tab::Newest : Tab::Alphabetical; }

protected:
    void createScreen() override;
    void setupScrollController() override;

private:
    void applyTab(Tab tab, bool tapped);
    void onOrientationChanged();
    MovieClipPtr tabButton(Tab tab) const;

    std::vector<PlaylistPtr> _playlists;
    std::string _name;
    Value _discoverySource;
    std::function<bool(const PlaylistPtr&, const PlaylistPtr&)> _newestOrder;
    bool _openOnNewest = false;
    Tab _tab = Tab::Alphabetical;
    MovieClipPtr _tabs;
    VerticalPlaylistListPtr _grid;
    ScopedConnection _orientation;
    ScopedConnection _gridCentre;
};

}  // namespace qx
