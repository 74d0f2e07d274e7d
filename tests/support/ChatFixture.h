#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chat/services/ChatService.h"
#include "chat/services/VonoChat.h"
#include "chat/services/VonoImageMessage.h"
#include "chat/services/VonoTextMessage.h"
#include "core/sdk/Store.h"
#include "core/sdk/VonoSignalQueue.h"
#include "core/value/Json.h"
#include "server/ServerError.h"
#include "support/SessionFixture.h"

namespace qx::test {

// The chat service of player "42" talking with "7" over the scripted transport.
class ChatFixture : public SessionFixture {
protected:
    static constexpr const char* OPPONENT = "7";

    ~ChatFixture() override { VonoImageMessage::maxWidth = VonoImageMessage::maxHeight = -1; }

    ChatService& service = ChatService::instance();

    // A server record of a message.
    static Value record(const Value& sentAt, const std::string& from, const std::string& text,
                        std::initializer_list<ValueObject::Entry> extra = {}) {
        Value r = Value::object({{"sentAt", sentAt}, {"fromUserId", from}, {"type", "text"}, {"data", text}});
        for (const auto& [key, value] : extra) r.set(key, value);
        return r;
    }
    // A record parsed from JSON, so that its numbers keep the text they were written as.
    static Value json(const std::string& text) { return Json::parse(text).getRight(); }
    // A message-list reply, newest first or in any order.
    static Value page(std::vector<Value> records, bool hasMore = true) {
        return Value::object({{"messages", Value::list(std::move(records))}, {"hasMore", hasMore}});
    }

    VonoChatPtr opponentChat() { return service.getChatFor(OPPONENT, true); }

    // The texts held in the chat, oldest first.
    static std::vector<std::string> texts(const VonoChatPtr& chat) {
        std::vector<std::string> out;
        for (const auto& m : chat->messages()) out.push_back(m->rawData().toText());
        return out;
    }

    // "success", "pending" or the failure's text of a future.
    static std::string outcome(const FuturePtr& future) {
        if (!future->isComplete()) return "pending";
        return future->isSuccess() ? "success" : ServerError::textOf(future->result()->getLeft());
    }

    // Fetches the newest messages of the opponent's chat, answered with reply.
    VonoChatPtr fetch(const Value& reply) {
        FuturePtr done = service.getMessages(OPPONENT);
        respond("api/v3/chat/messages", reply);
        return done->isSuccess() ? done->result()->getRight().as<VonoChat>() : nullptr;
    }
};

}  // namespace qx::test
