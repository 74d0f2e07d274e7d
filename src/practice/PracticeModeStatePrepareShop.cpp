/*
 * Makes sure a playlist catalogue is at hand before the practice shop opens. The overlay and the
 * timing start on entry and end in onExit, so they cover the whole stay in this state.
 */
#include "practice/PracticeModeStatePrepareShop.h"

#include "server/IGameHost.h"
#include "server/IMusicShopController.h"
#include "tracking/DurationTracker.h"
#include "tracking/DurationType.h"

namespace qx {

void PracticeModeStatePrepareShop::onEnter(const Value&) {
    if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
    _log = DurationTracker::instance().startDurationTracking(DurationType::LOAD_PRACTICE_QUIZ_SHOP);
    IMusicShopController* shop = IMusicShopController::installed();
    FuturePtr catalogue = shop ? shop->refreshPlaylistsCatalogIfNecessary(false, false, CATALOG_MAX_AGE_MS) : nullptr;
    // No shop, or no refresh to wait for, becomes a finished future, so a single path leads to
    // triggerComplete.
    if (!catalogue) catalogue = Future::completed();
    const Guard alive = _refresh.guard();
    // A failed refresh leaves the catalogue the device holds.
    catalogue->onResult([this, alive] {
        if (!alive.expired()) triggerComplete();
    });
}

void PracticeModeStatePrepareShop::onExit(const Value&) {
    // A refresh that ends after this point no longer completes the state.
    _refresh.end();
    if (DurationLogPtr log = std::move(_log)) log->completeWithSuccess();
    if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
}

}  // namespace qx
