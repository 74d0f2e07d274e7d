/*
 * Checks how the portraits move to their ranks, flip and celebrate, and how the strip of ten
 * question records shifts, grows and shows times. The portrait tests bind views to a playthrough,
 * feed it answers and then step simulated time to read positions during and after a move. The
 * strip tests call the strip directly, starting with reset where the row's layout matters. Rank
 * heights are static and shared between portraits, so they depend on the device profile and top in
 * use when they are set up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "party/round/MeProgressView.h"
#include "party/round/PlayerProgressView.h"
#include "party/round/ProgressBarView.h"
#include "party/round/RoundViewsFixture.h"
#include "platform/DeviceProfile.h"
#include "platform/Random.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"

namespace qx {
namespace {

class PartyProgressViewsTest : public test::RoundViewsFixture {
protected:
    // The avatar layer's five portraits bound to the round: the player's first.
    void bindAll(const PartyQuizPlaythroughPtr& play, double topY = 440) {
        // Meant to be called once per test, since it appends to others without emptying it. Four
        // opponent views are made however many opponents the quiz has.
        layer = ClipLibrary::instance().create("PartyAvatarLayer");
        root->addChild(layer);
        me = std::make_unique<MeProgressView>(layer->getDescendantAs<MovieClip>("myPortrait"), topY);
        me->setProgress(play, play->getMyProgress());
        const auto opponents = play->opponentProgress();
        for (std::size_t k = 0; k < 4; ++k) {
            auto view = std::make_unique<PlayerProgressView>(layer->getDescendantAs<MovieClip>("opponent_" + std::to_string(k + 1)), topY);
            // A place without an opponent gets a null progress. The view still exists, and the
            // flip test relies on that to see an empty portrait disappear.
            view->setProgress(play, k < opponents.size() ? opponents[k] : nullptr);
            others.push_back(std::move(view));
        }
    }

    MovieClipPtr layer;
    std::unique_ptr<MeProgressView> me;
    std::vector<std::unique_ptr<PlayerProgressView>> others;
};

TEST_F(PartyProgressViewsTest, TheRankTableFollowsTheTopOnEachDevice) {
    DeviceProfile landscape = DeviceProfile::named("ipad");
    // Landscape is the same profile with its sides swapped. The name stays "ipad", which is why
    // the trace below adds the word itself.
    std::swap(landscape.screenWidth, landscape.screenHeight);
    struct Case {
        DeviceProfile profile;
        double top;
        // Index 0 is the height before there is a rank; 1 to 5 are the ranks from the top down. On
        // the phone they are 50 apart: 90, 140, 190, 240, 290.
        std::array<double, 6> heights;
    };
    for (const Case& c : {Case{DeviceProfile::named("iphone"), 440, {324, 90, 140, 190, 240, 290}},
                          Case{DeviceProfile::named("ipad"), 800, {430, 215, 258, 301, 344, 387}},
                          Case{landscape, 800, {550, 210, 278, 346, 414, 482}}}) {
        SCOPED_TRACE(c.profile.name + (c.profile.screenWidth > c.profile.screenHeight ? " landscape" : ""));
        DeviceProfileScope scope(c.profile);
        // The heights are static, so those of the previous case must be dropped before a portrait
        // is built for this profile and top.
        PlayerProgressView::resetRankHeights();
        PlayerProgressView view(ClipLibrary::instance().create("PartyQuizOpponentPortrait"), c.top);
        for (int r = 0; r <= 5; ++r) EXPECT_DOUBLE_EQ(PlayerProgressView::rankHeight(r), c.heights[static_cast<std::size_t>(r)]) << r;
    }
}

// Question 1: three opponents right at 1, 2 and 3 s, the fourth and the player wrong (tied 5th).
// Question 2: the player alone right at once, so the player rises from 5th to 1st.
TEST_F(PartyProgressViewsTest, TheFirstMoveIsAtOnceAndLaterOnesWaitByThePreviousRank) {
    auto play = std::make_shared<PartyQuizPlaythrough>(quiz({{PartyAnswer(true, 1000, 95), PartyAnswer(false, 9000)},
                                                            {PartyAnswer(true, 2000, 85), PartyAnswer(false, 9000)},
                                                            {PartyAnswer(true, 3000, 75), PartyAnswer(false, 9000)},
                                                            {PartyAnswer(false, 4000), PartyAnswer(false, 9000)}}));
    bindAll(play);
    EXPECT_DOUBLE_EQ(me->sprite()->y(), PlayerProgressView::rankHeight(0));
    EXPECT_FALSE(me->gradient()->visible());

    answerNext(*play, PartyAnswer(false, 5000));
    ASSERT_EQ(play->getMyRank(), 5);
    seconds(0.26);
    EXPECT_DOUBLE_EQ(others[0]->sprite()->y(), PlayerProgressView::rankHeight(1));
    EXPECT_DOUBLE_EQ(others[2]->sprite()->y(), PlayerProgressView::rankHeight(3));
    EXPECT_DOUBLE_EQ(me->sprite()->y(), PlayerProgressView::rankHeight(5));
    EXPECT_DOUBLE_EQ(others[3]->sprite()->y(), me->sprite()->y()) << "a tie shares the worse rank";
    EXPECT_NEAR(me->gradient()->height(), PlayerProgressView::GRADIENT_EXTRA, 0.01);
    // A gradient reaches from its portrait down to the lowest rank, plus a fixed extra. With the
    // phone heights of the table test, first place gives 290 - 90 + 120 = 320, while fifth place
    // keeps only the extra.
    EXPECT_NEAR(others[0]->gradient()->height(), PlayerProgressView::rankHeight(5) - PlayerProgressView::rankHeight(1) + 120, 0.01);
    EXPECT_TRUE(me->myRankText()->visible());
    EXPECT_EQ(me->myRankText()->text(), "5th");

    // The 100 points beat the leader's 95, and the opponents all miss this question, so one answer
    // is enough to pass all four.
    answerNext(*play, PartyAnswer(true, 0, 100));
    ASSERT_EQ(play->getMyRank(), 1);
    seconds(0.26);
    EXPECT_DOUBLE_EQ(others[0]->sprite()->y(), PlayerProgressView::rankHeight(2)) << "the first moves at once";
    EXPECT_DOUBLE_EQ(me->sprite()->y(), PlayerProgressView::rankHeight(5)) << "the fifth waits 0.4 s";
    // Brings the total to 0.66 s, which is the 0.4 s wait for a previous rank of 5 plus the 0.26 s
    // that was enough for the first move.
    seconds(0.4);
    EXPECT_DOUBLE_EQ(me->sprite()->y(), PlayerProgressView::rankHeight(1));
    EXPECT_EQ(me->scoreText()->text(), "100");
}

// The quiz has a single opponent, which gives three situations: the player's own portrait, which
// builds no flip container; a bound opponent, which flips; and a place without a player.
TEST_F(PartyProgressViewsTest, OnlyAPortraitWithABlankAvatarFlips) {
    auto play = std::make_shared<PartyQuizPlaythrough>(quiz({{PartyAnswer(true, 1000)}}));
    bindAll(play);
    me->doFlipAnimation();
    EXPECT_FALSE(me->flipContainer());
    EXPECT_TRUE(me->sprite()->visible());

    others[0]->doFlipAnimation();
    // The portrait is hidden as soon as the flip starts. The blank avatar stands in for it,
    // narrowed at 0.1 s, and by 0.4 s the portrait is back with its name.
    EXPECT_FALSE(others[0]->portraitClip()->visible());
    seconds(0.1);
    EXPECT_TRUE(others[0]->blankAvatar()->visible());
    EXPECT_LT(others[0]->flipContainer()->scaleX(), 1);
    seconds(0.3);
    EXPECT_TRUE(others[0]->portraitClip()->visible());
    EXPECT_FALSE(others[0]->blankAvatar()->visible());
    EXPECT_EQ(others[0]->nameText()->text(), "Opp 1");

    // Without a player the portrait goes at the flip.
    others[1]->doFlipAnimation();
    EXPECT_FALSE(others[1]->sprite()->visible());
}

TEST_F(PartyProgressViewsTest, FireworksNeverPlayTheSameClipTwiceInARow) {
    RandomScope seeded(7);
    auto play = std::make_shared<PartyQuizPlaythrough>(quiz({}));
    bindAll(play);
    std::string last;
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        me->playFireworks();
        seconds(0.2);
        EXPECT_NE(me->lastFirework(), last);
        // Five clips exist, and after each play four are left to choose from. That matches leaving
        // out the one just shown, so no clip can follow itself.
        EXPECT_EQ(me->fireworkClasses().size(), 4u);
        last = me->lastFirework();
        seen.insert(last);
        // Together with the 0.2 s above, each round lasts 2.55 s, by which time the firework must
        // be gone from the sprite before the next one starts.
        seconds(2.35);
        EXPECT_FALSE(me->sprite()->getChildByName("firework")) << "faded and removed";
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), "SoundPartyFirework"), 40);
}

TEST_F(PartyProgressViewsTest, TheRibbonKeepsItsTextWhenItReplays) {
    auto play = std::make_shared<PartyQuizPlaythrough>(quiz({{PartyAnswer(false, 1000)}}));
    bindAll(play);
    answerNext(*play, PartyAnswer(true, 500, 100));
    me->showRibbon();
    auto placed = me->ribbon()->getDescendantAs<TextField>("place.textfield");
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->text(), "1st");
    frames(15);
    // Blanking the field first shows that the replay writes the place again; otherwise the old
    // "1st" could simply have stayed there.
    placed->setText("");
    me->ribbon()->gotoAndPlay(1);
    frames(2);
    EXPECT_EQ(placed->text(), "1st");
}

class ProgressStripTest : public test::RoundViewsFixture {
protected:
    // The strip is built from bar, and members are initialised in the order they are declared, so
    // bar must stay declared above strip.
    ProgressStripTest() : bar(ClipLibrary::instance().create("PartyQuizProgressTimer")), strip(bar) { root->addChild(bar); }
    // Distance from the record's home place: negative is to the left, positive to the right, and 0
    // means it has not moved.
    double shift(int i) const { return strip.record(i)->x() - strip.homeX(i); }

    MovieClipPtr bar;
    ProgressBarView strip;
};

TEST_F(ProgressStripTest, OnQuestionOneTheOtherNineShiftRightAndTheFirstGrows) {
    strip.reset();
    strip.updateProgressBar(0);
    seconds(0.16);
    EXPECT_DOUBLE_EQ(shift(0), 0);
    for (int i = 1; i < 10; ++i) EXPECT_DOUBLE_EQ(shift(i), 10) << i;
    EXPECT_NEAR(strip.record(0)->scaleX(), strip.normalScale() * 1.27, 1e-9);
    // The ring is a child of the current record, so it moves from question to question by changing
    // parent.
    EXPECT_EQ(strip.ring()->parent(), strip.record(0).get());
    EXPECT_TRUE(strip.spinning());
}

TEST_F(ProgressStripTest, AResumedRoundShowsEarlierAnswersLeftAndTheRestRight) {
    strip.reset();
    // The earlier answers are put in before the current index is set. Three answers fill records 0
    // to 2, so index 3 is the open question: it stays at home while its neighbours part by 10 on
    // each side.
    strip.showPreviousAnswers({PartyAnswer(true, 1200), PartyAnswer(false, 5000), PartyAnswer(true, 800)});
    strip.updateProgressBar(3);
    seconds(0.16);
    EXPECT_EQ(strip.record(0)->currentFrameLabel(), "correct");
    // Times are given in milliseconds and shown in seconds with one decimal, so 1200 reads "1.2s".
    EXPECT_EQ(strip.record(0)->getDescendantAs<TextField>("score")->text(), "1.2s");
    EXPECT_EQ(strip.record(1)->currentFrameLabel(), "incorrect");
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(shift(i), -10) << i;
    EXPECT_DOUBLE_EQ(shift(3), 0);
    for (int i = 4; i < 10; ++i) EXPECT_DOUBLE_EQ(shift(i), 10) << i;
    EXPECT_NEAR(strip.record(3)->scaleY(), strip.enlargedScale(), 1e-9);
}

// Follows one record through its stages: pressed, it shows "correctTime"; released, it loses the
// ring; once the next question is current, it changes to "correct", returns to normal size and
// shifts left. The 2300 ms given at the press must survive the change of frame.
TEST_F(ProgressStripTest, ARightAnswerKeepsItsTimeWhenItJoinsTheRow) {
    strip.reset();
    strip.updateProgressBar(0);
    seconds(0.2);
    strip.onAnswerDown(PartyAnswer(true, 2300));
    seconds(0.35);
    EXPECT_EQ(strip.record(0)->currentFrameLabel(), "correctTime");
    strip.onAnswerUp();
    EXPECT_FALSE(strip.ring()->parent());
    strip.updateProgressBar(1);
    seconds(0.2);
    EXPECT_EQ(strip.record(0)->currentFrameLabel(), "correct");
    EXPECT_EQ(strip.record(0)->getDescendantAs<TextField>("score")->text(), "2.3s");
    EXPECT_DOUBLE_EQ(shift(0), -10);
    EXPECT_NEAR(strip.record(0)->scaleX(), strip.normalScale(), 1e-9);
}

// The speedster share is drawn from 1 - 0.3 of the pie: the ring shows it while more than
// seven tenths of the answer time are left, that is in the first 3 s.
TEST_F(ProgressStripTest, TheSpeedsterColourShowsOnlyInTheFirstThreeSeconds) {
    strip.setSpeedsterRatio(0.3);
    EXPECT_DOUBLE_EQ(strip.ring()->powerupRatio(), 0.3);
    // This local hides the fixture's frames() helper for the rest of the test.
    const int frames = strip.ring()->numFrames();
    for (const auto& [ms, coloured] : std::vector<std::pair<double, bool>>{{0, true}, {2500, true}, {3500, false}, {9000, false}}) {
        // The strip takes the share of time left, not the time used: 2500 ms gives 0.75, above the
        // 0.7 limit and so coloured, while 3500 ms gives 0.65 and is not.
        strip.updateSongProgress(1 - ms / 10000);
        const double shown = static_cast<double>(strip.ring()->shownFrame()) / (frames - 1);
        // The small margin keeps a frame that lies exactly on the limit from counting as coloured
        // through rounding.
        EXPECT_EQ(shown > 1 - 0.3 + 1e-9, coloured) << ms;
    }
}

}  // namespace
}  // namespace qx
