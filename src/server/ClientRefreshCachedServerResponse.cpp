/*
 * Decides when the cached refresh reply is too old and turns a new server reply into the one to
 * use. A diff timestamp of 0 marks a full reply, which mapData passes on with only a log line;
 * with another value it lays the reply's pvp records over those in _cacheData. That merge reads
 * the old cache, so it has to run before the new reply takes its place.
 */
#include "server/ClientRefreshCachedServerResponse.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/log/Logger.h"
#include "core/util/TimeUtil.h"
#include "server/SessionProxy.h"

namespace qx {

namespace {

// Drops the fraction toward zero, so 1700.9 and 1700.2 both give 1700 and count as equal in
// mapData's timestamp check.
std::int64_t wholeSeconds(double seconds) { return static_cast<std::int64_t>(std::trunc(seconds)); }

// A challenge record's tracking id; none when it is missing.
std::optional<std::string> trackingIdOf(const Value& record) {
    const Value& id = record.get("trackingId");
    if (id.isNull()) return std::nullopt;
    return id.toText();
}

// " :: myTurn = <n> :: theirTurn = <n> :: updated = <n>" for the log lines.
std::string turnCounts(const Value& challenges, std::size_t updated) {
    const std::optional<std::string> me = SessionProxy::instance().getUserId();
    int myTurn = 0;
    int theirTurn = 0;
    for (std::size_t i = 0; i < challenges.size(); ++i) {
        const Value& quiz = challenges[i].get("quiz");
        if (quiz.isNull()) continue;
        const std::string state = quiz.get("currentState").toText();
        // Without a signed-in user id createdByMe is false for every record: "init" then counts as
        // their turn, "secondPlayerTurn" and "completed" as mine. A state not named below counts
        // as theirs.
        const bool createdByMe = me && quiz.get("createdBy").toText() == *me;
        const bool mine = (state == "secondPlayerTurn" && !createdByMe) || (state == "init" && createdByMe) ||
                          (state == "completed" && !createdByMe);
        ++(mine ? myTurn : theirTurn);
    }
    return " :: myTurn = " + std::to_string(myTurn) + " :: theirTurn = " + std::to_string(theirTurn) +
           " :: updated = " + std::to_string(updated);
}

}  // namespace

bool ClientRefreshCachedServerResponse::shouldMakeServerCall() {
    if (!hasCacheData()) return true;
    // The comparison is strict: at an age of exactly 300 seconds the cache still serves, at 301 a
    // call is made.
    return static_cast<double>(TimeUtil::getCurrentTimestampInSeconds()) - _lastTimeRefreshed > REFRESH_DURATION;
}

Value ClientRefreshCachedServerResponse::mapData(const Value& data, double diffSinceTimestamp) {
    Value reply = CachedServerResponse::mapData(data, diffSinceTimestamp);
    const std::int64_t now = wholeSeconds(TimeUtil::serverTime());
    if (diffSinceTimestamp == 0) {
        Logger::warn("[CachedServerResponse.mapData]",
                     "Full refresh :: new = " + std::to_string(now) + turnCounts(reply.get("pvp"), reply.get("pvp").size()));
        return reply;
    }
    const Value& cachedList = _cacheData.get("pvp");
    const Value& diffList = reply.get("pvp");
    // Without a list on both sides there is nothing to merge, so the reply keeps its own pvp
    // entry.
    if (!hasCacheData() || !cachedList.isList() || !diffList.isList()) return reply;

    // The cached records in their places, the difference's records over the first cached one of
    // the same tracking id (a missing id matches a missing id), the others after them.
    Value merged = Value::list(*cachedList.asList());
    std::map<std::optional<std::string>, std::size_t> firstIndex;
    // emplace keeps the first index of a repeated id, so later cached duplicates stay untouched.
    // Cached A, B, A with a difference of B', C becomes A, B', A, C.
    for (std::size_t i = 0; i < merged.size(); ++i) firstIndex.emplace(trackingIdOf(merged[i]), i);
    // New ids are not entered in firstIndex, so a new id sent twice is appended twice.
    std::vector<Value> added;
    for (std::size_t i = 0; i < diffList.size(); ++i) {
        const Value& record = diffList[i];
        const std::optional<std::string> id = trackingIdOf(record);
        // A missing id is only reported; the record is still merged.
        if (!id) Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_TRACKINGID, "null tracking id");
        if (auto it = firstIndex.find(id); it != firstIndex.end())
            merged.setAt(it->second, record);
        else
            added.push_back(record);
    }
    for (Value& record : added) merged.push(std::move(record));
    const std::size_t updated = diffList.size();
    reply.set("pvp", merged);

    const std::int64_t cached = wholeSeconds(_cacheData.get("serverTimestamp").toNumber());
    const std::int64_t sent = wholeSeconds(diffSinceTimestamp);
    Logger::warn("[CachedServerResponse.mapData]", "cached = " + std::to_string(cached) + " :: sent = " +
                                                       std::to_string(sent) + " :: new = " + std::to_string(now) +
                                                       turnCounts(merged, updated));
    // The difference was asked for from another moment than the cached reply's. This is reported,
    // but the merged reply is still returned; cached 1700 and sent 1690 log a delta of 10.
    if (cached != sent)
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_TIMESTAMP_MISMATCH, "delta = " + std::to_string(cached - sent));
    return reply;
}

double ClientRefreshCachedServerResponse::getDiffSinceTimestamp(const Value& requestData) {
    const Value& since = requestData.get("since");
    // A missing since gives 0, and so does a fraction such as 0.4, which mapData then takes as a
    // full refresh.
    return since.isNull() ? 0 : static_cast<double>(wholeSeconds(since.toNumber()));
}

void ClientRefreshCachedServerResponse::loadFromCache() {
    // Keeps a reply already in memory from being replaced by the stored one.
    if (hasCacheData()) return;
    CachedServerResponse::loadFromCache();
    // A stored daily-bonus calendar is out of date by the next start.
    if (hasCacheData()) {
        Value user = _cacheData.get("user");
        if (user.isObject()) user.remove("dailyBonus");
    }
}

}  // namespace qx
