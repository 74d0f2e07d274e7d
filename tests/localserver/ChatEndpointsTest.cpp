/*
 * Drives the chat endpoints as two players, Ann through post and Bob through asBob, on a clock
 * that moves only when a test moves it. What one player does is then read from the other's side as
 * well, through the contacts of a refresh, the message pages and the chat status, because unread
 * counts, hidden history, notifications and blocks are kept for each player apart. Refused
 * requests are checked against the saved state file, which must stay as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

// Ann (signed up) and Bob chatting.
class ChatEndpointsTest : public SignedUpServerTest {
protected:
    ChatEndpointsTest() {
        // The clock counts milliseconds and replies give seconds, so a text sent now has a sentAt
        // of 1700000000.0. Tests rely on this exact start.
        clock.set(1700000000000);
        const Session session = signUp({{"email", "bob@example.com"}});
        bob = session.userId;
        bobToken = session.token;
    }
    Json asBob(const std::string& path, Fields fields) { return postAs({bob, bobToken}, path, std::move(fields)); }
    // The contact entry of other in a player's refresh; null when there is none.
    static Json contactOf(const Json& refresh, const std::string& other) {
        for (const Json& c : refresh["contacts"])
            if (c["userId"] == other) return c;
        return Json();
    }
    // Keeps the order of the page, which is newest first, so expected lists begin with the latest
    // text.
    static std::vector<std::string> texts(const Json& page) {
        std::vector<std::string> out;
        for (const Json& m : page["messages"]) out.push_back(m["data"]);
        return out;
    }

    std::string bob;
    std::string bobToken;
};

TEST_F(ChatEndpointsTest, ATextReachesTheOtherPlayerUnreadUntilFetched) {
    const Json sent = post("api/v3/chat/send", {{"type", "text"}, {"data", "hi bob"}, {"otherUserId", bob}, {"canNotify", "true"}});
    ASSERT_TRUE(sent.contains("message")) << last.body;
    EXPECT_EQ(sent["message"]["fromUserId"], userId);
    EXPECT_EQ(sent["message"]["sentAt"], 1700000000.0);
    // The second text is stamped 1700000001.5, which lets the olderThan request below separate the
    // two.
    clock.advance(1500);
    post("api/v3/chat/send", {{"type", "text"}, {"data", "still there?"}, {"otherUserId", bob}});

    Json contact = contactOf(asBob("api/v3/me/refresh", {}), userId);
    ASSERT_FALSE(contact.is_null());
    // The count comes from a refresh, which does not read the chat. It drops to 0 once Bob has
    // fetched the page with markAsRead.
    EXPECT_EQ(contact["chat"]["nbUnread"], 2);
    EXPECT_EQ(contact["chat"]["latestMessage"]["data"], "still there?");
    EXPECT_EQ(contactOf(post("api/v3/me/refresh", {}), bob)["chat"]["nbUnread"], 0) << "own messages are read";

    const Json page = asBob("api/v3/chat/messages", {{"otherUserId", userId}, {"markAsRead", "true"}});
    EXPECT_EQ(texts(page), (std::vector<std::string>{"still there?", "hi bob"})) << "newest first";
    EXPECT_EQ(page["hasMore"], false);
    // The page is named after the other player, not after the one who asks.
    EXPECT_EQ(page["id"], userId);
    EXPECT_EQ(contactOf(asBob("api/v3/me/refresh", {}), userId)["chat"]["nbUnread"], 0);

    // The limit lies between the stamps 1700000000.0 and 1700000001.5, so only the first text
    // remains.
    const Json older = asBob("api/v3/chat/messages", {{"otherUserId", userId}, {"olderThan", "1700000001.001"}});
    EXPECT_EQ(texts(older), (std::vector<std::string>{"hi bob"}));
}

TEST_F(ChatEndpointsTest, HiddenHistoryReadMarksAndNotificationsArePerPlayer) {
    post("api/v3/chat/send", {{"type", "text"}, {"data", "one"}, {"otherUserId", bob}});
    // The read mark is a time, not a message id, and it includes its own moment: the clock has not
    // moved, so the text was sent at exactly 1700000000 and must count as read.
    asBob("api/v3/chat/read", {{"messageSentAt", "1700000000.000"}, {"otherUserId", userId}});
    EXPECT_EQ(contactOf(asBob("api/v3/me/refresh", {}), userId)["chat"]["nbUnread"], 0);
    asBob("api/v3/chat/notifs/enable", {{"newMessageNotif", "false"}, {"otherUserId", userId}});
    // Bob's switch changes his side of the chat only; Ann's contact entry for him still has
    // notifications on.
    EXPECT_EQ(contactOf(asBob("api/v3/me/refresh", {}), userId)["chat"]["newMessageNotif"], false);
    EXPECT_EQ(contactOf(post("api/v3/me/refresh", {}), bob)["chat"]["newMessageNotif"], true);

    // Hiding empties the history for Ann, who asked for it, while the same text stays on Bob's
    // page.
    post("api/v3/chat/history/hide", {{"otherUserId", bob}});
    EXPECT_TRUE(texts(post("api/v3/chat/messages", {{"otherUserId", bob}, {"markAsRead", "true"}})).empty());
    EXPECT_EQ(texts(asBob("api/v3/chat/messages", {{"otherUserId", userId}})), (std::vector<std::string>{"one"}));
}

// A picture takes two steps: chat/upload hands out an address and a key, then posting the key to
// that address files the message. The second request carries no session, so the key alone has to
// lead to the sender and the chat.
TEST_F(ChatEndpointsTest, APictureIsUploadedToTheAddressHandedOut) {
    const Json address = post("api/v3/chat/upload", {{"contentType", "image/jpg"},
                                                     {"contentMeta", R"({"width":640,"height":480})"},
                                                     {"otherUserId", bob}});
    ASSERT_TRUE(address.contains("content")) << last.body;
    const std::string url = address["content"]["uploadUrl"];
    const std::string key = address["content"]["uploadFields"]["key"];
    // The address is absolute; the part from api/ on is the path the server handles.
    EXPECT_EQ(url.substr(url.find("api/")), "api/v3/chat/upload/file");
    const Json done = Json::parse(server->handle(ApiRequest::form("api/v3/chat/upload/file", {{"key", key}})).body);
    ASSERT_EQ(done["success"], true) << done.dump();
    EXPECT_EQ(done["message"]["type"], "json/image");
    // The data of a picture message is itself JSON text and needs a second parse. The width is the
    // one sent as contentMeta in the first step, and url is added to it.
    const Json content = Json::parse(done["message"]["data"].get<std::string>());
    EXPECT_EQ(content["width"], 640);
    EXPECT_TRUE(content.contains("url"));
    EXPECT_EQ(contactOf(asBob("api/v3/me/refresh", {}), userId)["chat"]["latestMessage"]["type"], "json/image");
    const Json again = Json::parse(server->handle(ApiRequest::form("api/v3/chat/upload/file", {{"key", key}})).body);
    EXPECT_EQ(again["success"], false) << "a key is used once";
}

// A text sent again with the same stamp (its reply was lost) is the message already filed;
// another text with that stamp is a message of its own.
TEST_F(ChatEndpointsTest, ATextResentWithItsStampIsStoredOnce) {
    const Fields text = {{"type", "text"}, {"data", "hi bob"}, {"otherUserId", bob}, {"sentStamp", "1699999999.5"}};
    const Json first = post("api/v3/chat/send", text);
    ASSERT_FALSE(last.isError) << last.body;
    clock.advance(4000);
    const Json again = post("api/v3/chat/send", text);
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(again["message"], first["message"]) << "the stored message, its sent time included";
    EXPECT_FALSE(again["message"].contains("sentStamp"));
    // Each of these three differs from the first text in one respect: the stamp, the words or the
    // sender. None counts as a repeat, so with the first there are four messages, three of them
    // Ann's, which gives Bob's unread count of 3.
    post("api/v3/chat/send", {{"type", "text"}, {"data", "hi bob"}, {"otherUserId", bob}, {"sentStamp", "1700000003.9"}});
    post("api/v3/chat/send", {{"type", "text"}, {"data", "other"}, {"otherUserId", bob}, {"sentStamp", "1699999999.5"}});
    asBob("api/v3/chat/send", {{"type", "text"}, {"data", "hi bob"}, {"otherUserId", userId}, {"sentStamp", "1699999999.5"}});
    // The last three were sent at the same clock time, so among them the page has to follow the
    // order of filing, latest first.
    EXPECT_EQ(texts(asBob("api/v3/chat/messages", {{"otherUserId", userId}})),
              (std::vector<std::string>{"hi bob", "other", "hi bob", "hi bob"}));
    EXPECT_EQ(contactOf(asBob("api/v3/me/refresh", {}), userId)["chat"]["nbUnread"], 3);
}

// After Ann blocks Bob, what either writes to the other reaches its sender's side only: Ann's
// unread count, latest message and list stay as they were; the chat permissions of their game
// say so on both sides (Bob filtered out, Ann's opponent blocked).
TEST_F(ChatEndpointsTest, ABlockKeepsTheBlockedPlayersTextsFromTheBlocker) {
    asBob("api/v3/chat/send", {{"type", "text"}, {"data", "before"}, {"otherUserId", userId}});
    // The id of this game is compared with Bob's refresh further down: the game must still be
    // there for him after Ann has deleted it.
    const Json round = post("api/v3/pvp/quiz/get/", {{"opponentId", bob}});
    ASSERT_FALSE(last.isError) << last.body;
    post("api/v3/pvp/quiz/delete", {{"opponentId", bob}, {"blockUser", "true"}});
    ASSERT_FALSE(last.isError) << last.body;
    clock.advance(1000);
    const Json sent = asBob("api/v3/chat/send", {{"type", "text"}, {"data", "after"}, {"otherUserId", userId}});
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(sent["message"]["data"], "after");
    // The sender's reply looks like that of any other text, without a mark that it was held back.
    EXPECT_FALSE(sent["message"].contains("withheld"));
    // The block works in both directions, so this text shows up in Ann's list but not in Bob's.
    post("api/v3/chat/send", {{"type", "text"}, {"data", "from ann"}, {"otherUserId", bob}});

    const Json annContact = contactOf(post("api/v3/me/refresh", {}), bob);
    EXPECT_EQ(annContact["chat"]["nbUnread"], 1) << "only the text from before the block";
    EXPECT_EQ(annContact["chat"]["latestMessage"]["data"], "from ann");
    EXPECT_EQ(texts(post("api/v3/chat/messages", {{"otherUserId", bob}})), (std::vector<std::string>{"from ann", "before"}));
    EXPECT_EQ(texts(asBob("api/v3/chat/messages", {{"otherUserId", userId}})), (std::vector<std::string>{"after", "before"}));
    EXPECT_EQ(contactOf(asBob("api/v3/me/refresh", {}), userId)["chat"]["latestMessage"]["data"], "after");

    const Json bobs = asBob("api/v3/me/refresh", {})["pvp"];
    ASSERT_EQ(bobs.size(), 1u);
    EXPECT_EQ(bobs[0]["pvpId"], round["pvpId"]);
    EXPECT_EQ(bobs[0]["chat"]["chatStatus"]["state"], "UserFiltered");
    const Json bobStatus = asBob("api/v3/chat/status", {{"opponentId", userId}});
    EXPECT_EQ(bobStatus["chatStatus"]["state"], "UserFiltered");
    // The extra parentheses are needed because braces do not protect commas from the preprocessor,
    // which would split the macro's arguments. Ann's status below is the mirror image: the blocker
    // sees opponentAbuser, the blocked player userIsFiltered.
    EXPECT_EQ(bobStatus["opponentChatInfo"], (Json{{"opponentAbuser", false}, {"userIsFiltered", true}}));
    const Json annStatus = post("api/v3/chat/status", {{"opponentId", bob}});
    EXPECT_EQ(annStatus["chatStatus"]["state"], "OpponentBlocked");
    EXPECT_EQ(annStatus["opponentChatInfo"], (Json{{"opponentAbuser", true}, {"userIsFiltered", false}}));

    // Unblocked, new texts reach Ann again; those of the block stay Bob's.
    post("api/v3/me/block/unblock", {{"opponentId", bob}});
    asBob("api/v3/chat/send", {{"type", "text"}, {"data", "again"}, {"otherUserId", userId}});
    EXPECT_EQ(texts(post("api/v3/chat/messages", {{"otherUserId", bob}})), (std::vector<std::string>{"again", "from ann", "before"}));
    EXPECT_EQ(asBob("api/v3/chat/status", {{"opponentId", userId}})["chatStatus"]["state"], "OK");
}

TEST_F(ChatEndpointsTest, RefusedRequestsChangeNothing) {
    post("api/v3/chat/send", {{"type", "text"}, {"data", "one"}, {"otherUserId", bob}});
    // Taken after a text was sent, so the comparison covers a state that already holds a chat.
    const std::string before = stateFile();
    struct Case {
        const char* path;
        Fields fields;
        bool signedIn;
        const char* error;
    };
    // Each row breaks one thing: no recipient, oneself as recipient, an unknown type, an unknown
    // player, no session, a time that is no number, a switch that is neither true nor false, and
    // unfinished JSON. A new row should do the same, or its error may come from another check.
    const std::vector<Case> cases = {
        {"api/v3/chat/send", {{"type", "text"}, {"data", "x"}}, true, "INVALID_INPUT"},
        {"api/v3/chat/send", {{"type", "text"}, {"data", "x"}, {"otherUserId", userId}}, true, "INVALID_INPUT"},
        {"api/v3/chat/send", {{"type", "video"}, {"data", "x"}, {"otherUserId", bob}}, true, "INVALID_INPUT"},
        {"api/v3/chat/send", {{"type", "text"}, {"data", "x"}, {"otherUserId", "nobody"}}, true, "UnknownUser"},
        {"api/v3/chat/send", {{"type", "text"}, {"data", "x"}, {"otherUserId", bob}}, false, "AUTHENTICATION_FAILED"},
        {"api/v3/chat/messages", {{"otherUserId", bob}, {"olderThan", "abc"}}, true, "INVALID_INPUT"},
        {"api/v3/chat/notifs/enable", {{"otherUserId", bob}, {"newMessageNotif", "maybe"}}, true, "INVALID_INPUT"},
        {"api/v3/chat/upload", {{"otherUserId", bob}, {"contentType", "image/jpg"}, {"contentMeta", "{"}}, true, "INVALID_INPUT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(post(c.path, c.fields, c.signedIn)["error"], c.error) << last.body;
    }
    // A report needs the reporter's session even on the open profile paths.
    EXPECT_EQ(post("api/v3/profile/" + bob + "/report", {{"reason", "spam"}}, false)["error"], "AUTHENTICATION_FAILED");
    // One comparison covers all the cases and the refused report, so it must stay ahead of the
    // report that succeeds.
    EXPECT_EQ(stateFile(), before);
    EXPECT_EQ(post("api/v3/profile/" + bob + "/report", {{"reason", "spam"}, {"comment", "rude"}})["success"], true);
    EXPECT_EQ(server->state()["reports"].back()["by"], userId);
}

// Ann found Bob by his address: their chat begins with that meeting, dated at the start of their
// first game, whatever rounds followed.
TEST_F(ChatEndpointsTest, TheMeetingIsHowAndWhenTheFirstGameBegan) {
    const Json opened = post("api/v3/pvp/quiz/get/", {{"opponentEmail", "bob@example.com"}});
    ASSERT_TRUE(opened.contains("pvpId")) << last.body;
    const std::string pvpId = opened["pvpId"];
    const std::string none = R"([{"answerTime":-1,"answerIndex":-1},{"answerTime":-1,"answerIndex":-1},{"answerTime":-1,"answerIndex":-1},{"answerTime":-1,"answerIndex":-1},{"answerTime":-1,"answerIndex":-1}])";
    ASSERT_FALSE(post("api/v3/pvp/quiz/finish", {{"pvpId", pvpId}, {"answers", none}}).contains("error")) << last.body;
    // An hour passes before Bob finishes and opens the next round, at 1700003600. A date of
    // 1700000000 below therefore shows that the first start was kept.
    clock.advance(3600 * 1000.0);
    ASSERT_FALSE(asBob("api/v3/pvp/quiz/finish", {{"pvpId", pvpId}, {"answers", none}}).contains("error"));
    ASSERT_TRUE(asBob("api/v3/pvp/quiz/get/", {{"opponentId", userId}}).contains("quiz")) << "Bob's next round";
    // Both players must be told of the same meeting, with Ann as the one who began it even when
    // Bob asks. The date is text in whole seconds, unlike the numeric sentAt of a message.
    for (const Json& status : {post("api/v3/chat/status", {{"opponentId", bob}}), asBob("api/v3/chat/status", {{"opponentId", userId}})}) {
        EXPECT_EQ(status["meetInfo"]["type"], "email") << status.dump();
        EXPECT_EQ(status["meetInfo"]["date"], "1700000000");
        EXPECT_EQ(status["meetInfo"]["by"], userId);
    }
}

}  // namespace
}  // namespace qx::localserver::test
