/*
 * Keeps one process-wide accepted mark for the popup and publishes it to server code through an
 * interface slot. Building a popup clears the mark, and the accept path of the base class calls
 * back here to record the consent and then set it. The mark lives in a static object rather than
 * in the popup, so it can still be read after the popup is gone.
 */
#include "settings/popups/GDPRConsentPopUp.h"

#include "core/value/ClassName.h"
#include "platform/InstanceResets.h"
#include "server/IDeviceConsentManager.h"
#include "server/IGDPRConsentPopUp.h"
#include "server/UserStatusService.h"

QX_REGISTER_CLASS(GDPRConsentPopUp, "settings.popups");

namespace qx {

namespace {

// The class-wide accepted mark, installed for server code from the start of the app.
class Accepted final : public IGDPRConsentPopUp {
public:
    bool wasDisplayedAndAccepted() const override { return value; }
    bool value = false;
};

Accepted& accepted() {
    static Accepted a;
    return a;
}

void gdprConsentPopUpInstall() {
    accepted().value = false;
    IGDPRConsentPopUp::install(&accepted());
}

// The comma expression runs the install during static initialisation and leaves true in the
// constant.
const bool gdprConsentPopUpInstalled [[maybe_unused]] = (gdprConsentPopUpInstall(), true);
// Runs after the slots are emptied between tests.
const InstanceResets::Registration gdprConsentPopUpResetRegistration(InstanceResets::Platform, &gdprConsentPopUpInstall);

}  // namespace

GDPRConsentPopUp::GDPRConsentPopUp() : PrivacyConsentPopUp(TRACKING_NAME, AGE) { accepted().value = false; }

bool GDPRConsentPopUp::wasDisplayedAndAccepted() { return accepted().value; }

void GDPRConsentPopUp::recordForPlayer() { UserStatusService::setDidAcceptGDPRPrivacy(); }

void GDPRConsentPopUp::recordForDevice() {
    if (IDeviceConsentManager* consent = IDeviceConsentManager::installed()) consent->setDidAcceptGDPRPrivacy();
}

void GDPRConsentPopUp::markAccepted() { accepted().value = true; }

}  // namespace qx
