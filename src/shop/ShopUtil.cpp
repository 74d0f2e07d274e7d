/*
 * Joins the player's playlist records with the shared catalogue playlists and returns them in
 * several orders. The record-based lists start in convert, which looks up each record and keeps it
 * beside its playlist, because sorting needs values from both; playlistsOf then drops the records.
 * The purchase-date list starts from a profile's genres instead and skips convert. The category
 * ranking works only on the playlists passed to it.
 */
#include "shop/ShopUtil.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

#include "core/log/Logger.h"
#include "quiz/Genre.h"
#include "server/ProfileDetails.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/MusicShopController.h"
#include "shop/UserPlaylistInfo.h"

namespace qx {
namespace {

// A catalogue playlist with the player's record it was made from.
struct Converted {
    PlaylistPtr playlist;
    UserPlaylistInfoPtr record;
};

std::shared_ptr<User> shopUtilSignedInUser() {
    return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
}

// Hidden playlists are included, so an owned playlist still resolves when the shop does not show
// it. The operation name only labels the warning.
PlaylistPtr lookUp(const std::string& id, const char* operation) {
    PlaylistPtr playlist = MusicShopController::instance().getPlaylistByIdIncludeHidden(id);
    if (!playlist) Logger::warn(std::string("ShopUtil.") + operation, "no playlist found with id = " + id);
    return playlist;
}

// The owned records found in the catalogue, in record order, each record's activation copied
// into its playlist.
std::vector<Converted> convert(const char* operation) {
    std::vector<Converted> out;
    const std::shared_ptr<User> user = shopUtilSignedInUser();
    if (!user) {
        Logger::warn(std::string("ShopUtil.") + operation, "no signed-in player: no playlists");
        return out;
    }
    for (const UserPlaylistInfoPtr& record : user->getUserPlaylistInfos()) {
        if (PlaylistPtr playlist = lookUp(record->id(), operation)) {
            // Writes to the shared catalogue object, so even a call that just wants a sorted list
            // refreshes the activation other holders see.
            playlist->updateFromUserInfo(*record);
            out.push_back({std::move(playlist), record});
        }
    }
    Logger::info(std::string("ShopUtil.") + operation, "converted " + std::to_string(out.size()) + " playlists");
    return out;
}

std::vector<PlaylistPtr> playlistsOf(const std::vector<Converted>& converted) {
    std::vector<PlaylistPtr> out;
    out.reserve(converted.size());
    for (const Converted& c : converted) out.push_back(c.playlist);
    return out;
}

}  // namespace

std::vector<PlaylistPtr> ShopUtil::convertUserGenreToUserPlaylists() {
    return playlistsOf(convert("convertUserGenreToUserPlaylists"));
}

std::vector<PlaylistPtr> ShopUtil::convertUserGenreToUserPlaylistsOrderedByXPLevel() {
    std::vector<Converted> converted = convert("convertUserGenreToUserPlaylistsOrderedByXPLevel");
    // Activation outranks experience: an activated record with 10 XP comes before a deactivated
    // one with 500. Equal records keep their record order.
    std::stable_sort(converted.begin(), converted.end(), [](const Converted& a, const Converted& b) {
        if (a.record->activated() != b.record->activated()) return a.record->activated();
        return a.record->xp() > b.record->xp();
    });
    return playlistsOf(converted);
}

std::vector<PlaylistPtr> ShopUtil::getUserPlaylistsOrderedByActivation() {
    std::vector<Converted> converted = convert("getUserPlaylistsOrderedByActivation");
    // The stable partition keeps record order on both sides; only the activated part, up to
    // firstOff, is then sorted by name.
    const auto firstOff = std::stable_partition(converted.begin(), converted.end(),
                                                [](const Converted& c) { return c.record->activated(); });
    std::stable_sort(converted.begin(), firstOff,
                     [](const Converted& a, const Converted& b) { return a.playlist->name() < b.playlist->name(); });
    return playlistsOf(converted);
}

std::vector<PlaylistPtr> ShopUtil::getUserPlaylistsOrderedByPurchaseDate(const ProfileDetails& profileDetails) {
    std::vector<PlaylistPtr> out;
    for (const GenrePtr& genre : profileDetails.getOwnedPlaylists())
        if (genre)
            if (PlaylistPtr playlist = lookUp(genre->getId(), "getUserPlaylistsOrderedByPurchaseDate"))
                out.push_back(std::move(playlist));
    // The order rests on the profile listing its oldest purchase first; no date is compared here.
    std::reverse(out.begin(), out.end());
    return out;
}

// A playlist's full XP counts towards each of its categories. One with 30 XP in "pop" and "rock"
// and another with 50 in "rock" give rock 80, then pop 30. Categories with 0 XP stay in the list,
// so the first entry need not have any XP.
std::vector<ShopUtil::CategoryXp> ShopUtil::getMostMasteredCategoryIds(const std::vector<PlaylistPtr>& ownedPlaylists) {
    std::vector<CategoryXp> out;
    std::unordered_map<std::string, std::size_t> indexOf;
    for (const PlaylistPtr& playlist : ownedPlaylists) {
        if (!playlist) continue;
        const int xp = playlist->userXP();
        for (const std::string& category : playlist->categories()) {
            if (category == Playlist::ARTIST_CATEGORY || category.find("decades") != std::string::npos) continue;
            // The map holds positions in out, which stay valid while entries are only appended;
            // the sort must therefore come after the loop.
            auto [it, added] = indexOf.try_emplace(category, out.size());
            if (added) out.push_back({category, 0});
            out[it->second].count += xp;
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const CategoryXp& a, const CategoryXp& b) { return a.count > b.count; });
    return out;
}

}  // namespace qx
