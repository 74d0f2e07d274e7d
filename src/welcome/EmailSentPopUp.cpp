/*
 * Builds a one-button notice whose text contains the address a mail went to, and completes a
 * future when it is closed. The constructor makes the text and records where the address begins;
 * setTextFieldsAndResize later uses that position to give the address its own style and to grow
 * the popup if it then needs more height.
 */
#include "welcome/EmailSentPopUp.h"

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(EmailSentPopUp, "welcome", [](const std::vector<qx::Value>& a) {
    auto future = a.size() > 0 ? a[0].as<qx::TriggerFuture>() : nullptr;
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::EmailSentPopUp>(std::move(future), a.size() > 1 ? a[1] : qx::Value()));
});

namespace qx {

namespace {

// The address may arrive inside a list or as a bare value.
std::string emailSentPopUpFirstText(const Value& params) {
    if (params.isList()) return params.at(0).text();
    return params.text();
}

}  // namespace

EmailSentPopUp::EmailSentPopUp(TriggerFuturePtr future, const Value& params)
    : OneButtonPopup(UIUtils::translate("EMAIL_SENT_POPUP_TITLE"),
                     std::string(), UIUtils::translate("GREAT_BTN"), nullptr,
                     TOP_GRAPHIC_FRAME),
      _email(emailSentPopUpFirstText(params)),
      _future(future ? std::move(future) : std::make_shared<TriggerFuture>()) {
    std::string body = UIUtils::translate("EMAIL_SENT_TO");
    // The translation may hold a literal backslash followed by n; the first one becomes a real
    // line break. This comes before the placeholder search because it shortens the text by one: an
    // address after it at 9 moves to 8.
    if (const auto at = body.find("\\n"); at != std::string::npos) body = body.substr(0, at) + '\n' + body.substr(at + 2);
    const std::string placeholder = EMAIL_PLACEHOLDER;
    if (const auto at = body.find(placeholder); at != std::string::npos) {
        body = body.substr(0, at) + _email + body.substr(at + placeholder.size());
        _emailAt = at;
    } else {
        // With no placeholder the address goes at the end and _emailAt stays empty, so it gets no
        // style of its own.
        body += _email;
    }
    _text = std::move(body);
}

MovieClipPtr EmailSentPopUp::getView() {
    auto view = ClipLibrary::instance().create(LINKAGE_NAME);
    view->stop();
    return view;
}

void EmailSentPopUp::setTextFieldsAndResize() {
    OneButtonPopup::setTextFieldsAndResize();
    auto body = _clip->getDescendantAs<TextField>("text");
    auto style = _clip->getDescendantAs<TextField>("email");
    // This field only lends its text format; the address itself is drawn inside the body.
    if (style) style->setVisible(false);
    if (!body) return;
    if (_emailAt && style && !_email.empty()) {
        const std::string& shown = body->text();
        std::size_t at = *_emailAt;
        // The field's text may differ from the one built in the constructor, so the address is
        // searched for when it is not at the recorded position.
        if (shown.compare(at, _email.size(), _email) != 0) at = shown.find(_email);
        if (at != std::string::npos) {
            body->setTextFormat(style->defaultTextFormat(), static_cast<int>(at),
                                static_cast<int>(at + _email.size()));
            // The address's own style may take more room: the popup follows the text again.
            const double d = body->textHeight() + TEXTFIELD_MARGIN - body->height();
            // If 130 is needed and the body is 100 high, body and background both grow by 30 and
            // the button is placed against the new bottom edge.
            if (d > 0) {
                body->setHeight(body->height() + d);
                auto background = _clip->getChildByName("background");
                if (background) background->setHeight(background->height() + d);
                auto button = _clip->getChildByName("button");
                if (button && background) button->setY(background->height() - button->height() - BUTTON_MARGIN);
            }
        }
    }
    body->setAutoSize(TextAutoSize::Center);
}

bool EmailSentPopUp::dismissPopup() {
    if (!OneButtonPopup::dismissPopup()) return false;
    // Needs no null check, as the constructor makes a future when none is given.
    _future->complete();
    return true;
}

}  // namespace qx
