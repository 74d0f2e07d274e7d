/*
 * Checks the reward section rows of the leaderboard and the podium with its three slots, working
 * directly on clips from the clip library. A section view is given a clip and a reward band, and
 * fills the clip with the band's ranks and prizes; on a later fill it swaps in a new clip at the
 * same place. The podium binds to the parts of one animation clip, takes entries and rewards in
 * separate calls, and switches between portraits and prizes by playing to fixed frames. Tests read
 * the results back from named children, frame labels and frame numbers, so the names and labels in
 * the clips are part of what is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "party/PartyViewFixture.h"
#include "party/logic/PartyRewardResult.h"
#include "party/logic/PartyViewTextUtils.h"
#include "party/round/LeaderboardPodiumView.h"
#include "party/round/LeaderboardRewardSectionView.h"
#include "platform/DeviceProfile.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "ui/generic/ProfilePicture.h"

namespace qx {
namespace {

class LeaderboardSectionAndPodiumTest : public test::PartyViewFixture {
protected:
    static std::string text(const DisplayObjectContainer& clip, const char* path) {
        auto f = clip.getDescendantAs<TextField>(path);
        return f ? f->text() : "<none>";
    }
    // Rank and score are passed apart, so a test can build ties. The badge is the same for each
    // entry and differs from the "rock" badge used for rewards.
    static LeaderboardEntry entry(const std::string& id, const std::string& name, int rank, int score) {
        LeaderboardEntry e(id, name, "https://pics.test/" + id + ".jpg", score, std::make_shared<PartyBadge>("pop", 1, 0, 2));
        e.setRank(rank);
        return e;
    }
    // The event is made to bubble, so a click on a child also reaches listeners on its parents.
    static void click(const DisplayObjectPtr& target) {
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true));
    }
};

TEST_F(LeaderboardSectionAndPodiumTest, ASectionNamesItsBandsRanksAndShowsItsRewards) {
    // The band to show, the rank text expected for it and the frame label expected on its
    // "rewards" clip.
    struct Case {
        PartyReward band;
        const char* ranks;
        const char* frame;
    };
    // A band whose ends are equal reads as one ordinal: 4 to 4 gives "4th", while 11 to 20 gives
    // "11th - 20th". The frame follows from which prizes are set: coins alone select
    // "oneNumberReward".
    const std::vector<Case> cases = {
        {PartyReward(4, 4, 300), "4th", "oneNumberReward"},
        {PartyReward(11, 20, 100, 0, 0, 0, 2), "11th - 20th", "twoNumberRewards"},
        {PartyReward(1, 3, 0, 0, 2, 50, 5), "1st - 3rd", "twoNumberRewards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ranks);
        // Each case starts from its own clip, because a second fill on one view would replace it.
        const MovieClipPtr clip = ClipLibrary::instance().create(LeaderboardRewardSectionView::LINKAGE_NAME);
        LeaderboardRewardSectionView view(clip);
        // The band is passed by address and lives in the cases list, which outlasts the view.
        view.setData(&c.band, true);
        EXPECT_EQ(view.sprite(), clip) << "the first fill uses the clip given";
        EXPECT_EQ(text(*clip, "rankText"), c.ranks);
        EXPECT_EQ(text(*clip, "rewardsLabel"), "REWARDS");
        EXPECT_EQ(clip->getDescendantAs<MovieClip>("rewards")->currentFrameLabel(), c.frame);
        EXPECT_TRUE(clip->getChildByName("dropShadow")->visible());
        EXPECT_EQ(view.reward()->fromRank(), c.band.fromRank());
    }
}

TEST_F(LeaderboardSectionAndPodiumTest, ASectionFilledAgainDrawsOnAFreshClipInTheSamePlace) {
    auto list = std::make_shared<Sprite>();
    // One sibling before and one after the clip make its index 1, so a replacement that was merely
    // appended would be noticed.
    list->addChild(std::make_shared<Sprite>());
    const MovieClipPtr first = ClipLibrary::instance().create(LeaderboardRewardSectionView::LINKAGE_NAME);
    // Position and scale differ from the defaults, so the checks below can tell that they were
    // copied to the new clip.
    first->setX(12);
    first->setY(340);
    first->setScaleX(1.5);
    first->setScaleY(1.5);
    list->addChild(first);
    list->addChild(std::make_shared<Sprite>());
    LeaderboardRewardSectionView header(first);

    const PartyReward bands[] = {PartyReward(1, 1, 1000), PartyReward(2, 3, 500), PartyReward(4, 10, 100)};
    std::vector<MovieClipPtr> clips;
    // The first pass keeps the given clip, and the second and third each bring a new one. The
    // texts are "1st", "2nd - 3rd" and "4th - 10th".
    for (const PartyReward& band : bands) {
        header.setData(&band, false);
        clips.push_back(header.sprite());
        const MovieClipPtr& shown = header.sprite();
        EXPECT_EQ(shown->parent(), list.get());
        EXPECT_EQ(list->getChildIndex(shown), 1);
        EXPECT_EQ(shown->x(), 12);
        EXPECT_EQ(shown->y(), 340);
        EXPECT_EQ(shown->scaleX(), 1.5);
        EXPECT_FALSE(shown->getChildByName("dropShadow")->visible());
        EXPECT_EQ(text(*shown, "rankText"), PartyViewTextUtils::getTranslatedOrdinal(band.fromRank()) +
                                                (band.fromRank() == band.toRank()
                                                     ? ""
                                                     : " - " + PartyViewTextUtils::getTranslatedOrdinal(band.toRank())));
    }
    EXPECT_EQ(clips[0], first);
    EXPECT_NE(clips[1], clips[0]);
    EXPECT_NE(clips[2], clips[1]);
    // Still three children after three fills: each old clip leaves the list when the new one
    // enters it.
    EXPECT_EQ(list->numChildren(), 3);
    EXPECT_EQ(clips[0]->parent(), nullptr);
    EXPECT_EQ(text(*clips[0], "rankText"), "1st") << "the old clip keeps what it showed";

    // No band hides the section.
    header.setData(nullptr, false);
    EXPECT_FALSE(header.sprite()->visible());
    EXPECT_FALSE(header.reward());
}

TEST_F(LeaderboardSectionAndPodiumTest, OnATabletTheSectionSpansTheStage) {
    DeviceProfileScope ipad("ipad");
    useStage(DeviceProfile::current().screenWidth, DeviceProfile::current().screenHeight);
    // The stage width in the section's own units, before the interface scale is applied.
    const double width = UIUtils::stageWidth() / UIUtils::widthScaleRatio;
    // Makes sure the stage is wider than 640 here; otherwise the stretching would not be tested.
    ASSERT_GT(width, 640);
    const MovieClipPtr clip = ClipLibrary::instance().create(LeaderboardRewardSectionView::LINKAGE_NAME);
    LeaderboardRewardSectionView view(clip);
    // Elements of a braced list are evaluated from left to right, so the original clip is copied
    // first. The comma expression then replaces the sprite before reading it, and the loop checks
    // both the first clip and its replacement.
    for (const MovieClipPtr& shown : {clip, (view.replaceSprite(), view.sprite())}) {
        EXPECT_NEAR(shown->getChildAt(0)->width(), width, 1e-6);
        EXPECT_NEAR(shown->getChildByName("line")->width(), width, 1e-6);
        EXPECT_NEAR(shown->getChildByName("dropShadow")->width(), width, 1e-6);
        const DisplayObjectPtr rewards = shown->getChildByName("rewards");
        // The prizes hang on the right edge: their right side stays 50 units short of the full
        // width.
        EXPECT_NEAR(rewards->x(), width - rewards->width() - 50, 1e-6);
    }
}

TEST_F(LeaderboardSectionAndPodiumTest, ThePodiumShowsThreeSlotsAndTogglesToTheirRewards) {
    const MovieClipPtr clip = ClipLibrary::instance().create(PartyFinal3ResultsAnimation::LINKAGE_NAME);
    // Starts the clip in the middle on purpose, so that the checks show the podium's constructor
    // rewinding it to frame 1 and stopping it.
    clip->gotoAndPlay(30);
    LeaderboardPodiumView podium(clip);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    const auto toggle = clip->getDescendantAs<MovieClip>("seeRewards");
    const auto players = toggle->getDescendantAs<TextField>("top3PlayersText");
    const auto rewards = toggle->getDescendantAs<TextField>("top3RewardsText");
    EXPECT_EQ(players->text(), "See top 3 players");
    EXPECT_EQ(rewards->text(), "See top 3 rewards");
    EXPECT_FALSE(players->visible());
    EXPECT_TRUE(rewards->visible());
    EXPECT_TRUE(toggle->buttonMode());

    // Slots are filled by argument order, not by rank: the two entries of rank 2 take slots 2 and
    // 3. The entry with ME as its id shows "Me" in place of its name, and its texts turn green.
    podium.setData(entry("a", "Ann", 1, 9000), entry(ME, "Sam D.", 2, 8000), entry("c", "Cy", 2, 8000));
    const PartyRewardResult gold(nullptr, 1000, 0, 0, 0, 5, std::make_shared<PartyBadge>("rock", 1, 0, 3));
    const PartyRewardResult silver(nullptr, 500);
    // The third reward is null, and its slot falls back to the "oneReward" frame.
    podium.setRankSpecificRewards(&gold, &silver, nullptr);
    EXPECT_EQ(text(*clip, "stats_1.nameText"), "Ann");
    EXPECT_EQ(clip->getDescendantAs<TextField>("stats_1.nameText")->textColor(), 0x000000u);
    EXPECT_EQ(text(*clip, "stats_2.nameText"), "Me");
    EXPECT_EQ(clip->getDescendantAs<TextField>("stats_2.nameText")->textColor(), 0x23DB93u);
    EXPECT_EQ(clip->getDescendantAs<TextField>("stats_2.scoreText")->textColor(), 0x23DB93u);
    EXPECT_EQ(text(*clip, "stats_3.scoreText"), "8,000");
    EXPECT_EQ(clip->getDescendantAs<MovieClip>("reward_1")->currentFrameLabel(), "threeRewards");
    EXPECT_EQ(clip->getDescendantAs<MovieClip>("reward_2")->currentFrameLabel(), "oneNumberReward");
    EXPECT_EQ(clip->getDescendantAs<MovieClip>("reward_3")->currentFrameLabel(), "oneReward");
    EXPECT_EQ(badges.shown, (std::vector<std::string>{"pop:2", "rock:3", "pop:2", "rock:3"}));
    EXPECT_EQ(podium.slot(2).getUserId(), ME);

    // The intro stops at its end.
    clip->play();
    // More frames than the intro needs, so the check proves that it stops at 64 and does not run
    // on.
    frames(120);
    EXPECT_EQ(clip->currentFrame(), 64);
    // The caption names what the next tap brings.
    click(toggle);
    // Rewards rest at frame 75 and portraits at frame 85. The first tap plays from 64 to 75, the
    // second from 75 to 85, and the third returns to 75; 30 frames are enough for each move.
    frames(30);
    EXPECT_EQ(clip->currentFrame(), 75);
    EXPECT_TRUE(players->visible());
    EXPECT_FALSE(rewards->visible());
    // The portraits and prizes trade places by alpha, so both stay in the clip and only one set
    // can be seen at rest.
    EXPECT_EQ(clip->getChildByName("reward_1")->alpha(), 1);
    EXPECT_EQ(clip->getChildByName("portrait_1")->alpha(), 0);
    click(toggle);
    frames(30);
    EXPECT_EQ(clip->currentFrame(), 85);
    EXPECT_FALSE(players->visible());
    EXPECT_TRUE(rewards->visible());
    EXPECT_EQ(clip->getChildByName("portrait_1")->alpha(), 1);
    EXPECT_EQ(clip->getChildByName("reward_1")->alpha(), 0);
    click(toggle);
    frames(30);
    EXPECT_EQ(clip->currentFrame(), 75);
}

TEST_F(LeaderboardSectionAndPodiumTest, TheTogglesLookFollowsThePointer) {
    const MovieClipPtr clip = ClipLibrary::instance().create(PartyFinal3ResultsAnimation::LINKAGE_NAME);
    LeaderboardPodiumView podium(clip);
    const auto toggle = clip->getDescendantAs<MovieClip>("seeRewards");
    const auto caption = toggle->getDescendantAs<TextField>("top3RewardsText");
    EXPECT_EQ(caption->textColor(), 0xFFB500u);
    toggle->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_OVER, true));
    EXPECT_EQ(toggle->currentFrameLabel(), "clicked");
    EXPECT_EQ(caption->textColor(), 0xFD7D25u);
    // The hidden caption changes colour too, so it already matches when a tap makes it visible.
    EXPECT_EQ(toggle->getDescendantAs<TextField>("top3PlayersText")->textColor(), 0xFD7D25u);
    toggle->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_OUT, true));
    EXPECT_EQ(toggle->currentFrameLabel(), "normal");
    EXPECT_EQ(caption->textColor(), 0xFFB500u);
}

TEST_F(LeaderboardSectionAndPodiumTest, APortraitTapOpensItsPlayerOnceTheSlotHasOne) {
    const MovieClipPtr clip = ClipLibrary::instance().create(PartyFinal3ResultsAnimation::LINKAGE_NAME);
    LeaderboardPodiumView podium(clip);
    std::vector<std::string> opened;
    // Keeps the ids in the order of the taps, which the final comparison relies on.
    podium.profileClickSignal().add([&](const LeaderboardEntry& e) { opened.push_back(e.userId()); });
    // The slot has a portrait clip from the start but no entry, so the tap must not send the
    // signal.
    click(clip->getChildByName("portrait_3"));
    EXPECT_TRUE(opened.empty()) << "no entry yet";
    podium.setData(entry("a", "Ann", 1, 9), entry("b", "Bo", 2, 8), entry("c", "Cy", 3, 7));
    click(clip->getChildByName("portrait_3"));
    // A tap on the picture inside the portrait reaches the slot too.
    click(std::dynamic_pointer_cast<DisplayObjectContainer>(podium.slot(1).pictureClip())->getChildByName("picture"));
    // Slot 3 gave "c" and the picture in slot 1 gave "a"; the early tap left no trace.
    EXPECT_EQ(opened, (std::vector<std::string>{"c", "a"}));
}

TEST_F(LeaderboardSectionAndPodiumTest, APodiumPictureIsCachedAsABitmapOnceItArrives) {
    const MovieClipPtr clip = ClipLibrary::instance().create(PartyFinal3ResultsAnimation::LINKAGE_NAME);
    LeaderboardPodiumView podium(clip);
    PodiumSubView& slot = podium.slot(1);
    // Switched on first, so that setEntry() can be seen switching it off.
    slot.portrait()->setCacheAsBitmap(true);
    slot.setEntry(entry("a", "Ann", 1, 9));
    EXPECT_FALSE(slot.portrait()->cacheAsBitmap()) << "off while the picture changes";
    ASSERT_TRUE(ProfilePicture::isPictureClip(slot.pictureClip()));
    EXPECT_EQ(slot.pictureClip()->parent(), slot.portrait().get());
    EXPECT_FALSE(slot.pictureClip()->cacheAsBitmap());
    ASSERT_FALSE(pictures.loads.empty());
    // The newest load is the one that setEntry() started. Until it completes the picture clip
    // stays uncached; with the bitmap delivered, caching is turned on.
    pictures.loads.back().future->complete(Value(std::make_shared<BitmapData>(8, 8)));
    EXPECT_TRUE(slot.pictureClip()->cacheAsBitmap());

    // Destroyed, the slot empties its rewards.
    const PartyRewardResult gold(nullptr, 1000);
    // Gives the slot a prize, so that destroy() has something to clear.
    slot.setRankSpecificReward(&gold);
    slot.destroy();
    // The podium clip is still held by the test, so it can be inspected after destroy(). The
    // reward clip is back on the frame used for no reward, with its main prize hidden, and the
    // slot has let go of its sprite.
    EXPECT_EQ(clip->getDescendantAs<MovieClip>("reward_1")->currentFrameLabel(), "oneReward");
    EXPECT_FALSE(clip->getDescendantAs<MovieClip>("reward_1")->getChildByName("mainReward")->visible());
    EXPECT_EQ(slot.sprite(), nullptr);
}

}  // namespace
}  // namespace qx
