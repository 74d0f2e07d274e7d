/*
 * Checks the level meter and the profile header that contains it, using party data built by hand
 * and a virtual clock. The meter is tested first in both its forms: the header form, which hides
 * the XP text, and the XP form, which hides the reward icon. The second fixture builds on the
 * first and adds the header with its badge, indicators and league frames. Data reaches the views
 * through setData() or an animation, and the header also listens for the data's update signal
 * until it is given something else.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "party/PartyViewFixture.h"
#include "party/badges/LevelXPView.h"
#include "party/badges/PartyProfileView.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "support/FakeSoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ClipPulseHelper.h"

namespace qx {
namespace {

// The level meter and the profile header on their drawn clips, on virtual time.
class LevelXPViewTest : public test::PartyViewFixture {
protected:
    LevelXPViewTest() { UIUtils::setSoundManager(&sounds); }
    // The static holds a plain pointer to the member "sounds", so it is cleared before that member
    // is destroyed.
    ~LevelXPViewTest() override { UIUtils::setSoundManager(nullptr); }

    // The XP is the progress of a 1000 XP level.
    static MyPartyDataPtr data(int level, double progress, std::optional<LevelRewardData> reward = std::nullopt) {
        auto d = std::make_shared<MyPartyData>();
        // The level and the XP total are written by property name, the progress and the reward
        // through setters. With a progress of 0.3 the XP reads 300 out of 1000.
        d->changeProperty("_level", level);
        d->changeProperty("_nextLevelXPTotal", 1000);
        d->setCurrentProgress(progress);
        d->setNextLevelReward(std::move(reward));
        return d;
    }
    // Every call makes a new clip and stores it in "clip", so lookups on "clip" made after a
    // second call refer to the newer meter. Pointers fetched earlier still refer to the older one.
    std::shared_ptr<LevelXPView> meter(bool showXP) {
        clip = ClipLibrary::instance().create("badges_LevelMeter");
        stage->addChild(clip);
        return std::make_shared<LevelXPView>(clip, nullptr, showXP);
    }

    std::shared_ptr<MovieClip> clip;
    test::FakeSoundManager sounds;
};

TEST_F(LevelXPViewTest, TheBarShowsFrameTwoAtZeroAndTheLastAtOne) {
    auto view = meter(false);
    const int last = view->meter()->totalFrames();
    EXPECT_EQ(view->meter()->currentFrame(), 1) << "before any progress";
    struct Case {
        double progress;
        int frame;
    };
    // The cases fit a frame of 2 + progress * (last - 1), held at the last frame. With 101 frames,
    // 0.5 gives 2 + 50 = 52 and 99/100 gives 2 + 99 = 101, while 1 would give 102 and is held at
    // 101. Frame 1 is left for a meter that has had no progress yet.
    for (const Case& c : {Case{0, 2}, Case{0.5, 52}, Case{static_cast<double>(last - 2) / (last - 1), last}, Case{1, last}}) {
        SCOPED_TRACE(c.progress);
        view->setCurrentProgress(c.progress);
        EXPECT_EQ(view->meter()->currentFrame(), c.frame);
    }
    // Null data hides the whole clip, and the next real data brings it back.
    view->setData(nullptr);
    EXPECT_FALSE(clip->visible());
    view->setData(data(7, 0.25, LevelRewardData(8, 100)));
    EXPECT_TRUE(clip->visible());
    EXPECT_EQ(clip->getDescendantAs<TextField>("levelText")->text(), "Level 7");
    EXPECT_EQ(clip->getDescendantAs<TextField>("rewardText")->text(), "Next reward");
    EXPECT_FALSE(view->xpText()->visible()) << "the header form hides the XP";
}

// Within one level the fill takes max(0.5 s, the gain); across a level-up it fills in
// max(0.25 s, the rest), shows the new level at 0, then fills to the new progress in
// max(0.25 s, it); the XP sound plays once at the start. Times are read to a frame.
TEST_F(LevelXPViewTest, AnimationsTakeTheirDurations) {
    struct Case {
        const char* what;
        int level;
        double from, to;
        double levelUpAt, endAt;
    };
    // A levelUpAt of -1 means that no level-up is expected. From 0.2 to 0.6 across a level the
    // rest is 0.8, so the new level shows at 0.8 s and the end comes at 0.8 + 0.6 = 1.4 s. From
    // 0.9 to 0.1 both parts are shorter than the minimum, giving 0.25 s and 0.5 s.
    const std::vector<Case> cases = {
        {"0.1 to 0.3", 3, 0.1, 0.3, -1, 0.5},
        {"0.1 to 0.9", 3, 0.1, 0.9, -1, 0.8},
        {"a level-up from 0.9 to 0.1", 4, 0.9, 0.1, 0.25, 0.5},
        {"a level-up from 0.2 to 0.6", 4, 0.2, 0.6, 0.8, 1.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto view = meter(true);
        view->setData(data(3, c.from));
        // Cleared after setData() so that the single expected sound is the animation's own.
        sounds.played.clear();
        const auto target = data(c.level, c.to);
        view->animateToData(target);
        EXPECT_EQ(sounds.played, (std::vector<std::string>{"SoundPartyXp"}));
        EXPECT_EQ(view->currentXP(), target->currentXP()) << "the new XP at once";
        double levelUpAt = -1;
        double endAt = -1;
        double lastProgress = c.from;
        // Steps of 10 ms find the moment of each change, and the loop stops once the end is seen.
        // If that never happens within 2 s, endAt stays -1 and the check below fails.
        for (int ms = 10; ms <= 2000 && endAt < 0; ms += 10) {
            loop().advance(10);
            if (levelUpAt < 0 && view->shownLevel() == c.level && c.level != 3) {
                levelUpAt = ms / 1000.0;
                // lastProgress is from the step before, when the old level was still shown, so it
                // tells how full the bar was just before the switch.
                EXPECT_GT(lastProgress, 0.95) << "filled before the new level";
                EXPECT_LT(view->currentProgress(), c.to);
            }
            lastProgress = view->currentProgress();
            // The level has to match too: going from 0.2 to 0.6 across a level, the bar passes 0.6
            // during the first fill. The progress is compared exactly, so the animation must
            // finish on the target itself and not near it.
            if (view->currentProgress() == c.to && view->shownLevel() == c.level) endAt = ms / 1000.0;
        }
        // The tolerance covers the 10 ms steps and the rounding of the animation to whole frames.
        if (c.levelUpAt > 0) { EXPECT_NEAR(levelUpAt, c.levelUpAt, 0.04); }
        EXPECT_NEAR(endAt, c.endAt, 0.04);
        loop().advance(1000);
        EXPECT_FALSE(view->timeline().isActive());
        EXPECT_EQ(view->xpText()->text(), std::to_string(target->currentXP()) + " XP");
        view->dispose();
    }
}

TEST_F(LevelXPViewTest, ALevelUpShowsXPZeroUntilTheFinalFill) {
    auto view = meter(true);
    view->setData(data(3, 0.9));
    view->animateToData(data(4, 0.5));
    // The remaining 0.1 takes the minimum of 0.25 s, so at 300 ms the second fill has been running
    // for 50 ms. It takes 0.5 s and is over at 0.75 s, before the next check at 0.9 s.
    loop().advance(300);
    EXPECT_EQ(view->shownLevel(), 4);
    EXPECT_EQ(view->currentXP(), 0);
    EXPECT_EQ(clip->getDescendantAs<TextField>("levelText")->text(), "Level 4");
    loop().advance(600);
    EXPECT_EQ(view->currentXP(), 500);
    EXPECT_NEAR(view->currentProgress(), 0.5, 1e-9);
}

// Only the first resource shows; a type the icon has no frame for logs one error and the
// amount still shows; in the XP form the reward never changes the icon.
TEST_F(LevelXPViewTest, TheRewardShowsItsFirstResource) {
    auto view = meter(false);
    auto icon = clip->getDescendantAs<MovieClip>("rewardIcon");
    auto amount = clip->getDescendantAs<TextField>("rewardAmountText");
    // Coins are 0 and are passed over, so the 3 power-ups are the first resource; the 2 that
    // follow are not shown.
    view->setLevelReward(LevelRewardData(5, 0, 3, 2));
    EXPECT_EQ(icon->currentFrameLabel(), "powerUps");
    EXPECT_EQ(amount->text(), "3");
    const Rectangle iconBox = icon->getBounds(clip.get());
    // The amount is aligned to the right, so its text starts at x + width - textWidth, and the
    // icon must end 8 units before that. For a field at 100 that is 80 wide with 20 of text, the
    // text starts at 160 and the icon ends at 152.
    EXPECT_NEAR(iconBox.x + iconBox.width, amount->x() + amount->width() - amount->textWidth() - 8, 1e-6);

    view->setLevelReward(std::nullopt);
    EXPECT_FALSE(icon->visible());
    EXPECT_FALSE(amount->visible());
    EXPECT_TRUE(clip->getDescendantAs<TextField>("rewardText")->visible());

    // A clip whose icon lacks the tickets frame.
    icon->gotoAndStop("coins");
    auto frames = icon->currentLabels();
    auto bare = std::make_shared<MovieClip>();
    bare->setName("rewardIcon");
    bare->setTotalFrames(2);
    bare->addFrameLabel("coins", 1);
    clip->removeChild(icon.get());
    clip->addChild(bare);
    // Built after the icon has been swapped, so that this view finds the bare one under the same
    // name. The amount field is still the one fetched at the start, which is why it can be read
    // below.
    auto plain = std::make_shared<LevelXPView>(clip);
    clientLogs.entries.clear();
    plain->setLevelReward(LevelRewardData(5, 0, 0, 0, 4));
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_NE(clientLogs.entries[0].message.find("[LevelXPView.setLevelReward] Reward icon not labeled properly"), std::string::npos);
    EXPECT_TRUE(bare->visible());
    EXPECT_EQ(amount->text(), "4");

    auto xpForm = meter(true);
    auto xpIcon = clip->getDescendantAs<MovieClip>("rewardIcon");
    // Parks the icon on a label that a coin reward would not pick, so a label that stays the same
    // proves the reward left the icon alone.
    xpIcon->gotoAndStop("xpBonus");
    xpForm->setLevelReward(LevelRewardData(5, 100));
    EXPECT_EQ(xpIcon->currentFrameLabel(), "xpBonus");
    EXPECT_FALSE(xpIcon->visible());
}

class PartyProfileViewTest : public LevelXPViewTest {
protected:
    PartyProfileViewTest() {
        levelClip = ClipLibrary::instance().create("badges_LevelMeter");
        profileClip = ClipLibrary::instance().create("badges_ProfileHeader");
        stage->addChild(profileClip);
        header = std::make_unique<PartyProfileView>(levelClip, profileClip);
    }
    DisplayObjectPtr child(const std::string& name) const { return profileClip->getChildByName(name); }

    std::shared_ptr<MovieClip> levelClip;
    std::shared_ptr<MovieClip> profileClip;
    // Declared last and therefore destroyed first, while both clips and the base fixture's sound
    // manager still exist.
    std::unique_ptr<PartyProfileView> header;
};

TEST_F(PartyProfileViewTest, TheHeaderFollowsItsDataAndShowsThePlayersBadge) {
    EXPECT_FALSE(levelClip->visible()) << "hidden until there is data";
    ASSERT_TRUE(header->picture());
    EXPECT_EQ(header->picture()->currentFrameLabel(), "smallStroke");
    // Levels below 1 count as having no level: the meter stays hidden, but the badge does not
    // depend on it.
    for (int level : {-1, 0}) {
        SCOPED_TRACE(level);
        header->setData(data(level, 0.5));
        EXPECT_FALSE(levelClip->visible());
        ASSERT_TRUE(header->ribbonBadge().badge()) << "the ribbon badge still shows";
        EXPECT_EQ(header->ribbonBadge().badge()->genreId(), "rock");
    }
    auto followed = data(5, 0.3, LevelRewardData(6, 50));
    header->setData(followed);
    EXPECT_TRUE(levelClip->visible());
    EXPECT_EQ(levelClip->getDescendantAs<TextField>("levelText")->text(), "Level 5");
    EXPECT_EQ(header->levelXPView()->xpText()->text(), "300/1000 XP");
    EXPECT_FALSE(header->levelXPView()->xpText()->visible());
    followed->setCurrentProgress(1);
    followed->changeProperty("_level", 6);
    // The data is changed in place, and dispatching its signal is what tells the header to read it
    // again.
    followed->updated().dispatch(followed);
    EXPECT_EQ(levelClip->getDescendantAs<TextField>("levelText")->text(), "Level 6");
    EXPECT_EQ(header->levelXPView()->meter()->currentFrame(), header->levelXPView()->meter()->totalFrames());

    // Giving the header null must also drop its listener. Otherwise the dispatch below would show
    // the meter again with level 9.
    header->setData(nullptr);
    followed->changeProperty("_level", 9);
    followed->updated().dispatch(followed);
    EXPECT_FALSE(levelClip->visible()) << "no longer followed";

    int taps = 0;
    header->onProfilePictureClicked().add([&] { ++taps; });
    profileClip->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(taps, 1);
    header->dispose();
    // The same click as before, now after dispose(): the count stays at 1 because the header no
    // longer reacts to the clip.
    profileClip->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(taps, 1);
}

TEST_F(PartyProfileViewTest, NewWinsOverUpgradableAndEachPulses) {
    struct Case {
        bool isNew, isUpgradable, newShown, upgradeShown;
    };
    // One header goes through the cases in turn, so they also test the changes: from new to
    // upgradable, then to neither, where both pulses must have stopped, and back to new.
    for (const Case& c : {Case{true, true, true, false}, Case{false, true, false, true}, Case{false, false, false, false},
                          Case{true, false, true, false}}) {
        SCOPED_TRACE(std::to_string(c.isNew) + std::to_string(c.isUpgradable));
        header->setBadgeIndicators(c.isNew, c.isUpgradable);
        EXPECT_EQ(child("newTag")->visible(), c.newShown);
        EXPECT_EQ(child("upgradeIcon")->visible(), c.upgradeShown);
        EXPECT_EQ(ClipPulseHelper::isPulsingWithDelay(child("newTag").get()), c.newShown);
        EXPECT_EQ(ClipPulseHelper::isPulsing(child("upgradeIcon").get()), c.upgradeShown);
    }
}

TEST_F(PartyProfileViewTest, LeaguesPickTheirFramesAndAnimateWithTheUpgradeSound) {
    struct Case {
        const PartyLeague* league;
        bool animate;
        const char* label;
        bool sound;
    };
    // Bronze keeps its still frame and stays silent even when animation is asked for. Gold with
    // animation starts on "turnToGold", while silver and diamond without it go straight to their
    // own frames.
    for (const Case& c : {Case{&PartyLeague::BRONZE, true, "bronze", false}, Case{&PartyLeague::SILVER, false, "silver", false},
                          Case{&PartyLeague::GOLD, true, "turnToGold", true}, Case{&PartyLeague::DIAMOND, false, "diamond", false}}) {
        SCOPED_TRACE(c.label);
        sounds.played.clear();
        header->setPartyLeague(c.league, c.animate);
        EXPECT_TRUE(profileClip->visible());
        EXPECT_EQ(profileClip->currentFrameLabel(), c.label);
        EXPECT_EQ(profileClip->isPlaying(), c.animate && c.sound);
        EXPECT_EQ(!sounds.played.empty(), c.sound);
        if (c.sound) { EXPECT_EQ(sounds.played.front(), "SoundPartyHomeLeagueUpgrade"); }
    }
    header->setPartyLeague(&PartyLeague::GOLD, true);
    // Half a second is enough for the animation to run out and stop on the still frame of the
    // league.
    frames(30);
    EXPECT_EQ(profileClip->currentFrameLabel(), "gold") << "the animation ends on the league it names";
    EXPECT_FALSE(profileClip->isPlaying());
    // No league hides the whole header clip instead of leaving the last league on show.
    header->setPartyLeague(nullptr);
    EXPECT_FALSE(profileClip->visible());
}

}  // namespace
}  // namespace qx
