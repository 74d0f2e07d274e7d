/*
 * Checks how loading percentages become frames of the record clips, by driving SongsLoaderHelper
 * over a strip built by the fixture. A test makes the strip, calls setup(), passes percentages,
 * steps the loop and then reads the clips' current frames. strip() adds its clips to records,
 * which frames() reads, so a test that builds several strips must empty that list between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "quiz/screen/SongsLoaderHelper.h"
#include "ui/helpers/ClipFixture.h"

namespace qx {
namespace {

constexpr int RECORD_FRAMES = 70;

class SongsLoaderHelperTest : public test::ClipFixture {
protected:
    SongsLoaderHelperTest() { loop().setFrameRate(60); }

    // A strip of n records of 70 frames each: fill 5..55, end animation 56..70.
    std::shared_ptr<Sprite> strip(int n) {
        auto view = std::make_shared<Sprite>();
        for (int i = 0; i < n; ++i) {
            auto record = std::make_shared<MovieClip>();
            record->setTotalFrames(RECORD_FRAMES);
            record->setName("record" + std::to_string(i));
            view->addChild(record);
            records.push_back(record);
        }
        stage->addChild(view);
        return view;
    }
    std::vector<int> frames() const {
        std::vector<int> out;
        for (const auto& r : records) out.push_back(r->currentFrame());
        return out;
    }
    // Advances one frame of the loop at a time.
    void frames(int count) {
        for (int i = 0; i < count; ++i) loop().advance(1000.0 / 60);
    }

    std::vector<std::shared_ptr<MovieClip>> records;
};

TEST_F(SongsLoaderHelperTest, TargetFrameIsTheCeilingOfTheRangeShare) {
    SongsLoaderHelper helper(nullptr, 0, SongsLoaderHelper::RECORD_PROGRESS_MOBILE);
    // Percent p lands on ceil(5 + p / 100 * 50): 30 gives exactly 20, while 50.1 gives 30.05 and
    // so 31.
    const std::vector<std::pair<double, int>> cases = {{0, 5}, {30, 20}, {50, 30}, {50.1, 31}, {60, 35}, {100, 55}};
    for (const auto& [p, frame] : cases) EXPECT_EQ(helper.targetFrame(p), frame) << p;
}

TEST_F(SongsLoaderHelperTest, RecordsMoveForwardOnlyAtTheDefaultFrameRate) {
    SongsLoaderHelper helper(strip(1), 1, SongsLoaderHelper::RECORD_PROGRESS_MOBILE);
    helper.setup();
    EXPECT_EQ(frames(), std::vector<int>{5});
    helper.updateLoaderProgress({30});
    // 30 percent means frame 20, which is 15 frames away; after 7 of them the clip is still under
    // way, and 7 + 9 = 16 are enough to arrive.
    frames(7);
    EXPECT_GT(records[0]->currentFrame(), 5);
    EXPECT_LT(records[0]->currentFrame(), 20) << "15 frames take a quarter second";
    frames(9);
    EXPECT_EQ(frames(), std::vector<int>{20});
    helper.updateLoaderProgress({60});
    frames(16);
    EXPECT_EQ(frames(), std::vector<int>{35});
    helper.updateLoaderProgress({40});  // going down leaves it where it is
    frames(30);
    EXPECT_EQ(frames(), std::vector<int>{35});
}

TEST_F(SongsLoaderHelperTest, FullPlaysTheEndAnimationThenRestsOnFrameOne) {
    SongsLoaderHelper helper(strip(2), 2, SongsLoaderHelper::RECORD_PROGRESS_MOBILE);
    helper.setup();
    helper.updateLoaderProgress({100, 50});
    std::vector<int> seen;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        seen.push_back(records[0]->currentFrame());
    }
    // The clip comes up from frame 5, so the first 1 in the list marks its return after the end
    // animation.
    const auto rest = std::find(seen.begin(), seen.end(), 1);
    ASSERT_NE(rest, seen.end());
    EXPECT_TRUE(std::is_sorted(seen.begin(), rest)) << "forward only until the rest";
    EXPECT_EQ(*(rest - 1), RECORD_FRAMES - 1) << "the final frame itself goes straight back to frame 1";
    // Frames 54 and 56 lie on both sides of 55, where the fill ends, so finding both shows that
    // the clip plays on into the end animation without jumping there.
    EXPECT_NE(std::find(seen.begin(), rest, 54), rest);
    EXPECT_NE(std::find(seen.begin(), rest, 56), rest);
    EXPECT_EQ(frames(), (std::vector<int>{1, 30}));
    EXPECT_FALSE(records[0]->isPlaying());
    helper.updateLoaderProgress({100, 50});  // at rest: left alone
    frames(10);
    EXPECT_EQ(records[0]->currentFrame(), 1);

    helper.onFinished();  // completes the filling one, leaves the finished one alone
    frames(120);
    EXPECT_EQ(frames(), (std::vector<int>{1, 1}));
}

TEST_F(SongsLoaderHelperTest, GlobalModeFillsRecordsOneAfterAnother) {
    // The shares are pooled: five times 50 make 250, which fills two records, leaves the third at
    // half, frame 5 + 25 = 30, and the rest at 5.
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> cases = {
        {{50, 50, 50, 50, 50}, {1, 1, 30, 5, 5}},
        {{100, 100, 100, 100, 100}, {1, 1, 1, 1, 1}},
        {{0, 0, 0, 0, 0}, {5, 5, 5, 5, 5}},
    };
    for (const auto& [percentages, expected] : cases) {
        records.clear();
        SongsLoaderHelper helper(strip(5), 5, SongsLoaderHelper::RECORD_PROGRESS_MOBILE,
                                 SongsLoaderHelper::PROGRESS_LOGIC_GLOBAL);
        helper.setup();
        helper.updateLoaderProgress(percentages);
        frames(150);
        EXPECT_EQ(frames(), expected);
        // dispose() is expected to take the strip off the stage, so the next case starts without
        // it.
        helper.dispose();
        EXPECT_EQ(helper.view()->parent(), nullptr);
    }
}

TEST_F(SongsLoaderHelperTest, AMissingRecordIsWarnedAndSkipped) {
    // Two clips stand against a count of three; the two that exist still go to 5 + 10 = 15.
    SongsLoaderHelper helper(strip(2), 3, SongsLoaderHelper::RECORD_PROGRESS_MOBILE);
    helper.setup();
    helper.updateLoaderProgress({20, 20, 20});
    EXPECT_TRUE(logged("[SongsLoaderHelper] updateIndividualProgress() clip has no child 'record2'"));
    frames(20);
    EXPECT_EQ(frames(), (std::vector<int>{15, 15}));
}

}  // namespace
}  // namespace qx
