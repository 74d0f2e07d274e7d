/*
 * Fills a two-button popup with the player's first two validated addresses: index 1 is the one
 * offered as primary, index 0 the one named in the note. The constructor hands texts and callbacks
 * to TwoButtonPopup, and the overrides supply the clip, find its parts and write the texts.
 * configurePopup() has to run before setTextFieldsAndResize(), which labels the buttons found
 * there.
 */
#include "welcome/ChangePrimaryEmailPopup.h"

#include <vector>

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenCallback.h"

// Both arguments are optional. One that is missing or not a reference becomes an empty function; a
// reference is captured by the lambda, which keeps it until the popup lets go of the callback.
QX_REGISTER_CLASS_WITH_ARGUMENTS(ChangePrimaryEmailPopup, "welcome", [](const std::vector<qx::Value>& a) {
    auto callback = [](const qx::Value& argument) -> std::function<void()> {
        if (!argument.isRef()) return nullptr;
        return [argument] { qx::ScreenCallback::run(argument); };
    };
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ChangePrimaryEmailPopup>(
        callback(a.size() > 0 ? a[0] : qx::Value()), callback(a.size() > 1 ? a[1] : qx::Value())));
});

namespace qx {

namespace {

// Falls back to the bare key when no translation manager is installed, so the popup can still be
// built.
std::string translate(const std::string& key, const Value& values = {}) {
    ITranslationManager* translations = UIUtils::translationManager();
    return translations ? translations->getText(key, values) : key;
}

// The player's validated address at index, empty when there is none.
std::string validatedEmail(std::size_t index) {
    const auto me = ProfileService::me();
    // With a single address, index 0 passes and index 1 returns empty, as size 1 <= 1.
    if (!me || me->emails().size() <= index) return {};
    return me->emails()[index];
}

}  // namespace

ChangePrimaryEmailPopup::ChangePrimaryEmailPopup(std::function<void()> yesCallback, std::function<void()> noCallback)
    : TwoButtonPopup(translate("CHANGE_EMAIL"),
                     translate("CHOOSE_PRIMARY_EMAIL", Value::object({{"emailAddress", validatedEmail(1)}})),
                     translate("YES_BTN"), std::move(yesCallback), translate("NO_BTN"), std::move(noCallback),
                     std::string(TOP_GRAPHIC_FRAME)) {}

MovieClipPtr ChangePrimaryEmailPopup::getView() {
    _sprite = ClipLibrary::instance().create(LINKAGE_NAME);
    // Keeps the clip on its current frame instead of letting it play on.
    _sprite->stop();
    return _sprite;
}

void ChangePrimaryEmailPopup::configurePopup() {
    // Does not call the base version, so the graphic and both buttons have to be set up here.
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) top->gotoAndStop(TOP_GRAPHIC_FRAME);
    _yesButton = _clip->getChildByName("yesButton");
    _noButton = _clip->getChildByName("noButton");
}

void ChangePrimaryEmailPopup::setTextFieldsAndResize() {
    if (auto title = _clip->getDescendantAs<TextField>("title")) {
        // The text goes in before autosize, which has to measure the final content.
        FontManager::setFormatedText(title, _title);
        UIUtils::autosize(title);
    }
    if (auto text = _clip->getDescendantAs<TextField>("text")) {
        FontManager::setFormatedText(text, _text);
        UIUtils::autosize(text);
    }
    if (auto note = _clip->getDescendantAs<TextField>("note"))
        FontManager::setFormatedText(note,
                                     translate("EMAIL_WILL_BE_DELETED", Value::object({{"emailAddress", validatedEmail(0)}})));
    auto label = [](const DisplayObjectPtr& button, const std::string& text) {
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button);
        auto field = container ? container->getDescendantAs<TextField>("text") : nullptr;
        // A missing button, or one that is not a container, ends up here as a null field and is
        // left unlabelled.
        if (!field) return;
        FontManager::setFormatedText(field, text);
        UIUtils::autosize(field);
        // Centred last, since the position depends on the height that autosize leaves.
        UIUtils::verticalCenterTextfield(*field);
    };
    label(_yesButton, _buttonYesText.value_or(""));
    label(_noButton, _buttonNoText.value_or(""));
}

}  // namespace qx
