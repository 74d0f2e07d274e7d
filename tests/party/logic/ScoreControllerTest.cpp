#include <gtest/gtest.h>

#include <vector>

#include "party/logic/ScoreController.h"

namespace qx {
namespace {

TEST(ScoreControllerTest, AnswerTimesGivePointsWithAndWithoutTheSpeedster) {
    struct Case {
        double time;
        int points, speedster;
    };
    for (const Case& c : std::vector<Case>{{-20, 100, 150},
                                           {599, 100, 150},
                                           {600, 99, 148},
                                           {800, 97, 145},
                                           {1000, 95, 142},
                                           {3000, 75, 112},
                                           {3001, 75, 75},
                                           {5500, 50, 50},
                                           {90000, 50, 50}}) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(ScoreController::getScoreForTime(c.time), c.points);
        EXPECT_EQ(ScoreController::getScoreForTime(c.time, true), c.speedster);
    }
}

}  // namespace
}  // namespace qx
