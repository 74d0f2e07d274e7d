/*
 * Fills itself when it reaches the stage and not in the constructor, because the wheel's scale
 * depends on the parent. The constructor's listeners drive everything: being added builds the
 * content, being removed cuts all of them.
 */
#include "ui/generic/LoadingOverlay.h"

#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "ui/generic/LoadingAnimationFactory.h"

namespace qx {

LoadingOverlay::LoadingOverlay(double width, double height, double opacity)
    : _desiredWidth(width), _desiredHeight(height), _desiredOpacity(opacity) {
    _added = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAdded();
    });
    _removed = addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemoved();
    });
    _down = addEventListener(MouseEvent::MOUSE_DOWN, [](Event& e) { e.stopPropagation(); });
}

void LoadingOverlay::onAdded() {
    auto animation = LoadingAnimationFactory::createLoadingAnimationWithModal(
        _desiredWidth, _desiredHeight, LoadingAnimationFactory::MODAL_COLOR, _desiredOpacity);
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(
        animation->getChildByName(LoadingAnimationFactory::WHEEL_CONTAINER_IDENTIFIER));
    // Found through the names the factory set; if either part is missing, the animation is still
    // added, without the scale correction.
    auto wheel = container ? container->getChildByName(LoadingAnimationFactory::WHEEL_IDENTIFIER) : nullptr;
    if (wheel && parent()) {
        const double sx = parent()->scaleX();
        const double sy = parent()->scaleY();
        // Cancels the parent's scale so the wheel keeps its size: a wheel scale of 1.5 under a
        // parent scaled by 0.5 becomes 3, which shows as 1.5. Only the direct parent is
        // considered, and a zero scale is skipped to avoid dividing by it.
        if (sx != 0) wheel->setScaleX(wheel->scaleX() / sx);
        if (sy != 0) wheel->setScaleY(wheel->scaleY() / sy);
    }
    addChild(animation);
}

void LoadingOverlay::onRemoved() {
    _added.disconnect();
    _removed.disconnect();
    _down.disconnect();
}

}  // namespace qx
