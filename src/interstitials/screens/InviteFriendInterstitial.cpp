/*
 * Fills the content clip with three translated labels and one button, the base class being handed
 * the clip's linkage name. A tap runs onButton, which plays the click, opens the invite popup and
 * tracks the action.
 */
#include "interstitials/screens/InviteFriendInterstitial.h"

#include "core/value/ClassName.h"
#include "server/IShareController.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(InviteFriendInterstitial, "interstitials", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::InviteFriendInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(InviteFriendInterstitial);

namespace qx {

InviteFriendInterstitial::InviteFriendInterstitial(Value record) : ContentClipInterstitial(std::move(record), CONTENT_LINKAGE) {}

void InviteFriendInterstitial::setupContent() {
    setLabel("title", "INVITE_FRIEND_INTERSTITIAL_TITLE");
    // Fitted to its text, not centred vertically.
    setLabel("description", "INVITE_FRIEND_INTERSTITIAL_DESCRIPTION", {}, true, false);
    setLabel("button.text", "INVITE_FRIEND_INTERSTITIAL_BUTTON");
    setupButton("button", [this] { onButton(); });
}

void InviteFriendInterstitial::onButton() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    // Both the sound manager and the share controller may be absent; the tap is tracked all the
    // same.
    if (IShareController* share = IShareController::installed()) share->showInviteFriendPopUp();
    trackAction();
}

}  // namespace qx
