/*
 * Supplies the base benefit screen with its clip and text keys, and replaces the button's action:
 * close first, then pair the e-mail address, then track the click.
 */
#include "shop/vip/FreeCoinsFreePlaylistInterstitial.h"

#include <vector>

#include "core/value/ClassName.h"
#include "server/MobileAuthController.h"
#include "server/SessionProxy.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(FreeCoinsFreePlaylistInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    // Created without arguments, the screen gets an empty Value as its record.
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::FreeCoinsFreePlaylistInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(FreeCoinsFreePlaylistInterstitial);

namespace qx {

FreeCoinsFreePlaylistInterstitial::FreeCoinsFreePlaylistInterstitial(Value record)
    : BenefitInterstitial(std::move(record),
                          {CLIP, "freeCoinsTextField", "FREE_COINS", "validateEmailTextField", "VALIDATE_EMAIL", "OK_BTN", true}) {
    if (SessionProxy::exists()) _user = SessionProxy::instance().currentUser();
}

void FreeCoinsFreePlaylistInterstitial::onButton() {
    // No trip home: the game flow goes on and the pairing's popups come over it.
    const auto pair = target();
    // The action and the id are both fetched before onClose, so nothing after it has to read the
    // screen's state.
    const auto id = interstitialId();
    onClose();
    pair();
    if (TrackerController* tracker = TrackerController::instance(); tracker && id)
        tracker->promoAction(PromoTypeTracking::INTERSTITIAL, *id, "click");
}

std::function<void()> FreeCoinsFreePlaylistInterstitial::target() const {
    // The address is copied into the function, which therefore doesn't need the screen; without a
    // user it is empty.
    return [email = _user ? _user->getEmail() : std::string()] { MobileAuthController::instance().pairEmail(email); };
}

}  // namespace qx
