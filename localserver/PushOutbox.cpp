/*
 * Keeps a box of waiting pushes for each player in the game state and hands them out by long
 * polling. The senders build a payload and pass it to send, which drops it if the recipient
 * doesn't take that category, else numbers it and queues it in the box. A device polls with the
 * last id it has seen, which also clears the pushes up to that id from the box.
 */
#include "localserver/PushOutbox.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "localserver/EndpointTable.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

constexpr const char* SECTION = "pushes";

bool listHas(const Json& list, const std::string& name) {
    return list.is_array() && std::find(list.begin(), list.end(), Json(name)) != list.end();
}

// Whether the player takes pushes of that category.
bool takes(EndpointContext& c, const std::string& to, const std::string& category) {
    if (!std::as_const(c.game).hasAccount(to) || std::as_const(c.game).isBot(to)) return false;
    const Json& player = memberOf(std::as_const(c.game).section("players"), to);
    // Only a stored false switches pushes off; any other value leaves the decision to the category
    // list.
    if (memberOf(player, "pushEnabled") == Json(false)) return false;
    return !listHas(memberOf(player, "disabledNotifCategories"), category);
}

// Falls back to the id when the account has no text username, so a push text still names someone.
std::string nameOf(EndpointContext& c, const std::string& userId) {
    const Json& account = memberOf(std::as_const(c.game).section("accounts"), userId);
    const Json& name = memberOf(account, "username");
    return name.is_string() ? name.get<std::string>() : userId;
}

// Returns a reference into the state, so callers change the stored box directly. A missing or
// malformed box is made usable first, which lets callers read "last" and "waiting" without checks.
Json& boxOf(EndpointContext& c, const std::string& userId) {
    Json& all = c.game.section(SECTION);
    if (!all.contains(userId) || !all[userId].is_object()) all[userId] = Json{{"last", 0}, {"waiting", Json::array()}};
    Json& box = all[userId];
    if (!box["last"].is_number_integer()) box["last"] = 0;
    if (!box["waiting"].is_array()) box["waiting"] = Json::array();
    return box;
}

ApiReply poll(EndpointContext& c) {
    const std::optional<std::int64_t> after = c.optionalInt("after");
    Json& box = boxOf(c, c.userId);
    const std::int64_t last = box["last"].get<std::int64_t>();
    Json& waiting = box["waiting"];
    // Without a cursor, or with one this server never gave (the pushes started over since, on
    // a fresh state): the last id at once, which the device goes on from.
    if (!after || *after > last) {
        if (!after) waiting = Json::array();
        return ApiReply::json(Json{{"pushes", Json::array()}, {"last", last}});
    }
    // With ids 5, 6 and 7 waiting, a cursor of 5 keeps and sends 6 and 7; a later cursor of 7
    // empties the box.
    Json kept = Json::array();
    for (const Json& push : waiting)
        if (memberOf(push, "id").is_number_integer() && memberOf(push, "id").get<std::int64_t>() > *after)
            kept.push_back(push);
    // Has to be a copy, because kept is moved into the reply next; the wait flag below therefore
    // reads waiting.
    waiting = kept;
    ApiReply reply = ApiReply::json(Json{{"pushes", std::move(kept)}, {"last", last}});
    reply.wait = waiting.empty();
    // A device is its session: each of the player's signed-in devices has a poll held.
    reply.waitPlayer = c.userId;
    reply.waitDevice = c.token;
    return reply;
}

}  // namespace

void PushOutbox::send(EndpointContext& c, const std::string& to, const std::string& category, Json payload) {
    if (!takes(c, to, category)) return;
    Json& box = boxOf(c, to);
    // A new box starts at 0, so its first push gets id 1 and "push-1". The counter is separate
    // from the queue, so ids go on rising after the queue is emptied or trimmed.
    const std::int64_t id = box["last"].get<std::int64_t>() + 1;
    box["last"] = id;
    payload["android_channel_id"] = category;
    payload["trackingId"] = "push-" + std::to_string(id);
    Json& waiting = box["waiting"];
    waiting.push_back(Json{{"id", id}, {"payload", std::move(payload)}});
    while (waiting.size() > MAX_KEPT) waiting.erase(waiting.begin());
    // Lists each recipient once, however many pushes the request sends them.
    if (std::find(c.pushedTo.begin(), c.pushedTo.end(), to) == c.pushedTo.end()) c.pushedTo.push_back(to);
}

void PushOutbox::turnPlayed(EndpointContext& c, const std::string& to, bool newChallenge) {
    const std::string text =
        nameOf(c, c.userId) + (newChallenge ? " challenged you. Your turn!" : " played. Your turn!");
    send(c, to, "PvP_yourTurn",
         Json{{"type", "app.challenge"},
              {"fromUserId", c.userId},
              {"aps", Json{{"alert", text}, {"category", "app.challenge"}}},
              {"message", text}});
}

void PushOutbox::chatMessage(EndpointContext& c, const std::string& to, const Json& message, int unread,
                             const std::string& threadId) {
    // A message whose data isn't text is still pushed, with an empty text.
    const Json& data = memberOf(message, "data");
    const std::string text = data.is_string() ? data.get<std::string>() : std::string();
    send(c, to, "chat",
         Json{{"type", "chat"},
              {"quavixId", c.userId},
              {"fromUserId", c.userId},
              {"nbUnread", unread},
              {"sentAt", memberOf(message, "sentAt")},
              {"fullMessage", text},
              {"groupId", threadId},
              {"aps", Json{{"alert", nameOf(c, c.userId) + ": " + text}, {"thread-id", threadId}, {"category", "chat"}}},
              {"message", text}});
}

void PushOutbox::addEndpoints(EndpointTable& table) { table.add(POLL_PATH, Access::Session, poll); }

}  // namespace qx::localserver
