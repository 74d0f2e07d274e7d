/*
 * Sends one chat text through the real HTTP path to a local server and checks what arrives there.
 * The server answers the send and then the fetch of the newest page that follows a first message;
 * only after both does the test look at the recorded requests and the chat.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/config/GameConfig.h"
#include "chat/services/ChatService.h"
#include "chat/services/VonoTextMessage.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

class ChatServiceLoopbackTest : public test::ServerFixture {};

TEST_F(ChatServiceLoopbackTest, AFirstTextIsPostedThenTheNewestPageAskedWithAGetQuery) {
    LoopbackHttpServer server;
    // The address and both replies must be in place before the send, since the fetch follows
    // without further help from the test.
    ASSERT_TRUE(GameConfig::setServerUrl(server.url()));
    server.respond("api/v3/chat/send",
                   Response::ok(R"({"message":{"sentAt":1577836800.250,"fromUserId":"42","type":"text","data":"hi","status":1}})"));
    server.respond("api/v3/chat/messages",
                   Response::ok(R"({"messages":[{"sentAt":1577836800.250,"fromUserId":"42","type":"text","data":"hi"}],"hasMore":false,"id":"7"})"));
    signIn("42", "token-42");
    ChatService& service = ChatService::instance();
    VonoChatPtr chat = service.getChatFor("7", true);
    FuturePtr sent = service.sendMessage(VonoTextMessage::createForSending(chat, "hi"));
    // Real sockets need events processed, so the test pumps them until the future settles instead
    // of advancing a simulated clock.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return sent->isComplete(); }));
    ASSERT_TRUE(sent->isSuccess());

    ASSERT_EQ(server.requests().size(), 2u);
    const auto& send = server.requests()[0];
    EXPECT_EQ(send.method, "POST");
    EXPECT_EQ(send.field("data"), "hi");
    EXPECT_EQ(send.field("otherUserId"), "7");
    EXPECT_EQ(send.field("authToken"), "token-42");
    const auto& fetch = server.requests()[1];
    EXPECT_EQ(fetch.method, "GET");
    EXPECT_EQ(fetch.path, "api/v3/chat/messages");
    // The GET parameters must end up in the query and the body stay empty.
    EXPECT_NE(fetch.query.find("otherUserId=7"), std::string::npos) << fetch.query;
    EXPECT_NE(fetch.query.find("markAsRead=true"), std::string::npos) << fetch.query;
    EXPECT_TRUE(fetch.body.empty());
    ASSERT_EQ(chat->messages().size(), 1u);
    // The id joins the sentAt text and the sender. The trailing zero of .250 survives, which shows
    // that the received text is used and not a reformatted number. The send's reply and the
    // fetched page share this id, so the chat holds one message, not two.
    EXPECT_EQ(chat->messages().front()->id(), "1577836800.250:42");
    EXPECT_FALSE(chat->hasMore());
}

}  // namespace
}  // namespace qx
