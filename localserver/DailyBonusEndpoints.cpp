// The daily bonus: a calendar of 28 cards a month kept per player ("dailyBonus" of the state),
// fetched, claimed one card a day (doubled or traded when asked) and started over. A player's
// state may say "canReviveForFree": false (a broken streak then needs a video or a reset) and
// "emptyCalendar": true (the calendar comes without cards). A broken streak is claimed with
// "rewardedRevive" unless the free revive is allowed. Cards come due a day apart: a claimed card
// makes the next one due a day after it came due, days the player missed skipped.
#include <algorithm>
#include <string>

#include "localserver/DailyBonusCalendar.h"
#include "localserver/EndpointTable.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

constexpr int DAYS_IN_MONTH = 28;
constexpr std::int64_t DAY_SECONDS = 86400;

// The card of a day of the month (0 to 27): coins and power-ups, a streak tier on the third day
// of each week, a gold rush on the seventh, VIP days (tradeable for coins) on days 14 and 28.
Json cardOf(int day) {
    const int week = day / 7;
    if (day == 13 || day == 27)
        return Json{{"baseReward", Json{{"vipDays", day == 13 ? 1 : 3}}}, {"tradeValue", Json{{"cash", day == 13 ? 300 : 800}}}};
    if (day % 7 == 6) return Json{{"baseReward", Json{{"goldRush", 30}}}};
    if (day % 7 == 2) return Json{{"baseReward", Json{{"masteryBonusTier", week + 1}}}};
    if (day % 2 == 0)
        return Json{{"baseReward", Json{{"cash", 100 + 50 * (day % 3)}}}, {"vipReward", Json{{"cash", 2 * (100 + 50 * (day % 3))}}}};
    return Json{{"baseReward", Json{{"powerups", 2}}}};
}

// The player's stored calendar state, made the first time: the first card comes a day later
// (a card due at once would have every refresh of a new player's first day be a full one).
Json& stateOf(EndpointContext& c, const std::string& userId) {
    Json& all = c.game.section("dailyBonus");
    if (!all.contains(userId) || !all[userId].is_object()) {
        const std::int64_t now = c.wholeSeconds();
        all[userId] = Json{{"month", 0},
                           {"claimed", Json::array()},
                           {"nextRewardDate", now + DAY_SECONDS},
                           {"deadline", now + 2 * DAY_SECONDS},
                           {"hasBrokenStreak", false},
                           {"lastUpdateDate", now}};
    }
    return all[userId];
}

// When the card due now came due: the stored next reward time, moved on by whole days past
// the days the player missed, so one card a day follows from it. Later than now: not due yet.
std::int64_t dueSince(const Json& state, std::int64_t now) {
    const std::int64_t next = state.value("nextRewardDate", std::int64_t{0});
    if (now <= next) return next;
    return next + (now - next) / DAY_SECONDS * DAY_SECONDS;
}

// A later change time than the last one, so the client takes the new copy.
void touch(EndpointContext& c, Json& state) {
    state["lastUpdateDate"] = std::max(c.wholeSeconds(), state.value("lastUpdateDate", std::int64_t{0}) + 1);
}

bool flagOf(EndpointContext& c, const char* name) {
    const std::string value = c.request.text(name);
    return value == "true" || value == "1";
}

// The claimed reward's effect on the player's balances and streak tier.
void grant(Json& player, const Json& reward) {
    for (const auto& [type, amount] : reward.items()) {
        if (!amount.is_number_integer()) continue;
        if (type == "cash" || type == "powerups" || type == "tickets")
            player[type] = player.value(type, 0) + amount.get<int>();
        if (type == "masteryBonusTier") player[type] = amount.get<int>();
    }
}

// The player's balances and calendar, as the claim and reset replies carry them.
Json userReply(EndpointContext& c) {
    const Json& player = c.game.player(c.userId);
    Json user{{"cash", player.value("cash", 0)}, {"powerups", player.value("powerups", 0)}};
    if (player.contains("tickets")) user["tickets"] = player["tickets"];
    if (player.contains("masteryBonusTier")) user["masteryBonusTier"] = player["masteryBonusTier"];
    user["dailyBonus"] = dailyBonusOf(c, c.userId);
    return user;
}

ApiReply get(EndpointContext& c) { return ApiReply::json(Json{{"dailyBonus", dailyBonusOf(c, c.userId)}}); }

