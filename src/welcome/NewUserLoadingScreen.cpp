/*
 * Sets up the loading sequence of a new account in the constructor alone: one scene is hidden,
 * five become steps with a text key each, and the waiting scenes are placed.
 */
#include "welcome/NewUserLoadingScreen.h"

#include "core/value/ClassName.h"

QX_REGISTER_CLASS(NewUserLoadingScreen, "welcome");
QX_REGISTER_INTERFACE(NewUserLoadingScreen, SimpleWelcomeBaseLoadingScreen);

namespace qx {

NewUserLoadingScreen::NewUserLoadingScreen() {
    hideScene("accountAnimation");
    addStep("assembleProfileAnimation", "CREATING_YOUR_PROFILE");
    addStep("coinStackingAnimation", "GIVING_YOU_COINS");
    addStep("powerUpAnimation", "PACKAGING_POWER_UPS");
    addStep("playerAnimation", "SETTING_THE_MOOD");
    addStep("speakerAnimation", "FIXING_THAT_OLD_SPEAKER");
    // The first step, assembleProfileAnimation, is not among the waiting scenes.
    placeWaitingScenes({"gatheringPlayersAnimation", "coinStackingAnimation", "powerUpAnimation", "organizingPartiesAnimation", "prepNewReleasesAnimation", "playerAnimation", "speakerAnimation", "recordsAnimation"});
}

}  // namespace qx
