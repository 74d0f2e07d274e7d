#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayEventType.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "support/CoreFixture.h"
#include "ui/UIUtils.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx::test {

// A filled sprite of that size at (x, y).
inline std::shared_ptr<Sprite> box(double x, double y, double width, double height) {
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0x20A7FC);
    s->graphics().drawRect(0, 0, width, height);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

// A stage of 640 x 1136 whose loop runs frames every 16 ms (or at another rate), with the
// pointer driven by hand.
class ScrollFixture : public CoreFixture {
protected:
    ScrollFixture() : stage(std::make_shared<Stage>()) {
        UIUtils::setStage(stage);
        UIUtils::widthScaleRatio = 1;
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        loop().setFrameRate(1000.0 / 16);
    }

    // Runs frames for ms of virtual time.
    void frames(int count, TimeMs frame = 16) { loop().advance(count * frame); }
    void press(double x, double y) { stage->pointerDown({x, y}); }
    void moveTo(double x, double y) { stage->pointerMove({x, y}); }
    void release(double x, double y) { stage->pointerUp({x, y}); }

    // Records the controller's events by name, in order.
    void record(ScrollController& c, bool withPositionChanges = false) {
        std::vector<const char*> types = {ScrollController::SCROLL_MOVE_STOP, ScrollController::MOTION_STOPPED,
                                          ScrollController::PAGE_CHANGE, ScrollController::FORCED_MOTION_STOPPED};
        if (withPositionChanges) types.push_back(ScrollController::SCROLL_POSITION_CHANGE);
        for (const char* t : types) c.addEventListener(t, [this, t] { events.push_back(t); }, life);
    }
    // Whether the controller's container still runs its frame loop.
    static bool moving(const ScrollController& c) {
        auto container = c.container();
        return container && container->hasEventListener(DisplayEventType::ENTER_FRAME);
    }

    StagePtr stage;
    std::vector<std::string> events;
    Lifetime life;
};

// A vertical or free scroll area on the stage: a container showing a window of its content.
struct ScrollArea {
    std::shared_ptr<Sprite> container;
    std::shared_ptr<Sprite> content;
    std::shared_ptr<ScrollController> controller = std::make_shared<ScrollController>();
    Rectangle viewport;

    // A container at (x, y) of the window's size holding content of contentWidth x contentHeight.
    ScrollArea(const StagePtr& stage, Rectangle window, double contentWidth, double contentHeight)
        : container(box(window.x, window.y, window.width, window.height)),
          content(box(0, 0, contentWidth, contentHeight)),
          viewport{0, 0, window.width, window.height} {
        container->addChild(content);
        stage->addChild(container);
    }
    // Registers the content with the window as the viewport.
    void attach() { controller->addScrollControll(content, container, viewport); }
    double x() const { return controller->scrollPosition().x; }
    double y() const { return controller->scrollPosition().y; }
};

}  // namespace qx::test
