/*
 * Stores the scroll setup it is handed and does no scrolling, so a test can check the content,
 * container, viewport and content rectangle afterwards.
 */
#pragma once

#include <memory>
#include <optional>

#include "platform/display/DisplayObjectContainer.h"
#include "ui/IScrollController.h"

namespace qx::test {

// Records how it was set up; its measured content is given by the test.
class FakeScrollController : public IScrollController {
public:
    ~FakeScrollController() override;
    bool horizontalScrollingEnabled() const override { return horizontal; }
    void setHorizontalScrollingEnabled(bool enabled) override { horizontal = enabled; }
    void addScrollControll(const DisplayObjectPtr& c, const DisplayObjectContainerPtr& box,
                           const std::optional<Rectangle>& v) override {
        // Each call overwrites the previous setup, and the shared pointers keep both objects
        // alive.
        content = c;
        container = box;
        viewport = v;
    }
    // The result holds a value even if the test set none: a default Rectangle. setContentRect
    // doesn't affect it.
    std::optional<Rectangle> contentBounds() override { return measured; }
    void setContentRect(const std::optional<Rectangle>& rect) override { contentRect = rect; }

    bool horizontal = true;
    std::shared_ptr<DisplayObject> content;
    std::shared_ptr<DisplayObjectContainer> container;
    std::optional<Rectangle> viewport;
    Rectangle measured;
    std::optional<Rectangle> contentRect;
};

}  // namespace qx::test
