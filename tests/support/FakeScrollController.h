#pragma once

#include <memory>
#include <optional>

#include "platform/display/DisplayObjectContainer.h"
#include "ui/IScrollController.h"

namespace qx::test {

// Records how it was set up; its measured content is given by the test.
class FakeScrollController : public IScrollController {
public:
    void setHorizontalScrollingEnabled(bool enabled) override { horizontal = enabled; }
    void addScrollControll(const std::shared_ptr<DisplayObject>& c, const std::shared_ptr<DisplayObjectContainer>& box,
                           const Rectangle& v) override {
        content = c;
        container = box;
        viewport = v;
    }
    Rectangle contentBounds() const override { return measured; }
    void setContentRect(const Rectangle& rect) override { contentRect = rect; }

    bool horizontal = true;
    std::shared_ptr<DisplayObject> content;
    std::shared_ptr<DisplayObjectContainer> container;
    std::optional<Rectangle> viewport;
    Rectangle measured;
    std::optional<Rectangle> contentRect;
};

}  // namespace qx::test
