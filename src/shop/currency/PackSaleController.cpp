/*
 * Holds the current sale and the purchase counts known for it, and derives from them what is on
 * sale, at what price and how many purchases remain. updateSale replaces the record and sets
 * timers on the server clock; when one fires, refresh reloads the shop's offers and, depending on
 * the sale, the purchase status and the playlists. Status replies update the counts and notify
 * listeners. Once per session the controller also picks one sale interstitial, taking turns among
 * the kinds still available.
 */
#include "shop/currency/PackSaleController.h"

#include "shop/currency/PackSaleUtil.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "app/Game.h"
#include "app/GameServiceFactories.h"
#include "core/async/TriggerFuture.h"
#include "core/util/TimeUtil.h"
#include "core/value/ClassName.h"
#include "core/value/Json.h"
#include "platform/StackTrace.h"
#include "server/IInterstitialController.h"
#include "server/IShopController.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "shop/MusicShopController.h"
#include "shop/Playlist.h"
#include "tracking/ClientLog.h"
#include "tracking/TrackerController.h"
#include "tracking/sdk/TrackingService.h"
#include "platform/display/DisplayObject.h"
#include "ui/IScreenManager.h"

namespace qx {

namespace {

// The game object makes the controller at start-up; it is installed while the game keeps it.
const bool packSaleControllerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("packSaleController", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<PackSaleController>();
    return made;
});

// Whole seconds are compared everywhere, so a start of 100.7 and a clock of 100.9 both count as
// 100.
std::int64_t wholeSeconds(double seconds) { return static_cast<std::int64_t>(std::floor(seconds)); }

// A moment already past gives 0, so the timer is due at once and never gets a negative delay.
TimeMs delayOf(std::int64_t seconds) { return std::max<std::int64_t>(0, seconds) * 1000; }

}  // namespace

// Null when nothing is installed or when the installed controller is of another class.
PackSaleController* PackSaleController::instance() {
    return dynamic_cast<PackSaleController*>(IPackSaleController::installed());
}

PackSaleController::PackSaleController() {
    IPackSaleController::install(this);
    // A new session allows the interstitial again. The subscription is bound to _lifetime because
    // the lambda uses this.
    TrackingService::instance().sessionStarted.add([this](const std::string&) { _saleEventSeen = false; }, _lifetime);
}

PackSaleController::~PackSaleController() {
    // Another controller may have been installed since, and it must stay in place.
    if (IPackSaleController::installed() == this) IPackSaleController::install(nullptr);
}

// --- The sale and its refreshes

void PackSaleController::updateSale(const Value& saleObject) {
    const PackSalePtr previous = _currentSale;
    _currentSale = saleObject.isObject() ? std::make_shared<const PackSale>(saleObject) : nullptr;
    // The old start no longer applies, whether or not a new record came, so this is cancelled
    // before the early return.
    _startRefresh.cancel();
    // Without a new record the previous sale's end refresh still runs.
    if (!_currentSale) return;
    _endRefresh.cancel();
    const std::int64_t start = getStartSaleTimestampInSec();
    const std::int64_t end = getEndSaleTimestampInSec();
    const std::int64_t nowSeconds = now();
    if (hasSaleStarted()) {
        // With an end at 1000 and the clock at 940, the refresh waits 60 seconds plus the margin.
        // isEnded is still false in the end second itself, which is why the margin is added.
        _endRefresh = Loop::current().setTimeout(delayOf(end - nowSeconds + START_REFRESH_MARGIN), [this] { refresh(); });
        // A changed purchase limit alters what can still be bought during a running sale, so this
        // does not wait for a timer.
        if (previous && previous->maxPurchases() != _currentSale->maxPurchases()) refresh();
    } else if (!isEnded()) {
        // hasSaleStarted is still false in the start second itself, so this refresh is also
        // delayed by the margin.
        _startRefresh =
            Loop::current().setTimeout(delayOf(start - nowSeconds + START_REFRESH_MARGIN), [this] { refresh(); });
        _endRefresh = Loop::current().setTimeout(delayOf(end - nowSeconds), [this] { refresh(); });
    }
}

void PackSaleController::refresh() {
    if (IShopController* shop = IShopController::installed()) shop->refreshOffersListsIfNecessary(true, true);
    // isMaxPurchaseSale must be false without a current sale, because the record is dereferenced
    // here with no further check.
    if (isMaxPurchaseSale()) fetchSaleSatus(_currentSale->id().value_or(""));
    if (isPlaylistSale()) {
        MusicShopController::instance().refreshHomePageIfNecessary(true);
        MusicShopController::instance().refreshPlaylistsCatalogIfNecessary(true);
    }
}

// --- The status

