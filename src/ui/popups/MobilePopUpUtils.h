#pragma once

#include "platform/display/DisplayObjectContainer.h"

namespace qx {

// Sizing and placing of popup view clips on the stage.
class MobilePopUpUtils {
public:
    MobilePopUpUtils() = delete;
    // A view wider than the stage is scaled to the stage width less 20; any other by the
    // scale ratio. For a fresh view at scale 1.
    static void sizePopup(DisplayObject& view);
    // Centres the view (by its first child's width) on the stage.
    static void positionView(DisplayObjectContainer& view, double popupHeight);
    // Centres it horizontally, below the stage, ready for the slide-in.
    static void positionViewToAnimateIn(DisplayObjectContainer& view, double topGraphicHeight);
};

}  // namespace qx
