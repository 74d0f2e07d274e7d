#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "shop/Playlist.h"
#include "shop/playlists/PlaylistListItem.h"

namespace qx {

class PlaylistBatchDeactivationChecker;
class ProfileDetails;

// The virtual playlist grid: rows of 3 tiles (4 on tablets) 298 apart from y 37, with pooled
// tiles only for the rows in view; it switches its tiles between the normal, mastered and edit
// views.
class VerticalPlaylistList : public Sprite {
public:
    static constexpr double CELL_PADDING = 37;
    static constexpr double ROW_HEIGHT = 298;
    static constexpr double COLUMN_WIDTH = 201;
    static constexpr int PICK_A_PLAYLIST_MODE = 1;
    static constexpr int OPPONENT_PLAYLISTS_MODE = 2;

    VerticalPlaylistList(std::vector<PlaylistPtr> playlists, std::string source, Value discoverySource, int customMode = 0,
                         std::shared_ptr<ProfileDetails> profileDetails = nullptr);
    ~VerticalPlaylistList() override;

    // Sets the details and gives every tile the mastered view.
    void goToMasteredView(std::shared_ptr<ProfileDetails> details);
    // Gives every tile the edit view and keeps the checker (edit mode).
    void goToEditView(std::shared_ptr<PlaylistBatchDeactivationChecker> limitCheck);
    // Leaves edit mode; the tiles animate back to the mastered view.
    void exitEditView();
    double getContentHeight() const { return _contentHeight; }
    // Replaces the playlists and rebuilds the grid.
    void updateList(std::vector<PlaylistPtr> playlists);

    // Dispatched at the end of every frame update.
    Signal<> updated;

    const std::vector<PlaylistPtr>& playlists() const { return _playlists; }
    int cellCount() const { return _cellCount; }
    std::size_t rowCount() const { return _rows.size(); }
    // The rows holding tiles now.
    std::size_t rowsWithTiles() const;
    // The tiles on the grid, row by row.
    std::vector<PlaylistListItemPtr> tiles() const;
    bool isInEditMode() const { return _limitCheck != nullptr; }

    // One frame update (runs on every frame while on the stage).
    void update();

private:
    struct PlaylistRowDefinition {
        std::array<PlaylistPtr, 4> playlist{};
        std::array<PlaylistListItemPtr, 4> visual{};
        Point top;
        Point bottom;
        bool hasTiles() const { return visual[0] != nullptr; }
    };

    void build();
    void clearRows();
    void onAdded();
    void onRemoved();
    void masteredView(PlaylistListItem& tile, bool animate);
    void editView(PlaylistListItem& tile, bool animate);

    std::vector<PlaylistPtr> _playlists;
    std::string _source;
    Value _discoverySource;
    int _customMode = 0;
    std::shared_ptr<ProfileDetails> _profileDetails;
    std::shared_ptr<ProfileDetails> _opponentDetails;
    std::shared_ptr<PlaylistBatchDeactivationChecker> _limitCheck;
    int _cellCount = 3;
    double _contentHeight = CELL_PADDING;
    bool _built = false;
    std::vector<PlaylistRowDefinition> _rows;
    ScopedConnection _frame;
    Lifetime _life;
};

using VerticalPlaylistListPtr = std::shared_ptr<VerticalPlaylistList>;

}  // namespace qx
