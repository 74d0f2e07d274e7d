// Analytics: event batches (with the client logs among them), crash ids, counters and the other
// reports. The server counts them and keeps the latest few, for a look at what the app sent.
#include "localserver/EndpointTable.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

// Bounds two kinds of list: the shared "latest" one and each list under "featuredPlaylistEvents".
constexpr std::size_t LATEST = 20;

// The first use finds a null member and turns it into an array. Entries go in at the back and
// leave from the front, so a 21st entry pushes out the oldest and the order stays oldest to
// newest.
void remember(EndpointContext& c, Json entry) {
    Json& latest = c.game.section("analytics")["latest"];
    if (!latest.is_array()) latest = Json::array();
    latest.push_back(std::move(entry));
    while (latest.size() > LATEST) latest.erase(latest.begin());
}

void count(EndpointContext& c, const char* what, std::int64_t n) {
    Json& analytics = c.game.section("analytics");
    // A counter that does not exist yet starts from 0, so no setup is needed before the first
    // report.
    analytics[what] = analytics.value(what, 0) + n;
}

ApiReply events(EndpointContext& c) {
    const Json events = c.requireJson("eventData");
    if (!events.is_array()) EndpointContext::fail("INVALID_INPUT", "eventData is not a list");
    std::int64_t logs = 0;
    for (const Json& event : events) {
        if (!event.is_object()) EndpointContext::fail("INVALID_INPUT", "eventData holds a non-object event");
        // "eventName" wins over "name"; an event with neither gets an empty name and is still
        // counted.
        const std::string name = event.value("eventName", event.value("name", ""));
        if (name == "clientLog") {
            ++logs;
            // The text comes from "message", else from "data", else it is kept as null.
            remember(c, Json{{"clientLog", event.value("message", event.value("data", Json()))}});
        }
    }
    // Client logs count here too: a batch of 5 events with 2 logs adds 5 to "events" and 2 to
    // "clientLogs".
    count(c, "events", static_cast<std::int64_t>(events.size()));
    count(c, "clientLogs", logs);
    return ApiReply::json(Json{{"received", events.size()}});
}

ApiReply crash(EndpointContext& c) {
    count(c, "crashIds", 1);
    Json record = Json::object();
    // The session token is left out, so it never lands in the kept state. A field sent twice keeps
    // its last value.
    for (const auto& [name, value] : c.request.fields)
        if (name != "authToken") record[name] = value;
    remember(c, Json{{"crash", record}});
    return ApiReply::json(Json::object());
}

ApiReply counter(EndpointContext& c) {
    const std::string name = c.require("counter");
    // Names chosen by the client live in an object of their own, so one called "events" cannot mix
    // with the counters that count() writes.
    Json& counters = c.game.section("analytics")["counters"];
    if (!counters.is_object()) counters = Json::object();
    counters[name] = counters.value(name, 0) + 1;
    return ApiReply::json(Json::object());
}

// Acknowledges the report without recording anything.
ApiReply received(EndpointContext&) { return ApiReply::json(Json::object()); }

// A featured-playlist event: its campaign and type, kept per player (the newest few).
ApiReply featuredPlaylist(EndpointContext& c) {
    const std::string type = c.require("type");
    if (type != "buy" && type != "like" && type != "follow" && type != "interView")
        EndpointContext::fail("INVALID_INPUT", "unknown featured-playlist event: " + type);
    // Requests without a user share the one "anonymous" list, and so its limit of 20.
    Json& events = c.game.section("featuredPlaylistEvents")[c.userId.empty() ? "anonymous" : c.userId];
    if (!events.is_array()) events = Json::array();
    events.push_back(Json{{"ref", c.request.text("ref")}, {"type", type}});
    while (events.size() > LATEST) events.erase(events.begin());
    count(c, "featuredPlaylistEvents", 1);
    return ApiReply::json(Json::object());
}

// The samples the song details recorded, each {"song", "duration"}; sent as a query.
ApiReply playback(EndpointContext& c) {
    const Json samples = c.requireJson("events");
    if (!samples.is_array()) EndpointContext::fail("INVALID_INPUT", "events is not a list");
    // The whole list is checked before count() runs, so one bad sample leaves the counter as it
    // was. The samples themselves are not kept.
    for (const Json& sample : samples)
        if (!sample.is_object() || !sample.contains("song")) EndpointContext::fail("INVALID_INPUT", "a sample names no song");
    count(c, "playbackSamples", static_cast<std::int64_t>(samples.size()));
    return ApiReply::json(Json::object());
}

}  // namespace

// A session is optional on each of these paths, which is why featuredPlaylist has to handle an
// empty userId.
void addAnalyticsEndpoints(EndpointTable& table) {
    table.add("api/v3/analytics/events", Access::SessionIfGiven, events);
    table.add("api/v3/analytics/crash", Access::SessionIfGiven, crash);
    table.add("api/v3/analytics/counter/increment", Access::SessionIfGiven, counter);
    table.add("api/v3/analytics/app/open", Access::SessionIfGiven, received);
    table.add("api/v3/analytics/featured-playlist", Access::SessionIfGiven, featuredPlaylist);
    table.add("api/v3/analytics/song/playback", Access::SessionIfGiven, playback);
}

}  // namespace qx::localserver
