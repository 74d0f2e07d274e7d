/*
 * Drives the display debugging helpers through a real stage: key presses are dispatched as events,
 * and the effects are read from the object's position, the stage's child count and the logged
 * console lines.
 */
#include "app/DebuggingUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/LogLevel.h"
#include "core/log/Logger.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class DebuggingUtilsTest : public test::CoreFixture {
protected:
    DebuggingUtilsTest() {
        Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
        stage->addChild(object);
    }
    void press(int keyCode, bool shift = false) {
        stage->dispatchEvent(std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, keyCode, true, true, shift));
    }
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
    std::shared_ptr<Sprite> object = std::make_shared<Sprite>();
};

TEST_F(DebuggingUtilsTest, TheMoverStepsByTenOrByOneWithShiftAndTracesEveryKey) {
    DebuggingUtils::move(object);
    // Right by 10, down by 1 with shift, left by 1 with shift, up by 10: x is 10 - 1 = 9 and y is
    // 1 - 10 = -9.
    press(39);
    press(40, true);
    press(37, true);
    press(38);
    EXPECT_EQ(object->x(), 9);
    EXPECT_EQ(object->y(), -9);
    console.clear();
    // Not an arrow key: the object stays put, yet its position is still traced.
    press(65);
    EXPECT_EQ(object->x(), 9);
    ASSERT_FALSE(console.empty());
    EXPECT_NE(console.back().find("x: 9, y: -9"), std::string::npos);

    // The mover ends with its object.
    object->parent()->removeChild(object.get());
    object.reset();
    console.clear();
    press(39);
    EXPECT_TRUE(console.empty());
}

TEST_F(DebuggingUtilsTest, GuideLinesAndThePositionPanelGoOnTheStage) {
    // Counted relative to the start, because the object is already a child of the stage.
    const int before = stage->numChildren();
    DebuggingUtils::showLines(object);
    EXPECT_EQ(stage->numChildren(), before + 4);
    DebuggingUtils::showPosition(object);
    // The four lines remain, and the position display adds two more children.
    EXPECT_EQ(stage->numChildren(), before + 6);
}

}  // namespace
}  // namespace qx
