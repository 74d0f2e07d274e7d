#pragma once

#include "platform/Connection.h"
#include "platform/display/Sprite.h"

namespace qx {

// A modal loading cover over a screen's content area: a white rectangle with the wheel, which
// takes every tap inside it; presses on it go no further. Made for one showing.
class LoadingOverlay : public Sprite {
public:
    LoadingOverlay(double width, double height, double opacity = 1);

    double desiredWidth() const { return _desiredWidth; }
    double desiredHeight() const { return _desiredHeight; }
    double desiredOpacity() const { return _desiredOpacity; }

private:
    void onAdded();
    void onRemoved();

    double _desiredWidth;
    double _desiredHeight;
    double _desiredOpacity;
    ScopedConnection _added;
    ScopedConnection _removed;
    ScopedConnection _down;
};

}  // namespace qx
