/*
 * Drives push/poll as Ann's device while Bob, a second signed-up player, challenges her or writes
 * to her. Each of Bob's accepted acts leaves a push with a rising id in the server's state. A
 * poll's after field is the device's cursor: the reply holds the pushes above it plus last, the
 * newest id. When nothing is new the reply is marked wait, for the HTTP side to hold. The
 * fixture's post and postAs leave the raw reply in last, so checks on last must come before the
 * next request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

// Ann's pushes, as her device's push stand-in takes them: Bob plays against her and writes to her.
class PushEndpointsTest : public SignedUpServerTest {
protected:
    PushEndpointsTest() {
        // The clock is set before Bob signs up, so his account and the pushes get times that don't
        // depend on when the test runs.
        clock.set(1700000000000);
        bob = signUp({{"email", "bob@example.com"}, {"username", "bob"}});
    }
    // Bob plays the first round of a new challenge against Ann.
    void bobChallengesAnn() {
        const Json round = postAs(bob, "api/v3/pvp/quiz/get/", {{"opponentId", userId}});
        // An ASSERT in a helper leaves only that helper, which is why the tests wrap these calls
        // in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(round.contains("quiz")) << last.body;
        Json answers = Json::array();
        // One answer per question the round really has, so the helper doesn't depend on the
        // round's length. The list travels as JSON text inside a single form field.
        for (std::size_t i = 0; i < round["quiz"]["questions"].size(); ++i)
            answers.push_back({{"answerTime", 2000}, {"answerIndex", 0}});
        const Json done = postAs(bob, "api/v3/pvp/quiz/finish", {{"pvpId", round["pvpId"]}, {"answers", answers.dump()}});
        ASSERT_FALSE(done.contains("error")) << last.body;
    }
    void bobWrites(const std::string& text) {
        const Json sent = postAs(bob, "api/v3/chat/send", {{"type", "text"}, {"data", text}, {"otherUserId", userId}});
        ASSERT_TRUE(sent.contains("message")) << last.body;
    }
    // Asks for the pushes with an id above after: with ids 1 to 3 kept, poll(2) gives only 3, and
    // poll(0) asks for all that still wait.
    Json poll(std::int64_t after) { return post("push/poll", {{"after", std::to_string(after)}}); }

    Session bob;
};

TEST_F(PushEndpointsTest, ATurnAndAMessageWaitForThePlayerAsTheDeviceReceivesThemUntilTaken) {
    const Json first = post("push/poll", {});
    EXPECT_EQ(first["last"], 0) << last.body;
    EXPECT_FALSE(last.wait) << "a device that starts listening learns where its pushes stand at once";

    ASSERT_NO_FATAL_FAILURE(bobChallengesAnn());
    ASSERT_NO_FATAL_FAILURE(bobWrites("hi ann"));
    const Json both = poll(0);
    EXPECT_FALSE(last.wait);
    // Pushes come in the order of the acts that caused them, so index 0 is the challenge and index
    // 1 the message.
    ASSERT_EQ(both["pushes"].size(), 2u) << last.body;
    const Json& turn = both["pushes"][0]["payload"];
    EXPECT_EQ(turn["type"], "app.challenge");
    EXPECT_EQ(turn["android_channel_id"], "PvP_yourTurn");
    EXPECT_EQ(turn["fromUserId"], bob.userId);
    const Json& chat = both["pushes"][1]["payload"];
    EXPECT_EQ(chat["type"], "chat");
    EXPECT_EQ(chat["android_channel_id"], "chat");
    EXPECT_EQ(chat["quavixId"], bob.userId);
    EXPECT_EQ(chat["fullMessage"], "hi ann");
    EXPECT_EQ(chat["nbUnread"], 1);
    EXPECT_TRUE(chat["sentAt"].is_number());
    EXPECT_EQ(chat["groupId"], chat["aps"]["thread-id"]);
    EXPECT_NE(turn["trackingId"], chat["trackingId"]);

    // Taken up to the last id, nothing waits: the poll is one the HTTP side holds.
    const Json none = poll(both["pushes"][1]["id"].get<std::int64_t>());
    EXPECT_TRUE(none["pushes"].empty());
    EXPECT_TRUE(last.wait);
    // A poll is more than a read: its cursor confirms what the device took, and the server drops
    // those pushes from the player's waiting list.
    EXPECT_TRUE(server->state()["pushes"][userId]["waiting"].empty());
}

TEST_F(PushEndpointsTest, CategoriesThePlayerTurnedOffAndOtherPlayersSessionsGetNothing) {
    post("push/poll", {});
    // The category is the same text as the android_channel_id of the challenge's push. Bob's round
    // is still accepted; only its push is left out, so one push of two remains.
    post("api/v3/me/settings/update", {{"disabledNotifCategories", R"(["PvP_yourTurn"])"}});
    ASSERT_NO_FATAL_FAILURE(bobChallengesAnn());
    ASSERT_NO_FATAL_FAILURE(bobWrites("still there?"));
    const Json taken = poll(0);
    ASSERT_EQ(taken["pushes"].size(), 1u) << last.body;
    EXPECT_EQ(taken["pushes"][0]["payload"]["type"], "chat");

    // Only the player's own session takes the player's pushes.
    last = server->handle(ApiRequest::form("push/poll", {{"userId", userId}, {"authToken", bob.token}, {"after", "0"}}));
    EXPECT_EQ(Json::parse(last.body)["error"], "AUTHENTICATION_FAILED") << last.body;
    // Without a userId and token the poll belongs to no player and is refused.
    last = server->handle(ApiRequest::form("push/poll", {{"after", "0"}}));
    EXPECT_TRUE(Json::parse(last.body).contains("error")) << last.body;
}

TEST_F(PushEndpointsTest, ARestartOnTheSameDataGoesOnWithThePushIdsAndTheCursor) {
    post("push/poll", {});
    ASSERT_NO_FATAL_FAILURE(bobWrites("one"));
    ASSERT_NO_FATAL_FAILURE(bobWrites("two"));
    const Json taken = poll(0);
    ASSERT_EQ(taken["pushes"].size(), 2u) << last.body;
    ASSERT_EQ(taken["last"], 2);

    // The restart must go on counting after 2. Were the ids to begin at 1 again, the device's
    // cursor of 2 would hide the message "three" from it.
    start();
    const Json none = poll(2);
    EXPECT_TRUE(last.wait) << "nothing new: held";
    EXPECT_EQ(none["last"], 2);
    ASSERT_NO_FATAL_FAILURE(bobWrites("three"));
    const Json next = poll(2);
    ASSERT_EQ(next["pushes"].size(), 1u) << last.body;
    EXPECT_EQ(next["pushes"][0]["id"], 3);
    EXPECT_EQ(next["pushes"][0]["payload"]["fullMessage"], "three");
    EXPECT_EQ(next["last"], 3);
}

// The pushes start over (a fresh state): a device's cursor from before is past the last id. Its
// poll is answered at once with the last id, which the device goes on from, and drops nothing.
TEST_F(PushEndpointsTest, ACursorPastTheLastIdIsAnsweredAtOnceWithTheLastIdAndDropsNothing) {
    post("push/poll", {});
    ASSERT_NO_FATAL_FAILURE(bobWrites("before"));
    ASSERT_EQ(poll(0)["last"], 1) << last.body;
    // With the pushes gone the numbering begins again, so "after" gets id 1 while the device below
    // still asks from 5.
    editState([](Json& state) { state.erase("pushes"); });

    ASSERT_NO_FATAL_FAILURE(bobWrites("after"));
    const Json behind = poll(5);
    EXPECT_FALSE(last.wait) << "a cursor the server never gave is not held";
    EXPECT_TRUE(behind["pushes"].empty()) << last.body;
    EXPECT_EQ(behind["last"], 1);
    // Had the poll from 5 counted as taking everything up to 5, the push with id 1 would be gone
    // here.
    const Json again = poll(0);
    ASSERT_EQ(again["pushes"].size(), 1u) << last.body;
    EXPECT_EQ(again["pushes"][0]["payload"]["fullMessage"], "after");
}

// The HTTP side asks again only for the polls of a player a kept change pushed to.
TEST_F(PushEndpointsTest, OnlyAKeptChangeThatPushesNamesThePlayersItPushedTo) {
    std::vector<std::string> pushed;
    // The listener writes to the local vector by reference, so requests that push must stay within
    // this test's body.
    server->setPushListener([&](const std::string& player) { pushed.push_back(player); });
    post("push/poll", {});
    post("api/v3/me/settings/update", {{"chatFiltered", "true"}});
    ASSERT_FALSE(Json::parse(last.body).contains("error")) << last.body;
    EXPECT_TRUE(pushed.empty()) << "a change without a push";

    ASSERT_NO_FATAL_FAILURE(bobWrites("hi"));
    // Comparing the whole list checks that there was one call and that it named Ann, not the
    // sender.
    EXPECT_EQ(pushed, std::vector<std::string>{userId});
    pushed.clear();
    // The message has no data field, which makes the server refuse it.
    postAs(bob, "api/v3/chat/send", {{"type", "text"}, {"otherUserId", userId}});
    EXPECT_TRUE(Json::parse(last.body).contains("error")) << last.body;
    EXPECT_TRUE(pushed.empty()) << "a refused request keeps no push";
    ASSERT_NO_FATAL_FAILURE(bobChallengesAnn());
    EXPECT_EQ(pushed, std::vector<std::string>{userId});
}

}  // namespace
}  // namespace qx::localserver::test
