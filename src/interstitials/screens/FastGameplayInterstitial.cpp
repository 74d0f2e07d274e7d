/*
 * Registers an interstitial with one confirming button, which closes it through the same onClose
 * override that stores the "don't show again" mark.
 */
#include "interstitials/screens/FastGameplayInterstitial.h"

#include "core/value/ClassName.h"
#include "server/UserStatusService.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(FastGameplayInterstitial, "interstitials", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::FastGameplayInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(FastGameplayInterstitial);

namespace qx {

FastGameplayInterstitial::FastGameplayInterstitial(Value record) : ContentClipInterstitial(std::move(record), CONTENT_LINKAGE) {}

void FastGameplayInterstitial::setupContent() {
    setLabel("title", "INTERSTITIAL_FAST_GAMEPLAY_TITLE");
    setLabel("description", "INTERSTITIAL_FAST_GAMEPLAY_DESCRIPTION");
    setLabel("button.textfield", "GOT_IT_BTN");
    setupButton("button", [this] { onButton(); });
}

// The mark is stored before the base class closes the screen. Since the override is virtual, a
// close started by the base class stores it as well as one from the button.
void FastGameplayInterstitial::onClose() {
    UserStatusService::setDontShowFastGameplayInterstitial();
    ContentClipInterstitial::onClose();
}

void FastGameplayInterstitial::onButton() {
    onClose();
    trackAction();
}

}  // namespace qx
