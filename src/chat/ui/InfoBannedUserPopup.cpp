/*
 * Tells the player that chat is disabled and lets the first button send an unblock request through
 * the current game; the second button is given no callback.
 */
#include "chat/ui/InfoBannedUserPopup.h"

#include <vector>

#include "app/Game.h"
#include "core/value/ClassName.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(InfoBannedUserPopup, "chat", [](const std::vector<qx::Value>&) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::InfoBannedUserPopup>());
});

namespace qx {

// The two button labels are shown as written.
InfoBannedUserPopup::InfoBannedUserPopup()
    : TwoButtonPopup(UIUtils::translate("CHAT_DISABLED_POPUP_TITLE"), UIUtils::translate("CHAT_DISABLED_POPUP_DESCRIPTION"),
                     std::string("Contact Us"),
                     [] {
                         // The game is looked up when the callback runs; with no current game, no
                         // request is sent.
                         if (Game* game = Game::current()) game->sendUnblockRequest();
                     },
                     std::string("Close"), nullptr) {}

}  // namespace qx
