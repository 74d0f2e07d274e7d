/*
 * Builds messages through the fixture's service and checks how a chat orders, refuses, counts and
 * replaces them, and what locally created texts and pictures hold before they are sent. Messages
 * reach the chat in two ways: directly through processMessageData and addMessage, or as a page of
 * records handed to fetch or respond as a server reply. The tests then read the chat's lists, its
 * unread count and its more-on-server state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ChatFixture.h"
#include "core/native/GoogleCloudStorageUploadManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "server/ProfileService.h"

namespace qx {
namespace {

using VonoChatTest = test::ChatFixture;

TEST_F(VonoChatTest, FilesByTimeAndRefusesRepeatsAndEqualTimes) {
    VonoChatPtr chat = opponentChat();
    // The lambda returns addMessage's own result, so each expectation below tells whether the chat
    // took the message.
    auto file = [&](double at, const std::string& text) {
        return chat->addMessage(vono_sdk, service.processMessageData(vono_sdk, record(at, OPPONENT, text), chat));
    };
    EXPECT_TRUE(file(20, "b"));
    EXPECT_TRUE(file(10, "a"));
    EXPECT_TRUE(file(40, "d"));
    EXPECT_TRUE(file(30, "c"));
    // The front is the oldest message, "a" at 10, although it was added second.
    VonoMessagePtr held = chat->messages().front();
    EXPECT_FALSE(chat->addMessage(vono_sdk, held)) << "a repeated record";
    // A different object with a different text, but with the sent time that "c" already has. Only
    // the time clashes, and that is enough to keep it off the list.
    VonoTextMessagePtr sameTime = std::make_shared<VonoTextMessage>("other");
    sameTime->setSentAtString(vono_sdk, "30");
    sameTime->setSenderId(vono_sdk, OPPONENT);
    chat->addMessage(vono_sdk, sameTime);
    EXPECT_EQ(texts(chat), (std::vector<std::string>{"a", "b", "c", "d"})) << "an equal sent time is not listed";
    EXPECT_EQ(chat->latestMessage()->rawData().toText(), "d");

    // Signing out stops further additions but does not empty the chat: 50 would be the newest
    // time, yet the four messages stay as they were. It comes last because the steps above need a
    // signed-in player.
    ProfileService::instance().onLogOut();
    EXPECT_FALSE(file(50, "e")) << "signed out";
    EXPECT_EQ(chat->messages().size(), 4u);
}

TEST_F(VonoChatTest, OnlyANewLatestMessageOfTheOpponentRaisesTheUnreadCount) {
    VonoChatPtr chat = opponentChat();
    int signals = 0;
    ScopedConnection heard = service.updatedUnreadChats.add([&] { ++signals; });
    // Three new opponent messages in one reply, newest first: one more unread.
    fetch(page({record(30, OPPONENT, "c"), record(20, OPPONENT, "b"), record(10, OPPONENT, "a")}));
    EXPECT_EQ(chat->nbUnread(), 1);
    EXPECT_EQ(signals, 1);
    // Older than the latest: no change.
    chat->addMessage(vono_sdk, service.processMessageData(vono_sdk, record(15, OPPONENT, "old"), chat));
    EXPECT_EQ(chat->nbUnread(), 1);
    // An own message moves the read time; an opponent message not newer than it is not unread.
    chat->addMessage(vono_sdk, service.processMessageData(vono_sdk, record(50, ME, "mine"), chat));
    // The read time 70 lies after the next message's 60. That message is newer than the own one at
    // 50, so it becomes the latest message, yet the count stays at 1.
    chat->setLastNbUnreadTime(vono_sdk, 70);
    chat->addMessage(vono_sdk, service.processMessageData(vono_sdk, record(60, OPPONENT, "seen"), chat));
    EXPECT_EQ(chat->nbUnread(), 1);
    EXPECT_EQ(chat->latestMessage()->rawData().toText(), "seen");
}

TEST_F(VonoChatTest, TheServerCopyOfAPendingTextTakesItsPlace) {
    VonoChatPtr chat = opponentChat();
    VonoTextMessagePtr hello = VonoTextMessage::createForSending(chat, "hello");
    VonoTextMessagePtr other = VonoTextMessage::createForSending(chat, "other");
    chat->pushPending(vono_sdk, hello);
    chat->pushPending(vono_sdk, other);
    // Pushing the same object again leaves two pending entries, not three.
    chat->pushPending(vono_sdk, hello);
    EXPECT_EQ(chat->pending().size(), 2u);
    EXPECT_EQ(hello->status(), VonoMessage::MESSAGE_STATUS_PENDING);

    // The record matches the first pending text by sender and content. Its sent time ends in a
    // zero on purpose: the id is that text, a colon and the sender, so reformatting the number to
    // 1577836800.25 would give another id.
    fetch(page({json(R"({"sentAt":1577836800.250,"fromUserId":"42","type":"text","data":"hello","status":1})")}));
    ASSERT_EQ(chat->messages().size(), 1u);
    EXPECT_EQ(chat->messages().front(), hello) << "the pending object is listed";
    EXPECT_EQ(hello->id(), "1577836800.250:42");
    EXPECT_EQ(hello->sentAtString(), "1577836800.250");
    EXPECT_EQ(hello->status(), VonoMessage::MESSAGE_STATUS_SUCCESS);
    // The store must find the pending object under its new id, so that later lookups reach the
    // object already on screen.
    EXPECT_EQ(Vono::store().getModel<VonoTextMessage>("1577836800.250:42"), hello);
    EXPECT_EQ(chat->pending(), (VonoChat::Messages{other}));
}

TEST_F(VonoChatTest, HasMoreFollowsTheOldestMarker) {
    VonoChatPtr chat = opponentChat();
    EXPECT_FALSE(chat->hasMore());
    fetch(page({record(20, OPPONENT, "b"), record(10, OPPONENT, "a")}, true));
    EXPECT_TRUE(chat->hasMore());
    // The reply's flag lands on the oldest message alone; "b" has its predecessor "a" at hand.
    EXPECT_EQ(chat->messages().front()->prevMsgState(), VonoMessage::PREV_STATE_ON_SERVER);
    EXPECT_EQ(chat->messages().back()->prevMsgState(), VonoMessage::PREV_STATE_IN_DB);
    service.getMessagesOlderThan(chat->messages().front());
    // The older page ends the history. "first" becomes the new front, and hasMore now follows its
    // marker instead of that of "a".
    respond("api/v3/chat/messages", page({record(5, OPPONENT, "first")}, false));
    EXPECT_EQ(texts(chat), (std::vector<std::string>{"first", "a", "b"}));
    EXPECT_FALSE(chat->hasMore());
}

TEST_F(VonoChatTest, LocalSentAtTextsAreSecondsInShortestForm) {
    struct Case {
        double ms;
        const char* text;
    };
    // Milliseconds become seconds without trailing zeros: 120 ms gives .12, while 7 ms keeps its
    // leading zeros as .007.
    for (const Case& c : {Case{1577836800000, "1577836800"}, Case{1577836800120, "1577836800.12"},
                          Case{1577836800250, "1577836800.25"}, Case{1577836800007, "1577836800.007"}}) {
        // The clock must be set before the message is created, as creation stamps the sent time.
        loop().setEpochMs(c.ms);
        VonoTextMessagePtr m = VonoTextMessage::createForSending(opponentChat(), "x");
        EXPECT_EQ(m->sentAtString(), c.text);
        EXPECT_EQ(m->senderId(), ME);
        EXPECT_EQ(m->status(), VonoMessage::MESSAGE_STATUS_CREATED);
        EXPECT_TRUE(m->id().empty());
    }
}

TEST_F(VonoChatTest, APictureIsDeclaredFittedIntoTheLimits) {
    registry->setGoogleCloudStorageUploadManager(std::make_shared<GoogleCloudStorageUploadManager>(nullptr));
    struct Case {
        int limit, width, height;
        double declaredWidth, declaredHeight;
    };
    // With limit 2048 a 4096 x 1024 picture is halved to 2048 x 512, keeping its proportions. 1000
    // x 800 already fits and is not enlarged, and -1 means no limit.
    for (const Case& c : {Case{2048, 4096, 1024, 2048, 512}, Case{2048, 1000, 800, 1000, 800}, Case{-1, 4096, 1024, 4096, 1024}}) {
        // The limits are static and shared by all pictures, so each case sets them before creating
        // its own.
        VonoImageMessage::maxWidth = VonoImageMessage::maxHeight = c.limit;
        VonoImageMessagePtr picture = VonoImageMessage::createForSending(opponentChat(), "p.jpg", c.width, c.height);
        EXPECT_EQ(picture->width().toNumber(), c.declaredWidth) << c.width;
        EXPECT_EQ(picture->height().toNumber(), c.declaredHeight) << c.width;
        EXPECT_TRUE(picture->provider().isNull());
    }
}

TEST_F(VonoChatTest, APictureIsPreparedWithItsUploadFields) {
    VonoImageMessagePtr picture = VonoImageMessage::createForSending(opponentChat(), "/tmp/p.jpg", 1000, 800, "camera");
    EXPECT_EQ(picture->progress(), 0);
    EXPECT_EQ(picture->width().toNumber(), 1000);
    EXPECT_EQ(picture->provider().toText(), "camera");
    EXPECT_EQ(picture->sendData().get("contentType").toText(), "image/jpeg");
    // The metadata is one JSON text, compared character by character, so key order and unquoted
    // numbers matter.
    EXPECT_EQ(picture->sendData().get("contentMeta").toText(), R"({"width":1000,"height":800,"provider":"camera"})");
    EXPECT_TRUE(picture->url().isNull());
}

}  // namespace
}  // namespace qx
