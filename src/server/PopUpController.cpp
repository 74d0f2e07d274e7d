/*
 * Decides whether the reminder to validate an e-mail address is due and, if so, restarts the
 * user's game count and asks the installed host to show it.
 */
#include "server/PopUpController.h"

#include <memory>

#include "app/config/GameConstants.h"
#include "core/native/NativeServiceRegistry.h"
#include "server/IGameHost.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

void PopUpController::showEmailValidationPopUp() {
    if (!SessionProxy::exists()) return;
    std::shared_ptr<User> user = SessionProxy::instance().getUser();
    if (!user) return;
    // Equal, not at least: a count that went past the limit without the prompt stays quiet.
    if (user->getGamesSinceValidateEmailPopUp() != GameConstants::gamesBetweenValidateEmailPopUp) return;
    if (user->hasValidatedEmail() || SessionController::instance().isCurrentUserDummy()) return;
    // With no registry or no Facebook service there is no login to find, so the prompt goes ahead.
    if (NativeServiceRegistryPtr registry = NativeServiceRegistry::instance())
        if (auto fb = registry->facebook(); fb && fb->isLogIn()) return;
    // Reset before the host lookup, so the count restarts even when no host is installed.
    user->setGamesSinceValidateEmailPopUp(0);
    if (IGameHost* host = IGameHost::installed()) host->showValidateEmailPopUp();
}

}  // namespace qx
