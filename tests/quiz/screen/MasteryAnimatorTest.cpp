/*
 * Checks the stars and notes that fly across the quiz screen after an answer, and the level-up
 * shown when mastery reaches 100. start() builds a screen around a given mastery item and sets up
 * an animator on it; the tests then call increaseUserMastery() and step through time, watching
 * display children, sounds and the level-up clip. The level-up waits for the flying items to land,
 * runs its own animation and then lets the screen go on. The pass flown by VipXPPassAnimator is
 * covered on the same screen.
 */
#include "quiz/screen/MasteryAnimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/AnswerButtonsHelper.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/QuizScreenFixture.h"
#include "quiz/screen/VipXPPassAnimator.h"
#include "ui/helpers/MasteryStarsHelper.h"

namespace qx {
namespace {

class MasteryAnimatorTest : public test::QuizScreenFixture {
protected:
    void start(MasteryItem item) {
        // The item is set before the screen is built, and the animator comes last because it is
        // given the finished screen.
        mastery.item = item;
        build(true, false);
        screen->levelUpDone.add([this] { ++levelUpsDone; });
        animator = std::make_unique<MasteryAnimator>(screen, false);
        animator->initMastery();
    }
    int count(const std::string& sound) const { return static_cast<int>(std::count(sounds.played.begin(), sounds.played.end(), sound)); }
    // The highest child indexes belong to the children drawn on top, where newly added flying
    // items are found, in the order they were added.
    std::vector<DisplayObjectPtr> topChildren(int n) const {
        std::vector<DisplayObjectPtr> out;
        for (int i = screen->numChildren() - n; i < screen->numChildren(); ++i) out.push_back(screen->getChildAt(i));
        return out;
    }

