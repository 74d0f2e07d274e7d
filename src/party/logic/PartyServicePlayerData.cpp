// The party service's share of the player's own data: the balances, VIP data, experience and
// badges that party replies carry, the level reward, badge lists and crafting, the user
// updates and the party pack offer.

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/util/Balance.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "party/badges/BadgeConfig.h"
#include "party/logic/PartyService.h"
#include "server/ProfileService.h"
#include "server/QXVonoServerRequest.h"
#include "server/ServerCallManager.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "server/UserStatusService.h"
#include "tracking/TrackerController.h"
#include "ui/IProfileController.h"

namespace qx {

namespace {

// The resource keys of party replies, in the order they are applied.
constexpr const char* RESOURCE_KEYS[] = {"vip", "coins", "experience", "tickets", "powerUps", "badges"};

// Null when no session exists or nobody is signed in to it, so callers test the result before use.
std::shared_ptr<User> partyServicePlayerDataPlayer() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

int partyServicePlayerDataIntOf(const Value& v) { return static_cast<int>(v.toInt()); }

// The highest level number of a record's `levels` whose count is not 0; 0 when none is.
int levelOf(const Value& levels) {
    int level = 0;
    if (const ValueObject* counts = levels.asObject())
        for (const auto& [number, count] : *counts) {
            // The keys are text. One that does not read as a number becomes NaN and is passed over
            // by the test below instead of counting as a level.
            const double n = Value(number).toNumber(std::nan(""));
            // With {"1": 3, "2": 1, "3": 0} the result is 2: level 3 is listed, but its count is
            // 0. The order of the keys does not matter.
            if (std::isfinite(n) && count.toNumber() != 0) level = std::max(level, static_cast<int>(n));
        }
    return level;
}

Value textList(const std::vector<std::string>& texts) {
    Value::List items(texts.begin(), texts.end());
    return Value::list(std::move(items));
}

// Posts "api/v3/me/update" with params; a reply's "user" goes to the player, a failure is
// warned about and fails the result.
FuturePtr updateUser(Value params) {
    FuturePtr request = ServerCallManager::instance().updateUser(std::move(params));
    request->onSuccess([](const Value& reply) {
        // A reply without a "user" object leaves the player as they are and still counts as a
        // success.
        if (reply.get("user").isObject()) SessionProxy::instance().updateUser(reply.get("user"));
    });
    request->onError([](const Value& error) { Logger::warn("Error updating userdata: " + ServerError::textOf(error)); });
    // The request itself is returned, so a caller's own handlers hang on the same outcome as the
    // two above.
    return request;
}

}  // namespace

// Creates the record on first use and puts it into the store under its fixed id, so later calls
// find that same model and callers need no null check.
MyPartyDataPtr PartyService::getMyPartyData() {
    const std::string id(MyPartyData::ID);
    MyPartyDataPtr data = Vono::store().getModel<MyPartyData>(id);
    if (!data) {
        data = std::make_shared<MyPartyData>(id);
        Vono::store().updateModel(data);
    }
    return data;
}

// Applies whatever part of the resources a reply carries; a key that is absent leaves its value
// alone. With updateCache false the player's data still changes, but the kept parties reply stays
// as it was and the league check at the end is skipped too.
void PartyService::updateUserResources(const Value& data, bool updateCache) {
    // Read before anything is applied, because the comparison at the end needs the league as it
    // was before this reply.
    const PartyLeague* leagueBefore = getMyPartyData()->league();
    auto user = partyServicePlayerDataPlayer();
    if (data.has("vip")) applyVipData(data.get("vip"));
    const std::optional<std::int32_t> coins = Balance::read(data, "coins");
    if (coins && user) user->setCash(*coins);
    if (data.has("experience")) processLevelAndXP(data.get("experience"));
    if (data.has("tickets") && user) user->updateTickets(data.get("tickets"));
    const std::optional<std::int32_t> powerUps = Balance::read(data, "powerUps");
    if (powerUps && user) user->setPowerups(*powerUps);
    // False, because the kept reply takes its badges together with the other keys further down.
    if (data.has("badges")) updateBadgesData(data.get("badges"), false);
    if (!updateCache) return;

    // A refused balance stays out of the kept reply as well.
    const auto refused = [&](std::string_view key) {
        return (key == "coins" && !coins) || (key == "powerUps" && !powerUps);
    };
    // Just the keys this reply carries are overwritten; the parties and the other entries of the
    // kept reply stay.
    _getPartiesResponse.updateCache([&](Value& kept) {
        for (const char* key : RESOURCE_KEYS)
            if (data.has(key) && !refused(key)) kept.set(key, data.get(key));
    });
    // Without an earlier league, as on the first data of a session, there is nothing to purge and
    // no reload. The two leagues are compared as pointers, not by their contents.
    if (leagueBefore && getMyPartyData()->league() != leagueBefore) {
        // Parties are grouped by league: the unplayed ones of the old league go, and the list
        // is loaded again at once, past the kept reply and any collect in flight.
        purgeNonPlayedGames();
        loadParties(false, nullptr);
    }
}

// VIP data is not set on the user here. It goes through ProfileService as a small profile record
// with the player's own id, so without an id there is nothing to attach it to and it is dropped
// with a warning.
void PartyService::applyVipData(const Value& vip) {
    auto me = ProfileService::me();
    if (!me || !me->id()) {
        Logger::warn("[PartyService.updateUserResources]", "VIP data ignored: nobody is signed in");
        return;
    }
    ProfileService::instance().processProfileData(Value::object({{"userId", *me->id()}, {"vip", vip}}));
}

// Works through level, progress and next-level XP independently, so a reply may bring any one of
// them alone. The level comes first because the reward to claim and the next reward's level both
// depend on it.
void PartyService::processLevelAndXP(const Value& experience) {
    MyPartyDataPtr data = getMyPartyData();
    if (experience.has("level")) {
        const Value& level = experience.get("level");
        // Copied before the level changes, since setNextLevelReward below replaces the
        // announcement that has to be compared with the new level.
        const std::optional<LevelRewardData> announced = data->nextLevelReward();
        if (data->changeProperty("_level", level)) {
            // The reward is earned when the level reached is the one it was announced for.
            // Announced for 5 and going from 4 to 5, it is held for claimLevelReward and
            // dispatched. Going from 4 to 6, 5 does not match 6, so nothing is to be claimed and a
            // reward still waiting from earlier is dropped as well.
            if (announced && announced->level() == data->level()) {
                _levelRewardToClaim = announced;
                // Listeners run at this point, when the new level is set but the next reward and
                // the progress still hold their former values.
                gotLevelReward.dispatch(*_levelRewardToClaim);
            } else {
                _levelRewardToClaim.reset();
            }
            const Value& next = experience.get("nextLevelReward");
            // The reply does not name the level of the next reward; it is taken as the one after
            // the new level, so at level 5 the record is made for 6. A reply with a new level but
            // no reward object clears the announcement.
            if (next.isObject())
                data->setNextLevelReward(LevelRewardData(data->level() + 1, partyServicePlayerDataIntOf(next.get("coins")),
                                                         partyServicePlayerDataIntOf(next.get("powerUps")), partyServicePlayerDataIntOf(next.get("vipDays")),
                                                         partyServicePlayerDataIntOf(next.get("tickets"))));
            else
                data->setNextLevelReward(std::nullopt);
        }
    }
    if (experience.has("levelProgress")) data->setCurrentProgress(experience.get("levelProgress").toNumber());
    if (experience.has("nextLevelXP")) data->changeProperty("_nextLevelXPTotal", experience.get("nextLevelXP"));
    Vono::store().updateModel(data);
    // The first level above 0 marks the player's data as loaded. The isComplete test keeps later
    // replies from completing the same future a second time.
    if (experience.get("level").toInt() > 0 && !_myDataInitialized->isComplete()) _myDataInitialized->complete();
}

// Hands the reward over once: the member is emptied in the same step, so a second call returns
// nothing until another level-up fills it.
std::optional<LevelRewardData> PartyService::claimLevelReward() { return std::exchange(_levelRewardToClaim, std::nullopt); }

// Turns the records, an object keyed by badge id, into badges. Input that is not an object gives
// an empty list, which updateBadgesData takes as nothing to apply.
std::vector<PartyBadgePtr> PartyService::processBadges(const Value& records) {
    std::vector<PartyBadgePtr> badges;
    const ValueObject* entries = records.asObject();
    if (!entries) return badges;
    for (const auto& [id, record] : *entries) {
        const Value& levels = record.get("levels");
        if (!levels.isObject()) {
            // One bad record costs only its own badge.
            Logger::warn(ErrorType::ERROR_NO_LEVELS_ON_EARNED_BADGE.toString(), Json::stringify(record));
            continue;
        }
        badges.push_back(std::make_shared<PartyBadge>(id, partyServicePlayerDataIntOf(record.get("timesEarned")),
                                                      record.get("lastUpdatedTime").toNumber(), levelOf(levels)));
    }
    return badges;
}

void PartyService::updateBadgesData(const Value& records, bool updateCache) {
    // The user takes the raw records in any case, even when none of them can be turned into a
    // badge below.
    if (auto user = partyServicePlayerDataPlayer()) user->updateBadges(records);
    std::vector<PartyBadgePtr> badges = processBadges(records);
    // An empty result is not applied, so the badges already held in the party data survive a reply
    // without usable records.
    if (badges.empty()) return;
    getMyPartyData()->updateBadgesData(std::move(badges));
    if (!updateCache) return;
    _getPartiesResponse.updateCache([&](Value& kept) {
        // The records replace badges the kept reply already has. Where it has none they are not
        // added.
        const Value& held = kept.get("badges");
        if (!held.isNull() && !held.empty()) kept.set("badges", records);
    });
}

// Fills the owned badges up with the configured ones the player lacks. Owning A with A and B
// configured gives A as it is and B as a new badge earned 0 times at level 1. An owned badge that
// is not configured stays in the list.
std::vector<PartyBadgePtr> PartyService::getBadgeList(const std::vector<PartyBadgePtr>& owned, bool includeHiddenBadges) {
    std::vector<PartyBadgePtr> list = owned;
    for (const std::string& id : BadgeConfig::getBadgeIDs(includeHiddenBadges)) {
        const bool held = std::any_of(owned.begin(), owned.end(),
                                      [&](const PartyBadgePtr& badge) { return badge && badge->genreId() == id; });
        if (!held) list.push_back(std::make_shared<PartyBadge>(id, 0, 0, 1));
    }
    return PartyBadge::sortByName(std::move(list));
}

void PartyService::upgradeBadge(const std::string& genreId, int currentBadgeLevel, Callback onSuccessCallback,
                                ErrorCallback onErrorCallback) {
    _onCraftingSuccessCallback = std::move(onSuccessCallback);
    Guard alive = _lifetime.guard();
    QXVonoServerRequest::call(std::string(CRAFT_BADGE_PATH),
                              Value::object({{"badgeId", genreId}, {"badgeLevel", currentBadgeLevel}}))
        ->onResult([this, alive, currentBadgeLevel, onErrorCallback](const Either& outcome) {
            // Once the service has ended, neither callback is called, as both the members and the
            // waiting popup may be gone.
            if (alive.expired()) return;
            if (outcome.isLeft()) {
                if (onErrorCallback) onErrorCallback(outcome.getLeft());
                return;
            }
            const Value& reply = outcome.getRight();
            const std::optional<std::int32_t> cash = Balance::read(reply, "cash");
            if (!cash) {
                // Without the new balance nothing can be applied; the popup waiting on the craft
                // hears of it as a failure.
                Logger::warn("[PartyService.upgradeBadge]", "a craft reply without a \"cash\" balance: " + Json::stringify(reply));
                if (onErrorCallback)
                    onErrorCallback(Value(std::make_shared<ServerError>(std::string(ERROR_INVALID_REPLY), reply)));
                return;
            }
            // The balance and both badge stores are brought up to date before the success callback
            // runs, so what it shows already reflects the craft.
            if (auto user = partyServicePlayerDataPlayer()) user->updateAndCacheCoins(*cash);
            if (auto* profiles = IProfileController::installed()) profiles->updateBadges(reply.get("badges"));
            updateBadgesData(reply.get("badges"), true);
            // Moved into a local first, so that a callback which starts another craft and stores a
            // new callback does not overwrite the one that is running.
            if (auto callback = std::move(_onCraftingSuccessCallback)) callback();
            int price = 0;
            // Levels count from 1 and the price table from 0, so level 1 takes craftingPrices[0].
            // A level outside the table is logged and the purchase is still tracked, with a price
            // of 0.
            if (currentBadgeLevel >= 1 && currentBadgeLevel <= static_cast<int>(craftingPrices.size()))
                price = craftingPrices[static_cast<std::size_t>(currentBadgeLevel - 1)];
            else
                Logger::warn("[PartyService.upgradeBadge]",
                             "no crafting price for level " + std::to_string(currentBadgeLevel));
            if (TrackerController* tracker = TrackerController::instance())
                tracker->purchaseBadgeCraftingTransaction(CRAFTING_PAGE_NAME, currentBadgeLevel, price);
        });
}

// The types to display are set as a user flag, while the types to notify about are posted to the
// server. The returned future tells of the second part alone.
FuturePtr PartyService::updatePartyTypesToNotifyAndDisplay() {
    auto user = partyServicePlayerDataPlayer();
    if (!user) return Future::failed(Value("nobody is signed in"));
    UserFlagsController::instance().setFlag(UserFlagsController::PARTY_TYPES_TO_DISPLAY,
                                            textList(user->partyTypesToDisplay()));
    return sendNotifiedTypes(user->getUserId(), user->partyTypesToNotify());
}

// Two updates on their way at once may reach the server in either order, and an older list would
// then stay. So a call while one is on its way waits for it, and then the types of the last such
// call go out: the reply to the older one, which also sets the player's types, may not decide.
FuturePtr PartyService::sendNotifiedTypes(const std::string& userId, std::vector<std::string> notify) {
    if (_typesSending) {
        // Calls that wait share one future. With list A on its way and calls for B and then C,
        // both get this future, B is overwritten and never sent, and C goes out after A's result.
        if (!_typesNext) _typesNext = std::make_shared<TriggerFuture>();
        _typesNextNotify = std::move(notify);
        return _typesNext;
    }
    FuturePtr request = updateUser(Value::object({{"userId", userId}, {"liveEventTypesToNotify", textList(notify)}}));
    // Set before the handler is added: if the request is already complete and the handler runs at
    // once, its reset has to come after this line, or later calls would wait forever.
    _typesSending = request;
    request->onResult([this, userId, guard = _lifetime.guard()](const Either&) {
        if (guard.expired()) return;
        // Cleared before the next send, which would otherwise find a request under way and queue
        // itself again. This runs after a failure too, so a failed update does not hold back the
        // waiting one.
        _typesSending.reset();
        if (const TriggerFuturePtr next = std::exchange(_typesNext, nullptr))
            next->bind(sendNotifiedTypes(userId, std::exchange(_typesNextNotify, {})));
    });
    return request;
}

// The request goes out even without a player or a badge, unlike
// updatePartyTypesToNotifyAndDisplay, which fails early when nobody is signed in.
FuturePtr PartyService::updateDisplayBadge(const PartyBadgePtr& badge) {
    auto user = partyServicePlayerDataPlayer();
    const std::string userId = user ? user->getUserId() : std::string();
    return updateUser(Value::object({{"userId", userId}, {"badgeId", badge ? badge->genreId() : std::string()}}));
}

// Builds an offer from a reply, or returns null when it carries none. It does not touch
// _currentOffer; storing the result is up to the caller.
PartyPackOfferPtr PartyService::processCurrentOffer(const Value& reply) {
    const Value& data = reply.get("currentOffer");
    if (!data.isObject()) return nullptr;
    auto offer = std::make_shared<PartyPackOffer>();
    offer->updateWithObject(data);
    // The pack's contents lie one level deeper in the reply and are read into the same offer,
    // after the offer's own fields.
    offer->updateWithObject(data.get("items"));
    // The offer is returned without waiting for its price. If the price cannot be loaded, that is
    // logged and the offer remains usable by the caller.
    offer->updateLocalEquivalentPrice()->onError([](const Value& error) {
        Logger::customError(ErrorType::ERROR_COULDNT_GET_PRICE,
                            "Couldn't get price for party pack: " + ServerError::textOf(error));
    });
    return offer;
}

PartyPackOfferPtr PartyService::getCurrentOffer() {
    if (UserStatusService::isNewToParty()) return nullptr;
    // Expiry is checked when the offer is asked for, against server time and not the device clock.
    // An offer whose expiration equals the current time still counts.
    if (_currentOffer && _currentOffer->offerExpiration < TimeUtil::serverTime()) clearCurrentOffer();
    return _currentOffer;
}

void PartyService::clearCurrentOffer() {
    _currentOffer = nullptr;
    // The kept reply loses the offer as well, so that reading that reply again does not bring back
    // an offer already cleared.
    _getPartiesResponse.updateCache([](Value& kept) { kept.remove("currentOffer"); });
}

void PartyService::hasWonBadgeThisSession(const std::string& badgeId, int badgeLevel) {
    getMyPartyData()->hasWonBadgeThisSession(badgeId, badgeLevel);
}

}  // namespace qx
