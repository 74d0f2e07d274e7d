/*
 * Listens to the stage's two notices: the one before a turn can cancel it, the one after reports
 * it.
 */
#include "core/native/MobileOrientationChangeListener.h"

#include "core/native/DeviceUtil.h"

namespace qx {

void MobileOrientationChangeListener::init(std::shared_ptr<IOrientationStage> stage) {
    // Ending the lifetime first drops the earlier stage's handlers, so a second init does not
    // leave two sets.
    _lifetime.end();
    _stage = std::move(stage);
    if (!_stage) return;
    _stage->orientationChanging().add([this](const OrientationChangeEventPtr& e) { onChanging(*e); }, _lifetime);
    _stage->orientationChange().add([this](const OrientationChangeEventPtr&) { onChange(); }, _lifetime);
}

void MobileOrientationChangeListener::onChanging(OrientationChangeEvent& event) const {
    if (DeviceUtil::isTablet()) return;
    const DeviceOrientation after = event.afterOrientation();
    const bool sideways = after == DeviceOrientation::RotatedLeft || after == DeviceOrientation::RotatedRight;
    if (sideways || (after == DeviceOrientation::UpsideDown && !DeviceUtil::isiPad())) event.preventDefault();
}

void MobileOrientationChangeListener::onChange() {
    // Judged by the stage's current width, unlike the test in onChanging.
    if (!DeviceUtil::isTablet(_stage->stageWidth())) return;
    const DeviceOrientation orientation = _stage->orientation();
    // The last orientation starts unset, so the first change on a tablet is reported; repeats are
    // not.
    if (_lastOrientation == orientation) return;
    _lastOrientation = orientation;
    _orientationChanged.dispatch();
}

}  // namespace qx
