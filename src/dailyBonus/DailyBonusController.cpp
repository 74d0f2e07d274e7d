/*
 * Exchanges the daily bonus with the server and hands the replies to the signed-in player. A
 * stored time arms one timer; when it fires, the calendar is fetched and the special-event screen
 * gets its turn. A claim marks its card once accepted, then processClaimReply saves the next time,
 * updates the player and dispatches the signal, in that order. A reset first waits for two
 * refreshes to end. Reply callbacks that use this object check a lifetime guard first, because a
 * reply can arrive after the controller is gone.
 */
#include "dailyBonus/DailyBonusController.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/GameServiceFactories.h"
#include "core/async/TriggerFuture.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/TimeUtil.h"
#include "quiz/Genre.h"
#include "server/CachedServerCallManager.h"
#include "server/IPartyService.h"
#include "server/ISpecialEventScreenController.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/QXVonoServerRequest.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "tracking/ITrackedDailyBonusItem.h"
#include "tracking/ITrackedGenre.h"
#include "tracking/TrackerController.h"
#include "ui/IFourthSlotRecoController.h"

namespace qx {

namespace {

// Initialising this constant performs the registration as a side effect; its value is not read
// here, hence maybe_unused.
const bool dailyBonusControllerRegistered [[maybe_unused]] =
    GameServiceFactories::registerFactory("dailyBonusController", [](Game&) {
        GameServiceFactories::Made made;
        made.object = std::make_shared<DailyBonusController>();
        return made;
    });

constexpr const char* VIP_MINUTES_EXPIRATION_FLAG = "timestampVipMinutesExpiration";

std::shared_ptr<IStorageManager> storage() {
    NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    return registry ? registry->storage() : nullptr;
}

// Null without a session. Reply handlers look the user up again, because the one signed in at
// reply time may not be the one who sent the request.
std::shared_ptr<User> currentUser() {
    return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
}

// A card's playlist as the tracking facade reads it.
class TrackedBonusGenre final : public ITrackedGenre {
public:
    explicit TrackedBonusGenre(const Genre& genre) : _genre(genre) {}
    std::string getId() const override { return _genre.getId(); }
    std::string getName() const override { return _genre.getName(); }
    std::int32_t getPrice() const override { return _genre.getPrice(); }

private:
    // Held by reference, so the genre must outlive this wrapper; trackClaim keeps it for a single
    // call.
    const Genre& _genre;
};

// A card as the tracking facade reads it.
class TrackedBonusItem final : public ITrackedDailyBonusItem {
public:
    explicit TrackedBonusItem(DailyBonusItem& item) : _item(item) {}
    std::optional<std::string> genreId() const override {
        return _item.genre() ? std::optional<std::string>(_item.genre()->getId()) : std::nullopt;
    }
    std::int32_t rewardAmount() const override { return _item.reward()->amount(); }

private:
    // Not const, because reward() creates the reward on first use even when it is only being read.
    DailyBonusItem& _item;
};

}  // namespace

DailyBonusController::DailyBonusController() {
    if (auto store = storage(); store && store->exists(NEXT_DAILY_BONUS_TIME)) {
        const Value stored = store->loadObject(NEXT_DAILY_BONUS_TIME);
        // Two stored shapes are accepted: a bare number, and the object with a "key" number that
        // setNextRewardTime writes. An object without a number there gives 0, and any other shape
        // leaves the initial -1.
        if (stored.isNumber()) {
            _nextRewardTime = stored.toNumber();
        } else if (stored.isObject()) {
            const Value& key = stored.get("key");
            _nextRewardTime = key.isNumber() ? key.toNumber() : 0;
        }
        armRewardTimer();
    }
    // Only the timer stops here. _nextRewardTime keeps its value, and a later setNextRewardTime
    // can arm the timer again.
    _loggingOut = MobileAuthController::instance().loggingOut.add([this] { _rewardTimer.cancel(); }, _lifetime);
    IDailyBonusController::install(this);
}

DailyBonusController::~DailyBonusController() {
    // Ended first, so that replies still in flight find their guard expired and leave this object
    // alone.
    _lifetime.end();
    // Removes only itself: if another controller has been installed since, that one stays.
    if (IDailyBonusController::installed() == this) IDailyBonusController::install(nullptr);
}

DailyBonusController* DailyBonusController::instance() {
    // The cast gives null both when nothing is installed and when the installed controller is of
    // another class.
    return dynamic_cast<DailyBonusController*>(IDailyBonusController::installed());
}

void DailyBonusController::setNextRewardTime(double seconds) {
    // Set before arming, because armRewardTimer computes the delay from this field. Without
    // storage the timer still works, but the time is not kept for the next start.
    _nextRewardTime = seconds;
    armRewardTimer();
    if (auto store = storage()) store->storeObject(NEXT_DAILY_BONUS_TIME, Value::object({{"key", seconds}}));
}

void DailyBonusController::armRewardTimer() {
    // At most one timer may wait, so the old one goes even when the new time has passed and none
    // replaces it.
    _rewardTimer.cancel();
    const double delay = (_nextRewardTime - TimeUtil::serverTime()) * 1000;
    // Written as a negation so that a NaN delay is turned away as well; it would pass a test for
    // delay <= 0 and reach the integer cast.
    if (!(delay > 0)) return;
    // Rounded up so that the wait is not cut short by a fraction: 1250.5 ms left becomes 1251. The
    // callback can use this directly because the timer is a member.
    _rewardTimer = Loop::current().setTimeout(static_cast<TimeMs>(std::ceil(delay)), [this] { onRewardTime(); });
}

void DailyBonusController::onRewardTime() {
    // The server clock may have been set back since the timer was armed (its replies carry
    // whole seconds): wait out the rest, so that the card is due when the calendar arrives.
    if (TimeUtil::serverTime() < _nextRewardTime) {
        armRewardTimer();
        return;
    }
    // onResult runs after a failed fetch too, so the events get their turn either way.
    refreshDailyBonusData()->onResult([guard = _lifetime.guard()] {
        if (guard.expired()) return;
        if (ISpecialEventScreenController* events = ISpecialEventScreenController::installed())
            events->displaySpecialEventIfNecessary();
    });
}

std::optional<int> DailyBonusController::rewardToGrantFullDayIndex() const {
    const std::shared_ptr<User> user = currentUser();
    const DailyBonusPtr& calendar = user ? user->getDailyBonus() : nullptr;
    const DailyBonusItemPtr today = calendar ? calendar->getRewardToGrant() : nullptr;
    // An empty optional is distinct from index 0, which is the first card of month 0.
    return today ? std::optional<int>(today->fullDayIndex()) : std::nullopt;
}

FuturePtr DailyBonusController::refreshDailyBonusData() {
    auto result = std::make_shared<TriggerFuture>();
    QXVonoServerRequest::call(GET_PATH)->onResult([result](const Either& either) {
        if (either.isLeft()) {
            Logger::customError(ErrorType::ERROR_DAILY_BONUS, ServerError::textOf(either.getLeft()));
            result->fail(either.getLeft());
            return;
        }
        // The player is updated before the result completes, so whoever waits on it finds the new
        // data in place. With nobody signed in, the raw reply is still delivered.
        if (const std::shared_ptr<User> user = currentUser()) user->updateWithObject(either.getRight());
        result->complete(either.getRight());
    });
    return result;
}

// The value depends on the path: the held calendar object itself, or the raw server reply after a
// fetch.
FuturePtr DailyBonusController::getOrFetchDailyBonusData() {
    if (const std::shared_ptr<User> user = currentUser(); user && user->getDailyBonus())
        return Future::completed(Value(std::static_pointer_cast<Object>(user->getDailyBonus())));
    return refreshDailyBonusData();
}

FuturePtr DailyBonusController::claimBonus(const DailyBonusItemPtr& item, bool trade, bool rewardedRevive,
                                           bool doubleReward) {
    if (!item) return Future::failed(Value("no card to claim"));
    Value fields = Value::object();
    // Trading and doubling send the same flag. The reply handler captures only trade, so a doubled
    // card ends up marked as given, not as traded.
    if (trade || doubleReward) fields.set("tradeReward", true);
    if (rewardedRevive) fields.set("rewardedRevive", true);
    if (const auto me = ProfileService::me(); me && me->vip()) fields.set("vonoVipEndDate", me->vip()->endTimestamp());
    FuturePtr request = QXVonoServerRequest::call(CLAIM_PATH, fields);
    const std::shared_ptr<User> user = currentUser();
    // Taken when the claim is sent, so the signal carries the calendar the card came from even if
    // the player receives another one before the reply.
    const DailyBonusPtr calendar = user ? user->getDailyBonus() : nullptr;
    // A streak card shows its tier at once; a refused claim puts the tier back.
    std::optional<int> tierBefore;
    if (user && item->reward()->type() == DailyBonusItem::TYPE_STREAK) {
        tierBefore = user->masteryBonusTier();
        user->setMasteryBonusTier(item->reward()->amount());
    }
    auto result = std::make_shared<TriggerFuture>();
    request->onResult([this, guard = _lifetime.guard(), result, item, trade, calendar, user,
                       tierBefore](const Either& either) {
        if (guard.expired()) {
            // The result is settled here as well, or its waiters would never hear back. An
            // accepted claim also reports failure on this path, since its reply is not applied.
            result->fail(either.isLeft() ? either.getLeft() : Value("daily bonus controller gone"));
            return;
        }
        if (either.isLeft()) {
            const Value& error = either.getLeft();
            const std::string type = ServerError::textOf(error);
            Logger::customError(ErrorType::ERROR_SERVER_REQUEST_GENERAL, "Error claiming daily bonus: " + type);
            // Restored only while the tier is still the one set above, so a newer value survives.
            // With tier 1 before and a card of 3, a refusal that finds 3 puts back 1, but one that
            // finds 2 leaves it.
            if (tierBefore && user && user->masteryBonusTier() == item->reward()->amount())
                user->setMasteryBonusTier(*tierBefore);
            // The server no longer agrees with the calendar held here. Once it is dropped,
            // getOrFetchDailyBonusData fetches instead of answering with the old one.
            if (type == ERROR_INVALID_STATE)
                if (const std::shared_ptr<User> current = currentUser()) current->clearDailyBonus();
            result->fail(error);
            return;
        }
        if (trade) {
            // Tracked before marking, because setAsTraded overwrites the reward type by which the
            // tracking call is chosen.
            trackClickedTradeIn(*item);
            item->setAsTraded();
        } else {
            trackClaim(*item);
            item->setAsGiven();
        }
        // The card must be marked by now: processClaimReply asks the calendar whether it is
        // complete.
        processClaimReply(either.getRight(), calendar);
        result->complete();
    });
    return result;
}

void DailyBonusController::processClaimReply(const Value& reply, const DailyBonusPtr& calendar) {
    const std::shared_ptr<User> before = currentUser();
    Logger::warn("Before daily spin", before ? before->getResourceString() : std::string());
    // The calendar on which the card was just marked stays in place; the server's answer gives
    // when the next card comes.
    if (Value user = reply.get("user"); user.isObject() && user.has("dailyBonus")) {
        const Value& next = user.get("dailyBonus").get("nextRewardDate");
        // A missing, non-finite or non-positive time leaves the previous one and its timer alone.
        // next refers into the entry removed below, so it has to be used first.
        if (next.isNumber() && std::isfinite(next.toNumber()) && next.toNumber() > 0) setNextRewardTime(next.toNumber());
        user.remove("dailyBonus");
    }
    applyPlayerData(reply);
    // Dispatched after the player update, so listeners see the new balances.
    _dailyBonusCollected.dispatch(calendar);
    // The finished calendar is dropped only after the listeners have run.
    if (calendar && calendar->isComplete())
        if (const std::shared_ptr<User> user = currentUser()) user->clearDailyBonus();
    const std::shared_ptr<User> after = currentUser();
    Logger::warn("After daily spin", after ? after->getResourceString() : std::string());
}

void DailyBonusController::applyPlayerData(const Value& reply) {
    // The player data may sit under "user" or be the reply itself; both shapes are accepted.
    const Value& user = reply.get("user").isObject() ? reply.get("user") : reply;
    if (!user.isObject()) return;
    // An end date of 0 counts as none and leaves the stored flag unchanged.
    if (const Value& vip = user.get("vip"); vip.isObject() && vip.get("endDate").toNumber() != 0)
        UserFlagsController::instance().setFlag(VIP_MINUTES_EXPIRATION_FLAG, vip.get("endDate"));
    if (user.has("badges"))
        if (IPartyService* party = IPartyService::installed()) party->updateBadgesData(user.get("badges"));
    if (SessionProxy::exists()) SessionProxy::instance().updateUser(user);
}

FuturePtr DailyBonusController::resetCalendar() {
    const int timezoneOffset = TimeUtil::getTimezoneOffset();
    Logger::debug("calling /api/daily-bonus/reset");
    FuturePtr clientRefresh = CachedServerCallManager::instance().waitForClientRefreshToComplete();
    FuturePtr sessionRefresh =
        SessionProxy::exists() ? SessionProxy::instance().waitForRefreshToComplete() : Future::completed();
    auto refreshesEnded = std::make_shared<TriggerFuture>();
    // The nesting makes the order in which the two refreshes end irrelevant, and onResult lets a
    // failed one count as ended. Posting the reset only then keeps an older refresh from landing
    // on top of its reply.
    clientRefresh->onResult([sessionRefresh, refreshesEnded] {
        sessionRefresh->onResult([refreshesEnded] { refreshesEnded->complete(); });
    });
    auto result = std::make_shared<TriggerFuture>();
    refreshesEnded->onSuccess([this, guard = _lifetime.guard(), result, timezoneOffset] {
        if (guard.expired()) {
            result->fail(Value("daily bonus controller gone"));
            return;
        }
        QXVonoServerRequest::call(RESET_PATH, Value::object({{"timezoneOffset", timezoneOffset}}))
            ->onResult([this, guard, result](const Either& either) {
                // Errors are handled before the guard is checked, because logging and failing the
                // result need nothing from this object.
                if (either.isLeft()) {
                    Logger::customError(ErrorType::ERROR_SERVER_REQUEST_GENERAL,
                                        "Error resetting daily bonus: " + ServerError::textOf(either.getLeft()));
                    result->fail(either.getLeft());
                    return;
                }
                if (guard.expired()) {
                    result->fail(Value("daily bonus controller gone"));
                    return;
                }
                applyPlayerData(either.getRight());
                // Set after the reply is applied, so that zero wins over any tier the reply
                // carried.
                if (const std::shared_ptr<User> user = currentUser()) user->setMasteryBonusTier(0);
                result->complete();
            });
    });
    return result;
}

void DailyBonusController::trackClaim(DailyBonusItem& item) {
    if (item.genre())
        if (IFourthSlotRecoController* reco = IFourthSlotRecoController::installed())
            reco->getNext(IFourthSlotRecoController::PLAYLIST_ACTION_BUY, item.genre()->getId());
    TrackerController* tracker = TrackerController::instance();
    if (!tracker) return;
    const std::string type = item.reward()->type();
    const int amount = item.reward()->amount();
    // Puts the amount in the one argument that matches the card's type: a "cash" card of 500
    // reports 500 coins and 0 for the rest. The two badge arguments are a plain 1 or 0 instead.
    const auto of = [&](const char* name) { return type == name ? amount : 0; };
    // Lives until the end of the method, so the pointer passed to the tracker stays valid during
    // the call; a card without a playlist passes null.
    std::optional<TrackedBonusGenre> genre;
    if (item.genre()) genre.emplace(*item.genre());
    tracker->dailyBonusTransaction(of(DailyBonusItem::TYPE_POWERUPS), of(DailyBonusItem::TYPE_COINS),
                                   of(DailyBonusItem::TYPE_TICKETS), of(DailyBonusItem::TYPE_VIP),
                                   of(DailyBonusItem::TYPE_STREAK), of(DailyBonusItem::TYPE_GOLD_RUSH),
                                   of(DailyBonusItem::TYPE_PARTY_TIME), of(DailyBonusItem::TYPE_VIP_MINUTES),
                                   type == DailyBonusItem::TYPE_THANK_YOU_BADGE ? 1 : 0,
                                   type == DailyBonusItem::TYPE_MASTERY_BADGE ? 1 : 0, genre ? &*genre : nullptr);
}

void DailyBonusController::trackClickedTradeIn(DailyBonusItem& item) {
    TrackerController* tracker = TrackerController::instance();
    if (!tracker) return;
    const std::string type = item.reward()->type();
    const TrackedBonusItem tracked(item);
    // Cards of other types send no trade event. The comparison is by content, since type is a
    // std::string.
    if (type == DailyBonusItem::TYPE_KNOWN_PLAYLIST)
        tracker->dailyBonusTradePlaylistTransaction(item.tradeValue(), tracked);
    else if (type == DailyBonusItem::TYPE_VIP)
        tracker->dailyBonusTradeVipTransaction(item.tradeValue(), tracked);
}

}  // namespace qx
