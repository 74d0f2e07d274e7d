// The chat between two players: conversations kept per pair of players ("chats" of the state),
// sends, pages of messages, read marks, per-player hidden history and notification flags,
// picture uploads to an address of this server, the chat status and player reports.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "localserver/EndpointTable.h"
#include "localserver/PushOutbox.h"
#include "localserver/UploadedPictures.h"
#include "localserver/PlayerReplies.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

// Messages in one page of "chat/messages".
constexpr std::size_t PAGE_SIZE = 50;
constexpr const char* UPLOAD_FILE_PATH = "api/v3/chat/upload/file";

std::string keyOf(const std::string& a, const std::string& b) { return a < b ? a + "|" + b : b + "|" + a; }

Json& conversation(EndpointContext& c, const std::string& other) {
    Json& all = c.game.section("chats");
    const std::string key = keyOf(c.userId, other);
    if (!all.contains(key) || !all[key].is_object())
        all[key] = Json{{"players", Json::array({c.userId, other})},
                        {"messages", Json::array()},
                        {"read", Json::object()},
                        {"hidden", Json::object()},
                        {"notifs", Json::object()}};
    return all[key];
}

std::string otherOf(EndpointContext& c) {
    const std::string other = c.require("otherUserId");
    if (other == c.userId) EndpointContext::fail("INVALID_INPUT", "a chat needs another player");
    if (!c.game.hasAccount(other)) EndpointContext::fail("UnknownUser", "no player " + other);
    return other;
}

double numberOf(const Json& value, double fallback = 0) { return value.is_number() ? value.get<double>() : fallback; }

double sentAtOf(const Json& message) { return numberOf(memberOf(message, "sentAt")); }

const Json& messagesOf(const Json& chat) {
    static const Json none = Json::array();
    const Json& messages = memberOf(chat, "messages");
    return messages.is_array() ? messages : none;
}

// Whether who blocked whom: the two no longer reach each other in chat.
bool blocks(EndpointContext& c, const std::string& who, const std::string& whom) {
    return std::as_const(c.game).hasBlocked(who, whom);
}

// A sent time later than every message of the conversation, in milliseconds.
double nextSentAt(EndpointContext& c, const Json& messages) {
    double at = std::floor(c.nowSeconds() * 1000) / 1000;
    if (!messages.empty()) at = std::max(at, sentAtOf(messages.back()) + 0.001);
    return std::round(at * 1000) / 1000;
}

// A stored message as the replies carry it: without what only the server reads, marked sent.
Json asSent(const Json& stored) {
    Json message = stored;
    message.erase("sentStamp");
    message.erase("withheld");
    message["status"] = "sent";
    return message;
}

// Files a message from the session's player into the conversation with other. While one of the
// two blocks the other, the message is kept for its sender only. A text sent again with the
// same stamp (its first reply was lost) is the message already filed.
Json post(EndpointContext& c, const std::string& other, const std::string& type, const std::string& data,
          const Json& appData, const std::string& sentStamp = {}) {
    const bool withheld = blocks(c, c.userId, other) || blocks(c, other, c.userId);
    Json& chat = conversation(c, other);
    if (!chat["messages"].is_array()) chat["messages"] = Json::array();
    Json& messages = chat["messages"];
    if (!sentStamp.empty())
        for (const Json& m : messages)
            if (memberOf(m, "sentStamp") == Json(sentStamp) && memberOf(m, "fromUserId") == Json(c.userId) &&
                memberOf(m, "type") == Json(type) && memberOf(m, "data") == Json(data))
                return asSent(m);
    Json message{{"sentAt", nextSentAt(c, messages)}, {"fromUserId", c.userId}, {"type", type}, {"data", data}};
    if (!appData.is_null()) message["appData"] = appData;
    if (!sentStamp.empty()) message["sentStamp"] = sentStamp;
    if (withheld) message["withheld"] = true;
    messages.push_back(message);
    return asSent(message);
}

// The messages the player sees: those after the history the player hid, without those kept
// for their sender only.
std::vector<Json> visible(const Json& chat, const std::string& userId) {
    const double hiddenUpTo = numberOf(memberOf(memberOf(chat, "hidden"), userId), -1);
    std::vector<Json> out;
    for (const Json& m : messagesOf(chat)) {
        if (memberOf(m, "withheld") == Json(true) && memberOf(m, "fromUserId") != Json(userId)) continue;
        if (sentAtOf(m) > hiddenUpTo) out.push_back(m);
    }
    return out;
}

double readUpTo(const Json& chat, const std::string& userId) {
    return numberOf(memberOf(memberOf(chat, "read"), userId), -1);
}

