/*
 * Pins the arithmetic that turns a playlist's XP into level, completion, remaining XP and step
 * size, and the calls that read or change the signed-in player's records. The first tests need no
 * session and work on plain numbers. The fixture tests make a player, call the static functions
 * and inspect the records or the log; some then sign out to show the fallback. The last test
 * reaches the same functions through the installed interface, which is there as long as the object
 * that installed it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/GameServiceFactories.h"
#include "core/log/Logger.h"
#include "playlists/MasteryItem.h"
#include "playlists/MasteryManager.h"
#include "server/IMasteryManager.h"
#include "shop/CatalogFixture.h"
#include "shop/UserPlaylistInfo.h"

namespace qx {
namespace {

using M = MasteryManager;

TEST(MasteryManagerTest, LevelsProgressAndLevelUpChancesFollowTheThresholds) {
    // The thresholds are 6, 30, 100, 500 and 2000. For 23 XP the span is 6 to 30, so completion is
    // 17 of 24, 7 remain and one XP is worth 100 / 24, rounded to 4.167. A level-up is possible
    // when the default gain of 6 reaches the next threshold: 24 can, 23 cannot. From 2000 on there
    // is no next threshold and 0 takes its place in the sums, hence the negative values.
    const struct {
        int xp;
        int level;
        double completion;
        int remaining;
        double increment;
        bool mastered;
        bool canLevelUp;
    } cases[] = {
        {0, 0, 0, 6, 16.667, false, true},
        {5, 0, 500.0 / 6, 1, 16.667, false, true},
        {6, 1, 0, 24, 4.167, false, false},
        {23, 1, 1700.0 / 24, 7, 4.167, false, false},
        {24, 1, 75, 6, 4.167, false, true},
        {29, 1, 2300.0 / 24, 1, 4.167, false, true},
        {30, 2, 0, 70, 1.429, false, false},
        {99, 2, 6900.0 / 70, 1, 1.429, false, true},
        {100, 3, 0, 400, 0.25, false, false},
        {499, 3, 99.75, 1, 0.25, false, true},
        {500, 4, 0, 1500, 0.067, false, false},
        {1993, 4, 149300.0 / 1500, 7, 0.067, false, false},
        {1999, 4, 149900.0 / 1500, 1, 0.067, false, true},
        {2000, 5, 0, -2000, -0.049, true, false},
        {2500, 5, -25, -2500, -0.049, true, false},
    };
    for (const auto& c : cases) {
        const MasteryItem item = M::getMasteryFromXp(c.xp);
        EXPECT_EQ(item.getLevel(), c.level) << c.xp;
        EXPECT_NEAR(item.getCompletion(), c.completion, 1e-9) << c.xp;
        EXPECT_EQ(item.getRemainingValue(), c.remaining) << c.xp;
        // The expected steps fit adding a half in the third decimal and cutting toward zero: 100 /
        // -2000 is -50 thousandths, then -49.5, then -49.
        EXPECT_DOUBLE_EQ(item.getIncrement(), c.increment) << c.xp;
        EXPECT_EQ(M::hasMasteredGenre(c.xp), c.mastered) << c.xp;
        EXPECT_EQ(M::canLevelUpInThisQuiz(c.xp), c.canLevelUp) << c.xp;
    }
    EXPECT_TRUE(M::canLevelUpInThisQuiz(90, 10)) << "a larger gain reaches further";
    EXPECT_FALSE(M::canLevelUpInThisQuiz(2, 3)) << "only the next threshold counts";
    // Negative XP stays at level 0 and widens the distance to the first threshold: 6 - (-3) = 9.
    EXPECT_EQ(M::getMasteryFromXp(-3).getLevel(), 0);
    EXPECT_EQ(M::getMasteryFromXp(-3).getRemainingValue(), 9);
}

TEST(MasteryManagerTest, CompletionReachesAHundredExactlyAtTheNextThreshold) {
    const struct {
        int xp;
        int increments;
    } cases[] = {{0, 6}, {5, 1}, {29, 1}, {99, 1}, {499, 1}, {1999, 1}, {1994, 6}, {1800, 200}};
    // 1800 is the tightest row: it starts at 86.6667, 199 steps of 0.067 give 99.9997 and the
    // 200th passes 100. The step is a rounded value, so the sum could otherwise end on the wrong
    // side.
    for (const auto& c : cases) {
        MasteryItem item = M::getMasteryFromXp(c.xp);
        for (int i = 1; i < c.increments; ++i) item.doIncrement();
        EXPECT_LT(item.getCompletion(), 100) << c.xp << " one short";
        item.doIncrement();
        EXPECT_GE(item.getCompletion(), 100) << c.xp;
        EXPECT_EQ(item.getRemainingValue(), 0) << c.xp;
    }
}

TEST(MasteryManagerTest, RemainingStopsAtZeroButNotBelowIt) {
    // Remaining is already 0 here: it stays there while completion goes on past 100.
    MasteryItem done(1, 99.9, 0, 4.1666);
    EXPECT_DOUBLE_EQ(done.getIncrement(), 4.167);
    done.doIncrement();
    EXPECT_EQ(done.getRemainingValue(), 0);
    EXPECT_DOUBLE_EQ(done.getCompletion(), 99.9 + 4.167);

    MasteryItem mastered = M::getMasteryFromXp(2000);
    mastered.doIncrement();
    EXPECT_EQ(mastered.getRemainingValue(), -2001) << "a negative remaining keeps falling";
    EXPECT_LT(mastered.getCompletion(), 100);

    const MasteryItem copy = M::getMasteryFromXp(29).clone();
    EXPECT_EQ(copy.getLevel(), 1);
    EXPECT_NEAR(copy.getCompletion(), 2300.0 / 24, 1e-9);
    EXPECT_EQ(copy.getRemainingValue(), 1);
    EXPECT_DOUBLE_EQ(copy.getIncrement(), 4.167);
    // The clone's step is rounded again. 4.167 survives that, but -0.049 becomes -48.5 thousandths
    // once the half is added and is cut to -0.048.
    EXPECT_DOUBLE_EQ(M::getMasteryFromXp(2500).clone().getIncrement(), -0.048) << "rounded once more";
}

// The signed-in player's records over the real catalogue.
class MasteryPlayerTest : public test::CatalogFixture {
protected:
    MasteryPlayerTest() { Logger::init(LogLevel::INFO, LogLevel::ERROR); }

    bool printed(const std::string& text) const {
        return std::any_of(console.begin(), console.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    void signOut() { SessionProxy::resetInstance(); }
};

TEST_F(MasteryPlayerTest, AnIncrementIsLoggedWithTheIncrementTheCompletionAndTheirSum) {
    MasteryItem item(0, 50, 3, 16.667);
    item.doIncrement();
    EXPECT_TRUE(printed("MasteryItem increment")) << testing::PrintToString(console);
    EXPECT_TRUE(printed("16.667 50 66.667"));
}

TEST_F(MasteryPlayerTest, BonusNotesComeFromTheTierTableWithTheTierClamped) {
    // Tiers below 0 act as 0 and tiers above 6 act as 6.
    const struct {
        int tier;
        int notes[5];  // for 0 to 4 base notes
    } cases[] = {
        {-1, {0, 0, 0, 0, 0}}, {0, {0, 0, 0, 0, 0}}, {1, {0, 0, 0, 1, 1}}, {2, {0, 0, 1, 1, 1}},
        {3, {0, 1, 1, 1, 1}},  {4, {0, 1, 1, 2, 2}}, {5, {0, 1, 2, 2, 2}}, {6, {0, 1, 2, 3, 3}},
        {7, {0, 1, 2, 3, 3}},  {40, {0, 1, 2, 3, 3}},
    };
    auto user = makePlayer();
    for (const auto& c : cases) {
        user->setMasteryBonusTier(c.tier);
        for (int base = 0; base <= 4; ++base)
            EXPECT_EQ(M::getBonusMasteryNotes(base), c.notes[base]) << "tier " << c.tier << ", " << base << " notes";
    }
    user->setMasteryBonusTier(6);
    // The first column belongs to one base note, so -2 pays 1 at tier 6 although zero notes pay
    // nothing.
    EXPECT_EQ(M::getBonusMasteryNotes(-2), 1) << "a negative count uses the first column";

    signOut();
    EXPECT_EQ(M::getBonusMasteryNotes(3), 0);
    EXPECT_TRUE(printed("MasteryManager.getBonusMasteryNotes"));
}

TEST_F(MasteryPlayerTest, GlobalXpSumsTheOwnedRecordsOfAUserOrAllRecordsOfTheSignedInPlayer) {
    EXPECT_EQ(M::getGlobalMasteryXp(), 0) << "no player record yet";
    // The "level" key of a record carries XP. "a" and "b" are owned and give 42; "c" in
    // notOwnGenres joins the sum when no user is passed, which makes 142.
    auto user = makePlayer(Value(), Value::object({{"genres", Value::object({{"a", Value::object({{"level", 40}})},
                                                                             {"b", Value::object({{"level", 2}})}})},
                                                   {"notOwnGenres", Value::object({{"c", Value::object({{"level", 100}})}})}}));
    EXPECT_EQ(M::getGlobalMasteryXp(user.get()), 42);
    EXPECT_EQ(M::getGlobalMasteryXp(), 142);
    User empty;
    EXPECT_EQ(M::getGlobalMasteryXp(&empty), 0);
    signOut();
    EXPECT_EQ(M::getGlobalMasteryXp(), 0);
}

TEST_F(MasteryPlayerTest, AGamesXpIsStoredOnTheRecordAndAFirstXpOnAStartedReReleaseJoinsItsRace) {
    PlaylistPtr re = MusicShopController::processPlaylistData(
        record("re", "Re", {{"isRerelease", true}, {"masteryRaceTimestamp", NOW}}));
    auto user = makePlayer();
    ASSERT_FALSE(user->getUserPlaylistInfo("re"));

    // The player has no record yet, so one is made; earning XP neither activates it nor makes the
    // playlist owned.
    M::updateUserGenreMastery("re", 12);
    const auto info = user->getUserPlaylistInfo("re");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->xp(), 12);
    EXPECT_FALSE(info->activated());
    EXPECT_FALSE(user->isOwningGenreId("re"));
    EXPECT_TRUE(re->hasJoinedMasteryRace()) << "0 to 12 joins";

    // Cleared by hand, since otherwise the flag from the first update would hide whether the
    // second one sets it.
    re->changeProperty("_hasJoinedMasteryRace", Value(false));
    M::updateUserGenreMastery("re", 20);
    EXPECT_EQ(info->xp(), 20);
    EXPECT_FALSE(re->hasJoinedMasteryRace()) << "12 to 20 does not";

    M::updateUserGenreMastery("plain", 7);
    EXPECT_EQ(user->getUserPlaylistInfo("plain")->xp(), 7) << "a playlist outside the catalogue still gets its XP";

    signOut();
    M::updateUserGenreMastery("re", 99);
    EXPECT_EQ(info->xp(), 20);
    EXPECT_TRUE(printed("MasteryManager.updateUserGenreMastery"));
}

TEST_F(MasteryPlayerTest, TheGameMakesTheInstalledRulesThroughItsFactory) {
    // Removes rules installed earlier, so the pointer found below can come only from the object in
    // the inner scope.
    IMasteryManager::install(nullptr);
    const auto factory = GameServiceFactories::factory("masteryManager");
    ASSERT_TRUE(factory);
    {
        // Installs itself on construction and withdraws on destruction, which is why it lives in
        // its own scope.
        InstalledMasteryManager rules;
        IMasteryManager* installed = IMasteryManager::installed();
        ASSERT_EQ(installed, &rules);
        EXPECT_TRUE(installed->hasMasteredGenre(2000));
        EXPECT_EQ(installed->getMasteryFromXp(24).getRemainingValue(), 6);
        EXPECT_TRUE(installed->canLevelUpInThisQuiz(1994));
        auto user = makePlayer(Value(), Value::object({{"genres", Value::object({{"a", Value::object({{"level", 40}})}})},
                                                       {"masteryBonusTier", 6}}));
        EXPECT_EQ(installed->getGlobalMasteryXp(*user), 40);
        EXPECT_EQ(installed->getBonusMasteryNotes(2), 2);
        installed->updateUserGenreMastery("a", 55);
        EXPECT_EQ(user->getUserPlaylistInfo("a")->xp(), 55);
    }
    EXPECT_EQ(IMasteryManager::installed(), nullptr) << "uninstalled with it";
}

}  // namespace
}  // namespace qx
