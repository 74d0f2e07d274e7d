/*
 * Feeds clip positions to Answer.setTime and checks the stored time.
 */
#include <gtest/gtest.h>

#include <string>

#include "quiz/Answer.h"

namespace qx {
namespace {

TEST(AnswerTest, TheTimeIsTheClipTimeRoundedToTheNearestHundredHalvesUpNeverBelowZero) {
    struct Case {
        double songProgress;
        int time;
    };
    // 1249 falls to 1200 while the half, 1250, rises to 1300; -40 and -120 are both held at 0.
    const Case cases[] = {{1249, 1200}, {1250, 1300}, {-40, 0}, {-120, 0}, {0, 0}, {49.9, 0}, {50, 100}, {19999, 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.songProgress));
        Answer answer("Title", true, false, 2, false);
        EXPECT_EQ(answer.time, 0);
        answer.setTime(c.songProgress);
        EXPECT_EQ(answer.time, c.time);
    }
}

}  // namespace
}  // namespace qx
