/*
 * Checks the EnumerableUtils list helpers on plain vectors and on Value lists, then the quiz facts
 * that GameVonoContextData reads from a Value object. Where a helper must hand back the very list
 * it was given, the checks compare identity, by address or sameAs, since equal contents would not
 * prove it.
 */
#include "core/util/EnumerableUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "core/sdk/GameVonoContextData.h"
#include "core/value/VectorUtil.h"
#include "platform/Random.h"

namespace qx {
namespace {

TEST(EnumerableUtilsTest, IntertwineLists) {
    using V = std::vector<std::string>;
    struct Case {
        V a, b, expected;
    };
    // Items alternate, starting with the first list, until the shorter one runs out; the rest of
    // the longer one follows in its own order.
    const Case cases[] = {
        {{"1", "2", "3"}, {"a"}, {"1", "a", "2", "3"}},
        {{"1"}, {"a", "b", "c"}, {"1", "a", "b", "c"}},
        {{}, {"a", "b"}, {"a", "b"}},
        {{"1", "2"}, {}, {"1", "2"}},
        {{"1", "2"}, {"a", "b"}, {"1", "a", "2", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(EnumerableUtils::intertwineLists(c.a, c.b), c.expected);

    const Value b = Value::list({"a", "b"});
    // With an empty or null first list there is nothing to mix in, so the second list comes back
    // and no new one is built.
    EXPECT_TRUE(EnumerableUtils::intertwineLists(Value::list(), b).sameAs(b)) << "b itself";
    EXPECT_TRUE(EnumerableUtils::intertwineLists(Value(), b).sameAs(b));
    EXPECT_EQ(EnumerableUtils::intertwineLists(Value::list({1, 2, 3}), Value::list({"a"})), Value::list({1, "a", 2, 3}));
}

TEST(EnumerableUtilsTest, ShuffleIsAUniformPermutationInPlace) {
    RandomScope random(7);
    std::map<std::vector<int>, int> seen;
    constexpr int kRuns = 6000;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<int> list{1, 2, 3};
        auto& same = EnumerableUtils::shuffleArray(list);
        EXPECT_EQ(&same, &list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u) << "every order, the unchanged one included";
    // Three items have 6 orders, so each is expected 1000 times in 6000 runs, give or take 150.
    // Chance alone varies a count by about 29, so a miss points to a biased shuffle.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, kRuns / 6, kRuns / 6 * 0.15);

    std::vector<int> many(50);
    std::iota(many.begin(), many.end(), 0);
    EnumerableUtils::shuffleArray(many);
    EXPECT_TRUE(std::is_permutation(many.begin(), many.end(), VectorUtil::arrayFromVector(many).begin()));
    // Sorting a copy shows that the smallest and largest numbers are still there after the
    // shuffle.
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted.front(), 0);
    EXPECT_EQ(sorted.back(), 49);

    const Value list = Value::list({1, 2, 3, 4});
    // The list is const here, yet the call accepts it and returns the same list, not a shuffled
    // copy.
    EXPECT_TRUE(EnumerableUtils::shuffleArray(list).sameAs(list));
    EXPECT_EQ(list.size(), 4u);
    std::vector<int> empty;
    EXPECT_TRUE(EnumerableUtils::shuffleArray(empty).empty());
}

TEST(EnumerableUtilsTest, IsEmptyObject) {
    EXPECT_TRUE(EnumerableUtils::isEmptyObject(Value::object()));
    EXPECT_TRUE(EnumerableUtils::isEmptyObject(Value()));
    // A key that holds null still counts as an entry, whereas a null Value has none and is empty.
    EXPECT_FALSE(EnumerableUtils::isEmptyObject(Value::object({{"k", nullptr}})));
    EXPECT_FALSE(EnumerableUtils::isEmptyObject(Value::list({1})));
}

TEST(GameVonoContextDataTest, QuizFacts) {
    const GameVonoContextData none;
    EXPECT_FALSE(none.isQuiz());
    EXPECT_EQ(none.getSenderScore(), 0);

    // A score may come as text or with a fraction: "1200" reads as 1200 and 950.7 is cut to 950.
    // The empty genreName gives way to playlistName; a filled one wins, as "Rock" does below.
    const GameVonoContextData quiz(Value::object(
        {{"state", "completed"}, {"opponentScore", "1200"}, {"senderScore", 950.7}, {"genreName", ""}, {"playlistName", "80s"}}));
    EXPECT_TRUE(quiz.isQuiz());
    EXPECT_TRUE(quiz.isQuizCompleted());
    EXPECT_EQ(quiz.getOpponentScore(), 1200);
    EXPECT_EQ(quiz.getSenderScore(), 950);
    EXPECT_EQ(quiz.getPlaylistName(), "80s");
    EXPECT_EQ(GameVonoContextData(Value::object({{"genreName", "Rock"}, {"playlistName", "80s"}})).getPlaylistName(), "Rock");
    EXPECT_FALSE(GameVonoContextData(Value::object({{"state", "secondPlayerTurn"}})).isQuizCompleted());
}

}  // namespace
}  // namespace qx
