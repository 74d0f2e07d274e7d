// Profiles of players: batched and single fetches, the profile details, and their pictures.
#include <algorithm>

#include "localserver/EndpointTable.h"
#include "localserver/Pictures.h"
#include "localserver/PlayerReplies.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

constexpr std::string_view PROFILE_ROOT = "api/v3/profile/";

ApiReply profiles(EndpointContext& c) {
    const Json ids = c.requireJson("userIds");
    if (!ids.is_array()) EndpointContext::fail("INVALID_INPUT", "userIds is not a list");
    Json users = Json::array();
    for (const Json& id : ids) {
        if (!id.is_string()) EndpointContext::fail("INVALID_INPUT", "userIds holds a non-text id");
        if (c.game.hasAccount(id.get<std::string>())) users.push_back(c.game.profileOf(id.get<std::string>(), c.rootUrl));
    }
    return ApiReply::json(Json{{"users", users}});
}

// The details of one player's profile page, under "data" as the client reads them: name, picture,
// the week's and best scores, the owned playlists, the badges; the lists it pages in later start
// empty.
// Another player's playlist records: {genres: id -> {level, activated}}.
ApiReply playlists(EndpointContext& c) {
    const std::string id = c.require("profileId");
    if (!c.game.hasAccount(id)) EndpointContext::fail("UnknownUser", "no player " + id);
    const Json player = c.game.section("players").value(id, Json::object());
    const Json genres = player.value("genres", Json::object());
    return ApiReply::json(Json{{"genres", genres.is_object() ? genres : Json::object()}});
}

// The player's owned playlists as profile records, in the order they were bought, each with its
// name, level and switch.
Json ownedPlaylists(const EndpointContext& c, const Json& player) {
    Json out = Json::array();
    const Json genres = player.value("genres", Json::object());
    if (!genres.is_object()) return out;
    for (const auto& [genreId, owned] : genres.items()) {
        Json entry{{"genreId", genreId}, {"level", owned.value("level", 0)}, {"activated", owned.value("activated", true)}};
        for (const auto& playlist : c.catalogue.playlists())
            if (playlist.genreId == genreId) entry["genreName"] = playlist.genreName;
        out.push_back(std::move(entry));
    }
    return out;
}

ApiReply details(EndpointContext& c) {
    const std::string id = c.require("profileId");
    if (!c.game.hasAccount(id)) EndpointContext::fail("UnknownUser", "no player " + id);
    const Json profile = c.game.profileOf(id, c.rootUrl);
    const Json player = c.game.section("players").value(id, Json::object());
    const int weekly = c.game.weeklyScore(id, c.nowSeconds());
    Json data{{"id", id},
              {"name", profile.value("username", "")},
              {"pictureUrl", profile["pictureUrl"]},
              {"description", ""},
              {"weeklyHighScore", weekly},
              {"highScore", std::max(weekly, player.value("highScore", 0))},
              {"canBeChallenged", id != c.userId},
              {"isBlockedByUser", false},
              {"playlists", ownedPlaylists(c, player)},
              {"achievements", Json::array()},
              {"masteredPlaylistsCount", 0}};
    if (player.contains("badges") && player["badges"].is_object()) data["badges"] = player["badges"];
    return ApiReply::json(Json{{"data", data}});
}

// "api/v3/profile/<id>/get", "api/v3/profile/<id>/picture" and "api/v3/profile/<id>/report".
ApiReply profileById(EndpointContext& c) {
    const std::string rest = c.request.path.substr(PROFILE_ROOT.size());
    const std::size_t slash = rest.find('/');
    const std::string id = rest.substr(0, slash);
    const std::string what = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    if (what == "report") {
        // The prefix row is open: a report needs the reporter's live session all the same.
        const std::string reporter = c.request.text("userId");
        if (reporter.empty() || c.game.sessionUser(c.request.text("authToken")) != reporter)
            EndpointContext::fail("AUTHENTICATION_FAILED", "a report needs the reporter's session");
        c.userId = reporter;
        if (!c.game.hasAccount(id)) EndpointContext::fail("UnknownUser", "no player " + id);
        return ApiReply::json(reportPlayer(c, id));
    }
    if (id.empty() || (what != "get" && what != "picture"))
        EndpointContext::fail("NOT_FOUND", "no such profile path: " + c.request.path);
    if (!c.game.hasAccount(id)) EndpointContext::fail("UnknownUser", "no player " + id);
    if (what == "picture") return ApiReply::bytes(placeholderPicture(id, 128), "image/png");
    return ApiReply::json(c.game.profileOf(id, c.rootUrl));
}

}  // namespace

void addProfileEndpoints(EndpointTable& table) {
    table.add("api/v3/profile/get", Access::SessionIfGiven, profiles);
    table.add("api/v3/profile/details", Access::Session, details);
    table.add("api/v3/profile/playlists", Access::Session, playlists);
    table.addPrefix(std::string(PROFILE_ROOT), Access::Open, profileById);
}

}  // namespace qx::localserver
