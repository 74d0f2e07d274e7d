/*
 * Works out the stage size at each call from the current device profile and the orientation, so
 * nothing has to be refreshed after a turn. A turn is one assignment between two announcements.
 */
#include "core/native/desktop/DesktopOrientationStage.h"

#include "platform/DeviceProfile.h"

namespace qx {

bool DesktopOrientationStage::landscape() const {
    return _orientation == DeviceOrientation::RotatedLeft || _orientation == DeviceOrientation::RotatedRight;
}

double DesktopOrientationStage::stageWidth() const {
    const DeviceProfile& d = DeviceProfile::current();
    return landscape() ? d.screenHeight : d.screenWidth;
}

double DesktopOrientationStage::stageHeight() const {
    const DeviceProfile& d = DeviceProfile::current();
    return landscape() ? d.screenWidth : d.screenHeight;
}

bool DesktopOrientationStage::turn(DeviceOrientation orientation) {
    const DeviceOrientation before = _orientation;
    auto changing = std::make_shared<OrientationChangeEvent>(OrientationChangeEvent::ORIENTATION_CHANGING, before, orientation);
    // Listeners run here while the orientation and sizes are still the old ones, and a cancel is
    // read from this same event right after.
    _changing.dispatch(changing);
    if (changing->isDefaultPrevented()) return false;
    _orientation = orientation;
    _change.dispatch(std::make_shared<OrientationChangeEvent>(OrientationChangeEvent::ORIENTATION_CHANGE, before, orientation));
    return true;
}

}  // namespace qx
