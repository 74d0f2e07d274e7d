// Finding and ending challenges: the best matches the server proposes for a day (players without
// a standing game, bots of the population when too few) and their replacement for a power-up, the power-ups spent (on a challenge from a profile, a shuffle of the
// offered playlists, a round's remove-two), and the end of a challenge (which then leaves the
// refresh of the player who ended it).
#include <algorithm>

#include "localserver/BotPopulation.h"
#include "localserver/EndpointTable.h"
#include "localserver/PlayerReplies.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

constexpr std::size_t BEST_MATCHES = 3;
constexpr std::int64_t BEST_MATCHES_SECONDS = 86400;

// One opponent entry as the client reads best matches: what the profile page says of the
// player, as the player who asks sees them.
Json opponentEntry(EndpointContext& c, const std::string& userId) {
    const Json profile = c.game.profileOf(userId, c.rootUrl);
    const Json& account = c.game.account(userId);
    const Json online = onlineStatus(c, userId);
    return Json{{"id", userId},
                {"name", account.value("username", "")},
                {"vonoPictureUrl", profile.value("pictureUrl", "")},
                {"lastConnection", online["lastOnline"]},
                {"isVip", false},
                {"isOnline", online["isOnline"]},
                {"musicCompatibility", musicCompatibility(c, c.userId, userId)},
                {"playlists", bestPlaylists(c, userId)}};
}

// Every other player with whom the player has no standing challenge and no block either way,
// the bots too, in the order of the accounts; when fewer than `least` are left, new bots of the
// population come first.
std::vector<std::string> candidates(EndpointContext& c, std::size_t least = 1) {
    const auto free = [&c] {
        std::vector<std::string> out;
        for (const auto& [id, account] : c.game.section("accounts").items())
            if (id != c.userId && !c.game.standingChallenge(c.userId, id) && !c.game.hasBlocked(c.userId, id) &&
                !c.game.hasBlocked(id, c.userId))
                out.push_back(id);
        return out;
    };
    std::vector<std::string> out = free();
    if (out.size() < least) {
        BotPopulation bots(c);
        for (std::size_t n = out.size(); n < least; ++n) bots.add();
        out = free();
    }
    return out;
}

// The player's proposal, made again once its time has passed; a proposed player with whom a
// game has started since is replaced by another one without a standing game.
Json& bestMatchesOf(EndpointContext& c) {
    const Json& kept = memberOf(c.game.section("bestMatches"), c.userId);
    if (!kept.is_object() || kept.value("reset", std::int64_t{0}) <= c.wholeSeconds()) {
        std::vector<std::string> pool = candidates(c, BEST_MATCHES);
        std::shuffle(pool.begin(), pool.end(), c.random.engine());
        if (pool.size() > BEST_MATCHES) pool.resize(BEST_MATCHES);
        c.game.section("bestMatches")[c.userId] = Json{{"ids", pool}, {"reset", c.wholeSeconds() + BEST_MATCHES_SECONDS}};
        return c.game.section("bestMatches")[c.userId];
    }
    std::vector<std::string> ids;
    bool changed = false;
    for (const Json& id : memberOf(kept, "ids"))
        if (id.is_string()) {
            const bool playing = c.game.standingChallenge(c.userId, id.get<std::string>()) != nullptr;
            if (!playing) ids.push_back(id.get<std::string>());
            changed = changed || playing;
        }
    if (changed) {
        std::vector<std::string> fresh;
        for (const std::string& id : candidates(c, BEST_MATCHES))
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) fresh.push_back(id);
        std::shuffle(fresh.begin(), fresh.end(), c.random.engine());
        for (std::size_t i = 0; ids.size() < BEST_MATCHES && i < fresh.size(); ++i) ids.push_back(fresh[i]);
        c.game.section("bestMatches")[c.userId]["ids"] = ids;
    }
    return c.game.section("bestMatches")[c.userId];
}

