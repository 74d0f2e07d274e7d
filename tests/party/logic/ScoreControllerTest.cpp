/*
 * Checks the scoring tables of ScoreController: points for the time an answer took, and party
 * points and XP for the rank in a round. Its functions keep no state between the cases.
 */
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
    // From 500 ms on, each full 100 ms costs one point, down to 50: 800 ms gives 100 - 3 = 97. The
    // speedster multiplies by 1.5 and rounds down, so 97 becomes 145. It applies up to and
    // including 3000 ms.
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

TEST(ScoreControllerTest, RanksGivePlacingPointsAndTheXPBonus) {
    struct Case {
        int rank, points, xp, boostedXp;
    };
    // The boost doubles the XP but not the party points. Ranks outside 1 to 5, including 0 and -1,
    // give nothing.
    for (const Case& c : std::vector<Case>{{1, 1000, 25, 50},
                                           {2, 500, 20, 40},
                                           {3, 300, 15, 30},
                                           {4, 200, 10, 20},
                                           {5, 100, 10, 20},
                                           {6, 0, 0, 0},
                                           {-1, 0, 0, 0},
                                           {0, 0, 0, 0}}) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(ScoreController::getPartyPoints(c.rank), c.points);
        EXPECT_EQ(ScoreController::getXPBonus(c.rank, false), c.xp);
        EXPECT_EQ(ScoreController::getXPBonus(c.rank, true), c.boostedXp);
    }
}

}  // namespace
}  // namespace qx
