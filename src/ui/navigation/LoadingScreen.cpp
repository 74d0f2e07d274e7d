/*
 * Adds the spinner at the first arrival on the stage, sized to the stage at that moment, then
 * stops listening so that later arrivals add no second one.
 */
#include "ui/navigation/LoadingScreen.h"

#include "platform/display/DisplayEventType.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingAnimationFactory.h"

namespace qx {

LoadingScreen::LoadingScreen() {
    setName("loading screen");
    _added = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() != this) return;
        _added.disconnect();
        addChild(LoadingAnimationFactory::createLoadingAnimation(UIUtils::stageWidth(), UIUtils::stageHeight()));
    });
}

}  // namespace qx
