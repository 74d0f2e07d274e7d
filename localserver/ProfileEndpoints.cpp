// Profiles of players: batched and single fetches, the profile details, and their pictures.
#include <algorithm>
#include <set>
#include <utility>

#include "localserver/Achievements.h"
#include "localserver/EndpointTable.h"
#include "localserver/Pictures.h"
#include "localserver/UploadedPictures.h"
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

// One page of a player's liked songs: 20 song objects, all like ids, and the next page while
// there is one.
Json likedPage(const EndpointContext& c, const std::string& userId, std::int64_t page) {
    constexpr std::int64_t PAGE_SIZE = 20;
    const Json liked = c.game.section("likes").value(userId, Json::array());
    Json total = Json::array();
    Json data = Json::array();
    std::int64_t index = 0;
    for (const Json& songId : liked) {
        if (!songId.is_string()) continue;
        total.push_back(songId);
        const std::int64_t at = index++;
        if (at < (page - 1) * PAGE_SIZE || at >= page * PAGE_SIZE) continue;
        if (const Catalogue::Song* song = c.catalogue.song(songId.get<std::string>()))
            data.push_back(Json{{"id", song->songId}, {"title", song->title}, {"artist", song->artist},
                                {"songUrls", Json::object()}});
    }
    Json reply{{"data", data}, {"total", total}};
    if (page * PAGE_SIZE < index) reply["nextPage"] = page + 1;
    return reply;
}

// How many rounds of the challenge between the two players each of them created, by playlist:
// {viewer: {genreId: n}, shown: {genreId: n}}.
std::pair<Json, Json> sentCounts(const EndpointContext& c, const std::string& viewer, const std::string& shown) {
    Json mine = Json::object();
    Json theirs = Json::object();
    for (const auto& [pvpId, pvp] : c.game.section("challenges").items()) {
        const std::string a = pvp.value("aId", ""), b = pvp.value("bId", "");
        if (!((a == viewer && b == shown) || (a == shown && b == viewer))) continue;
        for (const Json& round : pvp.value("rounds", Json::array())) {
            const Json& quiz = round.value("quiz", Json::object());
            const std::string genreId = quiz.value("genreId", "");
            if (genreId.empty()) continue;
            Json& side = quiz.value("createdBy", "") == viewer ? mine : theirs;
            side[genreId] = side.value(genreId, 0) + 1;
        }
    }
    return {mine, theirs};
}



// The players with whom the player has a challenge, each once, as short opponent entries.
Json opponentsOf(const EndpointContext& c, const std::string& id) {
    Json out = Json::array();
    std::set<std::string> seen;
    for (const Json& pvp : c.game.challengesOf(id)) {
        const std::string a = pvp.value("aId", ""), b = pvp.value("bId", "");
        const std::string other = a == id ? b : a;
        if (other.empty() || !seen.insert(other).second) continue;
        out.push_back(Json{{"id", other}});
    }
    return out;
}

constexpr int MASTERED_XP = 2000;

// A player's mastery experience on a playlist: the owned record's level, else the experience of
// a playlist mastered without owning it (the player's "unownedMastered": id -> xp).
int masteryOf(const Json& player, const std::string& genreId) {
    const Json genres = player.value("genres", Json::object());
    if (genres.is_object() && genres.contains(genreId) && genres[genreId].is_object())
        return genres[genreId].value("level", 0);
    const Json unowned = player.value("unownedMastered", Json::object());
    return unowned.is_object() && unowned.contains(genreId) && unowned[genreId].is_number_integer() ? unowned[genreId].get<int>() : 0;
}

// The shown player's mastered playlists: the count, those mastered without owning them, and the
// place on each one's board among the players of the state (ties share the better place).
void addMastery(const EndpointContext& c, const std::string& id, const Json& player, Json& data) {
    std::vector<std::string> mastered;
    const Json genres = player.value("genres", Json::object());
    if (genres.is_object())
        for (const auto& [genreId, owned] : genres.items())
            if (owned.is_object() && owned.value("level", 0) >= MASTERED_XP) mastered.push_back(genreId);
    Json unownedMastered = Json::object();
    const Json unowned = player.value("unownedMastered", Json::object());
    if (unowned.is_object())
        for (const auto& [genreId, xp] : unowned.items())
            if (xp.is_number_integer() && xp.get<int>() >= MASTERED_XP && !(genres.is_object() && genres.contains(genreId))) {
                unownedMastered[genreId] = xp;
                mastered.push_back(genreId);
            }
    Json ranks = Json::object();
    for (const std::string& genreId : mastered) {
        const int mine = masteryOf(player, genreId);
        int rank = 1;
        for (const auto& [otherId, other] : c.game.section("players").items())
            if (otherId != id && masteryOf(other, genreId) > mine) ++rank;
        ranks[genreId] = rank;
    }
    data["masteredPlaylistsCount"] = static_cast<int>(mastered.size());
    data["unownedMasteredPlaylists"] = unownedMastered;
    data["masteredPlaylistsRank"] = ranks;
}