FuturePtr PackSaleController::fetchSaleSatus(const std::string& saleId) {
    // The future completes with the whole reply, and fails on a server failure, a reply that is
    // not a JSON object, or one with an "error" key.
    auto future = std::make_shared<TriggerFuture>();
    const std::string userId = SessionProxy::instance().getUserId().value_or("");
    // The reply can arrive after the controller is destroyed. The guard then keeps this from being
    // touched, while the future still settles for its holder.
    const Guard alive = _lifetime.guard();
    ServerCallManager::instance().getSaleStatus(
        userId, saleId,
        [this, alive, future](const ServerCallEventPtr& event) {
            const Either parsed = Json::parse(event ? event->target.data : std::string());
            if (parsed.isLeft() || !parsed.getRight().isObject()) {
                future->fail(Value("Couldn't parse JSON data."));
                return;
            }
            const Value& reply = parsed.getRight();
            if (reply.has("error")) {
                future->fail(reply.get("error"));
                return;
            }
            // The counts are updated before the future completes, so whoever waits on it already
            // sees the new ones.
            if (!alive.expired()) updateSaleStatus(reply);
            future->complete(reply);
        },
        [future](const ServerCallEventPtr& event) { future->fail(event ? Value(std::static_pointer_cast<Object>(event)) : Value()); });
    return future;
}

void PackSaleController::updateSaleStatus(const Value& data) {
    // The counts may sit under "status" or directly in the object. Listeners are told only after
    // the update, so they can read the new values.
    _status.update(data.has("status") ? data.get("status") : data);
    saleStatusUpdated.dispatch();
}

// --- The clock

std::int64_t PackSaleController::now() const { return wholeSeconds(TimeUtil::serverTime()); }

std::int64_t PackSaleController::getStartSaleTimestampInSec() const {
    return _currentSale ? wholeSeconds(_currentSale->startDate()) : 0;
}

std::int64_t PackSaleController::getEndSaleTimestampInSec() const {
    return _currentSale ? wholeSeconds(_currentSale->endDate()) : 0;
}

// Without a sale the end is 0, so the sale counts as ended. With one, the end second itself still
// belongs to the sale.
bool PackSaleController::isEnded() const { return getEndSaleTimestampInSec() < now(); }

bool PackSaleController::hasSaleStarted() const {
    // The start second is excluded: a sale starting at 100 is running from 101.
    return _currentSale && getStartSaleTimestampInSec() < now() && !isEnded();
}

bool PackSaleController::hasSaleEnded() const { return isEnded(); }

// --- Kinds and limits

int PackSaleController::purchasesLeft(std::int32_t purchased) const {
    if (!_currentSale) return 0;
    // Never negative: a limit of 3 with 5 bought leaves 0, as can happen when the limit is
    // lowered.
    return std::max(0, _currentSale->maxPurchases() - purchased);
}

int PackSaleController::getSalePurchasesLeftForCoins() const { return purchasesLeft(_status.coinsPurchased); }
int PackSaleController::getSalePurchasesLeftForTickets() const { return purchasesLeft(_status.ticketsPurchased); }
int PackSaleController::getSalePurchasesLeftForPowerUps() const { return purchasesLeft(_status.powerupsPurchased); }

// The remaining count matters only for a sale with a purchase limit that covers this kind. A kind
// the sale does not cover is therefore not reported as ended while the sale runs.
bool PackSaleController::kindEnded(bool covers, int left) const {
    return hasSaleEnded() || (isMaxPurchaseSale() && covers && left <= 0);
}

bool PackSaleController::hasSaleForCoinsEnded() const { return kindEnded(isCoinSale(), getSalePurchasesLeftForCoins()); }
bool PackSaleController::hasSaleForTicketsEnded() const {
    return kindEnded(isTicketSale(), getSalePurchasesLeftForTickets());
}
bool PackSaleController::hasSaleForPowerUpsEnded() const {
    return kindEnded(isPowerupSale(), getSalePurchasesLeftForPowerUps());
}

int PackSaleController::getPercentageOffForCoins() const {
    return _currentSale ? _currentSale->percentageOffForCoins() : PackSale::DEFAULT_PERCENT_OFF_COINS;
}
int PackSaleController::getPercentageOffForTickets() const {
    return _currentSale ? _currentSale->percentageOffForTickets() : PackSale::DEFAULT_PERCENT_OFF_TICKETS;
}
int PackSaleController::getPercentageOffForPowerups() const {
    return _currentSale ? _currentSale->percentageOffForPowerups() : PackSale::DEFAULT_PERCENT_OFF_POWERUPS;
}
int PackSaleController::getPercentageOffForPlaylists() const {
    return _currentSale ? _currentSale->percentageOffForPlaylist() : PackSale::DEFAULT_PERCENT_OFF_PLAYLISTS;
}

// --- Playlists