ApiReply bestMatches(EndpointContext& c) {
    const Json& proposal = bestMatchesOf(c);
    Json details = Json::array();
    for (const Json& id : memberOf(proposal, "ids"))
        if (id.is_string()) details.push_back(opponentEntry(c, id.get<std::string>()));
    return ApiReply::json(Json{{"details", details}, {"reset", memberOf(proposal, "reset")}});
}

// The details of the opponents asked for ("opponentIds", a JSON list), in that order; an unknown
// player is refused.
ApiReply opponentsDetails(EndpointContext& c) {
    const Json ids = c.requireJson("opponentIds");
    if (!ids.is_array()) EndpointContext::fail("INVALID_INPUT", "opponentIds must be a list");
    Json details = Json::array();
    for (const Json& id : ids) {
        if (!id.is_string() || !c.game.hasAccount(id.get<std::string>()))
            EndpointContext::fail("UnkownOpponent", "no player " + id.dump());
        details.push_back(opponentEntry(c, id.get<std::string>()));
    }
    return ApiReply::json(Json{{"details", details}});
}

// Takes one of the player's power-ups; none left is refused.
int spendPowerUp(EndpointContext& c) {
    Json& player = c.game.player(c.userId);
    const int left = player.value("powerups", 0);
    if (left <= 0) EndpointContext::fail("notEnoughPowerUp", "the player has no power-up left");
    player["powerups"] = left - 1;
    return left - 1;
}

ApiReply shuffle(EndpointContext& c) {
    const std::string replaced = c.require("opponentId");
    // Spent first: a refused request leaves the state as it was all the same.
    const int left = spendPowerUp(c);
    const Json ids = bestMatchesOf(c)["ids"];
    const auto at = std::find(ids.begin(), ids.end(), Json(replaced));
    if (at == ids.end()) EndpointContext::fail("NotABestMatch", replaced + " is not one of the player's best matches");
    const std::size_t index = static_cast<std::size_t>(at - ids.begin());
    std::vector<std::string> fresh;
    for (const std::string& id : candidates(c, BEST_MATCHES + 1))
        if (std::find(ids.begin(), ids.end(), Json(id)) == ids.end()) fresh.push_back(id);
    if (fresh.empty()) return ApiReply::json(Json{{"newbestmatch", nullptr}, {"powerups", left}});
    const std::string chosen = fresh[static_cast<std::size_t>(c.random.between(0, static_cast<int>(fresh.size()) - 1))];
    c.game.section("bestMatches")[c.userId]["ids"][index] = chosen;
    return ApiReply::json(Json{{"newbestmatch", opponentEntry(c, chosen)}, {"powerups", left}});
}

// The quiz controller reads "powerup", the count left; the challenge from a profile only logs the
// reply.
ApiReply usePowerUp(EndpointContext& c) {
    const int left = spendPowerUp(c);
    return ApiReply::json(Json{{"powerup", left}, {"powerups", left}});
}

// Ends the challenge with "opponentId" (else the one of "pvpId"): it stays for the opponent as
// ended by the player, and leaves the player's own refreshes. A report or a block is noted.
// A round whose result a side has not seen yet is paid to it now: the ended game shows none.
ApiReply deleteChallenge(EndpointContext& c) {
    Json* challenge = nullptr;
    if (const std::string opponent = c.request.text("opponentId"); !opponent.empty()) {
        challenge = c.game.standingChallenge(c.userId, opponent);
    } else {
        const std::string pvpId = c.require("pvpId");
        Json& challenges = c.game.section("challenges");
        if (challenges.contains(pvpId)) challenge = &challenges[pvpId];
    }
    if (!challenge || ((*challenge).value("aId", "") != c.userId && (*challenge).value("bId", "") != c.userId))
        EndpointContext::fail("PvpDeleted", "no standing challenge to end");
    // The challenge's keys exist before any reference into it is taken.
    if (!challenge->contains("deletedBy")) (*challenge)["deletedBy"] = Json::array();
    if (!challenge->contains("deleterId")) (*challenge)["deleterId"] = c.userId;
    Json& deletedBy = (*challenge)["deletedBy"];
    if (std::find(deletedBy.begin(), deletedBy.end(), Json(c.userId)) == deletedBy.end()) deletedBy.push_back(c.userId);
    const std::string opponent =
        (*challenge)["aId"] == c.userId ? (*challenge).value("bId", "") : (*challenge).value("aId", "");
    if (c.request.text("reportUser") == "true") (*challenge)["reportedBy"] = c.userId;
    settleEndedChallenge(c, *challenge);
    if (c.request.text("blockUser") == "true") {
        Json& player = c.game.player(c.userId);
        if (!player["blocked"].is_array()) player["blocked"] = Json::array();
        player["blocked"].push_back(opponent);
    }
    return ApiReply::json(Json{{"success", true}});
}

