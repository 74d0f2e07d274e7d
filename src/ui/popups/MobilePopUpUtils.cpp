/*
 * Works out the scale and position of a popup clip from the stage size.
 */
#include "ui/popups/MobilePopUpUtils.h"

#include "ui/UIUtils.h"

namespace qx {

namespace {

// The scale must be set first: on a stage 1000 wide, a first child 600 wide at scale 0.5 gives x =
// (1000 - 300) * 0.5 = 350.
double centredX(const DisplayObjectContainer& view) {
    const auto first = view.getChildAt(0);
    const double width = first ? first->width() : 0;
    return (UIUtils::stageWidth() - width * view.scaleX()) * 0.5;
}

}  // namespace

void MobilePopUpUtils::sizePopup(DisplayObject& view) {
    const double width = view.width();
    // On a stage 640 wide, a view of 800 gets (640 - 20) / 800 = 0.775.
    const double scale = width > UIUtils::stageWidth() ? (UIUtils::stageWidth() - 20) / width : UIUtils::scaleRatio;
    view.setScaleX(scale);
    view.setScaleY(scale);
}

void MobilePopUpUtils::positionView(DisplayObjectContainer& view, double popupHeight) {
    view.setX(centredX(view));
    view.setY((UIUtils::stageHeight() - popupHeight * UIUtils::scaleRatio) * 0.5);
}

void MobilePopUpUtils::positionViewToAnimateIn(DisplayObjectContainer& view, double topGraphicHeight) {
    view.setX(centredX(view));
    view.setY(UIUtils::stageHeight() + topGraphicHeight);
}

}  // namespace qx
