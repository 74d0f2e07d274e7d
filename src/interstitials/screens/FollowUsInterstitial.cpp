/*
 * Registers an interstitial whose button asks the device layer to open the game's Twitter account,
 * then closes the screen and tracks the action.
 */
#include "interstitials/screens/FollowUsInterstitial.h"

#include "app/config/GameConstants.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(FollowUsInterstitial, "interstitials", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::FollowUsInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(FollowUsInterstitial);

namespace qx {

FollowUsInterstitial::FollowUsInterstitial(Value record) : ContentClipInterstitial(std::move(record), CONTENT_LINKAGE) {}

void FollowUsInterstitial::setupContent() {
    setLabel("title", "FOLLOW_US_MOBILE_INTERSTITIAL_TITLE");
    setLabel("description", "FOLLOW_US_INTERSTITIAL_DESCRIPTION");
    setLabel("followButton.text", "FOLLOW_US");
    setupButton("followButton", [this] { onButton(); });
}

void FollowUsInterstitial::onButton() {
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    // Both the registry and its device capabilities may be absent. The redirect is then skipped,
    // but the tap still closes the interstitial and is tracked, so the button works the same way
    // for the player on such a platform.
    if (registry && registry->deviceCapabilities())
        registry->deviceCapabilities()->redirectToTwitterAccount(std::string(GameConstants::TWITTER_ACCOUNT));
    onClose();
    trackAction();
}

}  // namespace qx
