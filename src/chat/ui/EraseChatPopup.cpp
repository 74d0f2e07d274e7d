/*
 * Builds the erase confirmation from a game's status and, through the yes callback, passes that
 * same status on to the profile controller.
 */
#include "chat/ui/EraseChatPopup.h"

#include <utility>
#include <vector>

#include "core/value/ClassName.h"
#include "pvp/PvPStatus.h"
#include "ui/IProfileController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

// Built by the screen manager with the game.
QX_REGISTER_CLASS_WITH_ARGUMENTS(EraseChatPopup, "chat", [](const std::vector<qx::Value>& a) {
    auto status = a.size() > 0 ? a[0].as<qx::PvPStatus>() : nullptr;
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::EraseChatPopup>(std::move(status)));
});

namespace qx {

// The base is initialised before _pvpStatus, so the opponent's name is read before the move
// empties the parameter; a null status gives an empty name.
EraseChatPopup::EraseChatPopup(std::shared_ptr<PvPStatus> pvpStatus)
    : TwoButtonPopup(UIUtils::translate("ERASE_CHAT_POPUP_TITLE"),
                     UIUtils::translate("ERASE_CHAT_POPUP_BODY",
                               Value::object({{"name", pvpStatus ? pvpStatus->getOpponentName() : std::string()}})),
                     UIUtils::translate("ERASE_CHAT_BTN"), nullptr, UIUtils::translate("CANCEL_BTN"), nullptr,
                     std::string(TOP_GRAPHIC_FRAME), nullptr, std::string("erase chat popup")),
      _pvpStatus(std::move(pvpStatus)) {
    // The controller is looked up when the callback runs, so one installed after the popup was
    // built is still found; with none, nothing happens.
    _buttonYesCallback = [this] {
        if (IProfileController* profiles = IProfileController::installed()) profiles->eraseChatWithProfile(_pvpStatus);
    };
}

}  // namespace qx
