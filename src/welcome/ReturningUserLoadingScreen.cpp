#include "welcome/ReturningUserLoadingScreen.h"

#include "core/value/ClassName.h"

QX_REGISTER_CLASS(ReturningUserLoadingScreen, "welcome");
QX_REGISTER_INTERFACE(ReturningUserLoadingScreen, SimpleWelcomeBaseLoadingScreen);

namespace qx {

ReturningUserLoadingScreen::ReturningUserLoadingScreen() {
    hideScene("assembleProfileAnimation");
    addStep("accountAnimation", "RETRIEVING_YOUR_PROGRESS_FROM_QUAVIX");
    addStep("coinStackingAnimation", "COPYING_OVER_YOURCOINS");
    addStep("powerUpAnimation", "RETRIEVING_YOUR_POWER_UPS");
    addStep("recordsAnimation", "RESTORING_YOUR_PLAYLISTS");
    placeWaitingScenes({"gatheringPlayersAnimation", "coinStackingAnimation", "powerUpAnimation", "organizingPartiesAnimation", "prepNewReleasesAnimation", "playerAnimation", "speakerAnimation", "recordsAnimation", "assembleProfileAnimation"});
}

}  // namespace qx
