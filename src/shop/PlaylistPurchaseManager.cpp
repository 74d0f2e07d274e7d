/*
 * Runs playlist purchases by handing each stage to ShopController: confirmation, coin check,
 * server call and thank-you popup. The future form wraps its purchase in a
 * PlaylistPurchaseOperation, while the callback forms keep theirs in the manager's own fields and
 * go from beginCallbackPurchase through sendCallbackPurchase to onCallbackReply or cancel. Both
 * kinds share _inProgress, set before the first question and cleared at the end, so one purchase
 * cannot overwrite the fields of another. The static steps also serve the operation, which keeps
 * the effects of an accepted purchase alike. Callbacks given to the shop test a lifetime guard
 * before they touch the manager.
 */
#include "shop/PlaylistPurchaseManager.h"

#include <memory>
#include <utility>

#include "app/GameServiceFactories.h"
#include "core/log/Logger.h"
#include "platform/InstanceResets.h"
#include "quiz/Genre.h"
#include "server/IGameHost.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/PlaylistPurchaseOperation.h"
#include "shop/ShopController.h"
#include "tracking/ITrackedGenre.h"
#include "tracking/TrackerController.h"
#include "ui/IFourthSlotRecoController.h"

namespace qx {

namespace {

// The game object makes the one manager at start-up; it is installed while the game keeps it.
const bool playlistPurchaseManagerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("playlistPurchaseManager", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<PlaylistPurchaseManager>();
    return made;
});

// The holder is a function-local static, so it exists on first use whatever the order in which
// translation units are initialised. It starts out empty; playlistPurchased() fills it on demand.
std::unique_ptr<Signal<const std::shared_ptr<Genre>&>>& purchasedSignal() {
    static std::unique_ptr<Signal<const std::shared_ptr<Genre>&>> signal;
    return signal;
}

// Destroys the signal along with its listeners. A reference taken from playlistPurchased() before
// the reset dangles afterwards, so callers should ask again instead of storing it.
void resetPurchasedSignal() { purchasedSignal().reset(); }

// No listener of one test hears the next.
const InstanceResets::Registration playlistPurchaseManagerResetRegistration(InstanceResets::Game, &resetPurchasedSignal);

// Shows a Genre to the tracker without copying it. It holds a plain reference, so it must not
// outlive the genre; reportPurchase keeps it on the stack for the length of one call.
class TrackedGenre final : public ITrackedGenre {
public:
    explicit TrackedGenre(const Genre& genre) : _genre(genre) {}
    std::string getId() const override { return _genre.getId(); }
    std::string getName() const override { return _genre.getName(); }
    std::int32_t getPrice() const override { return _genre.getPrice(); }

private:
    const Genre& _genre;
};

void removePopup() {
    if (IGameHost* host = IGameHost::installed()) host->removePopup();
}

}  // namespace

PlaylistPurchaseManager::PlaylistPurchaseManager() { IPlaylistPurchaseManager::install(this); }

PlaylistPurchaseManager::~PlaylistPurchaseManager() {
    // Ending the lifetime first makes the guards held by pending shop callbacks expire, so a late
    // answer returns before it reads a destroyed manager.
    _lifetime.end();
    // Another manager may have been installed since, and it must stay installed when this one
    // goes.
    if (IPlaylistPurchaseManager::installed() == this) IPlaylistPurchaseManager::install(nullptr);
}

// Creates the signal on first use and again after a reset. Being static, it lets listeners connect
// before any manager exists.
Signal<const std::shared_ptr<Genre>&>& PlaylistPurchaseManager::playlistPurchased() {
    if (!purchasedSignal()) purchasedSignal() = std::make_unique<Signal<const std::shared_ptr<Genre>&>>();
    return *purchasedSignal();
}

// --- Shared steps

void PlaylistPurchaseManager::logPurchase(const Genre& genre, const std::string& scenario) {
    Logger::info("Playlist Purchase", "purchasing " + genre.getName() + " with scenario " + scenario);
}

bool PlaylistPurchaseManager::hasFreePlaylist() {
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    // With nobody signed in the answer is false, so the purchase is then reported as one made with
    // coins.
    return user && user->getNumberOfFreePlaylistsAvailable() >= 1;
}

void PlaylistPurchaseManager::applyPurchaseCounts(const Value& reply) {
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    if (!user) return;
    user->setCountGamesPlayedWithSamePlaylists(0);
    // A reply without the key leaves the stored token count as it was, instead of turning a
    // missing value into 0.
    if (reply.has("freePlaylists"))
        user->setNumberOfFreePlaylistsAvailable(static_cast<int>(reply.get("freePlaylists").toInt()));
}

