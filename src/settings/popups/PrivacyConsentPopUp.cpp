/*
 * Runs a consent dialog from the moment it reaches the stage until it closes. addedToStage builds
 * the clip with accept disabled, fills in the texts and connects three click handlers. The
 * checkbox handler switches accept on and off, and the accept handler tracks the action, lets the
 * subclass record the consent and set its mark, then closes. The handlers look the child clips up
 * again on each tap and give up once the popup is removed or displaced.
 */
#include "settings/popups/PrivacyConsentPopUp.h"

#include "app/Game.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/ProfileService.h"
#include "settings/SettingsController.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/popups/MobilePopUpUtils.h"
#include "ui/popups/PopUpUtils.h"

namespace qx {

PrivacyConsentPopUp::PrivacyConsentPopUp(const std::string& trackingName, int age)
    : BasePopup(trackingName), _age(age) {}

std::string PrivacyConsentPopUp::learnHowUrl() {
    return Game::LEARN_ABOUT_DATA_URL + "?data=" + SettingsController::generateHashForZendesk();
}

void PrivacyConsentPopUp::addedToStage() {
    _clip = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(LINKAGE_NAME));
    if (!_clip) return;
    _clip->stop();
    _view = _clip;
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) UIUtils::stopAtFrameLabel(*top, PopUpUtils::GDPR_TYPE);
    auto button = _clip->getDescendantAs<DisplayObjectContainer>("button");
    if (button) {
        ButtonHelper::setupButton(button);
        // Matches the unchecked box set below: accept starts disabled and onCheckbox is what
        // enables it.
        ButtonHelper::setDisabled(button, true);
    }
    auto learnHow = _clip->getDescendantAs<DisplayObjectContainer>("learnHow");
    if (learnHow) ButtonHelper::setupAlphaButton(learnHow);
    auto checkbox = _clip->getDescendantAs<MovieClip>("reportUser");
    if (checkbox) checkbox->gotoAndStop(UNCHECKED);

    MobilePopUpUtils::sizePopup(*_clip);
    if (ITranslationManager* t = UIUtils::translationManager()) {
        const Value age = Value::object({{"age", _age}});
        t->setText(_clip->getDescendantAs<TextField>("title"), "ABOUT_YOUR_PRIVACY_TITLE");
        t->setText(_clip->getDescendantAs<TextField>("text"), "ABOUT_YOUR_PRIVACY_TEXT", age, false, false);
        if (learnHow) t->setText(learnHow->getDescendantAs<TextField>("text"), "ABOUT_YOUR_PRIVACY_LEARN");
        if (button) t->setText(button->getDescendantAs<TextField>("text"), "ABOUT_YOUR_PRIVACY_ACCEPT");
        if (checkbox) t->setText(checkbox->getDescendantAs<TextField>("textfield"), "I_AM_OLD_ENOUGH_TEXT", age, false, false);
    }
    const auto top = _clip->getChildByName("topGraphic");
    // Half the top graphic's height is passed as the offset, so a graphic 200 high gives 100, and
    // a clip without one gives 0.
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, top ? top->height() / 2 : 0);
    if (checkbox) _checkbox = checkbox->addEventListener(MouseEvent::CLICK, [this] { onCheckbox(); }, _life);
    if (button) _accept = button->addEventListener(MouseEvent::CLICK, [this] { onAccept(); }, _life);
    if (learnHow) _learnHow = learnHow->addEventListener(MouseEvent::CLICK, [this] { onLearnHow(); }, _life);
    addChild(_clip);
    animateIn();
}

// Stops the event and does not call the base class, so a cancel arriving here neither tracks nor
// closes anything.
void PrivacyConsentPopUp::trackCancelAndDismissPopup(Event* event) {
    if (event) event->stopPropagation();
}

void PrivacyConsentPopUp::onCheckbox() {
    if (isRemoved() || isDisplaced() || !_clip) return;
    auto checkbox = _clip->getDescendantAs<MovieClip>("reportUser");
    auto button = _clip->getDescendantAs<DisplayObjectContainer>("button");
    if (!checkbox) return;
    // The clip's frame label is the checkbox's only state. On "uncheckedLong" check becomes true,
    // the box moves to "checkedLong" and accept is enabled; any other label unchecks it and
    // disables accept.
    const bool check = checkbox->currentFrameLabel() == UNCHECKED;
    checkbox->gotoAndStop(check ? CHECKED : UNCHECKED);
    if (button) ButtonHelper::setDisabled(button, !check);
    if (tracksCheckbox()) trackAction(check ? "checked accept" : "unchecked accept");
}

void PrivacyConsentPopUp::onAccept() {
    if (isRemoved() || isDisplaced() || !_clip) return;
    auto button = _clip->getDescendantAs<DisplayObjectContainer>("button");
    // A click can reach this handler while the button is disabled, so the state is tested before
    // anything is recorded.
    if (button && ButtonHelper::getDisabled(button.get())) return;
    if (TrackerController* tracker = TrackerController::instance(); tracker && _trackingName)
        tracker->promoAction(PromoTypeTracking::POPUP, *_trackingName, "accept");
    if (ProfileService::me())
        recordForPlayer();
    else
        recordForDevice();
    // Set before the popup closes, so code that runs during the close already reads the mark as
    // true.
    markAccepted();
    UIUtils::playClick();
    dismissPopup();
}

void PrivacyConsentPopUp::onLearnHow() {
    if (isRemoved() || isDisplaced()) return;
    if (TrackerController* tracker = TrackerController::instance(); tracker && _trackingName)
        tracker->promoAction(PromoTypeTracking::POPUP, *_trackingName, "learnHow");
    UIUtils::playClick();
    auto registry = NativeServiceRegistry::instance();
    if (registry && registry->deviceCapabilities()) registry->deviceCapabilities()->openURL(learnHowUrl());
}

bool PrivacyConsentPopUp::dismissPopup() {
    // The taps are disconnected before the base class starts closing, so a second tap on accept
    // cannot record or track the consent again.
    _checkbox.disconnect();
    _accept.disconnect();
    _learnHow.disconnect();
    return BasePopup::dismissPopup();
}

}  // namespace qx
