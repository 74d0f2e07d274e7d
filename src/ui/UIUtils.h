#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"

namespace qx {

// Scaling of the 640 by 1136 design canvas, the app's stage and small display helpers.
class UIUtils {
public:
    UIUtils() = delete;

    static constexpr int DEFAULT_WIDTH = 640;
    static constexpr int DEFAULT_HEIGHT = 1136;

    // The app's stage, the root of the display tree (set at start-up); null before.
    static StagePtr stage();
    static void setStage(const StagePtr& stage);
    // The stage size in pixels, as written by the entry.
    static int stageWidth();
    static int stageHeight();
    static void setStageSize(int width, int height);
    // The scale of the design canvas that follows the screen's width (1 until set).
    static double widthScaleRatio();
    static void setWidthScaleRatio(double ratio);

    // The product of the object's horizontal scale and those of all its ancestors; 1 for none.
    static double getGlobalScale(const DisplayObject* object);
    // Removes the object from its parent; nothing for none or an object without parent.
    static void removeFromParent(const DisplayObjectPtr& object);
};

}  // namespace qx
