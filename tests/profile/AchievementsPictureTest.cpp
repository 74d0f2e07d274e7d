/*
 * Draws a filled achievements list on three devices and checks that the picture isn't nearly
 * blank. The screen is shown first and gets its list afterwards, then a few frames run before the
 * drawing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "profile/AchievementsFixture.h"

namespace qx::test {
namespace {

// The achievements list drawn headless in English on each device; with QX_SCREENSHOT_DIR set
// the pictures are written there for review.
class AchievementsPictureTest : public AchievementsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    AchievementsPictureTest() : AchievementsFixture(GetParam()) {}
};

TEST_P(AchievementsPictureTest, AListOfEarnedStartedAndLockedLevels) {
    auto screen = show(std::make_shared<AchievementsScreen>(Value("42")));
    // The flags after the numbers are counted, completed and started. Earned levels have started
    // false, as the locked ones do, so completed is what tells them apart. The highscore levels
    // are not counted and show a best value instead of a percentage.
    Value list = Value::list({level("ACHIEVEMENT_DUEL", 0, 1, 1, true, true, false, "duel1.png"),
                              level("ACHIEVEMENT_DUEL", 1, 7, 20, true, false, true, "duel2.png"),
                              level("ACHIEVEMENT_DUEL", 2, 7, 50, true, false, false, "duel3.png"),
                              level("ACHIEVEMENT_NAME_THAT_TUNE", 0, 5, 5, true, true, false, "nameThatTune1.png"),
                              level("ACHIEVEMENT_NAME_THAT_TUNE", 1, 23, 50, true, false, true, "nameThatTune2.png"),
                              level("ACHIEVEMENT_HIGHSCORE", 0, 300, 300, false, true, false, "highscore1.png"),
                              level("ACHIEVEMENT_HIGHSCORE", 1, 460, 500, false, false, true, "highscore2.png"),
                              level("ACHIEVEMENT_HIGHSCORE", 2, 460, 700, false, false, false, "highscore3.png"),
                              level("ACHIEVEMENT_HIGHSCORE", 3, 460, 850, false, false, false, "highscore3.png")});
    screen->setAchievementsList(list);
    frames(10);
    // The count is asserted first because the drawing only asks for more than four sampled
    // colours, which a list with missing slots could still give.
    ASSERT_EQ(screen->slots().size(), 9u);
    picture(GetParam(), "achievements-list");
}

INSTANTIATE_TEST_SUITE_P(Devices, AchievementsPictureTest, ::testing::Values("iphone", "iphone-notch", "ipad"));

}  // namespace
}  // namespace qx::test
