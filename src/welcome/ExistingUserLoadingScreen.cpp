/*
 * Sets up the loading sequence of a login in the constructor alone: one scene is hidden, six
 * become steps with a text key each, and the waiting scenes are placed.
 */
#include "welcome/ExistingUserLoadingScreen.h"

#include "core/value/ClassName.h"

QX_REGISTER_CLASS(ExistingUserLoadingScreen, "welcome");
QX_REGISTER_INTERFACE(ExistingUserLoadingScreen, SimpleWelcomeBaseLoadingScreen);

namespace qx {

ExistingUserLoadingScreen::ExistingUserLoadingScreen() {
    hideScene("assembleProfileAnimation");
    addStep("accountAnimation", "LOADING_YOUR_PROFILE");
    addStep("gatheringPlayersAnimation", "GATHERING_PLAYERS");
    addStep("coinStackingAnimation", "ADDING_UP_COINS");
    addStep("powerUpAnimation", "COUNTING_POWER_UPS");
    addStep("organizingPartiesAnimation", "ORGANIZING_PARTIES");
    addStep("prepNewReleasesAnimation", "PREPARING_PLAYLISTS");
    // The first step, accountAnimation, is not among the waiting scenes; playerAnimation,
    // speakerAnimation and recordsAnimation are, though no step here uses them.
    placeWaitingScenes({"gatheringPlayersAnimation", "coinStackingAnimation", "powerUpAnimation", "organizingPartiesAnimation", "prepNewReleasesAnimation", "playerAnimation", "speakerAnimation", "recordsAnimation", "assembleProfileAnimation"});
}

}  // namespace qx
