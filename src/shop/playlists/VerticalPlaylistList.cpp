/*
 * Keeps one record per row of playlists and lends a row pooled tiles only while it overlaps the
 * stage vertically. Arriving on the stage builds the records and starts a frame handler; that
 * handler fills rows that come into view and gives back the tiles of rows that leave it. The
 * profile details and the limit checker are stored as well as applied, so a tile created later by
 * scrolling gets the same view as the tiles that were on the grid when the view was switched.
 */
#include "shop/playlists/VerticalPlaylistList.h"

#include "core/native/DeviceUtil.h"
#include "platform/Loop.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Stage.h"
#include "server/ProfileDetails.h"
#include "shop/PlaylistBatchDeactivationChecker.h"
#include "shop/UserPlaylistInfo.h"
#include "ui/UIUtils.h"

namespace qx {

VerticalPlaylistList::VerticalPlaylistList(std::vector<PlaylistPtr> playlists, std::string source, Value discoverySource,
                                           int customMode, std::shared_ptr<ProfileDetails> profileDetails)
    : _playlists(std::move(playlists)),
      _source(std::move(source)),
      _discoverySource(std::move(discoverySource)),
      _customMode(customMode),
      _cellCount(DeviceUtil::isTablet() ? 4 : 3) {
    // The profile passed in is kept only for opponent mode, where it goes along as an extra
    // argument of the mastered view. _profileDetails stays null until goToMasteredView sets it, so
    // new tiles keep their plain view until then.
    if (customMode == OPPONENT_PLAYLISTS_MODE) _opponentDetails = std::move(profileDetails);
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        // Only the list's own arrival counts; an event whose target is a tile is ignored.
        if (e.target() == this) onAdded();
    }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemoved();
    }, _life);
}

VerticalPlaylistList::~VerticalPlaylistList() {
    // The frame handler goes first, so no update can hand out tiles while the rest are returned to
    // the pool.
    _frame.disconnect();
    for (PlaylistRowDefinition& row : _rows)
        for (PlaylistListItemPtr& tile : row.visual)
            if (tile) PlaylistListItem::push(tile);
}

void VerticalPlaylistList::onAdded() {
    // updateList may already have built the rows before the list reached the stage; they are then
    // used as they are.
    if (!_built) build();
    _frame = Loop::current().enterFrame().add([this] { update(); }, _life);
}

void VerticalPlaylistList::onRemoved() {
    _frame.disconnect();
    clearRows();
    _built = false;
}

void VerticalPlaylistList::clearRows() {
    for (PlaylistRowDefinition& row : _rows)
        for (PlaylistListItemPtr& tile : row.visual)
            if (tile) {
                // The tile leaves this list before it enters the pool, so the next user does not
                // receive one that still hangs here.
                UIUtils::removeFromParent(tile);
                PlaylistListItem::push(tile);
                tile = nullptr;
            }
    _rows.clear();
    removeChildren();
}

void VerticalPlaylistList::build() {
    clearRows();
    _built = true;
    // A tile is borrowed just to measure it. Row bottoms use this height and not ROW_HEIGHT, so
    // the gap under the tiles does not count as in view.
    PlaylistListItemPtr probe = PlaylistListItem::pop();
    const double tileHeight = probe->height();
    PlaylistListItem::push(probe);
    double y = CELL_PADDING;
    // With 7 playlists and 3 columns the rows hold 3, 3 and 1 playlists at y 37, 335 and 633, and
    // the content height is 37 + 3 * 298 = 931. An empty list gives no rows and a height of 37.
    for (std::size_t i = 0; i < _playlists.size(); i += static_cast<std::size_t>(_cellCount)) {
        PlaylistRowDefinition row;
        row.top = Point{0, y};
        row.bottom = Point{0, y + tileHeight};
        // Slots past the last playlist stay null, which is what ends the column loop in update.
        for (int slot = 0; slot < _cellCount && i + static_cast<std::size_t>(slot) < _playlists.size(); ++slot)
            row.playlist[static_cast<std::size_t>(slot)] = _playlists[i + static_cast<std::size_t>(slot)];
        _rows.push_back(row);
        y += ROW_HEIGHT;
    }
    _contentHeight = CELL_PADDING + ROW_HEIGHT * static_cast<double>(_rows.size());
}