ApiReply send(EndpointContext& c) {
    const std::string other = otherOf(c);
    const std::string type = c.require("type");
    if (type != "text") EndpointContext::fail("INVALID_INPUT", "only texts are sent here");
    const std::string data = c.require("data");
    const Json appData = c.optionalJson("appData").value_or(Json());
    const std::size_t before = messagesOf(conversation(c, other)).size();
    Json message = post(c, other, type, data, appData, c.request.text("sentStamp"));
    const Json& chat = conversation(c, other);
    // A new message the other player may read, not one sent again nor one kept for its sender.
    if (messagesOf(chat).size() > before && !blocks(c, c.userId, other) && !blocks(c, other, c.userId) &&
        memberOf(memberOf(chat, "notifs"), other) != Json(false)) {
        const double read = readUpTo(chat, other);
        int unread = 0;
        for (const Json& m : visible(chat, other))
            if (memberOf(m, "fromUserId") != Json(other) && sentAtOf(m) > read) ++unread;
        const std::string thread = keyOf(c.userId, other);
        PushOutbox::chatMessage(c, other, message, unread, thread);
    }
    return ApiReply::json(Json{{"message", std::move(message)}});
}

ApiReply messages(EndpointContext& c) {
    const std::string other = otherOf(c);
    Json& chat = conversation(c, other);
    std::vector<Json> list = visible(chat, c.userId);
    if (const auto olderThan = c.request.field("olderThan")) {
        char* end = nullptr;
        const double limit = std::strtod(olderThan->c_str(), &end);
        if (olderThan->empty() || *end != '\0') EndpointContext::fail("INVALID_INPUT", "olderThan is no number");
        std::erase_if(list, [limit](const Json& m) { return sentAtOf(m) >= limit; });
    }
    const bool hasMore = list.size() > PAGE_SIZE;
    if (hasMore) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(PAGE_SIZE));
    const std::string markAsRead = c.request.text("markAsRead");
    if ((markAsRead == "true" || markAsRead == "1") && !list.empty())
        chat["read"][c.userId] = std::max(readUpTo(chat, c.userId), sentAtOf(list.back()));
    Json page = Json::array();
    for (auto it = list.rbegin(); it != list.rend(); ++it) page.push_back(asSent(*it));
    return ApiReply::json(Json{{"messages", page}, {"hasMore", hasMore}, {"id", other}});
}

ApiReply read(EndpointContext& c) {
    const std::string other = otherOf(c);
    Json& chat = conversation(c, other);
    const Json& all = messagesOf(chat);
    double upTo = all.empty() ? -1 : sentAtOf(all.back());
    if (const auto at = c.request.field("messageSentAt")) {
        char* end = nullptr;
        const double given = std::strtod(at->c_str(), &end);
        if (at->empty() || *end != '\0') EndpointContext::fail("INVALID_INPUT", "messageSentAt is no number");
        upTo = given;
    }
    chat["read"][c.userId] = std::max(readUpTo(chat, c.userId), upTo);
    return ApiReply::json(Json{{"success", true}});
}

ApiReply upload(EndpointContext& c) {
    const std::string other = otherOf(c);
    const std::string contentType = c.require("contentType");
    const Json meta = c.requireJson("contentMeta");
    if (!meta.is_object()) EndpointContext::fail("INVALID_INPUT", "contentMeta is no object");
    // Unguessable: the upload address is open to whoever holds the key.
    const std::string key = c.random.hex(32);
    c.game.section("chatUploads")[key] = Json{{"from", c.userId}, {"to", other}, {"contentType", contentType}, {"meta", meta}};
    return ApiReply::json(
        Json{{"content", Json{{"uploadUrl", c.rootUrl + UPLOAD_FILE_PATH}, {"uploadFields", Json{{"key", key}}}}}});
}

// The upload itself, at the address "chat/upload" handed out: files the picture message.
ApiReply uploadFile(EndpointContext& c) {
    const std::string key = c.require("key");
    Json& uploads = c.game.section("chatUploads");
    if (!uploads.contains(key)) return ApiReply::json(Json{{"success", false}, {"error", "UNKNOWN_UPLOAD"}});
    const Json entry = uploads[key];
    uploads.erase(key);
    c.userId = entry.value("from", "");
    Json content = entry.value("meta", Json::object());
    if (!content.is_object()) content = Json::object();
    // The picture posted with the form is kept and served back; without one a placeholder stands.
    if (const auto file = c.request.file("file"))
        content["url"] = UploadedPictures::keep(c, key, *file);
    else
        content["url"] = c.rootUrl + "content/art/chat-" + key + ".png";
    Json message = post(c, entry.value("to", ""), "json/image", content.dump(), Json());
    return ApiReply::json(Json{{"success", true}, {"message", message}});
}

ApiReply hide(EndpointContext& c) {
    const std::string other = otherOf(c);
    Json& chat = conversation(c, other);
    if (const Json& all = messagesOf(chat); !all.empty()) {
        const double upTo = sentAtOf(all.back());
        chat["hidden"][c.userId] = upTo;
    }
    return ApiReply::json(Json{{"success", true}});
}

