#include <gtest/gtest.h>

#include <string>

#include "chat/services/ChatService.h"
#include "core/sdk/Vono.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"

namespace qx::test {
namespace {

// Ann plays in the app; Bob, another player of the same server, writes to her.
class ChatFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        bob = createPlayer("bob@example.com");
        ann = createAccount();
    }
    void bobWrites(const std::string& text) {
        const localserver::ApiReply reply = server().handle(localserver::ApiRequest::form(
            "api/v3/chat/send",
            {{"type", "text"}, {"data", text}, {"otherUserId", ann}, {"userId", bob.id}, {"authToken", bob.token}}));
        ASSERT_FALSE(reply.isError) << reply.body;
    }
    VonoChatPtr chatWithBob() {
        ChatService* chat = Vono::chatService();
        return chat ? chat->getChatFor(bob.id) : nullptr;
    }

    std::string ann;
    Player bob;
};

TEST_F(ChatFlowTest, ConversationsArriveWithTheSessionAndANewTextCountsAsUnread) {
    bobWrites("hi ann");
    ASSERT_TRUE(startApp());
    signInByEmail();
    ASSERT_TRUE(until([&] { return chatWithBob() && chatWithBob()->latestMessage(); }));
    EXPECT_EQ(chatWithBob()->nbUnread(), 1);
    EXPECT_EQ(chatWithBob()->latestMessage()->rawData().toText(), "hi ann");
    EXPECT_EQ(chatWithBob()->latestMessage()->senderId(), bob.id);

    bobWrites("are you there?");
    // The next start shows home from the stored player; its refresh brings the new text.
    run(2000);
    stopApp();
    ASSERT_TRUE(startApp());
    const auto refreshed = [&] {
        for (const std::string& line : serverLog)
            if (line == "POST api/v3/me/refresh -> 200 ok") return true;
        return false;
    };
    ASSERT_TRUE(until([&] { return refreshed() && chatWithBob() && chatWithBob()->nbUnread() == 2; }));
    EXPECT_EQ(chatWithBob()->latestMessage()->rawData().toText(), "are you there?");

    // Reading the conversation marks it read on the server too.
    FuturePtr fetched = Vono::chatService()->getMessages(bob.id);
    ASSERT_TRUE(until([&] { return fetched->isComplete(); }));
    ASSERT_TRUE(fetched->isSuccess());
    EXPECT_EQ(chatWithBob()->messages().size(), 2u);
    const localserver::Json contacts = serverState()["chats"];
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts.begin().value()["read"][ann], contacts.begin().value()["messages"].back()["sentAt"]);
}

}  // namespace
}  // namespace qx::test