ApiReply claim(EndpointContext& c) {
    Json& state = stateOf(c, c.userId);
    const int day = static_cast<int>(state["claimed"].size());
    if (day >= DAYS_IN_MONTH || c.wholeSeconds() < state.value("nextRewardDate", std::int64_t{0}))
        EndpointContext::fail("INVALID_STATE", "no daily bonus card is due");
    // A broken streak is claimed only as a revive: a free one when the player's state allows it,
    // else one earned by a rewarded video.
    if (c.wholeSeconds() > state.value("deadline", std::int64_t{0}) && !state.value("canReviveForFree", true) &&
        !flagOf(c, "rewardedRevive"))
        EndpointContext::fail("INVALID_STATE", "the streak is broken: revive or reset");
    const Json card = cardOf(day);
    Json reward = card["baseReward"];
    if (flagOf(c, "tradeReward")) {
        if (card.contains("tradeValue")) {
            reward = card["tradeValue"];
        } else {
            for (auto& [type, amount] : reward.items())
                if (amount.is_number_integer()) amount = 2 * amount.get<int>();
        }
    }
    state["claimed"].push_back(reward);
    // The next card a day after this one came due (after missed days, after the last day it
    // came due again), the day the client counts on once the card is claimed.
    const std::int64_t next = dueSince(state, c.wholeSeconds()) + DAY_SECONDS;
    state["nextRewardDate"] = next;
    state["deadline"] = next + DAY_SECONDS;
    state["hasBrokenStreak"] = false;
    touch(c, state);
    // A complete month makes way for the next one.
    if (state["claimed"].size() >= DAYS_IN_MONTH) {
        state["month"] = state.value("month", 0) + 1;
        state["claimed"] = Json::array();
    }
    grant(c.game.player(c.userId), reward);
    return ApiReply::json(Json{{"user", userReply(c)}});
}

ApiReply reset(EndpointContext& c) {
    if (!c.optionalInt("timezoneOffset")) EndpointContext::fail("INVALID_INPUT", "timezoneOffset is missing");
    Json& state = stateOf(c, c.userId);
    state["claimed"] = Json::array();
    state["nextRewardDate"] = c.wholeSeconds();
    state["deadline"] = c.wholeSeconds() + 2 * DAY_SECONDS;
    state["hasBrokenStreak"] = false;
    touch(c, state);
    c.game.player(c.userId)["masteryBonusTier"] = 0;
    return ApiReply::json(Json{{"user", userReply(c)}});
}

}  // namespace

Json dailyBonusOf(EndpointContext& c, const std::string& userId) {
    Json& state = stateOf(c, userId);
    const std::int64_t now = c.wholeSeconds();
    const std::int64_t next = dueSince(state, now);
    const std::int64_t deadline = state.value("deadline", std::int64_t{0});
    // The calendar changes when its next card comes due.
    if (now >= next && state.value("lastUpdateDate", std::int64_t{0}) < next) state["lastUpdateDate"] = next;
    const Json claimed = state["claimed"];
    const int month = state.value("month", 0);
    Json calendar = Json::array();
    // A player whose calendar the server has not made yet gets an empty one.
    const int days = state.value("emptyCalendar", false) ? 0 : DAYS_IN_MONTH;
    for (int day = 0; day < days; ++day) {
        Json card = cardOf(day);
        if (day < static_cast<int>(claimed.size())) {
            card.erase("tradeValue");
            card["claimedReward"] = claimed[static_cast<std::size_t>(day)];
        }
        calendar.push_back(std::move(card));
    }
    return Json{{"calendar", calendar},
                {"currentMonthIndex", month},
                {"nextRewardDate", next},
                {"deadline", deadline},
                {"canReviveForFree", state.value("canReviveForFree", true)},
                {"hasBrokenStreak", now > deadline},
                {"lastUpdateDate", state["lastUpdateDate"]}};
}

std::int64_t nextDailyBonusTime(EndpointContext& c, const std::string& userId) {
    return dueSince(stateOf(c, userId), c.wholeSeconds());
}

void addDailyBonusEndpoints(EndpointTable& table) {
    table.add("api/v3/daily-bonus/get", Access::Session, get);
    table.add("api/v3/daily-bonus/claim", Access::Session, claim);
    table.add("api/v3/daily-bonus/reset", Access::Session, reset);
}

}  // namespace qx::localserver
