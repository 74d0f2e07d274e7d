// Local notifications: text keys mapped to the device's integer ids, kept on the device.
#include "settings/PushNotificationManager.h"

#include "core/log/Logger.h"
#include "core/native/IStorageManager.h"
#include "platform/Loop.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserSettings.h"

namespace qx {

namespace {

// The signed-in player's record; null without one or without an id.
std::shared_ptr<User> localPlayer() {
    // The player comes back as a shared pointer of its own, so the record stays alive while the
    // caller uses it. A user whose id is still empty counts as nobody signed in.
    const std::shared_ptr<User>& user = SessionProxy::instance().currentUser();
    return user && !user->getUserId().empty() ? user : nullptr;
}

}  // namespace

void PushNotificationManager::sendLocalNotification(const std::string& message, std::int64_t timestamp,
                                                    const std::string& notificationKey, int recurrenceType,
                                                    const std::optional<std::string>& deepLinkPath,
                                                    const std::optional<std::string>& iconPath,
                                                    const std::string& groupId, const std::string& categoryId,
                                                    const std::string& title, bool makeSquare) {
    const std::shared_ptr<User> user = localPlayer();
    // A category the player switched off ends the call before an id is taken, so the key is not
    // recorded. With nobody signed in there are no settings to ask, and the notification goes
    // ahead.
    if (user && !user->getLocalSettings().isNotificationCategoryEnabled(categoryId)) return;
    // Sending again under a known key reuses its id, so one key stands for one device id. This
    // also writes the map to storage when the key is new.
    const std::int64_t id = idOfKey(notificationKey);
    if (!user && recurrenceType == 0) _localTimes[notificationKey] = static_cast<double>(timestamp);
    if (!_bridge) return;
    IPushNotificationBridge::LocalNotification notification;
    notification.message = message;
    notification.timestamp = timestamp;
    notification.title = title;
    notification.recurrenceType = recurrenceType;
    // The narrowing keeps the value, because ids run from 1 to MAX_LOCAL_ID, which fits a 32-bit
    // int.
    notification.id = static_cast<int>(id);
    notification.deepLinkPath = deepLinkPath;
    notification.iconPath = iconPath;
    notification.groupId = groupId;
    notification.categoryId = categoryId;
    notification.makeSquare = makeSquare;
    _bridge->scheduleLocalNotification(notification);
}

// Returns the id already held by the key, or takes the next one and saves at once, so that a later
// run can still cancel the notification by its key.
std::int64_t PushNotificationManager::idOfKey(const std::string& key) {
    if (const auto it = _localIds.find(key); it != _localIds.end()) return it->second;
    // The counter may rest one past the largest id. After 2147483646 is handed out it holds
    // 2147483647, and the next new key brings it back to 1. A counter below 1, as a stored file
    // could give, is reset here too.
    if (_nextLocalId > MAX_LOCAL_ID || _nextLocalId < 1) _nextLocalId = 1;
    const std::int64_t id = _nextLocalId++;
    _localIds[key] = id;
    saveLocal();
    return id;
}

void PushNotificationManager::cancelLocalNotification(const std::string& notificationKey) {
    // Expired keys go first, so a notification whose recorded time has passed is no longer found
    // below and the device is not asked to cancel it.
    forgetExpiredKeys();
    const auto it = _localIds.find(notificationKey);
    if (it == _localIds.end()) return;
    // The device must be told before the erase, which invalidates the iterator holding the id.
    if (_bridge) _bridge->cancelLocalNotification(static_cast<int>(it->second));
    _localIds.erase(it);
    _localTimes.erase(notificationKey);
    saveLocal();
}

void PushNotificationManager::cancelAllLocalNotifications() {
    forgetExpiredKeys();
    for (const auto& [key, id] : _localIds) {
        Logger::debug("Canceling: " + key + ":" + std::to_string(id));
        if (_bridge) _bridge->cancelLocalNotification(static_cast<int>(id));
    }
    _localIds.clear();
    _localTimes.clear();
    // The map is empty now, so numbering can restart at 1 without meeting an id still held by a
    // key.
    _nextLocalId = 1;
    saveLocal();
}

bool PushNotificationManager::isLocalNotificationScheduledForKey(const std::string& notificationKey) {
    return _localIds.count(notificationKey) > 0;
}

std::optional<std::string> PushNotificationManager::keyOfLocalNotificationId(std::int64_t id) const {
    for (const auto& [key, keyId] : _localIds)
        if (keyId == id) return key;
    return std::nullopt;
}

// Drops the keys whose recorded time, in seconds, lies before now: with now at 1001, a time of
// 1000 goes and 1001 stays. Keys without a recorded time are not touched, so they last until they
// are cancelled. Memory alone changes here; writing is left to saveLocal.
void PushNotificationManager::forgetExpiredKeys() {
    const double now = Loop::current().epochMs() / 1000;
    for (auto it = _localTimes.begin(); it != _localTimes.end();) {
        if (it->second < now) {
            _localIds.erase(it->first);
            // Erasing returns the next entry, which keeps the loop valid while the map shrinks.
            it = _localTimes.erase(it);
        } else {
            ++it;
        }
    }
}

void PushNotificationManager::saveLocal() {
    forgetExpiredKeys();
    const auto store = storage();
    // Without a store the maps keep working in memory for this run.
    if (!store) return;
    Value ids = Value::object();
    for (const auto& [key, id] : _localIds) ids.set(key, Value(id));
    Value times = Value::object();
    for (const auto& [key, time] : _localTimes) times.set(key, Value(time));
    store->storeObject(LOCAL_NOTIFS_FILE, Value::object({{"nextAvailableLocalNotifId", Value(_nextLocalId)},
                                                         {"localNotifIds", ids},
                                                         {"localNotifTimes", times}}));
}

void PushNotificationManager::loadLocal() {
    const auto store = storage();
    const Value stored = store ? store->loadObject(LOCAL_NOTIFS_FILE) : Value();
    // Anything but an object, such as a missing store, leaves the maps and the counter as they
    // are.
    if (stored.isObject()) {
        _nextLocalId = 1;
        _localIds.clear();
        _localTimes.clear();
        // The counter is taken without a range check, since idOfKey brings it back into range
        // before using it.
        if (const Value& next = stored.get("nextAvailableLocalNotifId"); next.isNumber()) _nextLocalId = next.toInt(1);
        // Entries of another kind are skipped: a bad file never yields a bad id.
        const Value& ids = stored.get("localNotifIds");
        for (const std::string& key : ids.keys())
            if (const Value& id = ids.get(key); id.isNumber() && id.toInt() >= 1 && id.toInt() <= MAX_LOCAL_ID)
                _localIds[key] = id.toInt();
        const Value& times = stored.get("localNotifTimes");
        for (const std::string& key : times.keys())
            if (const Value& time = times.get(key); time.isNumber()) _localTimes[key] = time.toNumber();
    }
    // Times that passed while the app was closed are dropped now, so their keys do not come back
    // as scheduled.
    forgetExpiredKeys();
}

}  // namespace qx