// The suggested opponents among the candidates sent: the first `limit` of them.
ApiReply suggestOpponents(EndpointContext& c) {
    const Json candidates = c.requireJson("playingFriends");
    const std::int64_t limit = std::clamp<std::int64_t>(c.optionalInt("limit").value_or(50), 0, 50);
    Json users = Json::array();
    if (candidates.is_array())
        for (const Json& id : candidates) {
            if (static_cast<std::int64_t>(users.size()) >= limit) break;
            if (id.is_string()) users.push_back(Json{{"fuid", id}});
        }
    return ApiReply::json(Json{{"user", users}});
}

// The online state and music compatibility of a profile's challenge opponents.
ApiReply opponentDetails(EndpointContext& c) {
    const std::string profileId = c.require("profileId");
    Json opponents = Json::array();
    const Json challenges = c.game.section("challenges");
    for (const auto& [pvpId, challenge] : challenges.items()) {
        const std::string a = challenge.value("aId", "");
        const std::string b = challenge.value("bId", "");
        if (a != profileId && b != profileId) continue;
        const std::string opponent = a == profileId ? b : a;
        if (opponent.empty() || opponent == c.userId) continue;
        opponents.push_back(Json{{"id", opponent},
                                 {"online", onlineStatus(c, opponent)["isOnline"]},
                                 {"musicCompatibility", musicCompatibility(c, c.userId, opponent)}});
    }
    return ApiReply::json(Json{{"opponents", opponents}});
}

// A nudge of the opponent of the standing challenge with "opponentId": its last round's
// notification moves to now, so later refreshes carry it.
ApiReply nudge(EndpointContext& c) {
    const std::string opponent = c.require("opponentId");
    Json* challenge = c.game.standingChallenge(c.userId, opponent);
    if (!challenge) EndpointContext::fail("PvpDeleted", "no standing challenge with " + opponent);
    Json& rounds = (*challenge)["rounds"];
    if (rounds.is_array() && !rounds.empty() && rounds.back().contains("quiz"))
        rounds.back()["quiz"]["lastNotification"] = c.wholeSeconds();
    return ApiReply::json(Json{{"success", true}});
}

}  // namespace

void addMatchEndpoints(EndpointTable& table) {
    table.add("api/v3/pvp/opponents/suggest", Access::Session, suggestOpponents);
    table.add("api/v3/profile/opponent/details", Access::Session, opponentDetails);
    table.add("api/v3/pvp/match/best-matches/matches", Access::Session, bestMatches);
    table.add("api/v3/pvp/match/best-matches/shuffle", Access::Session, shuffle);
    table.add("api/v3/pvp/match/best-matches/details", Access::Session, opponentsDetails);
    table.add("api/v3/me/powerup/use", Access::Session, usePowerUp);
    table.add("api/v3/pvp/quiz/delete", Access::Session, deleteChallenge);
    table.add("api/v3/pvp/nudge", Access::Session, nudge);
}

}  // namespace qx::localserver
