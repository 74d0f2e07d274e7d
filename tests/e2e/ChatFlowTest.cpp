/*
 * Checks how conversations written on the server reach Ann's app, by comparing the app's chat
 * objects with the server's state. Bob has no app here: his texts go straight to the server, and
 * Ann's side learns of them through her sign-in, a refresh at the next start or an explicit fetch
 * of the messages. One fixture follows unread counts and the read mark, the other a block and what
 * it holds back. Each wait has to finish before the next step, since the later checks build on
 * what has arrived.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chat/ChatController.h"
#include "chat/services/ChatService.h"
#include "chat/services/VonoMessage.h"
#include "core/sdk/Vono.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "pvp/PvPStatus.h"
#include "server/IPvPController.h"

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
        // The request goes to the server's handler under Bob's own id and token, so Ann's app
        // takes no part in the send.
        const localserver::ApiReply reply = server().handle(localserver::ApiRequest::form(
            "api/v3/chat/send",
            {{"type", "text"}, {"data", text}, {"otherUserId", ann}, {"userId", bob.id}, {"authToken", bob.token}}));
        ASSERT_FALSE(reply.isError) << reply.body;
    }
    // Gives null while there is no chat service, so polls can call it during startup and test the
    // result first.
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
    // The chat is looked up anew on each poll, and the order of the && keeps a null chat from
    // being dereferenced.
    ASSERT_TRUE(until([&] { return chatWithBob() && chatWithBob()->latestMessage(); }));
    EXPECT_EQ(chatWithBob()->nbUnread(), 1);
    EXPECT_EQ(chatWithBob()->latestMessage()->rawData().toText(), "hi ann");
    EXPECT_EQ(chatWithBob()->latestMessage()->senderId(), bob.id);

    bobWrites("are you there?");
    // The next start shows home from the stored player; its refresh brings the new text.
    run(2000);
    stopApp();
    ASSERT_TRUE(startApp());
    // The whole log is searched, so a refresh from the first start counts too; it is the unread
    // count of 2 in the wait below that shows the second text has come.
    const auto refreshed = [&] {
        for (const std::string& line : serverLog)
            if (line == "POST api/v3/me/refresh -> 200 ok") return true;
        return false;
    };
    // Nothing has marked "hi ann" as read, so it still counts after the restart: 1 + 1 = 2.
    ASSERT_TRUE(until([&] { return refreshed() && chatWithBob() && chatWithBob()->nbUnread() == 2; }));
    EXPECT_EQ(chatWithBob()->latestMessage()->rawData().toText(), "are you there?");

    // Reading the conversation marks it read on the server too.
    FuturePtr fetched = Vono::chatService()->getMessages(bob.id);
    // A future completes on failure too, hence the separate check for success before the messages
    // are counted.
    ASSERT_TRUE(until([&] { return fetched->isComplete(); }));
    ASSERT_TRUE(fetched->isSuccess());
    EXPECT_EQ(chatWithBob()->messages().size(), 2u);
    const localserver::Json contacts = serverState()["chats"];
    // With exactly one conversation, begin() below is Ann's and Bob's, whatever its key.
    ASSERT_EQ(contacts.size(), 1u);
    // Ann's read mark is the sent time of the last message, so it covers both texts.
    EXPECT_EQ(contacts.begin().value()["read"][ann], contacts.begin().value()["messages"].back()["sentAt"]);
}

// Ann blocks Bob from their game in the app; what Bob writes after that reaches neither her
// unread count nor her conversation, also after a restart.
class ChatBlockFlowTest : public LocalServerFixture {
protected:
    static VonoChatPtr chatWith(const std::string& other) {
        ChatService* chat = Vono::chatService();
        return chat ? chat->getChatFor(other) : nullptr;
    }
    // A null chat gives an empty list; null messages and those that are not text are skipped, and
    // the rest keep the chat's order.
    static std::vector<std::string> textsOf(const VonoChatPtr& chat) {
        std::vector<std::string> out;
        if (chat)
            for (const VonoMessagePtr& message : chat->messages())
                if (message && message->rawData().isText()) out.push_back(message->rawData().toText());
        return out;
    }
};

TEST_F(ChatBlockFlowTest, TextsOfABlockedPlayerNoLongerReachTheBlocker) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    // The round gives the two players a game, whose status is what blockUser() takes below.
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    ASSERT_FALSE(call(bob, "api/v3/chat/send", {{"type", "text"}, {"data", "good game"}, {"otherUserId", ann.id}}).contains("error"));

    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    const auto game = [&] { return IPvPController::installed() ? IPvPController::installed()->getPvpStatus(bob.id) : nullptr; };
    // "good game" must be in the app before the block, as the later checks expect this one text
    // and its unread count to remain.
    ASSERT_TRUE(until([&] { return game() && chatWith(bob.id) && chatWith(bob.id)->nbUnread() == 1; }));
    ChatController::instance()->blockUser(game());
    // A player without a "blocked" entry reads as an empty array, so the poll goes on until the
    // server holds exactly Bob's id. Only then may Bob write again, or his text could come before
    // the block.
    ASSERT_TRUE(until([&] {
        const localserver::Json blocked = serverState()["players"][ann.id].value("blocked", localserver::Json::array());
        return blocked == localserver::Json::array({bob.id});
    })) << heard();

    const localserver::Json sent = call(bob, "api/v3/chat/send", {{"type", "text"}, {"data", "why?"}, {"otherUserId", ann.id}});
    // Bob's send still succeeds: the block does not show up as an error on his side.
    ASSERT_FALSE(sent.contains("error")) << sent.dump();
    run(2000);
    stopApp();
    // The unread count is expected to be 1 before and after the restart, so it cannot prove a new
    // refresh. Searching the log from this position leaves out the refreshes of the first start.
    const std::size_t mark = serverLog.size();
    ASSERT_TRUE(startApp());
    const auto refreshed = [&] {
        return std::find(serverLog.begin() + static_cast<std::ptrdiff_t>(mark), serverLog.end(),
                         "POST api/v3/me/refresh -> 200 ok") != serverLog.end();
    };
    ASSERT_TRUE(until([&] { return refreshed() && chatWith(bob.id) && chatWith(bob.id)->latestMessage(); })) << heard();
    // A count of 2 would mean that "why?" had got through.
    EXPECT_EQ(chatWith(bob.id)->nbUnread(), 1) << "the text from before the block only";
    EXPECT_EQ(chatWith(bob.id)->latestMessage()->rawData().toText(), "good game");
    // An explicit fetch checks the message list itself, beyond the summary that came with the
    // refresh.
    FuturePtr fetched = Vono::chatService()->getMessages(bob.id);
    ASSERT_TRUE(until([&] { return fetched->isComplete(); }));
    ASSERT_TRUE(fetched->isSuccess());
    EXPECT_EQ(textsOf(chatWith(bob.id)), (std::vector<std::string>{"good game"}));
    // Bob's text stays his: his side of the conversation holds it.
    const localserver::Json bobs = call(bob, "api/v3/chat/messages", {{"otherUserId", ann.id}});
    ASSERT_EQ(bobs["messages"].size(), 2u) << bobs.dump();
    // This list runs newest first: "why?" at index 0, "good game" after it.
    EXPECT_EQ(bobs["messages"][0]["data"], "why?");
}

}  // namespace
}  // namespace qx::test