ApiReply notifs(EndpointContext& c) {
    const std::string other = otherOf(c);
    const std::string enabled = c.require("newMessageNotif");
    if (enabled != "true" && enabled != "false") EndpointContext::fail("INVALID_INPUT", "newMessageNotif is no flag");
    conversation(c, other)["notifs"][c.userId] = enabled == "true";
    return ApiReply::json(Json{{"success", true}});
}

ApiReply status(EndpointContext& c) {
    const std::string opponent = c.require("opponentId");
    if (!c.game.hasAccount(opponent)) EndpointContext::fail("UnknownUser", "no player " + opponent);
    // A block shows on both sides: the blocked player is filtered out, the other one's opponent blocked.
    const bool blocked = blocks(c, c.userId, opponent), filtered = blocks(c, opponent, c.userId);
    Json info = blocked || filtered ? Json{{"opponentAbuser", blocked}, {"userIsFiltered", filtered}}
                                    : Json{{"opponentChatActivated", true}, {"opponentAbuser", false}, {"userIsFiltered", false}};
    Json reply{{"chatStatus", chatOfGame(c, c.userId, opponent)["chatStatus"]}, {"opponentChatInfo", std::move(info)}};
    // How the two met: the first challenge between them, as its request found the opponent (a
    // challenge of an older state: unknown, at its first round), when it began and by whom.
    for (const auto& [id, pvp] : c.game.section("challenges").items()) {
        if (!pvp.is_object()) continue;
        const std::string a = pvp.value("aId", ""), b = pvp.value("bId", "");
        if (!((a == c.userId && b == opponent) || (a == opponent && b == c.userId))) continue;
        const Json& met = memberOf(pvp, "met");
        const Json& rounds = memberOf(pvp, "rounds");
        const Json& first = rounds.is_array() && !rounds.empty() ? memberOf(rounds[0], "quiz") : Json();
        const double at = met.is_object() ? met.value("at", 0.0) : first.is_object() ? first.value("createdAt", 0.0) : 0.0;
        reply["meetInfo"] = Json{{"type", met.is_object() ? met.value("type", "unknown") : "unknown"},
                                 {"date", std::to_string(static_cast<std::int64_t>(at))},
                                 {"by", met.is_object() ? met.value("by", a) : a}};
        break;
    }
    return ApiReply::json(reply);
}

}  // namespace

// Every pair of players may write to each other here, without limits, until one blocks the
// other: the blocker's opponent is then blocked, the blocked player filtered out.
Json chatOfGame(EndpointContext& context, const std::string& userId, const std::string& opponent) {
    const char* state = blocks(context, userId, opponent)   ? "OpponentBlocked"
                        : blocks(context, opponent, userId) ? "UserFiltered"
                                                            : "OK";
    return Json{{"chatStatus", Json{{"state", state}}}};
}

Json chatContactsOf(EndpointContext& context, const std::string& userId) {
    Json contacts = Json::array();
    for (const auto& [key, chat] : context.game.section("chats").items()) {
        const Json& players = memberOf(chat, "players");
        if (!players.is_array() || players.size() != 2 || !players[0].is_string() || !players[1].is_string()) continue;
        if (players[0] != userId && players[1] != userId) continue;
        const std::string other = players[0] == userId ? players[1].get<std::string>() : players[0].get<std::string>();
        const std::vector<Json> list = visible(chat, userId);
        const double read = readUpTo(chat, userId);
        int unread = 0;
        for (const Json& m : list)
            if (memberOf(m, "fromUserId") != Json(userId) && sentAtOf(m) > read) ++unread;
        const Json& notify = memberOf(memberOf(chat, "notifs"), userId);
        Json entry{{"nbUnread", unread}, {"newMessageNotif", notify.is_boolean() ? notify.get<bool>() : true}};
        if (!list.empty()) entry["latestMessage"] = asSent(list.back());
        contacts.push_back(Json{{"userId", other}, {"chat", entry}});
    }
    return contacts;
}

Json reportPlayer(EndpointContext& context, const std::string& reportedId) {
    const std::string reason = context.require("reason");
    Json report{{"by", context.userId}, {"userId", reportedId}, {"reason", reason}, {"at", context.wholeSeconds()}};
    if (const auto comment = context.request.field("comment")) report["comment"] = *comment;
    Json& reports = context.game.section("reports");
    if (!reports.is_array()) reports = Json::array();
    reports.push_back(report);
    return Json{{"success", true}};
}

void addChatEndpoints(EndpointTable& table) {
    table.add("api/v3/chat/send", Access::Session, send);
    table.add("api/v3/chat/messages", Access::Session, messages);
    table.add("api/v3/chat/read", Access::Session, read);
    table.add("api/v3/chat/upload", Access::Session, upload);
    table.add(UPLOAD_FILE_PATH, Access::Open, uploadFile);
    table.add("api/v3/chat/history/hide", Access::Session, hide);
    table.add("api/v3/chat/notifs/enable", Access::Session, notifs);
    table.add("api/v3/chat/status", Access::Session, status);
}

}  // namespace qx::localserver
