/*
 * Plays pointer drags on a stage and checks which of them are also reported as swipes. The fixture
 * covers the stage with a clickable pad and listens on the stage, so a drag can leave a click
 * count, a swipe text or both. The test drags once with gesture mode off, then turns it on and
 * runs a table of drags.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Loop.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/SwipeRecognizer.h"
#include "platform/display/TransformGestureEvent.h"

namespace qx {
namespace {

// The stage's swipes: "x,y" per swipe heard, and the clicks on a full-stage sprite.
class StageGestureTest : public ::testing::Test {
protected:
    StageGestureTest() {
        auto pad = std::make_shared<Sprite>();
        pad->graphics().beginFill(0xFFFFFF);
        pad->graphics().drawRect(0, 0, 400, 400);
        pad->graphics().endFill();
        stage->addChild(pad);
        // The pad fills the stage, so every drag in the test presses and releases on it and must
        // count as one click, whether or not it is a swipe.
        pad->addEventListener(MouseEvent::CLICK, [this] { ++clicks; });
        stage->addEventListener(TransformGestureEvent::GESTURE_SWIPE, [this](Event& e) {
            auto* swipe = dynamic_cast<TransformGestureEvent*>(&e);
            heard.push_back(std::to_string(swipe->offsetX()) + "," + std::to_string(swipe->offsetY()));
        });
    }
    // The loop's clock moves between press and move, so ms is how long the drag lasts; the move
    // and the release share one moment.
    void drag(Point from, Point to, TimeMs ms = 100) {
        stage->pointerDown(from);
        Loop::current().advance(ms);
        stage->pointerMove(to);
        stage->pointerUp(to);
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 400);
    std::vector<std::string> heard;
    int clicks = 0;
};

TEST_F(StageGestureTest, InGestureModeSwipesAreAddedAfterThePointerEvents) {
    drag({100, 200}, {300, 210});
    EXPECT_TRUE(heard.empty()) << "off at first";
    stage->setGestureMode(true);
    struct Case {
        Point from, to;
        TimeMs ms;
        const char* swipe;  // nullptr: none
    };
    const std::vector<Case> cases = {
        {{100, 200}, {300, 210}, 100, "1,0"},
        {{300, 200}, {100, 190}, 100, "-1,0"},
        {{200, 300}, {210, 100}, 100, "0,-1"},
        {{200, 100}, {190, 300}, 100, "0,1"},
        {{200, 200}, {220, 210}, 100, nullptr},  // too short
        {{100, 200}, {300, 200}, 900, nullptr},  // too slow
    };
    for (const Case& c : cases) {
        // heard collects over the whole test, so it is emptied for each drag to stand alone.
        heard.clear();
        drag(c.from, c.to, c.ms);
        if (c.swipe) {
            EXPECT_EQ(heard, std::vector<std::string>{c.swipe});
        } else {
            EXPECT_TRUE(heard.empty());
        }
    }
    // Every press and release on the pad still clicked it.
    EXPECT_EQ(clicks, 7);
}

}  // namespace
}  // namespace qx
