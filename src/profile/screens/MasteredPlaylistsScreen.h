#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/DynamicPool.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "server/ProfileDetails.h"
#include "shop/playlists/OwnedPlaylistViewScreen.h"
#include "ui/navigation/scroll/ScrollList.h"

namespace qx {

class ScrollListEvent;

// The playlists one player has mastered, each row with the player's rank on the playlist's
// mastery board; a tap opens the playlist's details. The own list keeps the owned-playlists
// edit mode: the check marks grow, taps switch playlists on and off within the minimum, and
// save sends the switches. A playlist mastered without being owned shows as on and stays so.
class MasteredPlaylistsScreen : public OwnedPlaylistViewScreen {
public:
    static constexpr const char* ROW_LINKAGE = "profile_MasteredPlaylistRow";
    static constexpr double ROW_WIDTH = 640;
    static constexpr double ROW_HEIGHT = 228;
    // How far the open search bar pushes the list down.
    static constexpr double SEARCH_OFFSET = 100;
    static constexpr double CHECK_DURATION = 0.5;
    static constexpr double EDIT_CHECK_SCALE = 1.2;
    static constexpr double EDIT_CHECK_X = 76;
    static constexpr double EDIT_CHECK_Y = 79;
    static constexpr double SMALL_CHECK_SCALE = 0.9;
    static constexpr double SMALL_CHECK_X = 148;
    static constexpr double SMALL_CHECK_Y = 154;
    static constexpr double NAME_MAX_HEIGHT = 75;
    static constexpr int NAME_MAX_SHRINKS = 10;
    static constexpr std::uint32_t RANK_COLOR = 0x212121;
    static constexpr std::uint32_t NO_RANK_COLOR = 0x7A737B;

    explicit MasteredPlaylistsScreen(ProfileDetailsPtr profileDetails);
    ~MasteredPlaylistsScreen() override;

    std::string getTrackingName() const override { return "mastered playlists"; }

    // A tap on the row of that playlist, as the list reports it.
    void tapRow(const PlaylistPtr& playlist);

    const ScrollListPtr& rows() const { return _rows; }
    // The row shown for a playlist, or null when it is out of view.
    MovieClipPtr rowOf(const std::string& playlistId) const;
    // Every owned playlist, mastered or not, as the checker starts from.
    const std::vector<PlaylistPtr>& ownedPlaylists() const { return _owned; }

protected:
    void createScreen() override;
    void onOrientationChanged() override;
    void createTabs() override {}
    void setupTabs() override {}
    double scrollPaddingTop() const override;
    std::vector<GenrePtr> getPlaylistsData() const override;
    std::vector<PlaylistPtr> getConvertedUserGenreToUserPlaylists(bool orderByXPLevel = false) const override;
    std::shared_ptr<PlaylistBatchDeactivationChecker> createLimitCheck() override;
    void enterEditModeForList() override;
    void exitEditModeForList() override;
    void createList(const std::optional<std::vector<PlaylistPtr>>& filteredPlaylists = std::nullopt) override;
    void setupScrollController() override {}
    void showSearch() override;
    void hideSearch() override;

private:
    MovieClipPtr takeRow(const Value& item);
    void releaseRow(const DisplayObjectPtr& row);
    void drawRow(const MovieClipPtr& row, const PlaylistPtr& playlist);
    void fitName(const MovieClipPtr& row, const std::string& name);
    void writeRank(const MovieClipPtr& row, const std::string& playlistId);
    void showMark(const MovieClipPtr& row, const PlaylistPtr& playlist);
    void moveMark(const MovieClipPtr& row, bool large, bool animated);
    void stretchForTablet(const MovieClipPtr& row);
    bool isOwned(const std::string& playlistId) const;
    bool isOn(const PlaylistPtr& playlist);
    void onRowClick(ScrollListEvent& event);
    void disposeRows();
    Rectangle listBounds() const;
    double listTop() const;
    // Puts the list under the header (and the search, while it is open).
    void placeRows();
    void rememberScroll();
    void restoreScroll();

    DynamicPool<MovieClipPtr> _pool;
    ScrollListPtr _rows;
    Value _data;
    mutable std::vector<PlaylistPtr> _owned;
    double _rememberedScroll = 0;
    bool _searchOpen = false;
    Lifetime _rowLife;
    Lifetime _screenLife;
};

}  // namespace qx
