/*
 * Checks the chat controller from outside: a test opens a conversation with showChat(), answers
 * the status and message requests by hand, and reads back the display list, the request fields and
 * the calls made to the host. Because a request stays open until the test replies, replies can
 * arrive after the conversation has changed or while a send is pending. The display list mixes
 * messages with a meeting item and an online marker, and shown() reduces it to words so that their
 * order can be compared. Stats, nudges, sends and blocks work on the games held in pvp.statuses,
 * which is keyed by opponent id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chat/ChatController.h"
#include "chat/MeetingInfoMessage.h"
#include "chat/OpponentOnlineMessage.h"
#include "profile/PvPWeeklyStats.h"
#include "pvp/PvPStatus.h"
#include "quiz/Quiz.h"
#include "support/ChatFixture.h"

namespace qx {
namespace {

// The chat controller of player "42" with a game against "7" (and one against "8"), over the
// scripted transport.
class ChatControllerTest : public test::ChatFixture {
protected:
    ChatControllerTest() {
        pvp.statuses["7"] = game("p7", "7");
        pvp.statuses["8"] = game("p8", "8");
        // Drops the calls made while the fixture was set up, since a test may compare the whole
        // list.
        host.calls.clear();
    }
    static PvPStatusPtr game(const std::string& pvpId, const std::string& opponent) {
        auto status = std::make_shared<PvPStatus>();
        status->initWithObject(challenge(pvpId, opponent, NOW - 100));
        return status;
    }
    // The kinds of the items handed over: message ids, "meeting" or "online".
    std::vector<std::string> shown(const std::string& opponent = OPPONENT) {
        std::vector<std::string> out;
        // The list stays in a variable because asList() gives a pointer into it; the loop must not
        // outlive the value it walks.
        const Value list = chats.messagesForDisplay(opponent).first;
        for (const Value& item : *list.asList()) {
            // Whatever is neither a meeting nor an online marker has to be a VonoMessage, as the
            // last cast is used unchecked. It is entered by its raw text, so the message with id
            // "a" and text "A" appears as "A".
            if (item.as<MeetingInfoMessage>())
                out.push_back("meeting");
            else if (item.as<OpponentOnlineMessage>())
                out.push_back("online");
            else
                out.push_back(item.as<VonoMessage>()->rawData().toText());
        }
        return out;
    }
    Value withId(const std::string& id, double sentAt, const std::string& text) {
        return record(sentAt, OPPONENT, text, {{"id", id}});
    }
    void holdOneMessage() { fetch(page({record(1, OPPONENT, "hi", {{"id", "h"}})}, false)); }
    // Needs an open status request to answer. ASSERT_TRUE leaves only this helper when it fails,
    // not the calling test, and that is also why the helper returns void.
    void status(const Value& meetInfo) {
        ASSERT_TRUE(respond("api/v3/chat/status", Value::object({{"meetInfo", meetInfo}})));
    }

    // Built after the ChatFixture base and destroyed before it, so what the base provides is there
    // for the controller's whole life.
    ChatController chats;
};

TEST_F(ChatControllerTest, WithoutAGameShowChatGoesHomeAndAsksNothing) {
    // No game against "99" is in pvp.statuses.
    chats.showChat("99");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"mainScreen"}));
    EXPECT_TRUE(http.sent.empty());
    EXPECT_FALSE(chats.currentMessageOpponentId());
}

TEST_F(ChatControllerTest, AStatusReplyOfAConversationNoLongerOpenIsNotApplied) {
    chats.showChat("7", std::nullopt, true);
    chats.showChat("8", std::nullopt, true);
    ASSERT_EQ(requestsTo("api/v3/chat/status"), 2);
    EXPECT_EQ(fieldOf("api/v3/chat/status", "opponentId"), std::optional<std::string>("8"));
    // The oldest open request is answered first, so this reply belongs to "7" although "8" is now
    // open. Both replies are identical; only the conversation they belong to decides whether
    // messages are fetched.
    status(Value::object({{"type", "random"}, {"date", 5}}));
    EXPECT_EQ(requestsTo("api/v3/chat/messages"), 0) << "the reply for 7 fetches nothing";
    status(Value::object({{"type", "random"}, {"date", 5}}));
    EXPECT_EQ(requestsTo("api/v3/chat/messages"), 1);
    EXPECT_EQ(fieldOf("api/v3/chat/messages", "otherUserId"), std::optional<std::string>("8"));
}

TEST_F(ChatControllerTest, TheMeetingItemIsPlacedByItsDate) {
    chats.showChat("7", std::nullopt, true);
    fetch(page({withId("a", 10, "A"), withId("b", 20, "B")}, false));
    struct Case {
        Value date;
        std::vector<std::string> expected;
    };
    // The messages lie at 10 and 20. Without a date the meeting comes first; "15" is read as a
    // number and falls between them; an equal date, 20, goes after its message; a text that is no
    // number puts the meeting behind all messages.
    const std::vector<Case> cases = {
        {Value(), {"meeting", "A", "B", "online"}},
        {Value("15"), {"A", "meeting", "B", "online"}},
        {Value(20), {"A", "B", "meeting", "online"}},
        {Value("later"), {"A", "B", "meeting", "online"}},
    };
    for (const Case& c : cases) {
        // Opening the chat again sends a new status request, which status() below needs in order
        // to have something to answer.
        chats.showChat("7", std::nullopt, true);
        Value meet = Value::object({{"type", "bestMatch"}, {"by", "42"}});
        if (!c.date.isNull()) meet.set("date", c.date);
        status(meet);
        // Forgets the marker's place from the previous pass, so that it is placed anew for this
        // list.
        chats.clearOnlineStatus();
        EXPECT_EQ(shown(), c.expected) << c.date.toText();
    }
    const Value list = chats.messagesForDisplay(OPPONENT).first;
    // The text depends on who reads it: the meeting was made by "42", so "42" gets the BY_ME key.
    for (const Value& item : *list.asList())
        if (auto meeting = item.as<MeetingInfoMessage>()) { EXPECT_EQ(meeting->getMeetingTextKey("42"), "MEETING_CHAT_MATCH_BY_ME_TYPE"); }
}

TEST_F(ChatControllerTest, TheOnlineMarkerKeepsItsAnchorUntilARefresh) {
    chats.showChat("7", std::nullopt, true);
    fetch(page({withId("a", 10, "A"), withId("b", 20, "B"), withId("c", 30, "C")}, true));
    EXPECT_EQ(shown(), (std::vector<std::string>{"A", "B", "C", "online"}));
    ASSERT_TRUE(chats.getLatestMessageIdBeforeOnlineStatus());
    // The anchor is the id of the newest message held, here C's.
    EXPECT_EQ(*chats.getLatestMessageIdBeforeOnlineStatus(), opponentChat()->messages().back()->id());

    // Older messages above A leave the marker after C.
    chats.fetchOldMessage();
    ASSERT_TRUE(respond("api/v3/chat/messages", page({withId("z", 5, "Z")}, false)));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Z", "A", "B", "C", "online"}));

    // The anchor is dropped as soon as the refresh is asked for, before any reply has come.
    chats.refreshMessages();
    EXPECT_FALSE(chats.getLatestMessageIdBeforeOnlineStatus());
    // The page lists D before C and brings C a second time; on display C stands before D. Only the
    // last three items are compared, so the test says nothing about what remains above C.
    ASSERT_TRUE(respond("api/v3/chat/messages", page({withId("d", 40, "D"), withId("c", 30, "C")}, true)));
    const std::vector<std::string> refreshed = shown();
    ASSERT_GE(refreshed.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(refreshed.end() - 3, refreshed.end()), (std::vector<std::string>{"C", "D", "online"}));

    // "8" is not the open conversation, so the anchor set since the last refresh stays.
    chats.refreshMessages("8");
    EXPECT_TRUE(chats.getLatestMessageIdBeforeOnlineStatus()) << "another conversation's refresh does nothing";
    chats.purgeOnLogout();
    EXPECT_FALSE(chats.getLatestMessageIdBeforeOnlineStatus());
}

TEST_F(ChatControllerTest, StatsRepliesBecomeWeeksOrFailures) {
    struct Case {
        std::string body;
        std::string outcome;
        std::size_t weeks;
    };
    // A success needs a history list, which may be empty. An error field wins over a valid list
    // beside it, and a body that is not JSON becomes a failure rather than leaving the future
    // open.
    const std::vector<Case> cases = {
        {R"({"history":[]})", "success", 0},
        {R"({"history":[{"week":1},{"week":2}]})", "success", 2},
        {R"({"error":"NOPE","history":[]})", "failure", 0},
        {R"({"other":1})", "failure", 0},
        {R"(not json)", "failure", 0},
    };
    for (const Case& c : cases) {
        FuturePtr stats = chats.getStats(pvp.statuses["7"]);
        // Responds on the connection itself because the body is raw text, including one that is
        // not JSON. isOpen() skips the requests answered in earlier passes.
        for (auto& connection : http.sent)
            if (connection->isOpen() && endsWith(connection->request.url, "api/v3/pvp/quiz/stats")) connection->respond(c.body);
        ASSERT_TRUE(stats->isComplete()) << c.body;
        EXPECT_EQ(stats->isSuccess() ? "success" : "failure", c.outcome) << c.body;
        if (stats->isSuccess()) {
            const Value weeks = stats->result()->getRight();
            EXPECT_EQ(weeks.asList()->size(), c.weeks);
            for (const Value& week : *weeks.asList()) EXPECT_TRUE(week.as<PvPWeeklyStats>());
        }
    }
    EXPECT_EQ(fieldOf("api/v3/pvp/quiz/stats", "opponentId"), std::optional<std::string>("7"));
    EXPECT_EQ(fieldOf("api/v3/pvp/quiz/stats", "userId"), std::optional<std::string>("42"));
}

TEST_F(ChatControllerTest, NudgesGoOutOneAfterAnotherAlsoAfterAFailure) {
    chats.nudgeUser("7", "p7");
    chats.nudgeUser("8", "p8");
    chats.nudgeUser("7", "p7");
    // Three nudges are queued, but the second waits until the first has ended.
    ASSERT_EQ(requestsTo("api/v3/pvp/nudge"), 1);
    EXPECT_EQ(fieldOf("api/v3/pvp/nudge", "opponentId"), std::optional<std::string>("7"));
    // The first fails for good, the registry's second attempt included.
    for (int attempt = 0; attempt < 4 && fieldOf("api/v3/pvp/nudge", "opponentId") == std::optional<std::string>("7");
         ++attempt) {
        for (auto& connection : http.sent)
            if (connection->isOpen() && endsWith(connection->request.url, "api/v3/pvp/nudge")) {
                // Leave the loop right after the failure: it may start another request, and that
                // would change http.sent while it is being walked.
                connection->ioError();
                break;
            }
        // Gives a delayed second attempt time to go out.
        loop().advance(10000);
    }
    ASSERT_EQ(fieldOf("api/v3/pvp/nudge", "opponentId"), std::optional<std::string>("8"));
    const int afterFailure = requestsTo("api/v3/pvp/nudge");
    ASSERT_TRUE(respond("api/v3/pvp/nudge", Value::object({{"success", true}})));
    EXPECT_EQ(requestsTo("api/v3/pvp/nudge"), afterFailure + 1);
    EXPECT_EQ(fieldOf("api/v3/pvp/nudge", "opponentId"), std::optional<std::string>("7"));

    // A missing entry would read as 0, which the next check rules out.
    const double at = chats.nudgedFriends().get("8").toNumber(0);
    EXPECT_GT(at, NOW - 200);
    // "7" has its time although its first nudge failed and its second is still unanswered, so the
    // record does not depend on a successful reply.
    EXPECT_EQ(chats.nudgedFriends().get("7").toNumber(0), at);
    EXPECT_EQ(pvp.statuses["8"]->getQuiz()->getLastNotification(), at) << "the game's nudge is moved forward";
}

TEST_F(ChatControllerTest, ANudgeWithoutAGameOrOpponentIdRecordsNothing) {
    // The first call names an opponent without a game, the second has no opponent id; both stop
    // before a request is made or a time is recorded.
    chats.nudgeUser("99", "p99");
    chats.nudgeUser("", "unknown");
    EXPECT_EQ(requestsTo("api/v3/pvp/nudge"), 0);
    EXPECT_TRUE(chats.nudgedFriends().keys().empty());
}

TEST_F(ChatControllerTest, ATextSendFetchesAnUnknownOpponentFirstAndIsPendingUntilItEnds) {
    chats.showChat("7", std::nullopt, true);
    holdOneMessage();
    FuturePtr sent = chats.sendMessage(pvp.statuses["7"], "hello");
    EXPECT_TRUE(chats.hasPendingOperations());
    // The send waits for the opponent's profile; this reply is what lets the chat request go out.
    ASSERT_TRUE(respond("api/v3/profile/7/get", Value::object({{"userId", "7"}, {"username", "bob"}})));
    ASSERT_EQ(requestsTo("api/v3/chat/send"), 1);
    EXPECT_EQ(fieldOf("api/v3/chat/send", "data"), std::optional<std::string>("hello"));
    ASSERT_TRUE(respond("api/v3/chat/send",
                        Value::object({{"message", record(NOW + 1, ME, "hello", {{"status", 1}})}})));
    EXPECT_TRUE(sent->isSuccess());
    EXPECT_FALSE(chats.hasPendingOperations());

    // A second player whose profile cannot be had: the send fails without reaching the chat.
    FuturePtr lost = chats.sendMessage(pvp.statuses["8"], "hi");
    ASSERT_TRUE(respond("api/v3/profile/8/get", Value::object({{"error", "UnknownUser"}})));
    EXPECT_TRUE(lost->isFailure());
    // A send that fails at the profile step must also end its pending state, or the controller
    // would go on reporting work under way.
    EXPECT_FALSE(chats.hasPendingOperations());
    EXPECT_EQ(requestsTo("api/v3/chat/send"), 1);
}

TEST_F(ChatControllerTest, WhatABlockedPlayerSendsAfterTheBlockNeitherCountsNorShows) {
    chats.showChat("7", std::nullopt, true);
    fetch(page({record(NOW - 50, OPPONENT, "before")}, false));
    const PvPStatusPtr game = pvp.statuses["7"];
    // The one unread message from before the block is the baseline for the check below, where
    // nbUnread is 3.
    ASSERT_EQ(game->getUnreadMessageCount(), 1);
    chats.blockUser(game);
    EXPECT_EQ(host.calls.back(), "mainScreen");

    // The refresh brings Bob's next text as the latest with its unread count, then the chat
    // brings the text itself and one he wrote before the block that had not arrived yet.
    service.processChatData(Value::object(
        {{"userId", OPPONENT}, {"chat", Value::object({{"latestMessage", record(NOW + 10, OPPONENT, "after")}, {"nbUnread", 3}})}}));
    EXPECT_EQ(game->getUnreadMessageCount(), 1) << "not raised";
    fetch(page({record(NOW + 10, OPPONENT, "after"), record(NOW - 1, OPPONENT, "unseen"), record(NOW - 50, OPPONENT, "before")},
               false));
    // "unseen" is dated NOW - 1, earlier than the block, yet it is hidden like "after" because it
    // arrived later. Only "before", already held when the block was made, still shows.
    EXPECT_EQ(shown(), (std::vector<std::string>{"before", "online"}));
    EXPECT_EQ(shown("8"), std::vector<std::string>{"online"}) << "another player's chat is untouched";

    // The hidden messages were kept, not thrown away, so lifting the block brings them back in
    // order of date without a new fetch.
    chats.onUserUnblocked(OPPONENT);
    // Without this the marker could stay at its old anchor behind "before" instead of moving to
    // the end.
    chats.clearOnlineStatus();
    EXPECT_EQ(shown(), (std::vector<std::string>{"before", "unseen", "after", "online"}));
    chats.blockUser(game);
    chats.purgeOnLogout();
    // Four items are the three messages and the online marker.
    EXPECT_EQ(shown().size(), 4u) << "a logout forgets the blocks of the session";
}

}  // namespace
}  // namespace qx
