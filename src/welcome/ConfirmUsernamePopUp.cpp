/*
 * Shows a two-button question about a new username and turns the way it was closed into a settled
 * future. configurePopup looks up the two buttons, setTextFieldsAndResize labels and positions
 * them, and dismissPopup compares the clicked object with the yes button, so the members filled in
 * the first step are needed by the other two.
 */
#include "welcome/ConfirmUsernamePopUp.h"

#include <vector>

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

// Built by the screen manager with (future, [username, overlay]).
QX_REGISTER_CLASS_WITH_ARGUMENTS(ConfirmUsernamePopUp, "welcome", [](const std::vector<qx::Value>& a) {
    auto future = a.size() > 0 ? a[0].as<qx::TriggerFuture>() : nullptr;
    const std::string username = a.size() > 1 && a[1].size() > 0 && a[1][0].isText() ? a[1][0].text() : std::string();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ConfirmUsernamePopUp>(future, username));
});

namespace qx {

namespace {

// Without a translation manager the key itself is shown, so the field still gets a text.
void setKey(const std::shared_ptr<TextField>& field, const std::string& key) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key);
    else
        FontManager::setFormatedText(field, key);
}

std::shared_ptr<TextField> labelOf(const DisplayObjectPtr& button) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button);
    return container ? container->getDescendantAs<TextField>("text") : nullptr;
}

}  // namespace

// The base gets translation keys, not finished texts; setKey resolves them later, once the clip's
// fields can be reached.
ConfirmUsernamePopUp::ConfirmUsernamePopUp(TriggerFuturePtr future, std::string username)
    : TwoButtonPopup("CONFIRM_USERNAME_TITLE", "CONFIRM_USERNAME_DESC", std::nullopt, nullptr, std::nullopt, nullptr,
                     std::string(TOP_GRAPHIC_FRAME), nullptr, std::string(TRACKING_NAME)),
      _username(std::move(username)),
      _future(std::move(future)) {}

MovieClipPtr ConfirmUsernamePopUp::getView() { return ClipLibrary::instance().create(LINKAGE_NAME); }

void ConfirmUsernamePopUp::configurePopup() {
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) {
        top->stop();
        UIUtils::stopAtFrameLabel(*top, TOP_GRAPHIC_FRAME);
    }
    _yesButton = _clip->getChildByName("yesButton");
    _noButton = _clip->getChildByName("noButton");
}

void ConfirmUsernamePopUp::setTextFieldsAndResize() {
    setKey(_clip->getDescendantAs<TextField>("title"), _title);
    setKey(_clip->getDescendantAs<TextField>("text"), _text);
    // The clip's field named email carries the username here. Its auto-size is set before the text
    // so that it has its final width when it is centred together with the icon below.
    auto email = _clip->getDescendantAs<TextField>("email");
    if (email) {
        email->setAutoSize(TextAutoSize::Center);
        FontManager::setFormatedText(email, _username);
    }
    setKey(labelOf(_yesButton), "YES_BTN");
    setKey(labelOf(_noButton), "NO_BTN");
    auto background = _clip->getChildByName("background");
    if (!background) return;
    // With a background 400 high and a button 60 high, y is 340 less BUTTON_MARGIN.
    for (const auto& button : {_yesButton, _noButton})
        if (button) button->setY(background->height() - button->height() - BUTTON_MARGIN);
    auto icon = _clip->getChildByName("usernameIcon");
    if (icon && email) UIUtils::centerGroupInContainer({icon, email}, 10, background->width());
}

bool ConfirmUsernamePopUp::dismissPopup() {
    if (isRemoved() || isDisplaced()) return false;
    // The null check matters: an unset or expired click target locks to null, which would equal a
    // missing yes button and count as a confirmation.
    const bool confirmed = _yesButton && _clickTarget.lock() == _yesButton;
    // Moving the future out before the removal means that a second dismissal finds none to settle.
    TriggerFuturePtr future = std::move(_future);
    _future = nullptr;
    // The popup goes (and tracks its close) before the future runs what follows, which may
    // show the loading screen.
    if (!TwoButtonPopup::dismissPopup()) return false;
    if (future) {
        if (confirmed)
            future->complete();
        else
            future->fail();
    }
    return true;
}

}  // namespace qx
