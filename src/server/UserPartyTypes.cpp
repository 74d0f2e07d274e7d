// The player's party types: those notified and those shown, the notification settings' list, and
// the party badges.

#include "server/User.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/Json.h"
#include "party/badges/BadgeConfig.h"
#include "party/badges/PartyBadge.h"
#include "server/IPartyService.h"
#include "server/UserFlagsController.h"
#include "server/UserHelpers.h"

namespace qx {

namespace {

using user_helpers::contains;
using user_helpers::listOf;
using user_helpers::readTexts;

constexpr const char* FLASH_PARTY_TYPE = "flash";

// A held list counts as changed when the lengths differ or a given type is missing from it.
bool typesDiffer(const std::vector<std::string>& given, const std::vector<std::string>& held) {
    // Order does not matter: "a, b" and "b, a" are the same.
    if (given.size() != held.size()) return true;
    return std::any_of(given.begin(), given.end(), [&](const std::string& t) { return !contains(held, t); });
}

}  // namespace

bool User::shouldNotifyPartyType(const std::string& type) const { return contains(_partyTypesToNotify, type); }

bool User::addPartyTypeToNotify(const std::string& type) {
    // A type is held once, and listeners hear only of real changes.
    if (contains(_partyTypesToNotify, type)) return false;
    _partyTypesToNotify.push_back(type);
    partyNotificationsChanged.dispatch();
    return true;
}

bool User::removePartyTypeToNotify(const std::string& type) {
    auto it = std::find(_partyTypesToNotify.begin(), _partyTypesToNotify.end(), type);
    if (it == _partyTypesToNotify.end()) return false;
    _partyTypesToNotify.erase(it);
    partyNotificationsChanged.dispatch();
    return true;
}

std::vector<std::string>& User::shownPartyTypes() {
    if (_partyTypesToDisplay) return *_partyTypesToDisplay;
    std::vector<std::string> types;
    // A list in the flag is taken as it stands, even an empty one; the defaults below are built
    // only when the flag holds no list.
    if (readTexts(_flags, UserFlagsController::PARTY_TYPES_TO_DISPLAY, types)) {
        _partyTypesToDisplay = std::move(types);
        return *_partyTypesToDisplay;
    }
    // The defaults join three sources without duplicates. If the categories give badges x and y
    // and the notified types are y and z, the result is x, y, z, flash.
    if (const Value::List* preferences = _flags.get(UserFlagsController::CATEGORY_PREFERENCES).asList()) {
        for (const Value& category : *preferences) {
            std::optional<std::string> badge = BadgeConfig::getIdForShopCategory(category.toText());
            if (badge && !contains(types, *badge)) types.push_back(*badge);
        }
    }
    for (const std::string& type : _partyTypesToNotify)
        if (!contains(types, type)) types.push_back(type);
    if (!contains(types, FLASH_PARTY_TYPE)) types.push_back(FLASH_PARTY_TYPE);
    // Copied and not moved, because the flag below is still made from types. Once the flag is set,
    // later runs read the list and do not build it again.
    _partyTypesToDisplay = types;
    UserFlagsController::instance().setFlag(UserFlagsController::PARTY_TYPES_TO_DISPLAY, listOf(types));
    return *_partyTypesToDisplay;
}

std::vector<std::string>& User::seenPartySubgenres() {
    if (!_seenPartySubgenres) {
        std::vector<std::string> seen;
        // The result can be ignored: without a list in the flag, seen stays empty, which means
        // nothing seen yet.
        readTexts(_flags, UserFlagsController::SEEN_PARTY_SUBGENRES, seen);
        _seenPartySubgenres = std::move(seen);
    }
    return *_seenPartySubgenres;
}

std::vector<std::string> User::partyTypesToDisplay() { return shownPartyTypes(); }

bool User::addPartyTypeToDisplay(const std::string& type) {
    std::vector<std::string>& shown = shownPartyTypes();
    if (contains(shown, type)) return false;
    // Changes the held list only. The caller has to set the flag if the change is to reach the
    // server.
    shown.push_back(type);
    return true;
}

bool User::shouldDisplayPartyType(const std::string& type) {
    // Called for its effect: it fills _partyTypesToDisplay, which is dereferenced further down.
    shownPartyTypes();
    if (BadgeConfig::isSubgenreBadge(type) || BadgeConfig::isRareBadge(type)) {
        std::vector<std::string>& seen = seenPartySubgenres();
        // A subgenre or rare badge is added to the shown types the first time it is asked about.
        // Being listed as seen afterwards, it is not added again, so a player who has switched it
        // off keeps it off.
        if (!contains(seen, type)) {
            addPartyTypeToDisplay(type);
            seen.push_back(type);
            UserFlagsController& flags = UserFlagsController::instance();
            flags.setFlag(UserFlagsController::SEEN_PARTY_SUBGENRES, listOf(seen));
            flags.setFlag(UserFlagsController::PARTY_TYPES_TO_DISPLAY, listOf(*_partyTypesToDisplay));
            if (IPartyService* party = IPartyService::installed()) party->updatePartyTypesToNotifyAndDisplay();
            storeLocally();
        }
    }
    return BadgeConfig::isHiddenBadge(type) || contains(*_partyTypesToDisplay, type);
}

TriggerFuturePtr User::updatePartyTypesToNotifyAndDisplay(const std::vector<std::string>& notify,
                                                          const std::vector<std::string>& display, bool force) {
    auto result = std::make_shared<TriggerFuture>();
    FuturePtr canNotify;
    if (auto registry = NativeServiceRegistry::instance(); registry && registry->pushNotificationManager())
        canNotify = registry->pushNotificationManager()->canGetPartyNotifications();
    else
        canNotify = Future::completed(Value(true));
    Guard alive = _lifetime.guard();
    // The answer may come after this player object is gone, hence the guard and the copies of both
    // lists.
    canNotify->onResult([this, alive, result, notify, display, force](const Either& answer) {
        if (alive.expired()) return;
        // A failed answer counts as not reachable, as does a party category switched off in the
        // settings.
        const bool reachable = answer.isRight() && answer.getRight().isSet() && _userSettings.isPartyCategoryEnabled();
        bool notifyChanged = false;
        // force skips the reachability test but not the comparison, so an equal list is never
        // announced as a change.
        if ((force || reachable) && typesDiffer(notify, _partyTypesToNotify)) {
            _partyTypesToNotify = notify;
            notifyChanged = true;
            partyNotificationsChanged.dispatch();
        }
        // The shown types depend on neither force nor reachability. Asking for them here may first
        // build the defaults and queue their flag.
        if (typesDiffer(display, shownPartyTypes())) {
            _partyTypesToDisplay = display;
            UserFlagsController::instance().setFlag(UserFlagsController::PARTY_TYPES_TO_DISPLAY, listOf(display));
        }
        // Tells only whether the notified types changed; a change of the shown types alone gives
        // false.
        result->complete(Value(notifyChanged));
    });
    return result;
}

std::shared_ptr<PartyBadge> User::displayBadge() const {
    // An id that BadgeConfig does not know is passed over like a missing one, and the party
    // service's latest badge is used instead.
    if (_displayBadgeId && !_displayBadgeId->empty() && BadgeConfig::exists(*_displayBadgeId))
        return std::make_shared<PartyBadge>(*_displayBadgeId, 1, 0, 0);
    if (IPartyService* party = IPartyService::installed()) return party->getMyLatestBadge();
    return nullptr;
}

std::shared_ptr<PartyBadge> User::getHighestBadge() const {
    // Looks only at the badge chosen for display, so "highest" means the highest level earned of
    // that one badge.
    if (!_badges.isObject() || !_displayBadgeId || _displayBadgeId->empty() || !_badges.has(*_displayBadgeId))
        return nullptr;
    const Value& record = _badges.get(*_displayBadgeId);
    int level = 0;
    int timesEarned = 0;
    const Value& levels = record.get("levels");
    if (levels.isObject()) {
        // The keys are level numbers and the values how often each was earned. With 1 earned 3
        // times, 2 once and 3 zero times, the result is level 2, earned once.
        for (const std::string& key : levels.keys()) {
            const Value count = levels.get(key);
            const Value asNumber(key);
            // NaN stands in for a key that is no number, so the finite test below skips it and it
            // is not taken for level 0.
            const double number = asNumber.toNumber(std::nan(""));
            if (!std::isfinite(number) || count.toNumber() == 0) continue;
            const int keyLevel = static_cast<int>(number);
            // Compared as numbers, so level 10 beats level 9 whatever the order of the keys.
            if (keyLevel > level) {
                level = keyLevel;
                timesEarned = static_cast<int>(count.toInt());
            }
        }
    } else {
        Logger::warn(ErrorType::ERROR_NO_LEVELS_ON_EARNED_BADGE.toString(), Json::stringify(record));
    }
    // Reached with 0 when the levels are missing or none of them counts, so there is no badge to
    // show.
    if (level <= 0) return nullptr;
    return std::make_shared<PartyBadge>(*_displayBadgeId, timesEarned, record.get("lastUpdatedTime").toNumber(), level);
}

}  // namespace qx
