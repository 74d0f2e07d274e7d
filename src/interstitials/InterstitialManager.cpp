/*
 * Runs the display rotation and keeps its history. The table given at construction stays fixed;
 * each server list is matched against it by id to build the active list, and each request for the
 * slot then raises a game count and takes the first active record whose turn has come. The history
 * holds that count, an entry per interstitial and some one-time marks, and goes to native storage,
 * while the display limits rest on user flags that onDisplayed writes. A server list has to be
 * applied before a request can give a pick.
 */
#include "interstitials/InterstitialManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "app/GameServiceFactories.h"
#include "app/Game.h"
#include "app/config/GameConstants.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/IAdManager.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/Loop.h"
#include "server/IGameHost.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "platform/display/DisplayObject.h"
#include "tracking/IPageTracking.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"

namespace qx {

namespace {

InterstitialManager*& interstitialManagerCurrent() {
    static InterstitialManager* manager = nullptr;
    return manager;
}

const bool interstitialManagerRegistered [[maybe_unused]] =
    GameServiceFactories::registerFactory("interstitialManager", [](Game& game) {
        std::vector<InterstitialPtr> table;
        // Items that give no record are left out, so the table made here holds no null entries.
        if (const Value::List* items = game.interstitials().asList())
            for (const Value& item : *items)
                if (InterstitialPtr record = Interstitial::from(item)) table.push_back(std::move(record));
        GameServiceFactories::Made made;
        made.object = std::make_shared<InterstitialManager>(std::move(table));
        return made;
    });

// A prefix completed with the interstitial's id, so "ad" gives "numInterestitialTimesDisplayedad".
// The spelling is part of the stored key; changing it would cut off the values saved so far.
constexpr const char* TIMES_DISPLAYED_FLAG = "numInterestitialTimesDisplayed";
constexpr const char* DISPLAY_TIME_FLAG = "timestampInterestitialDisplayed";
constexpr const char* GAMES_WITHOUT_VIP_FLAG = "gamesWithNoVIPInterstitial";
constexpr double SECONDS_PER_DAY = 86400;

// A server number truncated toward zero to 32 bits (NaN and infinities give 0).
std::int32_t toInt32(const Value& value) {
    // Casting a double that is out of range straight to 32 bits would be undefined, so the value
    // is wrapped first: 4294967297 gives 1, 3000000000 gives -1294967296 and -2.7 gives -2.
    const double number = std::trunc(value.toNumber(0));
    if (!std::isfinite(number)) return 0;
    const double wrapped = std::fmod(number, 4294967296.0);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped)));
}

double deviceSeconds() { return Loop::current().epochMs() / 1000.0; }

std::shared_ptr<IStorageManager> storage() {
    NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    return registry ? registry->storage() : nullptr;
}

std::shared_ptr<User> interstitialManagerCurrentUser() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

Value userFlag(const std::string& name) {
    const auto user = interstitialManagerCurrentUser();
    return user ? user->getFlagValue(name) : Value();
}

bool interstitialManagerIsCurrentUserVip() {
    IGameHost* host = IGameHost::installed();
    return host && host->isCurrentUserVip();
}

bool currentScreenIsParty() {
    IScreenManager* screens = IScreenManager::installed();
    const auto page = screens ? std::dynamic_pointer_cast<IPageTracking>(screens->getCurrentScreen()) : nullptr;
    // Any tracking name that contains "party" counts, not just an exact match.
    return page && page->getTrackingName().find("party") != std::string::npos;
}

}  // namespace

InterstitialManager* InterstitialManager::instance() { return interstitialManagerCurrent(); }

InterstitialManager::InterstitialManager(std::vector<InterstitialPtr> interstitials)
    : _frontendInterstitials(std::move(interstitials)) {
    interstitialManagerCurrent() = this;
    IInterstitialManager::install(this);
    // Looked up once, since the table does not change afterwards; it stays null when the table has
    // no such record.
    _vipInterstitial = getFrontendInterstitialById(Interstitial::VIP_ID);
    loadHistory();
}

InterstitialManager::~InterstitialManager() {
    if (IInterstitialManager::installed() == this) IInterstitialManager::install(nullptr);
    if (interstitialManagerCurrent() == this) interstitialManagerCurrent() = nullptr;
}

void InterstitialManager::loadHistory() {
    const auto store = storage();
    Value stored = store ? store->loadObject(STORAGE_KEY) : Value();
    // Stored data without a numeric count is dropped as a whole, and counting starts again at 0.
    if (stored.isObject() && stored.get("count").isNumber())
        _history = stored;
    else
        _history = Value::object({{"count", 0}});
}