    std::unique_ptr<MasteryAnimator> animator;
    int levelUpsDone = 0;
};

TEST_F(MasteryAnimatorTest, TwoStarsAndANoteStartStaggeredAndTheLevelUpIsCheckedOnceAfterTheNoteLands) {
    start(MasteryItem(2, 97, 3, 1));
    animator->increaseUserMastery(2, 1, screen->answerButtonsHelper->answerButtons().front());
    // Taken right after the call, while all three are still on the screen: two stars first, then
    // the note. The pointers keep them available after they land and leave their parent.
    auto items = topChildren(3);
    auto visibleAt = [&](double) {
        std::vector<bool> v;
        for (const auto& item : items) v.push_back(item->visible());
        return v;
    };
    // The items are shown one after another: the first by 0.017 s, the second by 0.317 s, and the
    // note between 0.767 s and 0.847 s.
    loop().advance(17);
    EXPECT_EQ(visibleAt(0), (std::vector<bool>{true, false, false}));
    seconds(0.3);
    EXPECT_EQ(visibleAt(0.3), (std::vector<bool>{true, true, false}));
    seconds(0.45);  // 0.767 s
    EXPECT_FALSE(items[2]->visible());
    seconds(0.08);  // 0.847 s
    EXPECT_TRUE(items[2]->visible());
    EXPECT_GT(items[2]->scaleX(), items[0]->scaleX() * 0.8 * 1.5) << "the note flies at twice the size";
    bool levelUpBeforeNote = false;
    // Small steps catch the order of events: at no step may the level-up have started while the
    // note's sound is still missing. The limit of 300 steps, 3 s, ends the loop even if the note
    // never leaves the screen.
    for (int i = 0; i < 300 && items[2]->parent(); ++i) {
        if (animator->levelUpStarted() && count(SoundBundler::GameplayStreakNotes) == 0) levelUpBeforeNote = true;
        loop().advance(10);
    }
    EXPECT_FALSE(levelUpBeforeNote);
    EXPECT_TRUE(animator->levelUpStarted());
    EXPECT_EQ(count(SoundBundler::SoundStar), 2);
    EXPECT_EQ(count(SoundBundler::GameplayStreakNotes), 1);
    EXPECT_EQ(count(SoundBundler::SoundUnlockNewSongs), 1);
}

TEST_F(MasteryAnimatorTest, OnlyACompletionOfAHundredStartsTheLevelUpAndOnlyOnce) {
    struct Case {
        double completion;
        bool levelUp;
    };
    // Three stars add 3 here: 97 reaches 100 and levels up, while 96.9 stops at 99.9.
    for (const auto& c : {Case{97, true}, Case{96.9, false}}) {
        SCOPED_TRACE(c.completion);
        start(MasteryItem(1, c.completion, 3, 1));
        animator->increaseUserMastery(3, 0, nullptr);
        seconds(3);
        EXPECT_EQ(animator->levelUpStarted(), c.levelUp);
        // The animator is dropped before the screen it works on is cleaned up. The played sounds
        // are cleared too, or the counts in the next round would include these.
        animator.reset();
        initializer.cleanUp();
        sounds.played.clear();
    }
    start(MasteryItem(1, 99, 3, 1));
    animator->increaseUserMastery(1, 0, nullptr);
    seconds(1.5);
    ASSERT_TRUE(animator->levelUpStarted());
    // Kept for comparison: the same clip after the second increase means that no new level-up was
    // begun.
    auto clip = animator->unlockClip();
    animator->increaseUserMastery(1, 0, nullptr);  // a fresh mastery of 99 + 1 again
    seconds(1.5);
    EXPECT_EQ(animator->unlockClip(), clip);
    EXPECT_EQ(count(SoundBundler::SoundUnlockNewSongs), 1) << "a second 100 starts nothing";
}

TEST_F(MasteryAnimatorTest, MasteringShowsTenSparksAndALowerLevelSixThenTheScreenGoesOn) {
    struct Case {
        int level;
        const char* text;
        int sparks;
        const char* sound;
    };
    for (const auto& c : {Case{4, "Mastered it!", 10, SoundBundler::SoundMasteringPlaylist},
                          Case{2, "Unlocked more songs!", 6, SoundBundler::SoundUnlockNewSongs}}) {
        SCOPED_TRACE(c.level);
        levelUpsDone = 0;
        start(MasteryItem(c.level, 99, 1, 1));
        animator->increaseUserMastery(1, 0, nullptr);
        // Stepping by 10 ms stops close to the moment the level-up starts, so the waits below
        // count from there: 0.5 + 3.1 = 3.6 s is past the finish at 3.5 s, and another 0.3 s
        // covers the slides.
        for (int i = 0; i < 300 && !animator->levelUpStarted(); ++i) loop().advance(10);
        ASSERT_TRUE(animator->levelUpStarted());
        EXPECT_EQ(count(c.sound), 1);
        ASSERT_TRUE(animator->unlockClip());
        EXPECT_EQ(animator->unlockClip()->getDescendantAs<TextField>("newSongs")->text(), c.text);
        EXPECT_FALSE(screen->progressBarIndicator->visible());
        seconds(0.5);
        EXPECT_EQ(animator->visibleSparks(), c.sparks);
        EXPECT_NEAR(animator->unlockClip()->x(), UIUtils::stageWidth() / 2.0, 0.5);
        seconds(3.1);  // past 3.5 s: the finish, then its 0.25 s slides
        EXPECT_FALSE(animator->unlockClip()->visible());
        seconds(0.3);
        EXPECT_TRUE(screen->progressBarIndicator->visible());
        EXPECT_EQ(levelUpsDone, 1);
        animator.reset();
        initializer.cleanUp();
        sounds.played.clear();
    }
}

// At level 5 the stars and the note are ignored, and flyXPPass() returns null instead of a future,
// so a caller has to test the result before waiting on it.
TEST_F(MasteryAnimatorTest, AtTheTopLevelNothingFliesAndThePassHasNoFlight) {
    start(MasteryItem(5, 0, 0, 0));
    const int before = screen->numChildren();
    animator->increaseUserMastery(2, 1, nullptr);
    seconds(3);
    EXPECT_EQ(screen->numChildren(), before);
    EXPECT_TRUE(sounds.played.empty());
    VipXPPassAnimator pass(screen);
    EXPECT_EQ(pass.flyXPPass(nullptr), nullptr);
}

TEST_F(MasteryAnimatorTest, TheVipPassLandsOnTheCurrentStarWithItsSound) {
    start(MasteryItem(1, 10, 20, 1));
    VipXPPassAnimator pass(screen);
    auto future = pass.flyXPPass(nullptr);
    ASSERT_TRUE(future);
    EXPECT_DOUBLE_EQ(pass.pass()->rotation(), -15);
    seconds(2);
    EXPECT_TRUE(future->isComplete());
    // After landing, the pass is taken off the screen, but the animator still holds it.
    EXPECT_FALSE(pass.pass()->parent());
    EXPECT_EQ(count(SoundBundler::VIPNote), 1);
}

// The child count alone would miss an item that came and went within the two seconds; the empty
// sound list covers a landing as well.
TEST_F(MasteryAnimatorTest, WithNothingToFlyNothingSounds) {
    start(MasteryItem(1, 10, 20, 1));
    const int before = screen->numChildren();
    animator->increaseUserMastery(0, 0, nullptr);
    seconds(2);
    EXPECT_EQ(screen->numChildren(), before);
    EXPECT_TRUE(sounds.played.empty());
}

}  // namespace
}  // namespace qx
