// The chat between two players: conversations kept per pair of players ("chats" of the state),
// sends, pages of messages, read marks, per-player hidden history and notification flags,
// picture uploads to an address of this server, the chat status and player reports.
#include <algorithm>
#include <cmath>
#include <string>

#include "localserver/EndpointTable.h"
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

// A sent time later than every message of the conversation, in milliseconds.
double nextSentAt(EndpointContext& c, const Json& messages) {
    double at = std::floor(c.nowSeconds() * 1000) / 1000;
    if (!messages.empty()) at = std::max(at, numberOf(messages.back()["sentAt"]) + 0.001);
    return std::round(at * 1000) / 1000;
}

// Files a message from the session's player into the conversation with other.
Json post(EndpointContext& c, const std::string& other, const std::string& type, const std::string& data,
          const Json& appData) {
    Json& chat = conversation(c, other);
    Json message{{"sentAt", nextSentAt(c, chat["messages"])}, {"fromUserId", c.userId}, {"type", type}, {"data", data}};
    if (!appData.is_null()) message["appData"] = appData;
    chat["messages"].push_back(message);
    message["status"] = "sent";
    return message;
}

// The messages the player sees: those after the history the player hid.
std::vector<Json> visible(const Json& chat, const std::string& userId) {
    const double hiddenUpTo = numberOf(chat["hidden"].value(userId, Json()), -1);
    std::vector<Json> out;
    for (const Json& m : chat["messages"])
        if (numberOf(m["sentAt"]) > hiddenUpTo) out.push_back(m);
    return out;
}

double readUpTo(const Json& chat, const std::string& userId) { return numberOf(chat["read"].value(userId, Json()), -1); }

ApiReply send(EndpointContext& c) {
    const std::string other = otherOf(c);
    const std::string type = c.require("type");
    if (type != "text") EndpointContext::fail("INVALID_INPUT", "only texts are sent here");
    const std::string data = c.require("data");
    const Json appData = c.optionalJson("appData").value_or(Json());
    return ApiReply::json(Json{{"message", post(c, other, type, data, appData)}});
}

ApiReply messages(EndpointContext& c) {
    const std::string other = otherOf(c);
    Json& chat = conversation(c, other);
    std::vector<Json> list = visible(chat, c.userId);
    if (const auto olderThan = c.request.field("olderThan")) {
        char* end = nullptr;
        const double limit = std::strtod(olderThan->c_str(), &end);
        if (olderThan->empty() || *end != '\0') EndpointContext::fail("INVALID_INPUT", "olderThan is no number");
        std::erase_if(list, [limit](const Json& m) { return numberOf(m["sentAt"]) >= limit; });
    }
    const bool hasMore = list.size() > PAGE_SIZE;
    if (hasMore) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(PAGE_SIZE));
    const std::string markAsRead = c.request.text("markAsRead");
    if ((markAsRead == "true" || markAsRead == "1") && !list.empty())
        chat["read"][c.userId] = std::max(readUpTo(chat, c.userId), numberOf(list.back()["sentAt"]));
    Json page = Json::array();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Json m = *it;
        m["status"] = "sent";
        page.push_back(m);
    }
    return ApiReply::json(Json{{"messages", page}, {"hasMore", hasMore}, {"id", other}});
}

ApiReply read(EndpointContext& c) {
    const std::string other = otherOf(c);
    Json& chat = conversation(c, other);
    double upTo = chat["messages"].empty() ? -1 : numberOf(chat["messages"].back()["sentAt"]);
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
    Json content = entry["meta"];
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
    if (!chat["messages"].empty()) chat["hidden"][c.userId] = numberOf(chat["messages"].back()["sentAt"]);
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
    Json reply{{"chatStatus", chatOfGame(c, c.userId, opponent)["chatStatus"]},
               {"opponentChatInfo", Json{{"opponentChatActivated", true}, {"opponentAbuser", false},
                                         {"userIsFiltered", false}}}};
    // How the two met: the first challenge between them, a random match started by its creator.
    for (const Json& pvp : c.game.challengesOf(c.userId, true))
        if (pvp.value("aId", "") == opponent || pvp.value("bId", "") == opponent) {
            const Json& quiz = pvp.value("quiz", Json::object());
            reply["meetInfo"] = Json{{"type", "random"},
                                     {"date", std::to_string(static_cast<std::int64_t>(quiz.value("createdAt", 0.0)))},
                                     {"by", quiz.value("createdBy", pvp.value("aId", ""))}};
            break;
        }
    return ApiReply::json(reply);
}

}  // namespace

// Every pair of players may write to each other here: no limits, no blocks.
Json chatOfGame(EndpointContext&, const std::string&, const std::string&) {
    return Json{{"chatStatus", Json{{"state", "OK"}}}};
}

Json chatContactsOf(EndpointContext& context, const std::string& userId) {
    Json contacts = Json::array();
    for (const auto& [key, chat] : context.game.section("chats").items()) {
        const Json& players = chat.value("players", Json::array());
        if (players.size() != 2 || (players[0] != userId && players[1] != userId)) continue;
        const std::string other = players[0] == userId ? players[1].get<std::string>() : players[0].get<std::string>();
        const std::vector<Json> list = visible(chat, userId);
        const double read = readUpTo(chat, userId);
        int unread = 0;
        for (const Json& m : list)
            if (m.value("fromUserId", "") != userId && numberOf(m["sentAt"]) > read) ++unread;
        Json entry{{"nbUnread", unread}, {"newMessageNotif", chat["notifs"].value(userId, true)}};
        if (!list.empty()) {
            Json latest = list.back();
            latest["status"] = "sent";
            entry["latestMessage"] = latest;
        }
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
