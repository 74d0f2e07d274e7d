// The between-games slot: the rotation's entries of the client configuration, the advertised and
// new playlists of the interstitials, the one-time offers used and the free playlists earned by
// inviting friends (the names invited are the player's "InvitedFacebookFriendsNameForPlaylist"
// flag; each tier of 5, 15 and 30 names earns one free-playlist token, once).
#include <algorithm>
#include <string>
#include <vector>

#include "localserver/EndpointTable.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

// A playlist as the interstitials get it.
Json playlistOf(const EndpointContext& c, const Catalogue::Playlist& playlist) {
    return Json{{"genreId", playlist.genreId},
                {"genreName", playlist.genreName},
                {"price", playlist.price},
                {"picUrl", c.rootUrl + playlist.picUrl + "?kind=playlist"}};
}

bool owns(EndpointContext& c, const std::string& genreId) {
    const Json& owned = c.game.player(c.userId)["genres"];
    return owned.is_object() && owned.contains(genreId);
}

// The album covers of a playlist: one file name per song's artist, at most six.
Json albumPicsOf(const Catalogue::Playlist& playlist) {
    Json pics = Json::array();
    for (const auto& song : playlist.songs)
        if (pics.size() < 6) pics.push_back(song.songId + ".png");
    return pics;
}

// The catalogue's playlists the player does not own, in catalogue order, VIP exclusives left
// out; also under the keys the advertised-playlist screen reads.
ApiReply advertised(EndpointContext& c) {
    Json list = Json::array();
    for (const auto& playlist : c.catalogue.playlists())
        if (!playlist.vipOnly && !owns(c, playlist.genreId)) {
            Json entry = playlistOf(c, playlist);
            entry["id"] = playlist.genreId;
            entry["name"] = playlist.genreName;
            entry["dynamicPicUrl"] = entry["picUrl"];
            entry["albumPics"] = albumPicsOf(playlist);
            list.push_back(std::move(entry));
        }
    return ApiReply::json(Json{{"playlists", list}});
}

// The catalogue's new releases (else its last two playlists), with their artists and resizable
// picture.
ApiReply newPlaylists(EndpointContext& c) {
    std::vector<const Catalogue::Playlist*> chosen;
    for (const auto& playlist : c.catalogue.playlists())
        if (playlist.newRelease) chosen.push_back(&playlist);
    const auto& all = c.catalogue.playlists();
    if (chosen.empty())
        for (std::size_t i = all.size() > 2 ? all.size() - 2 : 0; i < all.size(); ++i) chosen.push_back(&all[i]);
    Json list = Json::array();
    for (const Catalogue::Playlist* chosenPlaylist : chosen) {
        Json playlist = playlistOf(c, *chosenPlaylist);
        Json artists = Json::array();
        for (const auto& song : chosenPlaylist->songs) artists.push_back(song.artist);
        playlist["artists"] = std::move(artists);
        playlist["dynamicPicUrl"] = playlist["picUrl"];
        list.push_back(std::move(playlist));
    }
    return ApiReply::json(Json{{"playlists", list}});
}

// Each offer type once per player; a second use is refused.
ApiReply oneTimeOffer(EndpointContext& c) {
    const std::string type = c.require("offerType");
    Json& used = c.game.section("oneTimeOffers")[c.userId];
    if (!used.is_array()) used = Json::array();
    for (const Json& t : used)
        if (t == type) EndpointContext::fail("INVALID_STATE", "offer already used: " + type);
    used.push_back(type);
    // The three-star offer is shown once: the player's data says it was seen.
    if (type == "3stars") c.game.player(c.userId)["hasSeenThreeStarInterstitial"] = true;
    return ApiReply::json(Json{{"offerType", type}, {"used", true}});
}

constexpr const char* INVITED_FLAG = "InvitedFacebookFriendsNameForPlaylist";
constexpr int INVITE_TIERS[] = {5, 15, 30};

// The names invited so far become the player's flag; a tier reached for the first time earns a
// free-playlist token. A claim that reaches no new tier is refused.
ApiReply inviteForFreePlaylist(EndpointContext& c) {
    const Json names = c.requireJson(INVITED_FLAG);
    if (!names.is_array()) EndpointContext::fail("INVALID_INPUT", "the invited names are not a list");
    std::vector<std::string> distinct;
    for (const Json& name : names) {
        if (!name.is_string() || name.get<std::string>().empty()) EndpointContext::fail("INVALID_INPUT", "an invited name is not a name");
        if (std::find(distinct.begin(), distinct.end(), name.get<std::string>()) == distinct.end())
            distinct.push_back(name.get<std::string>());
    }
    Json& player = c.game.player(c.userId);
    const int granted = player.value("freePlaylistInviteTiers", 0);
    int reached = 0;
    for (int goal : INVITE_TIERS)
        if (static_cast<int>(distinct.size()) >= goal) ++reached;
    if (reached <= granted) EndpointContext::fail("INVALID_STATE", "no new tier reached");
    player["freePlaylistInviteTiers"] = reached;
    player["numberOfFreePlaylistsAvailable"] = player.value("numberOfFreePlaylistsAvailable", 0) + (reached - granted);
    if (!player["flags"].is_object()) player["flags"] = Json::object();
    player["flags"][INVITED_FLAG] = names;
    return ApiReply::json(Json{{"freePlaylists", player["numberOfFreePlaylistsAvailable"]}});
}

}  // namespace

Json defaultInterstitials() {
    return Json::array({Json{{"id", "tipShuffle"}, {"period", 3}, {"periodVip", 3}, {"priority", 2}},
                        Json{{"id", "bestmatches"}, {"period", 5}, {"periodVip", 5}, {"priority", 1}}});
}

void addInterstitialEndpoints(EndpointTable& table) {
    table.add("api/v3/playlist/interstitial", Access::Session, advertised);
    table.add("api/v3/playlist/interstitial/new", Access::Session, newPlaylists);
    table.add("api/v3/playlist/interstitial/one-time-offer", Access::Session, oneTimeOffer);
    table.add("api/v3/playlist/fbinvite", Access::Session, inviteForFreePlaylist);
}

}  // namespace qx::localserver
