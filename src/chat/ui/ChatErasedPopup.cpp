/*
 * Shows the erased-conversation message in a one-button popup, using translated texts that carry
 * the opponent's name. The factory turns the screen manager's loose argument list into a name and
 * a tracking name, and the base popup receives the finished texts. The layout step then makes room
 * for a longer body than the clip was drawn for.
 */
#include "chat/ui/ChatErasedPopup.h"

#include <utility>
#include <vector>

#include "core/value/ClassName.h"
#include "platform/display/TextField.h"
#include "pvp/PvPStatus.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

// Built by the screen manager with the name (or null), the tracking name and the game.
QX_REGISTER_CLASS_WITH_ARGUMENTS(ChatErasedPopup, "chat", [](const std::vector<qx::Value>& a) {
    std::string name = a.size() > 0 && !a[0].isNull() ? a[0].toText() : std::string();
    // A game in the third argument overrides the name in the first. Missing arguments are
    // tolerated: the name becomes empty and the tracking name takes its default.
    if (auto status = a.size() > 2 ? a[2].as<qx::PvPStatus>() : nullptr) name = status->getOpponentName();
    std::string tracking = a.size() > 1 ? a[1].toText() : std::string("chat erased popup");
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ChatErasedPopup>(name, std::move(tracking)));
});

namespace qx {

ChatErasedPopup::ChatErasedPopup(const std::string& opponentName, std::string trackingName)
    : OneButtonPopup(UIUtils::translate("CHAT_ERASED_POPUP_TITLE"),
                     UIUtils::translate("CHAT_ERASED_POPUP_BODY", Value::object({{"name", opponentName}})),
                     UIUtils::translate("CHAT_ERASED_POPUP_THANKS"), nullptr, TOP_GRAPHIC_FRAME, std::move(trackingName)) {}

void ChatErasedPopup::setTextFieldsAndResize() {
    if (auto title = _clip->getDescendantAs<TextField>("title")) {
        title->setText(_title);
        UIUtils::autosize(title);
    }
    auto background = _clip->getChildByName("background");
    if (background) background->setHeight(background->height() * 1.2);
    if (auto field = _clip->getDescendantAs<TextField>("text")) {
        field->setHeight(field->height() * 2);
        field->setText(_text);
    }
    auto button = _clip->getChildByName("button");
    if (auto label = _clip->getDescendantAs<TextField>("button.text")) {
        label->setText(_buttonText);
        UIUtils::autosize(label);
    }
    // Comes last because it needs the enlarged background. A background of 500 has grown to 600,
    // so a button 80 high lands at 520 less BUTTON_MARGIN.
    if (button && background) button->setY(background->height() - button->height() - BUTTON_MARGIN);
}

}  // namespace qx
