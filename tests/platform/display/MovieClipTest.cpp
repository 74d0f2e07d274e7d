/*
 * Drives a ten-frame clip through its playhead: by gotos, by the frame clock, by scripts and
 * listeners that move it again, and by a tween of its frame. The fixture builds the labelled clip
 * already playing, and the tests then either jump or advance the loop and look at where the
 * playhead stands. Entering a frame runs its script and puts the timeline children into their
 * state for that frame. Frames are numbered from 1, while scripts are registered by an index from
 * 0.
 */
#include "platform/display/MovieClip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "platform/display/DisplayEventType.h"
#include "platform/tween/EaseRegistry.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/Tween.h"

namespace qx {
namespace {

// One frame of the loop at 60 frames a second, rounded up to whole milliseconds.
constexpr TimeMs MOVIE_CLIP_FRAME = 17;

// A clip of ten frames labelled "intro" (1), "middle" (4) and "outro" (8), playing.
class MovieClipTest : public test::DisplayFixture {
protected:
    // Eases are shared by the whole process, so the registry is reset first; the linear default
    // makes tweened frames easy to predict. The clip is not put on the stage, yet the loop's
    // frames advance it.
    MovieClipTest() {
        EaseRegistry::reset();
        EaseRegistry::setDefaultEase("linear");
        clip->setTotalFrames(10);
        clip->addFrameLabel("intro", 1);
        clip->addFrameLabel("middle", 4);
        clip->addFrameLabel("outro", 8);
        clip->begin();
    }
    // Tweens and eases are global too and would otherwise carry over into the next test.
    ~MovieClipTest() override {
        Tween::killAll();
        EaseRegistry::reset();
    }

    // Advances the loop by n frames.
    void frames(int n) { loop().advance(MOVIE_CLIP_FRAME * n); }

