// The between-games slot: the rotation's entries of the client configuration, the advertised and
// new playlists of the interstitials and the one-time offers used.
#include <string>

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

// The catalogue's playlists the player does not own, in catalogue order.
ApiReply advertised(EndpointContext& c) {
    Json list = Json::array();
    for (const auto& playlist : c.catalogue.playlists())
        if (!owns(c, playlist.genreId)) list.push_back(playlistOf(c, playlist));
    return ApiReply::json(Json{{"playlists", list}});
}

// The last two playlists of the catalogue.
ApiReply newPlaylists(EndpointContext& c) {
    const auto& all = c.catalogue.playlists();
    Json list = Json::array();
    for (std::size_t i = all.size() > 2 ? all.size() - 2 : 0; i < all.size(); ++i) list.push_back(playlistOf(c, all[i]));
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
    return ApiReply::json(Json{{"offerType", type}, {"used", true}});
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
}

}  // namespace qx::localserver
