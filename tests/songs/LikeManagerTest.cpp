/*
 * Checks how LikeManager pairs a query with whoever waits for its result. The query operation
 * handed to isLiked keeps the reply and failure handlers in a list, so a test can answer late, out
 * of turn or not at all. Receivers log a line when they run, which makes both their order and
 * their absence visible. The last test works on the result object alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "songs/IsLikedSearchResults.h"
#include "songs/LikeManager.h"

namespace qx::test {
namespace {

// A manager whose query operation keeps each query's handlers for the test to answer.
class LikeManagerTest : public ::testing::Test {
protected:
    // Keeping the handlers of replaced queries as well lets a test send a reply that should no
    // longer count.
    struct Query {
        std::string userId;
        std::vector<std::string> likeIds;
        ILikeManager::ReplyHandler reply;
        ILikeManager::FailureHandler failure;
    };
    ILikeManager::QueryOperation operation() {
        return [this](const std::string& userId, const std::vector<std::string>& likeIds, ILikeManager::ReplyHandler reply,
                      ILikeManager::FailureHandler failure) {
            queries.push_back({userId, likeIds, std::move(reply), std::move(failure)});
        };
    }
    ILikeManager::Receiver receiver(const std::string& name) {
        return [this, name](const std::shared_ptr<IsLikedSearchResults>& results) {
            // Asks just about song "s1" and player "42". Missing results are logged as "not" too,
            // so tests that care about the difference look at results() as well.
            received.push_back(name + ":" + (results && results->isLiked("s1", "42") ? "liked" : "not"));
        };
    }

    LikeManager manager;
    std::vector<Query> queries;
    std::vector<std::string> received;
};

TEST_F(LikeManagerTest, InstallsItselfForTheGame) { EXPECT_EQ(ILikeManager::installed(), &manager); }

TEST_F(LikeManagerTest, OfTwoReceiversBeforeTheReplyOnlyTheSecondRuns) {
    manager.isLiked({"s1", "s2"}, "42", operation());
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].likeIds, (std::vector<std::string>{"s1", "s2"})) << "the like ids in the objects' order";
    // There is a single place for a waiting receiver, so the second call pushes out the first,
    // which is never run.
    manager.isLikedDataReady(receiver("first"));
    manager.isLikedDataReady(receiver("second"));
    queries[0].reply(R"({"s1":["42"],"s2":[]})");
    EXPECT_EQ(received, std::vector<std::string>{"second:liked"});
    manager.isLikedDataReady(receiver("later"));
    EXPECT_EQ(received, (std::vector<std::string>{"second:liked", "later:liked"})) << "at once once answered";
}

TEST_F(LikeManagerTest, ALaterQueryDropsTheEarlierReplyAndReceiver) {
    manager.isLiked({"s1"}, "42", operation());
    manager.isLikedDataReady(receiver("first"));
    manager.isLiked({"s1"}, "42", operation());
    // Answers the first query although the second has replaced it. The reply says "liked", so it
    // would show in received if it were taken.
    queries[0].reply(R"({"s1":["42"]})");
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(manager.results()) << "the replaced query's reply changes nothing";
    manager.isLikedDataReady(receiver("second"));
    queries[1].reply(R"({"s1":[]})");
    EXPECT_EQ(received, std::vector<std::string>{"second:not"});
}

TEST_F(LikeManagerTest, RepliesThatAreNotAListOfLikersReadAsNotLiked) {
    struct Case {
        const char* name;
        const char* reply;
        bool stored;
        std::vector<std::string> received;
    };
    // An error reply is valid JSON and gets stored, with no likers for "s1". Text that cannot be
    // parsed stores nothing and leaves the receiver unrun. That case follows one that stored a
    // result, so the empty results() also shows that an old result does not survive a new query.
    const Case cases[] = {
        {"an error reply", R"({"error":"UNKNOWN"})", true, {"r:not"}},
        {"a liker list", R"({"s1":["7","42"]})", true, {"r:liked"}},
        {"not JSON", "<html>", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        manager.isLiked({"s1"}, "42", operation());
        manager.isLikedDataReady(receiver("r"));
        // The list of queries is not cleared between cases, so the newest one is at the back.
        queries.back().reply(c.reply);
        EXPECT_EQ(static_cast<bool>(manager.results()), c.stored);
        EXPECT_EQ(received, c.received);
    }
}

TEST_F(LikeManagerTest, AFailedQueryStoresNothingAndKeepsTheReceiverWaiting) {
    manager.isLiked({"s1"}, "42", operation());
    manager.isLikedDataReady(receiver("r"));
    // The receiver is not told of the failure; it hears nothing unless a later reply comes.
    queries[0].failure("NOT_CONNECTED_ERROR");
    EXPECT_FALSE(manager.results());
    EXPECT_TRUE(received.empty());
}

TEST_F(LikeManagerTest, ATapKeptInACopyLeavesTheQueryResultsAsTheyWere) {
    IsLikedSearchResults results(Value::object({{"s1", Value::list({Value("7")})}}));
    // withLike returns a new object and leaves its source alone. The original still has only "7"
    // as a liker, and taking the like back works on the copy in the same way.
    const auto liked = results.withLike("s1", "42", true);
    EXPECT_TRUE(liked->isLiked("s1", "42"));
    EXPECT_TRUE(liked->isLiked("s1", "7"));
    EXPECT_FALSE(results.isLiked("s1", "42"));
    EXPECT_FALSE(liked->withLike("s1", "42", false)->isLiked("s1", "42"));
    EXPECT_TRUE(IsLikedSearchResults().withLike("s9", "42", true)->isLiked("s9", "42")) << "also without data";
}

}  // namespace
}  // namespace qx::test
