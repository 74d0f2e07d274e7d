/*
 * Carries one future-form purchase from start() through onConfirmed(), send() and onReply(), each
 * step begun by the shop's answer to the one before. A step that cannot go on calls end(), which
 * fails the future, and success is set only from the thank-you popup's callback. The callbacks
 * hold a shared pointer to the operation, so it lives as long as an answer may come. The shop and
 * the host are looked up anew at each step because either may have gone in the meantime.
 */
#include "shop/PlaylistPurchaseOperation.h"

#include <utility>

#include "quiz/Genre.h"
#include "server/IGameHost.h"
#include "shop/PlaylistPurchaseManager.h"
#include "shop/ShopController.h"

namespace qx {

namespace {

IGameHost* host() { return IGameHost::installed(); }

}  // namespace

PlaylistPurchaseOperation::PlaylistPurchaseOperation(std::shared_ptr<Genre> genre, std::string purchaseScenario,
                                                     std::string referenceScreen, std::string source)
    : _genre(std::move(genre)),
      _scenario(std::move(purchaseScenario)),
      _referenceScreen(std::move(referenceScreen)),
      _source(std::move(source)) {}

std::shared_ptr<PlaylistPurchaseOperation> PlaylistPurchaseOperation::me() {
    return std::static_pointer_cast<PlaylistPurchaseOperation>(self());
}

void PlaylistPurchaseOperation::start() {
    // The genre must not be null; PlaylistPurchaseManager refuses a null one before it builds the
    // operation.
    PlaylistPurchaseManager::logPurchase(*_genre, _scenario);
    _freePlaylist = PlaylistPurchaseManager::hasFreePlaylist();
    ShopController* shop = ShopController::instance();
    if (!shop) {
        end(IPlaylistPurchaseManager::PURCHASE_FAILED);
        return;
    }
    auto self = me();
    shop->askConfirmationForPlaylistPurchase(
        _genre, [self] { self->onConfirmed(); },
        [self] {
            // The popup goes before the future fails, so listeners that open something of their
            // own do not have it removed again.
            if (IGameHost* h = host()) h->removePopup();
            self->end(IPlaylistPurchaseManager::CANCELED);
        });
}

void PlaylistPurchaseOperation::onConfirmed() {
    // A finished operation ignores a late confirmation, which would otherwise start another coin
    // check.
    if (isComplete()) return;
    ShopController* shop = ShopController::instance();
    if (!shop) {
        end(IPlaylistPurchaseManager::PURCHASE_FAILED);
        return;
    }
    auto self = me();
    // After a coin purchase in the coin shop popup, no second balance test.
    shop->checkEnoughCashWithPopup(_genre)->onResult([self](const Either& enough) {
        // Left is the failure side of the result; what it carries is not passed on, and the caller
        // sees only NOT_ENOUGH_CASH.
        if (enough.isLeft())
            self->end(IPlaylistPurchaseManager::NOT_ENOUGH_CASH);
        else
            self->send();
    });
}

void PlaylistPurchaseOperation::send() {
    if (isComplete()) return;
    ShopController* shop = ShopController::instance();
    if (!shop) {
        end(IPlaylistPurchaseManager::PURCHASE_FAILED);
        return;
    }
    // Shown only once the shop is known to exist, since the failure above returns without removing
    // it. The reply and error callbacks take it down.
    if (IGameHost* h = host()) h->showLoadingScreen();
    auto self = me();
    shop->purchasePlaylistOnServer(
        _genre, _scenario == IPlaylistPurchaseManager::TRIED_FOR_FREE_PURCHASE_SCENARIO, _referenceScreen,
        [self](const ServerCallEventPtr& event) { self->onReply(Value(event)); },
        [self](const ServerCallEventPtr&) {
            if (IGameHost* h = host()) h->removeLoadingScreen();
            self->end(IPlaylistPurchaseManager::PURCHASE_FAILED);
        });
}

void PlaylistPurchaseOperation::onReply(const Value& loadEvent) {
    if (isComplete()) return;
    if (IGameHost* h = host()) h->removeLoadingScreen();
    ShopController* shop = ShopController::instance();
    // The default result stands in when there is no shop, and it has to count as not accepted
    // because shop is used below without a test.
    const ShopController::PurchasedPlaylistInfo parsed =
        shop ? shop->parsePurchasedPlaylistInfo(loadEvent.as<ServerCallEvent>()) : ShopController::PurchasedPlaylistInfo{};
    if (!parsed.accepted) {
        end(IPlaylistPurchaseManager::PURCHASE_FAILED);
        return;
    }
    PlaylistPurchaseManager::applyPurchaseCounts(parsed.reply);
    // Uses the flag taken in start(), since applyPurchaseCounts may just have lowered the token
    // count.
    PlaylistPurchaseManager::reportPurchase(*_genre, _freePlaylist, _referenceScreen, _source);
    shop->onPlaylistsUpdated();
    PlaylistPurchaseManager::playlistPurchased().dispatch(_genre);
    PlaylistPurchaseManager::reportToRecommendation(*_genre);
    auto self = me();
    // The counts, the reports and the signal are done by now, so playlistPurchased listeners hear
    // of the purchase before the future completes.
    shop->showPlaylistBoughtThankYouPopup(_genre, _referenceScreen,
                                          [self] { self->_complete(Value(IPlaylistPurchaseManager::SUCCESS)); });
}

void PlaylistPurchaseOperation::end(const char* error) { _fail(Value(error)); }

}  // namespace qx