void VerticalPlaylistList::updateList(std::vector<PlaylistPtr> playlists) {
    _playlists = std::move(playlists);
    // This returns the old tiles at once; new ones appear with the next update, so tiles() is
    // empty in between.
    build();
}

void VerticalPlaylistList::update() {
    const double stageHeight = stage() ? stage()->stageHeight() : UIUtils::stageHeight();
    for (PlaylistRowDefinition& row : _rows) {
        // Both edges are converted to global coordinates, so scrolling a parent moves rows in and
        // out without any change here. A row that merely touches an edge, such as a bottom at
        // exactly 0, is out of view.
        const bool inView = localToGlobal(row.bottom).y > 0 && localToGlobal(row.top).y < stageHeight;
        if (inView && !row.hasTiles()) {
            for (std::size_t column = 0; column < row.playlist.size() && row.playlist[column]; ++column) {
                PlaylistListItemPtr tile = PlaylistListItem::pop();
                tile->init(Value(std::static_pointer_cast<Object>(row.playlist[column])), _source, _discoverySource,
                           _customMode == PICK_A_PLAYLIST_MODE);
                tile->activate();
                // A row that scrolls in repeats the list's current mode. The edit view is applied
                // after the mastered one and without animation, because edit mode was entered
                // earlier.
                if (_profileDetails) masteredView(*tile, true);
                if (_limitCheck) editView(*tile, false);
                tile->setX(CELL_PADDING + COLUMN_WIDTH * static_cast<double>(column));
                tile->setY(row.top.y);
                addChild(tile);
                row.visual[column] = tile;
            }
        } else if (!inView && row.hasTiles()) {
            for (PlaylistListItemPtr& tile : row.visual)
                if (tile) {
                    UIUtils::removeFromParent(tile);
                    PlaylistListItem::push(tile);
                    // An empty slot makes hasTiles false again, so the row can be refilled when it
                    // comes back.
                    tile = nullptr;
                }
        }
    }
    updated.dispatch();
}

std::size_t VerticalPlaylistList::rowsWithTiles() const {
    std::size_t count = 0;
    for (const PlaylistRowDefinition& row : _rows) count += row.hasTiles() ? 1 : 0;
    return count;
}

std::vector<PlaylistListItemPtr> VerticalPlaylistList::tiles() const {
    std::vector<PlaylistListItemPtr> out;
    for (const PlaylistRowDefinition& row : _rows)
        for (const PlaylistListItemPtr& tile : row.visual)
            if (tile) out.push_back(tile);
    return out;
}

void VerticalPlaylistList::masteredView(PlaylistListItem& tile, bool animate) {
    if (!_profileDetails) return;
    const UserPlaylistInfoPtr record = _profileDetails->getPlaylistInfoById(tile.getId());
    // A playlist without a record in the profile keeps the view it has.
    if (!record) return;
    tile.goToMasteredView(record->xp(), record->activated(), animate,
                          _customMode == OPPONENT_PLAYLISTS_MODE ? _opponentDetails : nullptr);
}

void VerticalPlaylistList::editView(PlaylistListItem& tile, bool animate) {
    // Only playlists found in the profile get the edit view; the others stay unchanged in edit
    // mode.
    if (!_profileDetails || !_limitCheck || !_profileDetails->getPlaylistById(tile.getId())) return;
    tile.goToEditView(_limitCheck->isPlaylistActivated(tile.getId()), _limitCheck, false, animate);
}

void VerticalPlaylistList::goToMasteredView(std::shared_ptr<ProfileDetails> details) {
    _profileDetails = std::move(details);
    for (const PlaylistListItemPtr& tile : tiles()) masteredView(*tile, !_limitCheck);
}

void VerticalPlaylistList::goToEditView(std::shared_ptr<PlaylistBatchDeactivationChecker> limitCheck) {
    // The marks animate only on entering edit mode.
    const bool animate = !_limitCheck;
    // The test above must come before this assignment. A later call with another checker therefore
    // refreshes the marks without animating them.
    _limitCheck = std::move(limitCheck);
    for (const PlaylistListItemPtr& tile : tiles()) editView(*tile, animate);
}

void VerticalPlaylistList::exitEditView() {
    // Cleared before the tiles switch, so rows that scroll in from now on skip the edit view.
    _limitCheck = nullptr;
    for (const PlaylistListItemPtr& tile : tiles()) masteredView(*tile, true);
}

}  // namespace qx
