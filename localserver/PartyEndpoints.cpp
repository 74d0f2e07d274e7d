// Parties: a daily party per UTC day, each themed by a built-in badge, listed with the player's
// standing, balances, party experience and badges; the summaries of the coming days; the
// collect of a party's reward; badge crafting.
#include <array>
#include <cmath>

#include "localserver/EndpointTable.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

constexpr std::int64_t DAY = 86400;
// From the end of play to the final results.
constexpr std::int64_t COMPLETE_DELAY = 300;
constexpr int START_TICKETS = 10;
// The coins of crafting a badge up from levels 1 to 7.
constexpr std::array<int, 7> CRAFTING_PRICES = {100, 250, 625, 1500, 4000, 10000, 25000};
constexpr int MAX_BADGE_LEVEL = 8;

struct Theme {
    const char* badgeId;
    const char* name;
};
constexpr std::array<Theme, 7> THEMES = {{{"rock", "Rock"},
                                          {"pop", "Pop"},
                                          {"80s", "80s"},
                                          {"dance", "Dance"},
                                          {"90s", "90s"},
                                          {"country", "Country"},
                                          {"rnb", "R&B"}}};

std::int64_t dayOf(double nowSeconds) { return static_cast<std::int64_t>(std::floor(nowSeconds / DAY)); }

std::string dailyId(std::int64_t day) { return "daily-" + std::to_string(day); }

// The daily party of that day, as the client reads a party object.
Json dailyParty(std::int64_t day) {
    const Theme& theme = THEMES[static_cast<std::size_t>(day % static_cast<std::int64_t>(THEMES.size()))];
    const std::int64_t start = day * DAY;
    return Json{{"startTime", start},
                {"endTime", start + DAY},
                {"completeTime", start + DAY + COMPLETE_DELAY},
                {"name", std::string(theme.name) + " Daily Party"},
                {"description", std::string("A day of ") + theme.name + " songs."},
                {"badgeId", theme.badgeId},
                {"ticketCost", 1},
                {"rewards", Json::array({Json{{"fromRank", 1}, {"toRank", 3}, {"coins", 500}, {"xp", 100},
                                              {"badges", Json{{theme.badgeId, 1}}}},
                                         Json{{"fromRank", 4}, {"toRank", 10}, {"coins", 100}, {"xp", 20}}})}};
}

// Makes the parties of yesterday, today and the next two days; drops those older than that.
Json& scheduledParties(EndpointContext& c) {
    Json& parties = c.game.section("parties");
    const std::int64_t today = dayOf(c.nowSeconds());
    for (std::int64_t day = today - 1; day <= today + 2; ++day)
        if (!parties.contains(dailyId(day))) parties[dailyId(day)] = dailyParty(day);
    for (auto it = parties.begin(); it != parties.end();) {
        if (it.value().value("endTime", std::int64_t{0}) + COMPLETE_DELAY < (today - 1) * DAY)
            it = parties.erase(it);
        else
            ++it;
    }
    return parties;
}

// The player's party data: experience, standing per party and the collected parties.
Json& partyData(EndpointContext& c) {
    Json& player = c.game.player(c.userId);
    if (!player.contains("tickets")) player["tickets"] = START_TICKETS;
    if (!player["badges"].is_object()) player["badges"] = Json::object();
    Json& data = player["party"];
    if (!data.is_object()) data = Json::object();
    if (!data["experience"].is_object())
        data["experience"] = Json{{"level", 1}, {"levelProgress", 0}, {"nextLevelXP", 200},
                                  {"nextLevelReward", Json{{"coins", 100}}}};
    if (!data["events"].is_object()) data["events"] = Json::object();
    if (!data["collected"].is_array()) data["collected"] = Json::array();
    return data;
}

bool collected(const Json& data, const std::string& partyId) {
    for (const Json& id : data["collected"])
        if (id == partyId) return true;
    return false;
}

// The player's balances, experience and badges as every party reply carries them.
Json withResources(EndpointContext& c, Json reply) {
    Json& data = partyData(c);
    const Json& player = c.game.player(c.userId);
    reply["coins"] = player.value("cash", 0);
    reply["powerUps"] = player.value("powerups", 0);
    reply["tickets"] = player["tickets"];
    reply["experience"] = data["experience"];
    reply["badges"] = player["badges"];
    return reply;
}

// The rank's reward band of a party, or null.
const Json* bandOf(const Json& party, int rank) {
    for (const Json& band : party["rewards"])
        if (rank >= band.value("fromRank", 0) && rank <= band.value("toRank", 0)) return &band;
    return nullptr;
}

// The current parties and those the player entered and has not collected yet.
ApiReply current(EndpointContext& c) {
    const Json& parties = scheduledParties(c);
    Json& data = partyData(c);
    const double now = c.nowSeconds();
    Json event = Json::object();
    for (const auto& [id, party] : parties.items()) {
        const double start = party.value("startTime", 0.0);
        const double end = party.value("endTime", 0.0);
        const bool entered = data["events"].contains(id);
        if (start > now) continue;
        if (end < now && (!entered || collected(data, id))) continue;
        Json listed = party;
        const Json standing = data["events"].value(id, Json::object());
        listed["myRank"] = standing.value("myRank", -1);
        listed["myScore"] = standing.value("myScore", 0);
        listed["roundsPlayed"] = standing.value("roundsPlayed", 0);
        listed["paid"] = standing.value("paid", false);
        if (standing.contains("myBucketId")) listed["myBucketId"] = standing["myBucketId"];
        listed["claimReward"] = entered && now > party.value("completeTime", end) && !collected(data, id);
        event[id] = listed;
    }
    return ApiReply::json(withResources(c, Json{{"event", event}, {"serverTimestamp", c.wholeSeconds()}}));
}

