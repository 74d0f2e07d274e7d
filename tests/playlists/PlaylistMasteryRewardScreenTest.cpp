/*
 * Builds small rank tables, opens the mastery reward screen on them and checks the rows it draws.
 * A test passes its bands through row() and table() into a race, show() hands the race to the
 * manager and lets frames run, and rowAt() picks a drawn row out of the screen's list by index.
 * One test skips the screen and calls fillRow directly, to see what a reused clip keeps from its
 * former band. The phone is set before each test body, and the tablet test switches the device
 * before it opens the screen.
 */
#include <gtest/gtest.h>

#include "playlists/MasteryRaceFixture.h"
#include "platform/clips/ClipLibrary.h"
#include "playlists/PlaylistMasteryRewardScreen.h"

namespace qx::test {
namespace {

class PlaylistMasteryRewardScreenTest : public MasteryRaceFixture {
protected:
    PlaylistMasteryRewardScreenTest() { useDevice("iphone"); }

    // A race whose rank table holds these rows (each with one or two badges).
    static MasteryRaceInfoPtr table(const std::vector<Value>& rows) {
        return std::make_shared<MasteryRaceInfo>(
            Value::object({{"global", Value::object({{"leaderboardRewardTable", Value::list(rows)}})}}));
    }
    // A toRank of 0 leaves the band without an upper end: row(11, 0) is drawn as "11th+". Equal
    // ends, as in row(1, 1), make a single rank.
    static Value row(int from, int to, bool minor = false) {
        Value r = Value::object({{"fromRank", from}, {"toRank", to}, {"badges", Value::list({"rock"})}});
        if (minor) r.set("minorBadges", Value::list({"pop"}));
        return r;
    }
    // The cast gives null when another screen is current, so callers assert the result before they
    // read it.
    std::shared_ptr<PlaylistMasteryRewardScreen> show(const MasteryRaceInfoPtr& race) {
        manager->showPlaylistMasteryRewards(Value(race));
        runFrames(40);
        return std::dynamic_pointer_cast<PlaylistMasteryRewardScreen>(manager->getCurrentScreen());
    }
    static MovieClipPtr rowAt(const PlaylistMasteryRewardScreen& screen, std::size_t index) {
        const auto& rows = screen.list()->elements();
        return index < rows.size() ? std::dynamic_pointer_cast<MovieClip>(rows[index]) : nullptr;
    }
};

TEST_F(PlaylistMasteryRewardScreenTest, EachBandShowsItsOrdinalColourAndBadges) {
    // 1 to 10 is split into 1, 2, 3 and 4 to 10 by the race data.
    auto screen = show(table({row(1, 10, true), row(11, 0)}));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getTrackingName(), "mastery rewards");
    // Two table rows give five drawn ones: 1 to 10 becomes four, and 11 upwards stays one.
    ASSERT_EQ(screen->list()->elements().size(), 5u);
    const struct {
        std::size_t index;
        const char* shownText;
        std::string text;
        std::string bar;
        std::uint32_t colour;
    } cases[] = {
        {0, "highRank", "1st", "1", 0xFECE37},
        {1, "highRank", "2nd", "2", 0xB0ABB1},
        {2, "highRank", "3rd", "3", 0xF68443},
        {3, "lowRank", "4th - 10th", "rest", 0},
        {4, "lowRank", "11th+", "rest", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MovieClipPtr r = rowAt(*screen, c.index);
        ASSERT_TRUE(r);
        const bool single = std::string(c.shownText) == "highRank";
        EXPECT_EQ(shown(r, "highRank"), single);
        EXPECT_EQ(shown(r, "lowRank"), !single);
        EXPECT_EQ(text(r, c.shownText), c.text);
        auto bar = r->getDescendantAs<MovieClip>("colorBar");
        ASSERT_TRUE(bar);
        // A single rank's bar is matched by frame number, a wider band's by the frame label
        // "rest". The 0 colours of the wider cases are not compared.
        EXPECT_EQ(single ? std::to_string(bar->currentFrame()) : bar->currentLabel(), c.bar);
        if (single) {
            EXPECT_EQ(r->getDescendantAs<TextField>("highRank")->textColor(), c.colour);
        }
    }
    // Two badges fill both slots; one badge fills only the second.
    EXPECT_TRUE(shown(rowAt(*screen, 3), "badge1"));
    EXPECT_TRUE(shown(rowAt(*screen, 3), "badge2"));
    EXPECT_FALSE(shown(rowAt(*screen, 4), "badge1"));
    EXPECT_TRUE(shown(rowAt(*screen, 4), "badge2"));
    EXPECT_EQ(badges.shown.back(), "rock:1");
    snapshot("rewardTable_iPhone");
}

TEST_F(PlaylistMasteryRewardScreenTest, ColoursWrapEveryThreeRanksAndReusedRowsTakeTheirNewBand) {
    MovieClipPtr clip = ClipLibrary::instance().create(PlaylistMasteryRewardScreen::ROW_LINKAGE);
    ASSERT_TRUE(clip);
    std::vector<std::unique_ptr<IPartyBadgeView>> views;
    Value two = Value::list({Value(std::make_shared<PartyBadge>("a", 0, 0, 1)), Value(std::make_shared<PartyBadge>("b", 0, 0, 1))});
    // The same views vector goes into both calls. It ends with 1 entry and not 3, so fillRow has
    // to replace the former band's badge views rather than append to them.
    PlaylistMasteryRewardScreen::fillRow(*clip, PartyReward(4, 10, 0, 0, 0, 0, 0, two), views);
    EXPECT_EQ(views.size(), 2u);
    // The same clip, now a single rank 4: colour index 0 again, one slot.
    PlaylistMasteryRewardScreen::fillRow(*clip, PartyReward(4, 4, 0, 0, 0, 0, 0, Value::list({two.at(0)})), views);
    EXPECT_TRUE(shown(clip, "highRank"));
    EXPECT_FALSE(shown(clip, "lowRank"));
    EXPECT_EQ(text(clip, "highRank"), "4th");
    // Frames count from 1 while the colour index counts from 0: rank 4 gives (4 - 1) % 3 = 0,
    // which is frame 1, the same as rank 1.
    EXPECT_EQ(clip->getDescendantAs<MovieClip>("colorBar")->currentFrame(), 1);
    EXPECT_FALSE(shown(clip, "badge1"));
    EXPECT_TRUE(shown(clip, "badge2"));
    EXPECT_EQ(views.size(), 1u);
}

TEST_F(PlaylistMasteryRewardScreenTest, WithoutRaceDataTheListIsEmpty) {
    // The race itself exists here; its reward table is an empty list, and the screen must still
    // build a list to hold no rows.
    auto screen = show(table({}));
    ASSERT_TRUE(screen && screen->list());
    EXPECT_TRUE(screen->list()->elements().empty());
}

TEST_F(PlaylistMasteryRewardScreenTest, OnTabletsRowsSpanTheStageAndRotationRebuildsTheList) {
    useDevice("ipad");
    auto tablet = show(table({row(1, 1), row(2, 0)}));
    ASSERT_TRUE(tablet && tablet->list());
    // Keeps the list from before the rotation for comparison; the rows are then read from the new
    // one.
    const auto before = tablet->list();
    rotate("ipad");
    ASSERT_TRUE(tablet->list());
    EXPECT_NE(tablet->list(), before);
    ASSERT_EQ(tablet->list()->elements().size(), 2u);
    auto row = rowAt(*tablet, 1);
    ASSERT_TRUE(row);
    // Measured in the stage's coordinates, so any scaling between row and stage counts in the
    // width; a difference of 1 is allowed for rounding.
    EXPECT_NEAR(row->getChildAt(1)->getBounds(stage.get()).width, stage->stageWidth(), 1);
    snapshot("rewardTable_iPad");
}

}  // namespace
}  // namespace qx::test
