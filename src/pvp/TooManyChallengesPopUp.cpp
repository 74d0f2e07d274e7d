/*
 * Fills in the shared popup's look and, on its button, cancels the quiz, trims the screen history
 * back to the home screen and opens the VIP shop, in that order, before tracking the tap.
 */
#include "pvp/TooManyChallengesPopUp.h"

#include "core/value/ClassName.h"
#include "server/IQuizController.h"
#include "server/IShopController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

QX_REGISTER_CLASS(TooManyChallengesPopUp, "pvp");

namespace qx {

namespace {

constexpr const char* HOME_SCREEN = "PvpListScreen";

}  // namespace

TooManyChallengesPopUp::TooManyChallengesPopUp()
    : TooManyChallengesBasePopUp({.trackingName = TRACKING_NAME,
                                  .linkageName = LINKAGE_NAME,
                                  .topGraphicFrame = "vip",
                                  .textKey = "CHALLENGE_USER_LIMIT_BECOME_VIP",
                                  .fitText = false,
                                  .buttonKey = "UPGRADE_NOW"}) {}

void TooManyChallengesPopUp::onButtonClick() {
    if (IQuizController* quiz = IQuizController::installed()) quiz->cancelQuiz();
    // The history call needs the concrete ScreenManager; with none or another kind installed the
    // cast gives null and this step is skipped.
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->clearPreviousScreensUntil(HOME_SCREEN);
    if (IShopController* shop = IShopController::installed()) shop->openVipShop(VIP_SHOP_SOURCE);
    trackAction();
}

}  // namespace qx