// The short records of the parties still to come.
ApiReply future(EndpointContext& c) {
    const Json& parties = scheduledParties(c);
    Json summaries = Json::object();
    for (const auto& [id, party] : parties.items())
        if (party.value("startTime", 0.0) > c.nowSeconds())
            summaries[id] = Json{{"startTime", party["startTime"]}, {"endTime", party["endTime"]},
                                 {"badgeId", party["badgeId"]}, {"name", party["name"]}};
    return ApiReply::json(Json{{"shortEvent", summaries}, {"serverTimestamp", c.wholeSeconds()}});
}

// The reward of a finished party: its band's coins, XP and badges for an entered player; the
// party is collected either way and no longer listed.
ApiReply collect(EndpointContext& c) {
    const std::string partyId = c.require("eventId");
    const Json& parties = scheduledParties(c);
    if (!parties.contains(partyId)) EndpointContext::fail("EVENT_NOT_FOUND", "no party " + partyId);
    const Json& party = parties[partyId];
    if (c.nowSeconds() <= party.value("endTime", 0.0)) EndpointContext::fail("EVENT_NOT_OVER", "the party still runs");
    Json& data = partyData(c);
    Json& player = c.game.player(c.userId);
    Json users = Json::object();
    if (!collected(data, partyId)) {
        data["collected"].push_back(partyId);
        const Json standing = data["events"].value(partyId, Json::object());
        const int rank = standing.value("myRank", -1);
        if (const Json* band = rank > 0 ? bandOf(party, rank) : nullptr) {
            player["cash"] = player.value("cash", 0) + band->value("coins", 0);
            Json& experience = data["experience"];
            const int total = experience.value("nextLevelXP", 200);
            const double progress = experience.value("levelProgress", 0.0) + band->value("xp", 0) / double(total);
            experience["levelProgress"] = progress >= 1 ? progress - 1 : progress;
            if (progress >= 1) experience["level"] = experience.value("level", 1) + 1;
            const Json badges = band->value("badges", Json::object());
            for (const auto& [badgeId, count] : badges.items()) {
                Json& record = player["badges"][badgeId];
                if (!record["levels"].is_object()) record["levels"] = Json::object();
                record["timesEarned"] = record.value("timesEarned", 0) + count.get<int>();
                record["levels"]["1"] = record["levels"].value("1", 0) + count.get<int>();
                record["lastUpdatedTime"] = c.wholeSeconds();
            }
        }
        if (rank > 0)
            users[c.userId] = Json{{"displayName", c.game.account(c.userId).value("username", "")},
                                   {"score", standing.value("myScore", 0)},
                                   {"roundsPlayed", standing.value("roundsPlayed", 0)}};
    }
    return ApiReply::json(withResources(c, Json{{"event", Json{{partyId, Json{{"users", users}}}}},
                                                {"serverTimestamp", c.wholeSeconds()}}));
}

// Two badges of a level make one of the next, for that level's price in coins.
ApiReply craftBadge(EndpointContext& c) {
    const std::string badgeId = c.require("badgeId");
    const std::optional<std::int64_t> level = c.optionalInt("badgeLevel");
    if (!level || *level < 1 || *level >= MAX_BADGE_LEVEL)
        EndpointContext::fail("INVALID_INPUT", "badgeLevel must be 1 to 7");
    partyData(c);
    Json& player = c.game.player(c.userId);
    Json& badges = player["badges"];
    if (!badges.contains(badgeId) || !badges[badgeId]["levels"].is_object())
        EndpointContext::fail("BADGE_NOT_OWNED", "no badge " + badgeId);
    Json& levels = badges[badgeId]["levels"];
    const std::string from = std::to_string(*level);
    const std::string to = std::to_string(*level + 1);
    if (levels.value(from, 0) < 2) EndpointContext::fail("NOT_ENOUGH_BADGES", "two badges of the level are needed");
    const int price = CRAFTING_PRICES[static_cast<std::size_t>(*level - 1)];
    if (player.value("cash", 0) < price) EndpointContext::fail("NotEnoughtCash", "not enough coins");
    player["cash"] = player.value("cash", 0) - price;
    levels[from] = levels.value(from, 0) - 2;
    levels[to] = levels.value(to, 0) + 1;
    badges[badgeId]["lastUpdatedTime"] = c.wholeSeconds();
    return ApiReply::json(Json{{"cash", player["cash"]}, {"badges", badges}});
}

}  // namespace

void addPartyEndpoints(EndpointTable& table) {
    table.add("api/v3/party/current", Access::Session, current);
    table.add("api/v3/party/future", Access::Session, future);
    table.add("api/v3/party/collect", Access::Session, collect);
    table.add("api/v3/me/badges/craft", Access::Session, craftBadge);
}

}  // namespace qx::localserver
