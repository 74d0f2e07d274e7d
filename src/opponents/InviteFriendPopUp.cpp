/*
 * Picks the invitation buttons from the player's session and the device's abilities, then sends
 * every tap through one shared handler. Each button supplies only its sending step and its
 * tracking name; the handler adds the guard, sound, dismissal and tracking around them.
 */
#include "opponents/InviteFriendPopUp.h"

#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "server/IShareController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS(InviteFriendPopUp, "opponents");

namespace qx {

namespace {

// Null without a registry or without capabilities, so callers test it before use.
IDeviceCapabilities* capabilities() {
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->deviceCapabilities().get() : nullptr;
}

bool playerHasFacebookId() {
    if (!SessionProxy::exists()) return false;
    const auto& user = SessionProxy::instance().currentUser();
    return user && !user->getFacebookId().empty();
}

}  // namespace

// The button list is computed before the base class exists, which works because availableButtons
// is static and reads no member.
InviteFriendPopUp::InviteFriendPopUp()
    : NButtonPopup(UIUtils::translate("SHARE_INFO_BTN"), UIUtils::translate("SPEAK_UP_MORE_CHALLENGES"), availableButtons(),
                   TRACKING_NAME) {
    _graphicKeyFrame = GRAPHIC_LOOK;
}

// E-mail has no condition, so the list is never empty. A player without a Facebook id, on a device
// with text messages but no Twitter, gets e-mail and text, in that order.
std::vector<std::string> InviteFriendPopUp::availableButtons() {
    std::vector<std::string> buttons;
    IDeviceCapabilities* device = capabilities();
    if (playerHasFacebookId()) buttons.emplace_back(FACEBOOK_BUTTON);
    if (device && device->hasTwitterEnabled()) buttons.emplace_back(TWITTER_BUTTON);
    buttons.emplace_back(EMAIL_BUTTON);
    if (device && device->hasSmsEnabled()) buttons.emplace_back(TEXT_BUTTON);
    return buttons;
}

void InviteFriendPopUp::onShareClick(const std::function<void()>& action, const std::string& reference) {
    // Ignores a tap that arrives once the popup is removed or displaced, so the invitation isn't
    // sent again.
    if (isRemoved() || isDisplaced()) return;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    dismissPopup();
    action();
    trackAction(reference);
}

void InviteFriendPopUp::onFacebookClick() {
    onShareClick([] { if (IShareController* share = IShareController::installed()) share->shareToWall(); }, "facebook");
}

void InviteFriendPopUp::onTwitterClick() {
    // Sending needs both the device and the share controller, looked up at the tap. If either is
    // absent nothing is sent, yet the popup is still dismissed and the tap tracked.
    onShareClick(
        [] {
            IShareController* share = IShareController::installed();
            if (IDeviceCapabilities* device = capabilities(); device && share)
                device->sendMsgWithTwitter(share->getShareInfoTwitterMessage());
        },
        "twitter");
}

void InviteFriendPopUp::onEmailClick() {
    onShareClick([] { if (IShareController* share = IShareController::installed()) share->sendShareInfoEmail(); }, "email");
}

void InviteFriendPopUp::onTextClick() {
    onShareClick(
        [] {
            IShareController* share = IShareController::installed();
            if (IDeviceCapabilities* device = capabilities(); device && share)
                device->sendMsgWithSms(share->getShareInfoTextMessage());
        },
        "text");
}

}  // namespace qx
