// The player's stored file: the player written to the device's storage and read back.

#include "server/User.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/native/NativeServiceRegistry.h"
#include "platform/Loop.h"
#include "server/UserHelpers.h"
#include "shop/UserPlaylistInfo.h"

namespace qx {

namespace {

using user_helpers::listOf;
using user_helpers::storage;

// An unset text becomes a default Value while an empty text stays an empty text, so the two are
// not merged here.
Value userStoredFileTextOrNull(const std::optional<std::string>& t) { return t ? Value(*t) : Value(); }

}  // namespace

// Puts the user id in place of "{userId}", which gives each user id a settings entry of its own.
// The 8 is the length of that placeholder. SETTINGS_URI must contain it: otherwise find returns
// npos and replace throws std::out_of_range.
std::string User::settingsKey(const std::string& userId) {
    std::string key(SETTINGS_URI);
    key.replace(key.find("{userId}"), 8, userId);
    return key;
}

// Gathers changes into one write: the first call starts the timer, and calls made while it runs
// return at once. The timer is not restarted, so steady changes cannot push the write back, and
// what is stored is the state when the timer fires, not the state at the call.
void User::storeLocally() {
    if (_storeLocallyTimer.active()) return;
    listenForAppExit();
    _storeLocallyTimer = Loop::current().setTimeout(STORE_DELAY_MS, [this] { writeStoredFile(); });
}

// Registers the exit handlers once. The flag is set only after the application manager was found,
// so a call that comes too early leaves it false and a later storeLocally tries again.
void User::listenForAppExit() {
    if (_listensForAppExit) return;
    auto registry = NativeServiceRegistry::instance();
    auto application = registry ? registry->nativeApplicationManager() : nullptr;
    if (!application) return;
    _listensForAppExit = true;
    // A kill in the background must not lose a pending write (the answers of a started round).
    auto writeNow = [this](const EventPtr&) {
        // An idle timer means that no write is pending. This also keeps the second of the two
        // events from writing again what the first has just written.
        if (!_storeLocallyTimer.active()) return;
        _storeLocallyTimer.cancel();
        writeStoredFile();
    };
    application->onDeactivate().add(writeNow, _lifetime);
    application->onExiting().add(writeNow, _lifetime);
}

// Cancels the timer first, so that a direct call takes the place of the delayed write and no
// second one follows.
void User::writeStoredFile() {
    _storeLocallyTimer.cancel();
    if (auto store = storage()) store->storeObject(std::string(FILE_URI), toStoredObject());
}

// Absent values are treated in two ways: most optional texts go through userStoredFileTextOrNull,
// while empty names, fuid and askedGender, and a created or askedBirthYear not above 0, get no
// key. A reader of the file must accept that those keys are missing.
Value User::toStoredObject() const {
    // Keys the records by info id. The pointers are dereferenced unchecked, so a list must hold no
    // null entry.
    auto records = [](const std::vector<std::shared_ptr<UserPlaylistInfo>>& list) {
        Value out = Value::object();
        for (const auto& info : list) out.set(info->id(), info->toObject());
        return out;
    };
    Value out = Value::object();
    out.set("genres", records(_userPlaylistInfos));
    out.set("notOwnGenres", records(_notOwnedPlaylistInfos));
    out.set("cash", _cash);
    out.set("powerups", _powerups);
    out.set("playlistIdsTried", listOf(_playlistIdsTried));
    out.set("bestWeeklyScore", _bestWeeklyScore);
    out.set("login", userStoredFileTextOrNull(_login));
    out.set("email", userStoredFileTextOrNull(_email));
    out.set("validatedEmail", _validatedEmail);
    out.set("id", userStoredFileTextOrNull(_id));
    if (!text(_firstName).empty()) out.set("firstName", *_firstName);
    if (!text(_lastName).empty()) out.set("lastName", *_lastName);
    out.set("lastPlaylistId", userStoredFileTextOrNull(_lastPlaylistIdPlayed));
    out.set("lastSavedPlaylistId", userStoredFileTextOrNull(_lastSavedPlaylistId));
    out.set("gender", userStoredFileTextOrNull(_gender));
    out.set("age", _age);
    out.set("token", userStoredFileTextOrNull(_token));
    out.set("startedQuizzes", _startedQuizzes);
    out.set("lastDailyTrackingTimestamp", _lastDailyTrackingTimestamp);
    out.set("lastSeenNewReleaseIds", userStoredFileTextOrNull(_lastSeenNewReleaseIds));
    if (_creationTimestamp > 0) out.set("created", _creationTimestamp);
    if (!text(_fuid).empty()) out.set("fuid", *_fuid);
    out.set("countGamesPlayedWithSamePlaylists", _countGamesPlayedWithSamePlaylists);
    out.set("shopOpenCount", _shopOpenCount);
    out.set("gamesSinceValidateEmailPopUp", _gamesSinceValidateEmailPopUp);
    out.set("flags", _flags);
    out.set("displayBadgeId", userStoredFileTextOrNull(_displayBadgeId));
    out.set("badges", _badges);
    out.set("newPlaylistIdsSeenInShop", _newPlaylistIdsSeenInShop);
    // The key is the file's format and need not match the field's name. Renaming one here would
    // break the match with files that are already stored.
    out.set("liveEventTypesToNotify", listOf(_partyTypesToNotify));
    out.set("masteryBonusTier", _masteryBonusTier);
    out.set("settings", _userSettings.toObject());
    out.set("country", userStoredFileTextOrNull(_countryCode));
    out.set("lastPurchaseTimestamp", _lastPurchaseTimestamp);
    out.set("goldRushExpiration", _goldRushExpiration);
    out.set("unlimitedTicketExpiration", _unlimitedTicketExpiration);
    out.set("lastResetWeekId", _lastResetWeekId);
    if (!text(_askedGender).empty()) out.set("askedGender", *_askedGender);
    if (_askedBirthYear > 0) out.set("askedBirthYear", _askedBirthYear);
    return out;
}

void User::removeLocally() {
    // Has to come before the removal: a timer left running would fire later and write the removed
    // file again.
    _storeLocallyTimer.cancel();
    auto store = storage();
    if (!store) return;
    store->remove(std::string(FILE_URI));
    // The settings outlive the player's file under their own key, in the shape
    // loadLocalSettingsFromFile reads. Call this while getUserId() and _userSettings still
    // describe the user concerned.
    store->storeObject(settingsKey(getUserId()), Value::object({{"settings", _userSettings.toObject()}}));
}

// The key is built from the current user id, so the id must be set before this call.
void User::loadLocalSettingsFromFile() {
    auto store = storage();
    if (!store) return;
    const Value stored = store->loadObject(settingsKey(getUserId()));
    // Without an object under "settings" the current settings stay as they are.
    if (stored.get("settings").isObject()) _userSettings.fromObject(stored.get("settings"));
}

}  // namespace qx