void InterstitialManager::writeHistory() {
    // A failed write is only logged; the history in memory stays in use, and the next write stores
    // it in full.
    if (const auto store = storage())
        if (!store->storeObject(STORAGE_KEY, _history)) Logger::warn("InterstitialManager", "could not store the interstitial history");
}

Value InterstitialManager::entry(const std::string& id) {
    // Callers set fields on the returned value and then store the whole history, so they count on
    // it sharing the object held there.
    if (!_history.get(id).isObject()) _history.set(id, Value::object());
    return _history.get(id);
}

void InterstitialManager::updateInterstitialsFromBackend(const Value& list, bool isVip) {
    // Kept unprocessed so that a change of VIP status can apply the same list again with the other
    // set of fields.
    backEndInterstitials = list;
    std::vector<InterstitialPtr> active;
    bool seeded = false;
    if (const Value::List* entries = list.asList()) {
        for (const Value& item : *entries) {
            if (!item.isObject()) continue;
            const std::int32_t period = toInt32(item.get(isVip ? "periodVip" : "period"));
            // A negative period takes the record out of the rotation for this kind of user: a
            // period of 4 with a periodVip of -1 is active for non-VIPs only.
            if (period < 0) continue;
            InterstitialPtr record = getFrontendInterstitialById(item.get("id").toText());
            if (!record) continue;
            // These writes go into the shared table record. A record that the new list leaves out
            // keeps the values of an earlier one but is no longer active.
            record->period = period;
            record->priority = toInt32(item.get("priority"));
            record->params = item.get("params").isObject() ? item.get("params") : Value::object();
            Value history = entry(record->id);
            // Only an id without a recorded display is seeded. A period of 9 without an offset
            // starts at 3 and comes due at count 12; an offset of -6 would bring that forward to
            // count 3.
            if (!history.get("lastDisplay").isNumber()) {
                const Value& offset = item.get(isVip ? "offsetVip" : "offset");
                history.set("lastDisplay", offset.isNumber() ? toInt32(offset) : period / 3);
                seeded = true;
            }
            record->lastDisplay = toInt32(history.get("lastDisplay"));
            active.push_back(std::move(record));
        }
    }
    if (seeded) writeHistory();
    // Higher priorities come first, which lets getInterstitialToDisplay stop at its first match.
    // The stable sort keeps the server's order among equal priorities.
    std::stable_sort(active.begin(), active.end(),
                     [](const InterstitialPtr& a, const InterstitialPtr& b) { return a->priority > b->priority; });
    // Set even when the list was empty, which is how the other methods tell that a list has been
    // applied.
    _interstitials = std::move(active);
}

bool InterstitialManager::paidAdToggleHolds() {
    if (GameConstants::isMobile) return true;
    // Each call flips the toggle, so outside mobile every other call lets the ad through. Calling
    // it without need would shift that rhythm.
    _paidAdToggle = !_paidAdToggle;
    return _paidAdToggle;
}

InterstitialPtr InterstitialManager::getInterstitialToDisplay() {
    // Without an applied list the request does not use up a count.
    if (!_interstitials) return nullptr;
    const std::int32_t count = toInt32(_history.get("count")) + 1;
    _history.set("count", count);
    InterstitialPtr pick;
    InterstitialPtr paidAd;
    for (const InterstitialPtr& record : *_interstitials) {
        // The first ad in priority order is remembered even when it is not due, for the fallback
        // after the loop.
        if (record->isPaidAd() && !paidAd) paidAd = record;
        // A last display of 10 with a period of 3 comes due at count 13. The 64-bit sum keeps
        // large server values from overflowing.
        if (record->period >= 0 && static_cast<std::int64_t>(record->lastDisplay) + record->period <= count &&
            record->isConditionTrue(_history)) {
            pick = record;
            break;
        }
    }
    // The order of the tests matters: the toggle flips only when nothing was due and the user is
    // not VIP. Without an ad in the list the pick stays null.
    if (!pick && !interstitialManagerIsCurrentUserVip() && paidAdToggleHolds()) pick = paidAd;
    if (pick && pick->isPaidAd()) {
        // Tracked before the condition is asked, so the opportunity counts even if the vip record
        // then takes the ad's place.
        trackDisplayOpportunity(pick, currentScreenIsParty());
        // The fallback ad gets here without having passed its condition, so it is asked now, with
        // the default history. Without a vip record the ad stays the pick.
        if (!pick->isConditionTrue() && _vipInterstitial) pick = _vipInterstitial;
    }
    if (pick) {
        // The record drives the rotation from now on, and the history entry restores the value
        // when a list is next applied. If the vip record stood in, the ad's own last display is
        // left as it was.
        pick->lastDisplay = count;
        entry(pick->id).set("lastDisplay", count);
        writeHistory();
    }
    return pick;
}