void PlaylistPurchaseManager::reportPurchase(const Genre& genre, bool withFreePlaylist,
                                             const std::string& referenceScreen, const std::string& source) {
    TrackerController* tracker = TrackerController::instance();
    if (!tracker) return;
    const TrackedGenre tracked(genre);
    // The two tracker calls take the screen and the playlist in opposite order, so arguments
    // cannot simply be carried from one to the other.
    if (withFreePlaylist)
        tracker->useTokenForFreePlaylistTransaction(tracked, referenceScreen, source);
    else
        tracker->buyPlaylistTransaction(referenceScreen, tracked, source);
}

void PlaylistPurchaseManager::reportToRecommendation(const Genre& genre) {
    IGameHost* host = IGameHost::installed();
    // Without an installed host the VIP status is unknown and the player is treated as one without
    // VIP, so the report still goes out.
    if (host && host->isCurrentUserVip()) return;
    if (IFourthSlotRecoController* reco = IFourthSlotRecoController::installed())
        reco->getNext(IFourthSlotRecoController::PLAYLIST_ACTION_BUY, genre.getId());
}

// --- The future form

FuturePtr PlaylistPurchaseManager::makePlaylistPurchaseWithFuture(const std::shared_ptr<Genre>& genre,
                                                                  const std::string& referenceScreen,
                                                                  const std::string& purchaseScenario,
                                                                  const std::string& source) {
    // Refusals come back as futures that have already failed, and _inProgress is left alone: a
    // refused call must not end the purchase that is running.
    if (_inProgress) return Future::failed(Value(PURCHASE_IN_PROGRESS));
    if (!genre) return Future::failed(Value(PURCHASE_FAILED));
    _inProgress = true;
    auto operation = std::make_shared<PlaylistPurchaseOperation>(genre, purchaseScenario, referenceScreen, source);
    // The manager holds the operation while it runs. The local pointer is still needed, because
    // the listener below may reset this one before start() returns.
    _operation = operation;
    // After the caller's own success and failure listeners.
    operation->onResult([this, guard = _lifetime.guard()] {
        // The caller or the shop's callbacks can keep the operation alive longer than the manager,
        // so the manager's fields are out of bounds once the guard has expired.
        if (guard.expired()) return;
        _operation.reset();
        _inProgress = false;
    });
    // Must follow the listener's registration: start() can fail at once, for instance without a
    // shop controller, and the listener is what clears _inProgress.
    operation->start();
    return operation;
}

// --- The callback forms

void PlaylistPurchaseManager::beginCallbackPurchase(const std::shared_ptr<Genre>& genre,
                                                    const std::string& referenceScreen,
                                                    const std::string& purchaseScenario, const std::string& source,
                                                    std::function<void()> purchaseCallback,
                                                    std::function<void()> cancelCallback) {
    // Callers have already checked that no purchase runs and that genre is not null, since it is
    // dereferenced in the next step. From here on the fields belong to this purchase until it
    // ends.
    _inProgress = true;
    logPurchase(*genre, purchaseScenario);
    _genre = genre;
    _scenario = purchaseScenario;
    _referenceScreen = referenceScreen;
    _source = source;
    _purchaseCallback = std::move(purchaseCallback);
    _cancelCallback = std::move(cancelCallback);
    // Taken now because the server's reply changes the count. With one token left the flag is
    // true, and it stays true after a reply with "freePlaylists" 0, so the event still reports the
    // token's use.
    _freePlaylist = hasFreePlaylist();
}

void PlaylistPurchaseManager::makePlaylistPurchase(const std::shared_ptr<Genre>& genre,
                                                   const std::string& referenceScreen,
                                                   const std::string& purchaseScenario, const std::string& source,
                                                   std::function<void()> purchaseCallback,
                                                   std::function<void()> cancelCallback) {
    ShopController* shop = ShopController::instance();
    // A refused call returns without running either callback, so a caller that waits for one must
    // not count on it here.
    if (_inProgress || !genre || !shop) return;
    beginCallbackPurchase(genre, referenceScreen, purchaseScenario, source, std::move(purchaseCallback),
                          std::move(cancelCallback));
    const Guard guard = _lifetime.guard();
    shop->askConfirmationForPlaylistPurchase(
        genre,
        [this, genre, guard] {
            if (guard.expired()) return;
            // Looked up again because the player may answer much later, when the controller seen
            // at the start could be gone.
            ShopController* confirmed = ShopController::instance();
            if (!confirmed) {
                cancel();
                return;
            }
            // Short: the coin shop popup follows once the confirmation has gone.
            confirmed->checkEnoughCash(
                genre, [this, guard] { if (!guard.expired()) sendCallbackPurchase(); },
                [this, guard] { if (!guard.expired()) cancel(); }, Value(), nullptr, true);
        },
        [this, guard] {
            if (guard.expired()) return;
            cancel();
            removePopup();
        });
}

