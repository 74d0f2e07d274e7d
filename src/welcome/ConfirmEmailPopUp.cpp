/*
 * Shows the typed e-mail address for checking and reports the answer through a future. The future
 * is completed when the yes button was clicked and failed on any other dismissal, with the address
 * as its value both times. The layout comes from TwoButtonPopup, moved to a frame of its own.
 */
#include "welcome/ConfirmEmailPopUp.h"

#include "core/value/ClassName.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(ConfirmEmailPopUp, "welcome", [](const std::vector<qx::Value>& a) {
    auto future = a.size() > 0 ? a[0].as<qx::TriggerFuture>() : nullptr;
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::ConfirmEmailPopUp>(std::move(future), a.size() > 1 ? a[1] : qx::Value()));
});

namespace qx {

namespace {

// Takes the address either as a plain value or as the first entry of an argument list.
std::string firstText(const Value& params) {
    if (params.isList()) return params.at(0).text();
    return params.text();
}

}  // namespace

// Creates a future when none is passed, so dismissPopup() can settle it without a null test.
ConfirmEmailPopUp::ConfirmEmailPopUp(TriggerFuturePtr future, const Value& params)
    : TwoButtonPopup(UIUtils::translate("SIGNUP_CHECK_EMAIL_POPUP_TITLE"),
                     UIUtils::translate("SIGNUP_CHECK_EMAIL_POPUP_BODY"),
                     std::nullopt, nullptr, std::nullopt, nullptr, std::string(TOP_GRAPHIC_FRAME), nullptr,
                     std::string(TRACKING_NAME)),
      _email(firstText(params)),
      _future(future ? std::move(future) : std::make_shared<TriggerFuture>()) {}

void ConfirmEmailPopUp::configurePopup() {
    TwoButtonPopup::configurePopup();
    UIUtils::stopAtFrameLabel(*_clip, ELEMENT_BELOW_FRAME);
    // The frame has its own buttons.
    _yesButton = _clip->getChildByName("yesButton");
    // Looked up again after the frame change, as the base class ran before it.
    _noButton = _clip->getChildByName("noButton");
}

void ConfirmEmailPopUp::setTextFieldsAndResize() {
    auto body = _clip->getDescendantAs<TextField>("text");
    const double before = body ? body->height() : 0;
    TwoButtonPopup::setTextFieldsAndResize();
    // If the body grows from 40 to 64, the address below moves down by 24.
    const double d = body ? body->height() - before : 0;
    if (auto address = _clip->getDescendantAs<TextField>("additionalElement2")) {
        address->setY(address->y() + d);
        FontManager::setFormatedText(address, _email);
    }
}

bool ConfirmEmailPopUp::dismissPopup() {
    if (isRemoved() || isDisplaced()) return false;
    removeButtonListeners();
    // The null test matters: a missing button would equal an expired click target and count as
    // yes.
    const bool yes = _yesButton && _clickTarget.lock() == _yesButton;
    // Settled after the removal: what the answer starts (the loading screen, an error popup)
    // would otherwise displace this popup before its own removal and tracking.
    if (!TwoButtonPopup::dismissPopup()) return false;
    if (yes)
        _future->complete(Value(_email));
    else
        _future->fail(Value(_email));
    return true;
}

}  // namespace qx
