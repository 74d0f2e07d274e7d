/*
 * Takes the invitation text from the share controller, shows it, and hands the same string to the
 * device's Twitter composer on a tap. _message links the two steps: setupContent fills it and
 * onButton sends it, so what is sent is the full text that was displayed.
 */
#include "interstitials/screens/TwitterInterstitial.h"

#include "core/native/IDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "interstitials/screens/InterstitialContentHelper.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/IShareController.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(TwitterInterstitial, "interstitials", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::TwitterInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(TwitterInterstitial);

namespace qx {

TwitterInterstitial::TwitterInterstitial(Value record) : ContentClipInterstitial(std::move(record), CONTENT_LINKAGE) {}

void TwitterInterstitial::setupContent() {
    setLabel("title", "TWITTER_INTERSTITIAL_TITLE");
    // With no share controller _message stays empty, and the screen still opens with its title and
    // button.
    if (IShareController* share = IShareController::installed()) _message = share->getShareInfoTwitterMessage();
    if (auto description = InterstitialContentHelper::field(_content, "description")) {
        // The player's login is in it: plain text.
        description->setText(_message);
        // Comes after setText, since the fitting depends on the lines the message takes.
        UIUtils::limitTextFieldLineCount(description, MESSAGE_LINES);
        description->addEventListener(MouseEvent::CLICK, [this] { onButton(); }, _life);
    }
    setLabel("button.text", "TWITTER_INTERSTITIAL_BUTTON");
    setupButton("button", [this] { onButton(); });
}

void TwitterInterstitial::onButton() {
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    // Without the device service no composer opens, but the screen still closes and the action is
    // tracked, so the player is not held here.
    if (registry && registry->deviceCapabilities()) registry->deviceCapabilities()->sendMsgWithTwitter(_message);
    onClose();
    trackAction();
}

}  // namespace qx
