/*
 * Keeps named counts in a map that is read from device storage once and written back whole after a
 * change. Changes go through findOrCreate, which picks the loaded map or, before loading, a
 * pending one. initializeCounters merges the two, and purge drops the loaded map so that counting
 * falls back to pending. The storage key is worked out anew from the session's user id at each
 * load and save.
 */
#include "server/UserCounterController.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <limits>
#include <utility>

#include "core/log/Logger.h"
#include "core/native/IStorageManager.h"
#include "core/sdk/Vono.h"
#include "platform/InstanceResets.h"
#include "server/IUserFlagsAccess.h"
#include "server/SessionProxy.h"

namespace qx {

namespace {

const InstanceResets::Registration userCounterControllerResetRegistration(InstanceResets::Game, &UserCounterController::resetInstance);

// The static sits in a function so that it is built on the first call, whatever order the
// namespace-level objects start in.
std::unique_ptr<UserCounterController>& userCounterControllerCurrent() {
    static std::unique_ptr<UserCounterController> controller;
    return controller;
}

// A stored or flagged count as a 32-bit integer, the fraction cut; 0 for what is no number.
// Counts outside the 32-bit range are held at its ends.
std::int32_t toCount(const Value& value) {
    if (!value.isNumber()) return 0;
    if (value.isInt()) {
        // Whole numbers are clamped in 64 bits, with no detour through double: 3000000000 gives
        // 2147483647.
        const std::int64_t i = value.toInt();
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(i, std::numeric_limits<std::int32_t>::min(),
                                                                   std::numeric_limits<std::int32_t>::max()));
    }
    // 2.9 gives 2 and -2.9 gives -2. The NaN and range tests must come before the cast, which is
    // undefined for a double that does not fit.
    const double d = std::trunc(value.toNumber());
    if (std::isnan(d)) return 0;
    if (d <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (d >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(d);
}

}  // namespace

UserCounterController& UserCounterController::instance() {
    if (!userCounterControllerCurrent()) userCounterControllerCurrent() = std::make_unique<UserCounterController>(Token());
    return *userCounterControllerCurrent();
}

void UserCounterController::resetInstance() { userCounterControllerCurrent().reset(); }

void UserCounterController::initializeCounters() {
    if (_counters) return;
    const std::string key = getStorageKey();
    const auto& storage = Vono::storage();
    Value record = storage ? storage->loadObject(key) : Value();
    bool changed = false;
    if (!record.isObject()) {
        // This may be an empty object. It is saved all the same, and a later load that finds it
        // does not turn to the flags again.
        record = recordFromUserFlags();
        changed = true;
    }
    if (_pendingCounters) {
        // A name missing from the record counts as 0, so stored 7 and pending 2 give 9. The sum is
        // made in 64 bits: 2147483647 plus 2 does not overflow, and toCount below holds it at
        // 2147483647.
        for (const auto& [name, pending] : *_pendingCounters)
            record.set(name, static_cast<std::int64_t>(toCount(record[name])) + pending.value());
        // Dropped once merged, or the load after the next login would add them a second time.
        _pendingCounters.reset();
        changed = true;
    }
    Counters loaded;
    for (const std::string& name : record.keys())
        if (auto counter = Counter::create(name, toCount(record[name]))) loaded.emplace(name, std::move(*counter));
    // Must be set before the save, which does nothing while no counts are loaded.
    _counters = std::move(loaded);
    if (changed) saveCountersToLocalStorage();
}

Value UserCounterController::recordFromUserFlags() {
    Value record = Value::object();
    const Value flags = _flags ? _flags->getFlags() : Value();
    if (!flags.isObject()) return record;
    std::vector<std::string> taken;
    for (const std::string& name : flags.keys()) {
        if (!name.starts_with(Counter::COUNTER_PREFIX)) continue;
        record.set(name, flags[name].toInt());
        taken.push_back(name);
    }
    // The flags go only after the loop has copied their values into the record.
    for (const std::string& name : taken) _flags->deleteFlag(name);
    return record;
}

Counter* UserCounterController::findOrCreate(std::string_view name) {
    // This refers to the member itself, so the emplace below fills it. Only the pending map can
    // need that, as the loaded one is chosen only when present. Map entries do not move, so the
    // returned pointer survives later insertions.
    std::optional<Counters>& counters = _counters ? _counters : _pendingCounters;
    if (!counters) counters.emplace();
    if (const auto it = counters->find(name); it != counters->end()) return &it->second;
    auto counter = Counter::create(std::string(name));
    if (!counter) return nullptr;
    return &counters->emplace(std::string(name), std::move(*counter)).first->second;
}

std::int32_t UserCounterController::incrementCounter(std::string_view name) {
    Counter* counter = findOrCreate(name);
    if (!counter) return 0;
    const std::int32_t value = counter->increment();
    saveCountersToLocalStorage();
    return value;
}

std::int32_t UserCounterController::decrementCounter(std::string_view name) {
    Counter* counter = findOrCreate(name);
    if (!counter) return 0;
    const std::int32_t value = counter->decrement();
    saveCountersToLocalStorage();
    return value;
}

std::int32_t UserCounterController::resetCounter(std::string_view name) {
    Counter* counter = findOrCreate(name);
    if (!counter) return 0;
    counter->reset();
    saveCountersToLocalStorage();
    return 0;
}

std::int32_t UserCounterController::getCounterValue(std::string_view name) {
    const Counter* counter = findOrCreate(name);
    return counter ? counter->value() : 0;
}

void UserCounterController::purge() { _counters.reset(); }

std::string UserCounterController::getStorageKey() {
    const std::optional<std::string> userId = SessionProxy::instance().getUserId();
    if (userId && !userId->empty()) return std::string(STORAGE_KEY_PREFIX) + *userId;
    Logger::warn("getting StorageKey with NO USER ID");
    return std::string(STORAGE_KEY_PREFIX) + "DEFAULT";
}

void UserCounterController::saveCountersToLocalStorage() const {
    if (!_counters) return;
    const auto& storage = Vono::storage();
    if (!storage) return;
    Value record = Value::object();
    for (const auto& [name, counter] : *_counters) record.set(name, counter.value());
    storage->storeObject(getStorageKey(), record);
    Logger::debug("[UserCounterController.saveCountersToLocalStorage]", "counters saved");
}

}  // namespace qx