bool PackSaleController::isPlaylistOnSale(const Playlist& playlist) {
    // An unlisted playlist gives -1, so a listed price of 0 still counts as on sale.
    return hasSaleStarted() && isPlaylistSale() && _currentSale->getPlaylistSalePrice(&playlist) >= 0;
}

int PackSaleController::getCurrentPlaylistPrice(const Playlist& playlist) {
    return isPlaylistOnSale(playlist) ? _currentSale->getPlaylistSalePrice(&playlist) : playlist.basePrice();
}

std::string PackSaleController::getTimestampExpirationText() const { return PackSaleUtil::getTimestampExpirationText(); }

int PackSaleController::getPercentOffPlaylistPrice(const Playlist& playlist) {
    // The zero test protects the division below.
    if (!isPlaylistOnSale(playlist) || playlist.basePrice() == 0) return 0;
    const std::int64_t base = playlist.basePrice();
    // 64-bit arithmetic keeps the product by 100 from overflowing, and the division drops the
    // fraction: a base of 200 and a sale price of 150 give 25, while 3 and 2 give 33.
    return static_cast<int>((base - _currentSale->getPlaylistSalePrice(&playlist)) * 100 / base);
}

// --- Look

ColorTransform PackSaleController::getSaleColor() {
    if (_currentSale)
        if (std::optional<ColorTransform> tint = _currentSale->color()) return *tint;
    // Reached without a sale, or with one that has no colour text.
    return IPackSaleController::getSaleColor();
}

std::string PackSaleController::getSaleColorString() const {
    if (_currentSale && _currentSale->colorString()) return *_currentSale->colorString();
    return DEFAULT_SALE_COLOR_STRING;
}

std::optional<std::string> PackSaleController::getSaleTitle() const {
    return _currentSale ? _currentSale->localizedText() : std::nullopt;
}

// --- The interstitial step

bool PackSaleController::shouldDisplayInterstitial() const {
    if (_saleEventSeen || !hasSaleStarted()) return false;
    IScreenManager* screens = IScreenManager::installed();
    const std::shared_ptr<DisplayObject> screen = screens ? screens->getCurrentScreen() : nullptr;
    // The interstitial is due only over a screen that implements the home interface; having no
    // screen manager or no current screen means no.
    return screen && ClassName::implements(*screen, HOME_SCREEN);
}

bool PackSaleController::displayInterstitialIfNeeded() {
    if (!hasSaleStarted() || _saleEventSeen) return false;
    // Set before anything is shown, so a second call in the same session returns false even if no
    // kind was left to show.
    _saleEventSeen = true;
    // The choice below uses the status known before this fetch.
    const SaleStatus known = _status;
    if (isMaxPurchaseSale()) fetchSaleSatus(_currentSale->id().value_or(""));
    // Judges a kind by the copied counts instead of the live ones, which the fetch above may
    // change.
    const auto endedFor = [&](bool covers, std::int32_t purchased) {
        return kindEnded(covers, std::max(0, _currentSale->maxPurchases() - purchased));
    };
    using Show = void (IInterstitialController::*)();
    std::vector<Show> kinds;
    if (isCoinSale() && !endedFor(true, known.coinsPurchased))
        kinds.push_back(&IInterstitialController::showStandalonePackSaleInterstitial);
    if (isTicketSale() && !endedFor(true, known.ticketsPurchased))
        kinds.push_back(&IInterstitialController::showStandaloneTicketPackSaleInterstitial);
    if (isPowerupSale() && !endedFor(true, known.powerupsPurchased))
        kinds.push_back(&IInterstitialController::showStandalonePowerupPackSaleInterstitial);
    // Playlists have no purchase count here, so a running playlist sale is always a candidate.
    if (isPlaylistSale()) kinds.push_back(&IInterstitialController::showStandalonePlaylistPackSaleInterstitial);
    if (!kinds.empty()) {
        // The count walks through the kinds in turn: with coins and playlists available, counts 0,
        // 1 and 2 show coins, playlists and coins again. The list is rebuilt on each call, so a
        // kind that has run out shifts the turns.
        const Show show = kinds[static_cast<std::size_t>(_interstitialCount) % kinds.size()];
        if (IInterstitialController* interstitials = IInterstitialController::installed()) (interstitials->*show)();
        ++_interstitialCount;
    }
    // True means that this session's turn was used, not that an interstitial was shown.
    return true;
}

void PackSaleController::logMissingSaleData() {
    std::string trace;
    // The frames are joined one per line, and the log is built even when no tracker exists to send
    // it.
    for (const std::string& frame : StackTrace::frames(1, 16)) trace += frame + "\n";
    const ClientLog log(LogLevel::WARN, 0, MISSING_SALE_MESSAGE, trace);
    if (TrackerController* tracker = TrackerController::instance()) tracker->clientLog(log);
}

}  // namespace qx
