#include "ftue/LocalRetentionController.h"

#include "core/log/Logger.h"
#include "core/native/IPushNotificationManager.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/Vono.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

constexpr const char* PARTY_RECORD = "Party.LOCAL_STORED_DATA";

std::unique_ptr<LocalRetentionController>& current() {
    static std::unique_ptr<LocalRetentionController> c;
    return c;
}

const InstanceResets::Registration registration(InstanceResets::Game, &LocalRetentionController::resetInstance);

std::shared_ptr<IStorageManager> storage() {
    if (const auto& s = Vono::storage()) return s;
    const auto registry = NativeServiceRegistry::instance();
    return registry ? registry->storage() : nullptr;
}

IPushNotificationManager* notifications() {
    const auto registry = NativeServiceRegistry::instance();
    return registry ? registry->pushNotificationManager().get() : nullptr;
}

// The party record as stored, an empty object when none is.
Value partyRecord() {
    const auto store = storage();
    Value record = store ? store->loadObject(PARTY_RECORD) : Value();
    return record.isObject() ? record : Value::object();
}

}  // namespace

LocalRetentionController& LocalRetentionController::instance() {
    if (!current()) current() = std::make_unique<LocalRetentionController>();
    return *current();
}

void LocalRetentionController::resetInstance() { current().reset(); }

std::vector<std::string> LocalRetentionController::partyNotificationIds() const {
    std::vector<std::string> ids;
    const Value listed = partyRecord().get(PARTY_NOTIFICATION_IDS);
    if (listed.isList())
        for (const Value& id : *listed.asList())
            if (id.isText()) ids.push_back(id.text());
    return ids;
}

bool LocalRetentionController::cancelPartyNotifs() {
    const std::vector<std::string> ids = partyNotificationIds();
    if (ids.empty()) return false;
    if (IPushNotificationManager* push = notifications())
        for (const std::string& id : ids) push->cancelLocalNotification(id);
    // The party manager's fields of the record stay as they are.
    Value record = partyRecord();
    record.set(PARTY_NOTIFICATION_IDS, Value::list());
    if (const auto store = storage(); !store || !store->storeObject(PARTY_RECORD, record))
        Logger::warn("[LocalRetentionController]", "the party reminders could not be saved");
    return true;
}

void LocalRetentionController::cancelDailyPartyRetention() {
    Logger::info("Cancel daily spin retention");
    IPushNotificationManager* push = notifications();
    if (!push) return;
    for (int n = 0; n < 4; ++n) push->cancelLocalNotification(NOTIF_ID_DAILY_PARTY + std::to_string(n));
}

}  // namespace qx