ApiReply details(EndpointContext& c) {
    const std::string id = c.require("profileId");
    if (!c.game.hasAccount(id)) EndpointContext::fail("UnknownUser", "no player " + id);
    const Json profile = c.game.profileOf(id, c.rootUrl);
    const Json player = c.game.section("players").value(id, Json::object());
    const int weekly = c.game.weeklyScore(id, c.nowSeconds());
    const bool blocked = id != c.userId && c.game.hasBlocked(c.userId, id);
    // A player who blocked the viewer cannot be challenged by them either.
    const bool blocksViewer = id != c.userId && c.game.hasBlocked(id, c.userId);
    Json data{{"id", id},
              {"name", profile.value("username", "")},
              {"pictureUrl", profile["pictureUrl"]},
              {"description", c.game.account(id).value("description", "")},
              {"weeklyHighScore", weekly},
              {"highScore", std::max(weekly, player.value("highScore", 0))},
              {"canBeChallenged", id != c.userId && !blocked && !blocksViewer},
              {"isBlockedByUser", blocked},
              {"acceptanceRate", 1},
              {"onlineStatus", onlineStatus(c, id)},
              {"opponents", opponentsOf(c, id)},
              {"playlists", ownedPlaylists(c, player)},
              {"achievements", Achievements::progressOf(player)}};
    addMastery(c, id, player, data);
    if (player.contains("badges") && player["badges"].is_object()) data["badges"] = player["badges"];
    data["likes"] = likedPage(c, id, 1);
    if (id != c.userId) {
        // What the compatibility page compares: the viewer's playlists, likes and choices.
        const auto [viewerSent, shownSent] = sentCounts(c, c.userId, id);
        data["musicCompatibility"] = musicCompatibility(c, c.userId, id);
        data["userPlaylists"] = ownedPlaylists(c, c.game.section("players").value(c.userId, Json::object()));
        data["userLikes"] = c.game.section("likes").value(c.userId, Json::array());
        data["sentPlaylists"] = shownSent;
        data["userSentPlaylists"] = viewerSent;
    }
    return ApiReply::json(Json{{"data", data}});
}

ApiReply online(EndpointContext& c) {
    const std::string id = c.require("profileId");
    if (!c.game.hasAccount(id)) EndpointContext::fail("UnknownUser", "no player " + id);
    return ApiReply::json(onlineStatus(c, id));
}

ApiReply likedSongs(EndpointContext& c) {
    const std::string id = c.require("profileId");
    if (!c.game.hasAccount(id)) EndpointContext::fail("UnknownUser", "no player " + id);
    const std::int64_t page = c.optionalInt("page").value_or(1);
    if (page < 1) EndpointContext::fail("INVALID_INPUT", "page starts at 1");
    return ApiReply::json(likedPage(c, id, page));
}

// The previous-opponent entry of the latest challenge with that opponent, ended ones included.
ApiReply previousOpponent(EndpointContext& c) {
    const std::string opponent = c.require("opponentId");
    if (!c.game.hasAccount(opponent)) EndpointContext::fail("UnknownUser", "no player " + opponent);
    const Json all = c.game.challengesOf(c.userId, true);
    for (auto pvp = all.rbegin(); pvp != all.rend(); ++pvp)
        if (pvp->value("aId", "") == opponent || pvp->value("bId", "") == opponent) {
            // The opponent's online state, as the player data's games carry it.
            Json entry = *pvp;
            entry["opponentOnline"] = onlineStatus(c, opponent).value("isOnline", false);
            return ApiReply::json(entry);
        }
    EndpointContext::fail("NO_PREVIOUS_GAME", "no game with " + opponent);
}

