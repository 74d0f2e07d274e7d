/*
 * Keeps one process-wide accepted mark for the popup and publishes it to server code through an
 * interface slot. Building a popup clears the mark; accepting one records the consent with the
 * player's status or the device's consent manager, and then sets it. The dialog itself is run by
 * the base class, whose default of not tracking checkbox taps is left in place here.
 */
#include "settings/popups/USAConsentPopUp.h"

#include "core/value/ClassName.h"
#include "platform/InstanceResets.h"
#include "server/IDeviceConsentManager.h"
#include "server/IUSAConsentPopUp.h"
#include "server/UserStatusService.h"

QX_REGISTER_CLASS(USAConsentPopUp, "settings.popups");

namespace qx {

namespace {

// The class-wide accepted mark, installed for server code from the start of the app.
class USAConsentPopUpAccepted final : public IUSAConsentPopUp {
public:
    bool wasDisplayedAndAccepted() const override { return value; }
    bool value = false;
};

// The function-local static is built on first use, so the install below can call this during
// static initialisation.
USAConsentPopUpAccepted& usaConsentAccepted() {
    static USAConsentPopUpAccepted a;
    return a;
}

void usaConsentPopUpInstall() {
    usaConsentAccepted().value = false;
    IUSAConsentPopUp::install(&usaConsentAccepted());
}

const bool usaConsentPopUpInstalled [[maybe_unused]] = (usaConsentPopUpInstall(), true);
// Runs after the slots are emptied between tests.
const InstanceResets::Registration usaConsentPopUpResetRegistration(InstanceResets::Platform, &usaConsentPopUpInstall);

}  // namespace

USAConsentPopUp::USAConsentPopUp() : PrivacyConsentPopUp(TRACKING_NAME, AGE) { usaConsentAccepted().value = false; }

bool USAConsentPopUp::wasDisplayedAndAccepted() { return usaConsentAccepted().value; }

void USAConsentPopUp::recordForPlayer() { UserStatusService::setDidAcceptUSAPrivacy(); }

void USAConsentPopUp::recordForDevice() {
    if (IDeviceConsentManager* consent = IDeviceConsentManager::installed()) consent->setDidAcceptUSAPrivacy();
}

void USAConsentPopUp::markAccepted() { usaConsentAccepted().value = true; }

}  // namespace qx
