#include "pvp/PvpStatePrepareShop.h"

#include <memory>

#include "core/async/TriggerFuture.h"
#include "pvp/PvpMachine.h"
#include "server/IGameHost.h"
#include "server/IMusicShopController.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

void PvpStatePrepareShop::onEnter(const Value&) {
    if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
    IMusicShopController* shop = IMusicShopController::installed();
    FuturePtr catalogue =
        shop ? shop->refreshPlaylistsCatalogIfNecessary(false, false, CATALOG_MAX_AGE_MS) : Future::completed();
    if (!catalogue) catalogue = Future::completed();
    // Without a playlist of their own known yet, the player's data must come first.
    const std::shared_ptr<User> user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    auto playlistsKnown = std::make_shared<TriggerFuture>();
    const Guard alive = _life.guard();
    if (user && user->getUserPlaylistCount() > 0) {
        playlistsKnown->complete();
    } else {
        SessionController& session = SessionController::instance();
        session.userDataUpdated.addOnce([playlistsKnown] { playlistsKnown->complete(); }, _life);
        // Nothing else may be fetching the player's data (a player who owns no playlist yet):
        // ask for it, else the overlay stays for good; without it the game is cancelled.
        if (SessionProxy::exists() && !SessionProxy::instance().isRefreshInProgress()) {
            SessionProxy::instance().shouldRefreshNextTime();
            session.getUpdateOfAuthenticatedUser()->onError([this, alive] {
                if (!alive.expired()) machine.handleTrigger(PvpMachine::TRIGGER_QUIZ_CANCELLED);
            });
        }
    }
    catalogue->onResult([this, alive, catalogue, playlistsKnown] {
        if (alive.expired()) return;
        if (catalogue->isFailure()) {
            machine.handleTrigger(PvpMachine::TRIGGER_QUIZ_CANCELLED);
            return;
        }
        playlistsKnown->onSuccess([this, alive] {
            if (alive.expired()) return;
            machine.handleTrigger(PvpMachine::TRIGGER_PICK_A_PLAYLIST);
        });
    });
}

void PvpStatePrepareShop::onExit(const Value&) {
    _life.end();
    if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
}

}  // namespace qx