    MovieClipPtr clip = std::make_shared<MovieClip>();
};

TEST_F(MovieClipTest, LabelsOfTheFrames) {
    struct Case {
        int frame;
        const char* label;
        const char* frameLabel;
    };
    // The current label is the last one at or before the playhead, so frame 3 still counts as
    // "intro". The frame label is empty unless a label sits exactly on that frame.
    const Case cases[] = {{1, "intro", "intro"}, {3, "intro", ""}, {4, "middle", "middle"}, {10, "outro", ""}};
    for (const auto& c : cases) {
        clip->gotoAndStop(c.frame);
        EXPECT_EQ(clip->currentLabel(), c.label) << c.frame;
        EXPECT_EQ(clip->currentFrameLabel(), c.frameLabel) << c.frame;
    }
    EXPECT_EQ(clip->currentLabels(), (std::vector<FrameLabel>{{"intro", 1}, {"middle", 4}, {"outro", 8}}));
    // Frame 11 is past the ten frames: the label is refused and the warning names it.
    EXPECT_FALSE(clip->addFrameLabel("late", 11));
    EXPECT_TRUE(warnings.contains("late"));
}

TEST_F(MovieClipTest, GotoByNumberAndLabel) {
    clip->gotoAndStop("middle");
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_FALSE(clip->isPlaying());
    frames(3);
    EXPECT_EQ(clip->currentFrame(), 4);

    clip->gotoAndPlay("outro");
    EXPECT_EQ(clip->currentFrame(), 8);
    frames(1);
    EXPECT_EQ(clip->currentFrame(), 9);

    clip->gotoAndStop("missing");
    EXPECT_TRUE(warnings.contains("missing"));
    EXPECT_EQ(clip->currentFrame(), 9);
    EXPECT_TRUE(clip->isPlaying()) << "an unknown label does nothing";

    // Numbers outside the clip are clamped to its range: 99 becomes 10 and -3 becomes 1.
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 10);
    clip->gotoAndStop(-3);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->nextFrame();
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(MovieClipTest, PlaysOnTheFrameClockAndLoops) {
    EXPECT_TRUE(clip->isPlaying());
    // Three steps are 51 ms, just over the 50 ms that three frames take at 60 a second. The
    // rounding adds a third of a millisecond per step, which stays below one extra frame over the
    // 17 steps of this test.
    frames(3);
    EXPECT_EQ(clip->currentFrame(), 4);
    frames(6);
    EXPECT_EQ(clip->currentFrame(), 10);
    frames(1);
    EXPECT_EQ(clip->currentFrame(), 1) << "the last frame is followed by the first";
    clip->stop();
    frames(5);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->play();
    frames(2);
    EXPECT_EQ(clip->currentFrame(), 3);
    // The stage's frame rate drives it.
    stage->setFrameRate(24);
    loop().advance(1000);
    // From frame 3, 24 steps in one second lead to (3 + 24 - 1) % 10 + 1 = 7, after wrapping
    // twice.
    EXPECT_EQ(clip->currentFrame(), (3 + 24 - 1) % 10 + 1);
}

TEST_F(MovieClipTest, FrameScriptsRunWhenTheirFrameIsEntered) {
    std::vector<int> ran;
    clip->addFrameScript(4, [&] { ran.push_back(clip->currentFrame()); });  // frame 5
    frames(4);
    EXPECT_EQ(ran, std::vector<int>{5}) << "by playing";
    // Playing on to frame 6 makes the following goto a real entry into frame 5.
    frames(1);
    clip->gotoAndStop(5);
    EXPECT_EQ(ran, (std::vector<int>{5, 5})) << "by a goto";
    clip->gotoAndStop(5);
    EXPECT_EQ(ran.size(), 2u) << "not again while the playhead stays";

    // A script that sends the playhead elsewhere: the other frame's script runs too.
    clip->addFrameScript(7, [&] { ran.push_back(clip->currentFrame()); });
    // Registering again at index 4 replaces the earlier script: below, only 8 is recorded and no
    // 5.
    clip->addFrameScript(4, [&] { clip->gotoAndStop(8); });
    clip->gotoAndStop(1);
    ran.clear();
    // The script's own gotoAndStop(8) runs inside this call and wins over it, so the clip ends up
    // stopped on 8.
    clip->gotoAndPlay(5);
    EXPECT_EQ(clip->currentFrame(), 8);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(ran, std::vector<int>{8});

    clip->addFrameScript(7, nullptr);
    clip->gotoAndStop(1);
    clip->gotoAndStop(8);
    EXPECT_EQ(ran.size(), 1u) << "a null script removes it";

    // Index 10 would be frame 11, which the clip does not have.
    clip->addFrameScript(10, [] {});
    EXPECT_TRUE(warnings.contains("frame index 10"));
}

TEST_F(MovieClipTest, ScriptsEndWithTheirOwner) {
    int calls = 0;
    {
        Lifetime owner;
        clip->addFrameScript(1, [&] { ++calls; }, owner.guard());
        clip->gotoAndStop(2);
        EXPECT_EQ(calls, 1);
        // Leaving frame 2 while the owner still lives means the next goto enters it anew and would
        // run the script if it were still attached.
        clip->gotoAndStop(1);
    }
    clip->gotoAndStop(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(MovieClipTest, ScriptsThatLoopForEverAreCut) {
    // Frames 2 and 3 send the playhead to each other. Without a cut, the goto below would never
    // return.
    clip->addFrameScript(1, [&] { clip->gotoAndStop(3); });
    clip->addFrameScript(2, [&] { clip->gotoAndStop(2); });
    clip->gotoAndStop(2);
    EXPECT_TRUE(warnings.contains("keep moving the playhead"));
}

TEST_F(MovieClipTest, EnterFrameListenersSeeTheNewFrameBeforeItIsDrawn) {
    // The jump of a shortened animation: on frame 5 the listener jumps to 8, so 5 is never drawn.
    std::vector<int> heard, drawn;
    // The frame jumped to is not announced again in the same step: after 5 the listener next hears
    // 9, while 8 is what gets drawn.
    clip->addEventListener(DisplayEventType::ENTER_FRAME, [&](Event&) {
        heard.push_back(clip->currentFrame());
        if (clip->currentFrame() == 5) clip->gotoAndPlay(8);
    });
    for (int i = 0; i < 6; ++i) {
        frames(1);
        drawn.push_back(clip->currentFrame());
    }
    EXPECT_EQ(heard, (std::vector<int>{2, 3, 4, 5, 9, 10}));
    EXPECT_EQ(drawn, (std::vector<int>{2, 3, 4, 8, 9, 10}));
}

TEST_F(MovieClipTest, ChildrenTakeTheStatesOfTheirKeyframes) {
    auto mover = std::make_shared<Sprite>();
    mover->setName("mover");
    MovieClip::ChildState a, b, c;
    b.x = 40;
    b.alpha = 0.5;
    b.color = ColorTransform::tint(0xFF0000, 1);
    c.x = 80;
    c.visible = false;
    // The flag of a keyframe says whether the child moves gradually towards the next one. Frame 3
    // is half-way from 1 to 5, which gives x 20 and alpha 0.75; frame 7 simply holds the values of
    // 5.
    clip->addTimelineChild(mover, 1, 10, {{1, a, true}, {5, b, false}, {9, c, false}});
    auto guest = std::make_shared<Sprite>();
    guest->setName("guest");
    // The range includes both ends, so the guest is there from frame 3 to frame 6 and gone at 7.
    clip->addTimelineChild(guest, 3, 6, {});
    clip->begin();

    struct Case {
        int frame;
        double x;
        double alpha;
        bool visible;
        bool guest;
    };
    const Case cases[] = {
        {1, 0, 1, true, false},  {3, 20, 0.75, true, true}, {5, 40, 0.5, true, true},
        {7, 40, 0.5, true, false}, {9, 80, 1, false, false},
    };
    for (const auto& k : cases) {
        clip->gotoAndStop(k.frame);
        SCOPED_TRACE(k.frame);
        EXPECT_DOUBLE_EQ(mover->x(), k.x);
        EXPECT_DOUBLE_EQ(mover->alpha(), k.alpha);
        EXPECT_EQ(mover->visible(), k.visible);
        EXPECT_EQ(clip->getChildByName("guest") != nullptr, k.guest);
    }
    clip->gotoAndStop(3);
    EXPECT_NEAR(mover->colorTransform().redOffset, 127.5, 1e-9) << "half-way into the tint";
    EXPECT_LT(clip->getChildIndex(mover), clip->getChildIndex(guest)) << "a returning child keeps its layer";

    // Code may move a child where the timeline leaves it alone.
    clip->gotoAndStop(5);
    // Keyframe 5 holds until 9, so going to frame 7 applies nothing new and the values set by code
    // survive.
    mover->setY(33);
    mover->setX(7);
    clip->gotoAndStop(7);
    EXPECT_DOUBLE_EQ(mover->x(), 7);
    EXPECT_DOUBLE_EQ(mover->y(), 33);
}

TEST_F(MovieClipTest, FrameTweenRoundsToTheNearestFrame) {
    bool done = false;
    Tween::to(std::weak_ptr<ITweenTarget>(clip), 1, {{"frame", 10}}, {.onComplete = [&] { done = true; }});
    loop().advance(445);
    EXPECT_EQ(clip->currentFrame(), 5);  // 1 + 9 x 0.445 = 5.0
    // Tweening the frame takes over the playhead, so the clip no longer plays by itself.
    EXPECT_FALSE(clip->isPlaying());
    loop().advance(600);  // past the end
    EXPECT_EQ(clip->currentFrame(), 10);
    EXPECT_TRUE(done);
    double frame = 0;
    EXPECT_TRUE(clip->getTweenProperty("frame", frame));
    EXPECT_EQ(frame, 10);
}

}  // namespace
}  // namespace qx
