/*
 * Checks that a feedback clip can be played faster by jumping over the last part of a given
 * stretch of frames, and that it plays whole at speed 1. playThrough() records the frames of a
 * run, and the tests compare them with the frame where the jump should happen. The arithmetic
 * behind the jump is also tested alone, as are stopping and destroying the feedback.
 */
#include "quiz/screen/FeedbackClip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class FeedbackClipTest : public test::CoreFixture {
protected:
    // Plays the clip through and returns the frames shown (seen after the feedback's own watch).
    std::vector<int> playThrough(FeedbackClip& feedback, double speed) {
        std::vector<int> shown;
        feedback.playWithSpeed(speed);
        const auto clip = feedback.clip();
        // Noted by hand because the recorder is added after the clip has started. The recorder
        // writes to a local vector by reference, so its connection is scoped to this call.
        shown.push_back(clip->currentFrame());
        ScopedConnection recorder =
            clip->addEventListener(DisplayEventType::ENTER_FRAME, [&] { shown.push_back(clip->currentFrame()); });
        loop().advance(4000);
        return shown;
    }
    static bool has(const std::vector<int>& frames, int f) { return std::find(frames.begin(), frames.end(), f) != frames.end(); }
};

// The jump frame is the end minus the frames removed. For the first row the stretch is 117 - 23 =
// 94 frames; 30 percent of that, rounded down, is 28, so the jump leaves from 117 - 28 = 89.
// Frames 89 to 116 are not shown, and 117 is.
TEST_F(FeedbackClipTest, ThePraiseClipsJumpFromTheirJumpFrameToTheEndOfTheirStretch) {
    struct Row {
        const char* clip;
        int begin, end, jumpFrom;
    };
    const std::vector<Row> rows = {
        {"quiz_GoodJobAnimation", 23, 117, 89},   {"quiz_GreatAnimation", 50, 130, 106},
        {"quiz_AmazingAnimation", 58, 124, 105},  {"quiz_FantasticAnimation", 66, 117, 102},
        {"quiz_LegendaryAnimation", 63, 125, 107},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        auto clip = ClipLibrary::instance().create(row.clip);
        ASSERT_GT(clip->totalFrames(), row.end);
        FeedbackClip feedback(clip, row.begin, row.end);
        const auto fast = playThrough(feedback, 0.7);
        for (int f = row.jumpFrom; f < row.end; ++f) EXPECT_FALSE(has(fast, f)) << f;
        EXPECT_TRUE(has(fast, row.jumpFrom - 1));
        EXPECT_TRUE(has(fast, row.end));
        EXPECT_EQ(fast.back(), clip->totalFrames());

        const auto asDrawn = playThrough(feedback, 1);
        EXPECT_EQ(asDrawn.front(), 1) << "played again from frame 1";
        for (int f = 1; f <= clip->totalFrames(); ++f) EXPECT_TRUE(has(asDrawn, f)) << f;
    }
}

TEST_F(FeedbackClipTest, FramesRemovedAndTheJumpRule) {
    struct Case {
        double speed;
        int length, removed;
    };
    // Fractions are dropped: 30 percent of 26 is 7.8 and gives 7. The row with 0.9 and 10 must
    // give 1, although (1 - 0.9) * 10 comes out just below 1 in doubles, so truncating that
    // product would give 0.
    for (const Case& c : std::vector<Case>{{0.7, 26, 7}, {0.7, 94, 28}, {0.7, 80, 24}, {0.9, 10, 1}, {1, 62, 0}, {0, 26, 26}}) {
        EXPECT_EQ(FeedbackClip::framesRemoved(c.speed, c.length), c.removed) << c.speed << " " << c.length;
    }
    // 47 - 7 = 40 is the jump frame. With 0 or 26 removed, the same sum lands on the end or the
    // beginning of the stretch, and neither counts as a jump.
    EXPECT_TRUE(FeedbackClip::isJumpFrame(40, 21, 47, 7));
    EXPECT_FALSE(FeedbackClip::isJumpFrame(47, 21, 47, 0)) << "nothing removed: no jump";
    EXPECT_FALSE(FeedbackClip::isJumpFrame(21, 21, 47, 26)) << "everything removed: no jump either";
}

TEST_F(FeedbackClipTest, StopLeavesTheClipAndDestroyDropsIt) {
    auto clip = ClipLibrary::instance().create("quiz_GoodJobAnimation");
    FeedbackClip feedback(clip, 23, 117);
    feedback.playWithSpeed(0.7);
    feedback.stop();
    std::vector<int> shown;
    ScopedConnection recorder =
        clip->addEventListener(DisplayEventType::ENTER_FRAME, [&] { shown.push_back(clip->currentFrame()); });
    loop().advance(4000);
    // Frame 95 lies in the part skipped at this speed, 89 to 116, so seeing it shows that the clip
    // plays on without the jump.
    EXPECT_TRUE(has(shown, 95)) << "no longer shortened";

    feedback.destroy();
    EXPECT_EQ(feedback.clip(), nullptr);
    // With the clip gone, playing reports a client error instead of starting.
    feedback.playWithSpeed(0.7);
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 30224);
}

}  // namespace
}  // namespace qx