void PlaylistPurchaseManager::makePromoPlaylistPurchase(const std::shared_ptr<Genre>& genre, const Value& coinPack,
                                                        const std::string& referenceScreen,
                                                        const std::string& purchaseScenario, const std::string& source,
                                                        std::function<void()> purchaseCallback,
                                                        std::function<void()> cancelCallback) {
    ShopController* shop = ShopController::instance();
    if (_inProgress || !genre || !shop) return;
    // Copied before the move below empties purchaseCallback. The manager keeps one for its own
    // purchase, and this copy goes to the coin check for the offer.
    std::function<void()> forOffer = purchaseCallback;
    beginCallbackPurchase(genre, referenceScreen, purchaseScenario, source, std::move(purchaseCallback),
                          std::move(cancelCallback));
    const Guard guard = _lifetime.guard();
    // The reverse of makePlaylistPurchase: the coins are checked first, and confirmation is asked
    // only of a player who has enough.
    shop->checkEnoughCash(
        genre,
        [this, genre, guard] {
            if (guard.expired()) return;
            ShopController* confirming = ShopController::instance();
            if (!confirming) {
                cancel();
                return;
            }
            confirming->askConfirmationForPlaylistPurchase(
                genre, [this, guard] { if (!guard.expired()) sendCallbackPurchase(); },
                [this, guard] {
                    if (guard.expired()) return;
                    cancel();
                    removePopup();
                });
        },
        // Short: this purchase is over; the promotional offer that follows is its own.
        [this, guard] { if (!guard.expired()) cancel(); }, coinPack, std::move(forOffer));
}

// Both callback forms meet here once the coins suffice and the player has confirmed. It reads the
// purchase from the fields, which _inProgress has kept unchanged since beginCallbackPurchase.
void PlaylistPurchaseManager::sendCallbackPurchase() {
    ShopController* shop = ShopController::instance();
    if (!shop) {
        cancel();
        return;
    }
    const Guard guard = _lifetime.guard();
    shop->purchasePlaylistOnServer(
        _genre, _scenario == TRIED_FOR_FREE_PURCHASE_SCENARIO, _referenceScreen,
        [this, guard](const ServerCallEventPtr& event) { if (!guard.expired()) onCallbackReply(event); },
        [this, guard](const ServerCallEventPtr&) { if (!guard.expired()) cancel(); });
}

void PlaylistPurchaseManager::onCallbackReply(const ServerCallEventPtr& event) {
    ShopController* shop = ShopController::instance();
    // Without a shop the result is a default PurchasedPlaylistInfo. The accepted branch uses shop
    // with no further test, so it relies on that default not being accepted.
    const ShopController::PurchasedPlaylistInfo parsed =
        shop ? shop->parsePurchasedPlaylistInfo(event) : ShopController::PurchasedPlaylistInfo{};
    if (parsed.accepted) {
        // A local owner keeps the playlist alive through the popup, the listeners and the reports,
        // whatever they do to the manager's field.
        const std::shared_ptr<Genre> genre = _genre;
        applyPurchaseCounts(parsed.reply);
        shop->showPlaylistBoughtThankYouPopup(genre, _referenceScreen, nullptr);
        reportPurchase(*genre, _freePlaylist, _referenceScreen, _source);
        playlistPurchased().dispatch(genre);
        reportToRecommendation(*genre);
        shop->onPlaylistsUpdated();
        _cancelCallback = nullptr;
        // The member is emptied before the call, so the callback runs at most once and its
        // captures are released when it returns.
        if (auto callback = std::exchange(_purchaseCallback, nullptr)) callback();
    } else {
        // A reply that was not accepted ends the purchase without running either callback; they
        // are dropped to release what they captured.
        _purchaseCallback = nullptr;
        _cancelCallback = nullptr;
    }
    _inProgress = false;
}

// Ends a callback purchase that did not go through. The flag and the members are cleared before
// the callback runs, so the callback may start a new purchase at once without having its fresh
// callbacks wiped here.
void PlaylistPurchaseManager::cancel() {
    _inProgress = false;
    _purchaseCallback = nullptr;
    if (auto callback = std::exchange(_cancelCallback, nullptr)) callback();
}

}  // namespace qx
