/*
 * Waits for its own arrival on the stage, then colours the stage and adds the animation, once.
 */
#include "ui/navigation/DedicatedLoadingScreen.h"

#include "core/value/ClassName.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Stage.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingAnimationFactory.h"

QX_REGISTER_CLASS(DedicatedLoadingScreen, "navigation");

namespace qx {

DedicatedLoadingScreen::DedicatedLoadingScreen() {
    setName("dedicated loading screen");
    _added = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        // An event aimed at another object is ignored before the disconnect, so the single run is
        // kept for the screen's own arrival.
        if (e.target() != this) return;
        _added.disconnect();
        if (auto stage = UIUtils::stage()) stage->setColor(BACKGROUND_COLOR);
        addChild(LoadingAnimationFactory::createLoadingAnimation(UIUtils::stageWidth(), UIUtils::stageHeight(), true));
    });
}

}  // namespace qx
