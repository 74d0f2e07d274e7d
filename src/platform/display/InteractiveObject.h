#pragma once

#include "platform/display/DisplayObject.h"

namespace qx {

// A display object that can be the target of pointer events. Shapes and bitmaps are not: a
// touch on them goes to the nearest interactive ancestor.
class InteractiveObject : public DisplayObject {
public:
    // Whether it takes pointer events itself; when false, touches on its own content pass to
    // what lies below (its children are governed by DisplayObjectContainer::mouseChildren).
    bool mouseEnabled() const { return _mouseEnabled; }
    void setMouseEnabled(bool on) { _mouseEnabled = on; }

    // It is interactive.
    const InteractiveObject* asInteractive() const override { return this; }

private:
    bool _mouseEnabled = true;
};

using InteractiveObjectPtr = std::shared_ptr<InteractiveObject>;

}  // namespace qx
