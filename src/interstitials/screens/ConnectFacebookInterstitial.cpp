/*
 * Registers an interstitial whose content clip gets its texts and its one button in setupContent,
 * which the base class calls once the clip exists; a tap tracks the action, goes to the home
 * screen, then starts pairing with Facebook.
 */
#include "interstitials/screens/ConnectFacebookInterstitial.h"

#include "core/value/ClassName.h"
#include "server/MobileAuthController.h"

// The first argument becomes the interstitial's record; created with no arguments, the screen gets
// a default Value instead.
QX_REGISTER_CLASS_WITH_ARGUMENTS(ConnectFacebookInterstitial, "interstitials", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ConnectFacebookInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(ConnectFacebookInterstitial);

namespace qx {

ConnectFacebookInterstitial::ConnectFacebookInterstitial(Value record)
    : ContentClipInterstitial(std::move(record), CONTENT_LINKAGE) {}

void ConnectFacebookInterstitial::setupContent() {
    setLabel("title", "FACEBOOK_INTERSTITIAL_TITLE");
    setLabel("description", "FACEBOOK_INTERSTITIAL_DESCRIPTION");
    setLabel("likeUsButton.text", "CONNECT");
    setupButton("likeUsButton", [this] { onButton(); });
}

void ConnectFacebookInterstitial::onButton() {
    trackAction();
    closeAndGoToHomeScreen();
    // Not waited for: it shows its own overlay and popups.
    MobileAuthController::instance().pairWithFacebook();
}

}  // namespace qx