ApiReply unblock(EndpointContext& c) {
    const std::string opponent = c.require("opponentId");
    Json& player = c.game.player(c.userId);
    if (player["blocked"].is_array()) {
        Json kept = Json::array();
        for (const Json& id : player["blocked"])
            if (id != opponent) kept.push_back(id);
        player["blocked"] = std::move(kept);
    }
    return ApiReply::json(Json{{"success", true}});
}

// Marks the account deleted; its sessions end.
ApiReply deleteAccount(EndpointContext& c) {
    c.game.account(c.userId)["deleted"] = true;
    return ApiReply::json(Json{{"success", true}});
}

constexpr const char* PROFILE_UPLOAD_FILE_PATH = "api/v3/profile/upload/file";

// Hands out where the player's new picture goes: the upload address and its one-time key.
ApiReply profileUpload(EndpointContext& c) {
    const std::string contentType = c.require("contentType");
    if (contentType.rfind("image/", 0) != 0) EndpointContext::fail("INVALID_INPUT", "contentType is no picture type");
    const Json meta = c.requireJson("contentMeta");
    if (!meta.is_object()) EndpointContext::fail("INVALID_INPUT", "contentMeta is no object");
    const std::string key = c.random.hex(32);
    c.game.section("profileUploads")[key] = Json{{"from", c.userId}};
    return ApiReply::json(Json{{"uploadUrl", c.rootUrl + PROFILE_UPLOAD_FILE_PATH}, {"uploadFields", Json{{"key", key}}}});
}

// The upload itself: keeps the picture and answers its address; "api/v3/me/update" then makes
// it the player's picture.
ApiReply profileUploadFile(EndpointContext& c) {
    const std::string key = c.require("key");
    Json& uploads = c.game.section("profileUploads");
    if (!uploads.contains(key)) return ApiReply::json(Json{{"success", false}, {"error", "UNKNOWN_UPLOAD"}});
    const auto file = c.request.file("file");
    if (!file) return ApiReply::json(Json{{"success", false}, {"error", "NO_FILE"}});
    uploads.erase(key);
    const std::string url = UploadedPictures::keep(c, key, *file);
    return ApiReply::json(Json{{"success", true}, {"fileData", Json{{"url", url}}}});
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
    if (what == "picture") {
        // A picture the player uploaded, else a bot's figure or the placeholder.
        const std::string picture = c.game.account(id).value("pictureUrl", "");
        const std::string uploads = c.rootUrl + UploadedPictures::PATH;
        if (picture.rfind(uploads, 0) == 0)
            if (const auto bytes = UploadedPictures::bytesOf(c, picture.substr(uploads.size())))
                return ApiReply::bytes(*bytes, bytes->rfind("\x89PNG", 0) == 0 ? "image/png" : "image/jpeg");
        return ApiReply::bytes(c.game.isBot(id) ? avatarPicture(id, 128) : placeholderPicture(id, 128), "image/png");
    }
    // The player's own profile, asked with the player's session, carries the account's private
    // part too: the verified addresses and the rest of the own profile.
    const std::string token = c.request.text("authToken");
    if (what == "get" && !token.empty() && c.request.text("userId") == id && c.game.sessionUser(token) == id)
        return ApiReply::json(c.game.meDataOf(id, token, c.rootUrl));
    return ApiReply::json(c.game.profileOf(id, c.rootUrl));
}

}  // namespace

void addProfileEndpoints(EndpointTable& table) {
    table.add("api/v3/profile/get", Access::SessionIfGiven, profiles);
    table.add("api/v3/profile/details", Access::Session, details);
    table.add("api/v3/profile/playlists", Access::Session, playlists);
    table.add("api/v3/profile/online", Access::Session, online);
    table.add("api/v3/profile/songs/liked", Access::Session, likedSongs);
    table.add("api/v3/pvp/opponents/previous/pvp", Access::Session, previousOpponent);
    table.add("api/v3/me/block/unblock", Access::Session, unblock);
    table.add("api/v3/account/delete", Access::Session, deleteAccount);
    table.add("api/v3/profile/upload", Access::Session, profileUpload);
    table.add(PROFILE_UPLOAD_FILE_PATH, Access::Open, profileUploadFile);
    table.addPrefix(std::string(PROFILE_ROOT), Access::Open, profileById);
}

}  // namespace qx::localserver
