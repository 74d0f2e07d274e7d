/*
 * Checks how a race reply becomes rewards, display bands, a ranked leaderboard and player
 * statistics. The builders at the top assemble a reply with just the keys a case needs, a
 * MasteryRaceInfo is constructed from it, and the text helpers turn badges and bands into short
 * strings so that a mismatch reads easily. Rank bands and score bands follow different rules: the
 * first covering rank band wins, but the last covering score band does. Missing data reads as
 * zero, an empty list or no reward.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "playlists/MasteryRaceInfo.h"

namespace qx {
namespace {

using Texts = std::vector<std::string>;

// The order matters: the first id names the badge and the number of ids sets its level.
Value ids(std::initializer_list<const char*> list) {
    Value out = Value::list();
    for (const char* id : list) out.push(id);
    return out;
}
Value rankRow(int from, int to, Value badges, Value minorBadges = Value()) {
    Value row = Value::object({{"fromRank", from}, {"toRank", to}, {"badges", std::move(badges)}});
    if (!minorBadges.isNull()) row.set("minorBadges", std::move(minorBadges));
    return row;
}
// A null argument leaves its key out instead of storing null, because an absent "global" is what
// closes a race and an absent "user" gives zero statistics.
Value race(const Value& user, const Value& global) {
    Value data = Value::object();
    if (!user.isNull()) data.set("user", user);
    if (!global.isNull()) data.set("global", global);
    return data;
}
Value rankedRace(int rank, const Value& rows) {
    return race(Value::object({{"rank", rank}}), Value::object({{"leaderboardRewardTable", rows}}));
}
Value scoredRace(double average, const Value& rows) {
    return race(Value::object({{"averageScore", average}}), Value::object({{"scoreRewardTable", rows}}));
}

// "id/level" of each badge, "-" for an empty entry.
Texts badgeTexts(const std::vector<PartyBadgePtr>& badges) {
    Texts out;
    for (const auto& b : badges) out.push_back(b ? b->genreId() + "/" + std::to_string(b->badgeLevel()) : "-");
    return out;
}
// "from-to" of each display band, or the single rank when both are equal.
Texts bandTexts(const MasteryRaceInfo& info) {
    Texts out;
    for (const PartyReward& band : info.leaderboardReward())
        out.push_back(band.fromRank() == band.toRank() ? std::to_string(band.fromRank())
                                                       : std::to_string(band.fromRank()) + "-" + std::to_string(band.toRank()));
    return out;
}
Texts bandBadges(const PartyReward& band) {
    std::vector<PartyBadgePtr> badges;
    // The main badge slot can be empty; the conversion then gives null, which badgeTexts writes as
    // "-".
    for (const Value& entry : *band.badges().asList()) badges.push_back(entry.as<PartyBadge>());
    return badgeTexts(badges);
}

TEST(MasteryRaceInfoTest, ThePlayersRankEarnsTheBadgesOfTheFirstCoveringBand) {
    const Value bands = Value::list({rankRow(1, 3, ids({"a"})), rankRow(4, 10, ids({"b"}), ids({"c"})),
                                     rankRow(11, 0, ids({"d"}))});
    // A toRank of 0 leaves the last band open, so rank 5000 still earns "d". Rank 0 means unranked
    // and earns nothing. Rank 7 gets the main badge first, then the minor one.
    const struct {
        int rank;
        Texts badges;
    } cases[] = {{2, {"a/1"}}, {7, {"b/1", "c/1"}}, {11, {"d/1"}}, {5000, {"d/1"}}, {0, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(badgeTexts(MasteryRaceInfo(rankedRace(c.rank, bands)).userLeaderboardReward()), c.badges) << c.rank;

    // Rank 7 lies in both bands; the first in the list wins and the second adds nothing.
    const Value overlapping = Value::list({rankRow(1, 10, ids({"a"})), rankRow(5, 20, ids({"b"}))});
    EXPECT_EQ(badgeTexts(MasteryRaceInfo(rankedRace(7, overlapping)).userLeaderboardReward()), Texts{"a/1"});

    // Three ids make a level 3 badge; "rap-rnb" is held as "rnb"; a band without a main badge
    // keeps an empty first entry.
    const Value shapes = Value::list({rankRow(1, 1, ids({"x", "x", "x"})), rankRow(2, 2, ids({"rap-rnb", "y"})),
                                      rankRow(3, 3, Value::list(), ids({"m"}))});
    // Level counts the ids in the list, not repeats of one id: "rap-rnb" and "y" make one "rnb"
    // badge of level 2, and "y" gets no badge of its own.
    const struct {
        int rank;
        Texts badges;
    } shapeCases[] = {{1, {"x/3"}}, {2, {"rnb/2"}}, {3, {"-", "m/1"}}};
    for (const auto& c : shapeCases)
        EXPECT_EQ(badgeTexts(MasteryRaceInfo(rankedRace(c.rank, shapes)).userLeaderboardReward()), c.badges) << c.rank;
    const PartyBadgePtr level3 = MasteryRaceInfo(rankedRace(1, shapes)).userLeaderboardReward().front();
    EXPECT_EQ(level3->timesEarned(), 3);
    EXPECT_EQ(level3->lastUpdated(), 0);

    // Rank 5 is below toRank 10, so the missing lower bound is what keeps this band from covering
    // it.
    Value noFrom = Value::object({{"toRank", 10}, {"badges", ids({"z"})}});
    EXPECT_TRUE(MasteryRaceInfo(rankedRace(5, Value::list({noFrom}))).userLeaderboardReward().empty())
        << "a band without fromRank covers no rank";
    EXPECT_TRUE(MasteryRaceInfo(race(Value(), Value::object({{"leaderboardRewardTable", bands}})))
                    .userLeaderboardReward()
                    .empty())
        << "no player statistics: rank 0";
}

TEST(MasteryRaceInfoTest, DisplayBandsSplitTheTopThreeRanks) {
    // Ranks 1 to 3 get a band each and the rest stays together: 1-10 becomes 1, 2, 3 and 4-10, and
    // 2-5 becomes 2, 3 and 4-5. A band with toRank 0 is not split, even from rank 1.
    const struct {
        std::vector<std::pair<int, int>> rows;
        Texts bands;
    } cases[] = {
        {{{1, 10}, {11, 0}}, {"1", "2", "3", "4-10", "11-0"}},
        {{{2, 5}}, {"2", "3", "4-5"}},
        {{{1, 2}}, {"1", "2"}},
        {{{1, 3}}, {"1", "2", "3"}},
        {{{3, 3}}, {"3"}},
        {{{1, 0}}, {"1-0"}},
        {{{4, 10}}, {"4-10"}},
        {{{3, 4}}, {"3", "4"}},
    };
    for (const auto& c : cases) {
        Value rows = Value::list();
        for (const auto& [from, to] : c.rows) rows.push(rankRow(from, to, ids({"a"}), ids({"b"})));
        // The player's rank of 0 plays no part here: display bands come from the table alone.
        const MasteryRaceInfo info(rankedRace(0, rows));
        EXPECT_EQ(bandTexts(info), c.bands) << testing::PrintToString(c.rows);
        for (const PartyReward& band : info.leaderboardReward()) {
            // Each piece of a split band keeps the full badge list.
            EXPECT_EQ(bandBadges(band), (Texts{"a/1", "b/1"}));
            EXPECT_EQ(band.badge(), 2);
            EXPECT_FALSE(band.hasResources());
        }
    }
    const MasteryRaceInfo single(rankedRace(0, Value::list({rankRow(5, 9, Value())})));
    ASSERT_EQ(single.leaderboardReward().size(), 1u);
    EXPECT_EQ(bandBadges(single.leaderboardReward()[0]), Texts{"-"});
    // The empty main slot is counted too, so a row with null badges still reports 1.
    EXPECT_EQ(single.leaderboardReward()[0].badge(), 1);
}

TEST(MasteryRaceInfoTest, TheAverageScoreEarnsTheFirstResourceOfTheLastCoveringBand) {
    // fromScore is the upper bound and toScore the lower one, both included: 800 pays 5 power-ups,
    // 799 pays 2 and 1001 lies above the table.
    const Value bands = Value::list({Value::object({{"fromScore", 1000}, {"toScore", 800}, {"powerUps", 5}}),
                                     Value::object({{"fromScore", 799}, {"toScore", 0}, {"powerUps", 2}})});
    // With the bounds swapped, 800 to 1000, a score of 900 does not fit. A band pays one resource:
    // coins come before powerUps, and xp is passed over for tickets. A band without fromScore does
    // not cover a score of 5.
    const struct {
        Value rows;
        double average;
        std::optional<PartyResource> reward;
    } cases[] = {
        {bands, 900, PartyResource("powerUps", 5)},
        {bands, 800, PartyResource("powerUps", 5)},
        {bands, 799, PartyResource("powerUps", 2)},
        {bands, 1001, std::nullopt},
        {Value::list({Value::object({{"fromScore", 800}, {"toScore", 1000}, {"powerUps", 5}})}), 900, std::nullopt},
        {Value::list({Value::object({{"fromScore", 1000}, {"toScore", 0}, {"coins", 10}, {"powerUps", 3}})}), 5,
         PartyResource("coins", 10)},
        {Value::list({Value::object({{"fromScore", 1000}, {"toScore", 0}, {"xp", 7}, {"tickets", 1}})}), 5,
         PartyResource("tickets", 1)},
        {Value::list({Value::object({{"fromScore", 1000}, {"toScore", 0}, {"vipDays", 2}})}), 5,
         PartyResource("vipDays", 2)},
        // Both cover: the later one wins, also when it pays nothing.
        {Value::list({Value::object({{"fromScore", 1000}, {"toScore", 0}, {"coins", 1}}),
                      Value::object({{"fromScore", 600}, {"toScore", 400}, {"tickets", 4}})}),
         500, PartyResource("tickets", 4)},
        {Value::list({Value::object({{"fromScore", 1000}, {"toScore", 0}, {"coins", 1}}),
                      Value::object({{"fromScore", 600}, {"toScore", 400}})}),
         500, std::nullopt},
        {Value::list({Value::object({{"toScore", 0}, {"coins", 1}})}), 5, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MasteryRaceInfo(scoredRace(c.average, c.rows)).userScoreReward(), c.reward)
            << c.average << " over " << c.rows.toText();
    // Unlike rank 0, which earns no badges, an average of 0 counts as a score and falls into the
    // band from 799 to 0.
    EXPECT_EQ(MasteryRaceInfo(race(Value(), Value::object({{"scoreRewardTable", bands}}))).userScoreReward(),
              PartyResource("powerUps", 2))
        << "no player statistics: an average of 0";
}

TEST(MasteryRaceInfoTest, TheLeaderboardIsRankedByPositionAndTheStatisticsAreCut) {
    // Fractions are cut, not rounded: 812.7 becomes 812 and 12.9 becomes 12. The ranks 5, 9 and 12
    // sent with the entries are there to be replaced by 1, 2 and 3.
    const Value data = Value::object(
        {{"user", Value::object({{"averageScore", 812.7}, {"roundCount", 4}, {"rank", 2}, {"highScore", "high"}})},
         {"opponent", Value::object({{"averageScore", 500}, {"highScore", 900}})},
         {"masteredCount", 12.9},
         {"global", Value::object({{"leaderboard", Value::list({Value::object({{"userId", "a"}, {"rank", 5}}),
                                                                Value::object({{"userId", "b"}, {"rank", 9}}),
                                                                Value::object({{"userId", "c"}, {"rank", 12}})})}})}});
    const MasteryRaceInfo info(data);
    EXPECT_TRUE(info.isRaceOpen());
    ASSERT_EQ(info.leaderboard().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(info.leaderboard()[static_cast<std::size_t>(i)].get("rank").toInt(), i + 1);
    EXPECT_EQ(info.leaderboard()[0].get("userId").toText(), "a");
    EXPECT_EQ(info.averageScore(), 812);
    EXPECT_EQ(info.nbRoundPlayed(), 4);
    EXPECT_EQ(info.userRank(), 2);
    EXPECT_EQ(info.highScore(), 0) << "not a number";
    ASSERT_TRUE(info.opponentInfo());
    EXPECT_EQ(info.opponentInfo()->highScore(), 900);
    EXPECT_EQ(info.opponentInfo()->rank(), 0);
    EXPECT_EQ(info.masteredPlaylistsCount(), 12);
    EXPECT_TRUE(info.leaderboardReward().empty());

    // Without global the race is closed, yet masteredCount is still read since it lies outside
    // global.
    const MasteryRaceInfo closed(Value::object({{"masteredCount", 3}}));
    EXPECT_FALSE(closed.isRaceOpen());
    EXPECT_FALSE(closed.userInfo());
    EXPECT_EQ(closed.userRank(), 0);
    EXPECT_EQ(closed.averageScore(), 0);
    EXPECT_TRUE(closed.leaderboard().empty());
    EXPECT_FALSE(closed.userScoreReward());
    EXPECT_EQ(closed.masteredPlaylistsCount(), 3);

    const MasteryRaceInfo bare(Value::object({{"global", Value::object()}}));
    EXPECT_TRUE(bare.isRaceOpen()) << "lists missing inside global still open the race";
    EXPECT_TRUE(bare.leaderboard().empty());

    const MasteryRaceInfo odd(
        Value::object({{"global", Value::object({{"leaderboard", Value::list({Value::object({{"userId", "a"}}), 7,
                                                                             Value::object({{"userId", "b"}})})}})}}));
    ASSERT_EQ(odd.leaderboard().size(), 2u) << "an entry that is not an object is skipped";
    // Positions are counted after the skip, so "b" is second and not third.
    EXPECT_EQ(odd.leaderboard()[1].get("rank").toInt(), 2);
}

}  // namespace
}  // namespace qx
