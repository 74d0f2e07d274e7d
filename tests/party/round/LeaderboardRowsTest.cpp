/*
 * Tests the leaderboard's row views on clips taken from the clip library: a test builds a view
 * over a row clip, fills it with an entry and reads the result back from the clip's children. The
 * badges and picture loads a row asks for are recorded by the fixture, so tests can also check
 * what was requested and what was cancelled. Many tests fill the same view more than once, because
 * a row is reused for other players and nothing of the previous one may remain. Ordinary rows,
 * top-3 rows and the player's floating row share one interface, which lets the layout tests run
 * the same checks on several kinds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/loading/CachedAssetType.h"
#include "party/PartyViewFixture.h"
#include "party/logic/PartyRewardResult.h"
#include "party/logic/PartyViewTextUtils.h"
#include "party/round/LeaderboardEntryView.h"
#include "party/round/LeaderboardEntryViewTop3.h"
#include "party/round/ResultsMeEntryView.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "ui/generic/ProfilePicture.h"

namespace qx {
namespace {

// Supplies the two sorts of entry the rows tell apart, another player and the player, along with
// short ways to read a clip. The readers take the clip and not the view, so they see what is
// really on display.
class LeaderboardRowsTest : public test::PartyViewFixture {
protected:
    // The last badge argument is the number the recorder prints after the colon: this badge shows
    // as "pop:1", and one made with 2 in that place shows as "rock:2" in the rewards test.
    static LeaderboardEntry rival(const std::string& id, const std::string& name, int rank, int score = 1200, int rounds = 3) {
        LeaderboardEntry e(id, name, "https://pics.test/" + id + ".jpg", score, std::make_shared<PartyBadge>("pop", 2, 0, 1));
        e.setRank(rank);
        e.setRoundsPlayed(rounds);
        return e;
    }
    // Carries the id ME and no badge. The row is expected to ignore the name given here and show
    // "Me", and to find the badge itself, "rock:3".
    static LeaderboardEntry me(int rank, int score = 900, int rounds = 5) {
        LeaderboardEntry e(ME, "Sam D.", "https://pics.test/me.jpg", score, nullptr);
        e.setRank(rank);
        e.setRoundsPlayed(rounds);
        return e;
    }
    // Null when nothing lies at the path or when it is not a text field.
    static std::shared_ptr<TextField> field(const MovieClipPtr& clip, const char* path) {
        return clip->getDescendantAs<TextField>(path);
    }
    static std::string text(const MovieClipPtr& clip, const char* path) {
        auto f = field(clip, path);
        return f ? f->text() : "<none>";
    }
    static MovieClipPtr clip(const char* name) { return ClipLibrary::instance().create(name); }
};

// Rank 12 has to read "12th" and not "12nd", and the score of 12345 gets its thousands separator.
TEST_F(LeaderboardRowsTest, ARowShowsTheOrdinalScoreNameBadgeAndPicture) {
    const MovieClipPtr row = clip(LeaderboardEntryView::LINKAGE_NAME);
    LeaderboardEntryView view(row);
    view.setEntry(rival("r1", "Christopher C.", 12, 12345));
    EXPECT_EQ(row->currentFrameLabel(), "default");
    EXPECT_EQ(text(row, "rankSprite"), "12th");
    EXPECT_EQ(text(row, "scoreText"), "12,345");
    EXPECT_EQ(text(row, "nameText"), "Christopher C.");
    EXPECT_EQ(view.getUserId(), "r1");
    EXPECT_EQ(badges.shown, (std::vector<std::string>{"pop:1"}));
    EXPECT_FALSE(row->getChildByName("rounds")->visible()) << "no round limit";
    // The placeholder made way for a picture clip, into which the player's small picture loads.
    ASSERT_TRUE(ProfilePicture::isPictureClip(view.pictureClip()));
    EXPECT_EQ(view.pictureClip()->parent(), row.get());
    EXPECT_FALSE(row->getChildByName("profilePicture"));
    ASSERT_EQ(pictures.loads.size(), 1u);
    // The size and the noDefault flag are added to the entry's own address, and the pending
    // address is this full form, not the bare one.
    EXPECT_EQ(pictures.loads[0].address, "https://pics.test/r1.jpg?size=" + std::to_string(CachedAssetType::PROFILE_SMALL.size()) +
                                             "&noDefault=true");
    EXPECT_EQ(view.pendingPictureUrl(), pictures.loads[0].address);
}

TEST_F(LeaderboardRowsTest, APooledRowGoesBackToTheDefaultLookWithAFreshNameLayout) {
    const MovieClipPtr row = clip(LeaderboardEntryView::LINKAGE_NAME);
    LeaderboardEntryView view(row);
    // Taken before the first entry is set, so it is the format the row's art came with and the one
    // later fills must return to.
    const TextFormat artFormat = field(row, "nameText")->defaultTextFormat();
    // A name the row's font cannot draw goes to the device's fonts.
    view.setEntry(rival("r1", "王小明", 4));
    ASSERT_FALSE(field(row, "nameText")->embedFonts());

    view.setEntry(me(5));
    EXPECT_EQ(row->currentFrameLabel(), "me");
    EXPECT_EQ(text(row, "nameText"), "Me");
    EXPECT_EQ(badges.shown.back(), "rock:3") << "the player's displayed badge at its highest level";

    // A rival after the player has to undo three things at once: the "me" frame, the changed font
    // and the badge.
    view.setEntry(rival("r2", "Ann", 6));
    EXPECT_EQ(row->currentFrameLabel(), "default");
    EXPECT_EQ(text(row, "nameText"), "Ann");
    EXPECT_TRUE(field(row, "nameText")->embedFonts());
    EXPECT_EQ(field(row, "nameText")->defaultTextFormat(), artFormat);
    EXPECT_EQ(badges.shown.back(), "pop:1");

    view.setEntry(me(5));
    EXPECT_EQ(row->currentFrameLabel(), "me");
    // A rival after a rival restores the layout too.
    view.setEntry(rival("r1", "王小明", 4));
    // Both entries use the "default" frame, so no change of frame happens between them; the font
    // and format still have to be put back.
    view.setEntry(rival("r3", "Bo", 7));
    EXPECT_TRUE(field(row, "nameText")->embedFonts());
    EXPECT_EQ(field(row, "nameText")->defaultTextFormat(), artFormat);
}

TEST_F(LeaderboardRowsTest, RoundsShowWithALimitOnly) {
    struct Case {
        int maxRounds;
        int played;
        bool visible;
        const char* text;
        int frame;
    };
    // With a limit of 5, 3 rounds played stay on frame 1 and 5 played move to frame 2. A limit of
    // 0 means no limit: the clip is hidden and its text is not checked.
    for (const Case& c : {Case{5, 3, true, "3 / 5", 1}, Case{5, 5, true, "5 / 5", 2}, Case{0, 3, false, nullptr, 1}}) {
        SCOPED_TRACE(std::to_string(c.maxRounds) + " " + std::to_string(c.played));
        for (const char* linkage : {LeaderboardEntryView::LINKAGE_NAME, LeaderboardEntryViewTop3::LINKAGE_NAME}) {
            const MovieClipPtr row = clip(linkage);
            std::unique_ptr<ILeaderboardEntryView> view;
            // One side is made a std::string so that the characters are compared; two plain const
            // char pointers would compare addresses.
            if (linkage == std::string(LeaderboardEntryView::LINKAGE_NAME))
                view = std::make_unique<LeaderboardEntryView>(row, c.maxRounds);
            else
                view = std::make_unique<LeaderboardEntryViewTop3>(row, c.maxRounds);
            view->setEntry(rival("r1", "Ann", 2, 100, c.played));
            auto rounds = row->getDescendantAs<MovieClip>("rounds");
            EXPECT_EQ(rounds->visible(), c.visible) << linkage;
            EXPECT_EQ(rounds->currentFrame(), c.frame) << linkage;
            if (c.text) { EXPECT_EQ(text(row, "rounds.num"), c.text) << linkage; }
            // The checks on the name's position below are for ordinary rows only, so top-3 rows
            // stop here.
            if (linkage != std::string(LeaderboardEntryView::LINKAGE_NAME)) continue;
            // An ordinary row's name stands over its rounds, or without them on the rank's line.
            const auto name = row->getDescendantAs<TextField>("nameText");
            const auto rank = row->getDescendantAs<TextField>("rankSprite");
            // Middles are compared because the two fields may differ in height, so equal y values
            // would not mean that they share a line.
            const double nameMiddle = name->y() + name->height() / 2, rankMiddle = rank->y() + rank->height() / 2;
            if (c.visible) {
                EXPECT_LE(name->y() + name->height(), rounds->y()) << "the name over the rounds";
            } else {
                EXPECT_NEAR(nameMiddle, rankMiddle, 1) << "the name on the rank's line";
            }
        }
    }
}

TEST_F(LeaderboardRowsTest, ARowStopsWaitingForThePictureOfThePlayerItNoLongerShows) {
    const MovieClipPtr row = clip(LeaderboardEntryView::LINKAGE_NAME);
    LeaderboardEntryView view(row);
    view.setEntry(rival("r1", "Ann", 4));
    const std::string first = pictures.loads.at(0).address;
    const DisplayObjectPtr firstClip = view.pictureClip();
    // One observer means this row alone waits for the download; the count would grow if a refill
    // asked again without letting go.
    EXPECT_EQ(pictures.observerCount(first), 1);

    view.setEntry(rival("r2", "Bo", 5));
    const std::string second = pictures.loads.at(1).address;
    // Filling the row with another player ends the wait for the first picture, and the second
    // address takes its place as the pending one.
    EXPECT_EQ(pictures.cancelled, std::vector<std::string>{first});
    EXPECT_EQ(pictures.observerCount(second), 1);
    EXPECT_EQ(view.pendingPictureUrl(), second);
    // A late picture lands in the clip the row has let go, never on the new player.
    EXPECT_EQ(firstClip->parent(), nullptr);
    // Completes the first download although its wait was cancelled, as a reply already on its way
    // could do.
    pictures.loads[0].future->complete(Value(std::make_shared<BitmapData>(4, 4)));
    // The picture clip keeps loaded images in a child named "picture". No Bitmap may be in there,
    // since the second player's own picture has not arrived either.
    const auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(
        std::dynamic_pointer_cast<DisplayObjectContainer>(view.pictureClip())->getChildByName("picture"));
    for (const auto& child : holder->children()) EXPECT_FALSE(std::dynamic_pointer_cast<Bitmap>(child));

    // Released: the last wait ends, counted once; a second release does nothing.
    view.destroy();
    // Were the second call to cancel again, the second address would be listed twice in the check
    // that follows.
    view.destroy();
    EXPECT_EQ(pictures.cancelled, (std::vector<std::string>{first, second}));
    EXPECT_FALSE(view.pendingPictureUrl());
    // Still usable when the list reuses it.
    view.setEntry(rival("r3", "Cy", 6));
    EXPECT_EQ(text(row, "nameText"), "Cy");
    EXPECT_EQ(pictures.observerCount(pictures.loads.back().address), 1);
}

TEST_F(LeaderboardRowsTest, ARowWaitsForNothingWhenNoDownloadIsPending) {
    const MovieClipPtr row = clip(LeaderboardEntryView::LINKAGE_NAME);
    LeaderboardEntryView view(row);
    // A row without a player id or picture address: no address, nothing loads.
    LeaderboardEntry e("", "Nobody", "", 10, nullptr);
    e.setRank(9);
    view.setEntry(e);
    EXPECT_TRUE(pictures.loads.empty());
    EXPECT_FALSE(view.pendingPictureUrl());
    EXPECT_TRUE(ProfilePicture::isPictureClip(view.pictureClip())) << "the default picture stays";
    EXPECT_EQ(badges.shown, (std::vector<std::string>{"none"}));
    // Nothing was pending, so releasing the row must not report a cancelled wait.
    view.destroy();
    EXPECT_TRUE(pictures.cancelled.empty());
}

TEST_F(LeaderboardRowsTest, TopRowsColourTheirPlaceByRankAndThePlayersTextsGreen) {
    struct Case {
        LeaderboardEntry entry;
        const char* name;
        std::uint32_t place;
        std::uint32_t texts;
        const char* badge;
    };
    // The first three cases give each rank its own place colour with black texts. The fourth is
    // the player at rank 2, where green replaces both the rank's colour and the black.
    const std::vector<Case> cases = {
        {rival("r1", "Ann", 1), "Ann", 0xFECE37, 0x000000, "pop:1"},
        {rival("r2", "Bo", 2), "Bo", 0xB0ABB1, 0x000000, "pop:1"},
        {rival("r3", "Cy", 3), "Cy", 0xF68443, 0x000000, "pop:1"},
        {me(2), "Me", 0x23DB93, 0x23DB93, "rock:3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MovieClipPtr row = clip(LeaderboardEntryViewTop3::LINKAGE_NAME);
        LeaderboardEntryViewTop3 view(row);
        view.setEntry(c.entry);
        EXPECT_EQ(text(row, "nameText"), c.name);
        EXPECT_EQ(text(row, "placeText"), PartyViewTextUtils::getTranslatedOrdinal(c.entry.rank()));
        EXPECT_EQ(field(row, "placeText")->textColor(), c.place);
        EXPECT_EQ(field(row, "nameText")->textColor(), c.texts);
        EXPECT_EQ(field(row, "scoreText")->textColor(), c.texts);
        EXPECT_EQ(badges.shown.back(), c.badge);
        EXPECT_TRUE(ProfilePicture::isPictureClip(view.pictureClip()));
        // Searching backwards from position 0 can match at the start only, so this checks that the
        // loaded address begins with the entry's own; the size and flag that follow are left out.
        EXPECT_EQ(pictures.loads.back().address.rfind(c.entry.pictureUrl(), 0), 0u);
    }
    // The same row refilled with a rival loses the player's colours.
    const MovieClipPtr row = clip(LeaderboardEntryViewTop3::LINKAGE_NAME);
    LeaderboardEntryViewTop3 view(row);
    // The player first and then a rival of the same rank, so that any change in colour comes from
    // who is shown and not from the place.
    view.setEntry(me(2));
    view.setEntry(rival("r2", "Bo", 2));
    EXPECT_EQ(field(row, "placeText")->textColor(), 0xB0ABB1u);
    EXPECT_EQ(field(row, "nameText")->textColor(), 0x000000u);
    EXPECT_EQ(text(row, "placeText"), "2nd");
}

TEST_F(LeaderboardRowsTest, TopRowsShowTheRanksRewardsAndHideTheLastSeparator) {
    const MovieClipPtr row = clip(LeaderboardEntryViewTop3::LINKAGE_NAME);
    LeaderboardEntryViewTop3 view(row);
    view.setEntry(rival("r1", "Ann", 1));
    // Three of the values are filled in, 500, 3 and the badge, and the zeros count for nothing,
    // hence the "threeRewards" frame.
    const PartyRewardResult won(nullptr, 500, 0, 0, 0, 3, std::make_shared<PartyBadge>("rock", 1, 0, 2));
    view.setRankSpecificReward(&won);
    EXPECT_EQ(row->getDescendantAs<MovieClip>("rewards")->currentFrameLabel(), "threeRewards");
    EXPECT_EQ(badges.shown.back(), "rock:2");
    // The separator is hidden on the last top-3 row and has to come back when the row is no longer
    // last, since the flag can be set either way on the same view.
    view.setIsLastTop3(true);
    EXPECT_FALSE(row->getChildByName("line")->visible());
    view.setIsLastTop3(false);
    EXPECT_TRUE(row->getChildByName("line")->visible());
    EXPECT_FALSE(view.sprite() == nullptr);
    // Ordinary rows have no reward area.
    LeaderboardEntryView plain(clip(LeaderboardEntryView::LINKAGE_NAME));
    // There is nothing to read back here; the call only has to be accepted by a row without a
    // reward area.
    plain.setRankSpecificReward(&won);
}

TEST_F(LeaderboardRowsTest, InAnotherLanguageRanksReadAsTheRankText) {
    useLanguage("de");
    const MovieClipPtr row = clip(LeaderboardEntryView::LINKAGE_NAME);
    LeaderboardEntryView view(row);
    // Rank 11 and a seven-digit score show both changes: the ordinal becomes "11." and the
    // thousands are parted by points, twice.
    view.setEntry(rival("r1", "Ann", 11, 1234567));
    EXPECT_EQ(text(row, "rankSprite"), "11.");
    EXPECT_EQ(text(row, "scoreText"), "1.234.567");
}

// A long ordinal stays inside the rank's field, a clear gap (a quarter of its size) after the
// row's left edge and before the ring of the picture beside it, at the style's size where the
// field holds it; a wider one is fitted, and a row reused for a short one shows it at the style's
// size again. Top-3 rows' places ("ke-1", "第1名" at their larger size) and the player's floating
// row of the results ("ke-11") alike.
TEST_F(LeaderboardRowsTest, ALongRankStaysInItsFieldClearOfThePicture) {
    enum class Row { Plain, Top3, Floater };
    // styleSize says whether the rank should keep the style's size. Ranks from 1 to 11 keep it in
    // the languages listed, and the three cases with rank 100 have to be made smaller.
    const struct {
        const char* language;
        int rank;
        bool styleSize;
        Row kind;
    } cases[] = {{"zh", 10, true, Row::Plain},   {"id", 10, true, Row::Plain},   {"ru", 10, true, Row::Plain},
                 {"en", 10, true, Row::Plain},   {"zh", 100, false, Row::Plain}, {"id", 100, false, Row::Plain},
                 {"id", 1, true, Row::Top3},     {"zh", 1, true, Row::Top3},     {"ru", 3, true, Row::Top3},
                 {"es", 2, true, Row::Top3},     {"en", 3, true, Row::Top3},     {"id", 11, true, Row::Floater},
                 {"zh", 11, true, Row::Floater}, {"ru", 11, true, Row::Floater}, {"zh", 100, false, Row::Floater}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.rank));
        useLanguage(c.language);
        const char* linkage = c.kind == Row::Top3      ? LeaderboardEntryViewTop3::LINKAGE_NAME
                              : c.kind == Row::Floater ? ResultsMeEntryView::LINKAGE_NAME
                                                       : LeaderboardEntryView::LINKAGE_NAME;
        const MovieClipPtr row = clip(linkage);
        std::unique_ptr<ILeaderboardEntryView> view;
        if (c.kind == Row::Top3)
            view = std::make_unique<LeaderboardEntryViewTop3>(row);
        else if (c.kind == Row::Floater)
            view = std::make_unique<ResultsMeEntryView>(row);
        else
            view = std::make_unique<LeaderboardEntryView>(row);
        view->setEntry(rival("r1", "Ann", c.rank));
        // The rank's field is named "placeText" in top-3 rows and "rankSprite" in the other two
        // kinds.
        const auto rank = field(row, c.kind == Row::Top3 ? "placeText" : "rankSprite");
        ASSERT_TRUE(rank);
        EXPECT_EQ(rank->text(), PartyViewTextUtils::getTranslatedOrdinal(c.rank));
        const int style = rank->defaultTextFormat().size.value_or(0);
        // Compares the size of the first character with the field's default. Testing the result
        // against the flag checks both ways: a long rank left at full size fails, and so does a
        // short one made smaller.
        EXPECT_EQ(rank->getTextFormat(0).size.value_or(0) == style, c.styleSize);
        // The metrics give where the drawn line starts and how wide it is inside the field, so the
        // checks below measure the text itself and not the box around it.
        const auto line = rank->getLineMetrics(0);
        ASSERT_TRUE(line);
        EXPECT_GE(line->x, 0);
        EXPECT_LE(line->x + line->width, rank->boxWidth());
        // Dividing by 4.0 keeps the fraction: a style size of 22 asks for a gap of 5.5, where
        // whole-number division would settle for 5.
        EXPECT_GE(rank->x() + line->x, style / 4.0) << "from the row's left edge";
        const double end = rank->x() + line->x + line->width;
        // The picture's clip, which takes the placeholder's place without its name.
        DisplayObjectPtr picture;
        // Finds the clip by what it holds, a child named "picture", and stops at the first match.
        for (int i = 0; i < row->numChildren() && !picture; ++i)
            if (const DisplayObjectContainer* holder = row->getChildAt(i)->asContainer(); holder && holder->getChildByName("picture"))
                picture = row->getChildAt(i);
        ASSERT_TRUE(picture);
        // The bounds are taken in the row's coordinates, the same ones end is measured in, so the
        // difference is the visible gap.
        EXPECT_GE(picture->getBounds(row.get()).x - end, style / 4.0);

        if (c.kind != Row::Plain) continue;  // a top-3 row is made anew for each entry, the floater once
        // Rank 4 is short in every language. After a fitted rank 100 it shows that the smaller
        // size was not left behind on the field.
        view->setEntry(rival("r2", "Bob", 4));
        EXPECT_EQ(rank->getTextFormat(0).size.value_or(0), style);
    }
}

}  // namespace
}  // namespace qx