Value InterstitialManager::getInterstitialById(const std::string& id) {
    if (!_interstitials) return {};
    for (const InterstitialPtr& record : *_interstitials)
        if (record->id == id) return Value(record);
    return {};
}

InterstitialPtr InterstitialManager::getFrontendInterstitialById(const std::string& id) const {
    for (const InterstitialPtr& record : _frontendInterstitials)
        if (record && record->id == id) return record;
    return nullptr;
}

void InterstitialManager::onDisplayed(const std::string& id) {
    UserFlagsController& flags = UserFlagsController::instance();
    // Counts the displays since the last id containing "vipVs": starting from 0, showing ad, vip
    // and vipVsAds gives 1, 2 and 0.
    if (id.find("vipVs") != std::string::npos)
        flags.setFlag(GAMES_WITHOUT_VIP_FLAG, 0);
    else
        flags.setFlag(GAMES_WITHOUT_VIP_FLAG, userFlag(GAMES_WITHOUT_VIP_FLAG).toInt(0) + 1);
    const double now = deviceSeconds();
    entry(id).set("lastTimestamp", now);
    // This count and the time below are what getSatisfiesTimeCondition reads; without this call an
    // upsell would stay due after being shown.
    flags.setFlag(TIMES_DISPLAYED_FLAG + id, getTimesDisplayed(id) + 1);
    flags.setFlag(DISPLAY_TIME_FLAG + id, now);
    writeHistory();
}

int InterstitialManager::getTimesDisplayed(const std::string& id) {
    return static_cast<int>(userFlag(TIMES_DISPLAYED_FLAG + id).toInt(0));
}

double InterstitialManager::getLastDisplayTime(const std::string& id) const {
    return userFlag(DISPLAY_TIME_FLAG + id).toNumber(0);
}

bool InterstitialManager::wasDisplayedLast7Days(const std::string& id) const {
    const double last = getLastDisplayTime(id);
    // Zero stands for no recorded display; without this check it would be taken for a real time.
    if (last == 0) return false;
    // The limit is inclusive: exactly 604800 seconds after the display still counts as within the
    // 7 days.
    return (deviceSeconds() - last) / SECONDS_PER_DAY <= 7;
}

bool InterstitialManager::getSatisfiesTimeCondition(const std::string& id) {
    if (wasDisplayedLast7Days(id)) return false;
    // An id can show again after more than 7 days, but only until its third display; no waiting
    // time reopens it after that.
    return getTimesDisplayed(id) < 3;
}

void InterstitialManager::setFlagOnce(const char* key) {
    // A mark already set needs no second write to storage.
    if (_history.get(key).isBool() && _history.get(key).toBool()) return;
    _history.set(key, true);
    writeHistory();
}

void InterstitialManager::onShuffle() { setFlagOnce("didShuffle"); }
void InterstitialManager::onRemoveTwo() { setFlagOnce("didRemoveTwo"); }
void InterstitialManager::onRateApp() { setFlagOnce("didRateApp"); }

void InterstitialManager::onAskRateApp() {
    const Value& asked = _history.get("askedRateAppCount");
    _history.set("askedRateAppCount", asked.isNumber() ? asked.toInt() + 1 : 1);
    writeHistory();
}

void InterstitialManager::onFollowUs(const std::string& twitterLogin) {
    if (twitterLogin != GameConstants::TWITTER_ACCOUNT) return;
    _history.set("didFollowUs", true);
    writeHistory();
}

int InterstitialManager::getAdvertisedPlaylistIndex() const {
    return static_cast<int>(_history.get("advertisedPlaylistIndex").toInt(0));
}

void InterstitialManager::setAdvertisedPlaylistIndex(int value) { _history.set("advertisedPlaylistIndex", value); }

InterstitialZoneIdsConfig InterstitialManager::zoneIds() const {
    // Only the active list is searched, so without an applied list or an "ad" record in it the
    // result is a default config.
    if (_interstitials)
        for (const InterstitialPtr& record : *_interstitials)
            if (record->id == Interstitial::AD_ID) return InterstitialZoneIdsConfig(record->params);
    return {};
}

void InterstitialManager::trackDisplayOpportunity(const InterstitialPtr& interstitial, bool fromParty) {
    if (!interstitial) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "interstitial is null");
        return;
    }
    const InterstitialZoneIdsConfig config(interstitial->params);
    NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    // Without an ad manager the zone id is empty, and the opportunity is tracked all the same.
    const std::string zoneId =
        registry && registry->adManager() ? registry->adManager()->getZoneIdFromConfig(config, fromParty) : std::string();
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoDisplay(PromoTypeTracking::INTERSTITIAL_OPPORTUNITY, interstitial->id, zoneId);
}

}  // namespace qx
