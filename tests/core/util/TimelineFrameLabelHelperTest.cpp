/*
 * Checks the lookup of frame numbers by label, which works on maps built beforehand by
 * initFrameLabelMap() and not on the clip itself. The maps are shared by the whole process, so the
 * fixture clears them around each test. A clip without a map gives zero and a warning; a label
 * missing from an existing map gives zero silently.
 */
#include "core/util/TimelineFrameLabelHelper.h"

#include <gtest/gtest.h>

#include "support/CoreFixture.h"

namespace qx {
namespace {

// A clip of 20 frames with "start" on 1, "startFireworks" on 12 and "end" on 20.
class TimelineFrameLabelHelperTest : public test::CoreFixture {
protected:
    TimelineFrameLabelHelperTest() {
        Logger::init(LogLevel::INFO, LogLevel::ERROR);  // prints warnings
        TimelineFrameLabelHelper::reset();
        clip->setTotalFrames(20);
        clip->addFrameLabel("start", 1);
        clip->addFrameLabel("startFireworks", 12);
        clip->addFrameLabel("end", 20);
        clip->setName("badge");
    }
    // Cleared here as well, so that no map of this clip outlives the test.
    ~TimelineFrameLabelHelperTest() override { TimelineFrameLabelHelper::reset(); }

    bool warned() const {
        for (const auto& line : console)
            if (line.find("TimelineFrameLabelHelper") != std::string::npos) return true;
        return false;
    }

    MovieClipPtr clip = std::make_shared<MovieClip>();
};

TEST_F(TimelineFrameLabelHelperTest, FrameNumbersOfLabels) {
    TimelineFrameLabelHelper::initFrameLabelMap({clip});
    struct Case {
        const char* label;
        bool offset;
        int frame;
    };
    // With the offset the number counts from 0, so frame 12 gives 11. Zero is therefore ambiguous:
    // it is the answer for "start" on the first frame and for a missing label.
    const Case cases[] = {{"startFireworks", true, 11}, {"startFireworks", false, 12}, {"start", true, 0},
                          {"end", false, 20},           {"missing", true, 0},          {"missing", false, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TimelineFrameLabelHelper::getFrameNum(clip, c.label, c.offset), c.frame) << c.label << c.offset;
    // The distance has no sign: 20 and 12 give 8 in either order.
    EXPECT_EQ(TimelineFrameLabelHelper::getFrameDiff(clip, "end", "startFireworks"), 8);
    EXPECT_EQ(TimelineFrameLabelHelper::getFrameDiff(clip, "startFireworks", "end"), 8);
    EXPECT_FALSE(warned()) << "a missing label is not a missing map";
}

TEST_F(TimelineFrameLabelHelperTest, WithoutAMapTheAnswerIsZeroAndAWarning) {
    EXPECT_EQ(TimelineFrameLabelHelper::getFrameNum(clip, "end"), 0);
    EXPECT_TRUE(warned());
    // Forgets the first warning, so that the next check can only find a new one.
    console.clear();
    // A later build replaces the earlier maps.
    TimelineFrameLabelHelper::initFrameLabelMap({clip});
    auto other = std::make_shared<MovieClip>();
    TimelineFrameLabelHelper::initFrameLabelMap({other});
    EXPECT_EQ(TimelineFrameLabelHelper::getFrameNum(clip, "end"), 0);
    EXPECT_TRUE(warned());
    EXPECT_EQ(TimelineFrameLabelHelper::getFrameNum(nullptr, "end"), 0);
}

}  // namespace
}  // namespace qx
