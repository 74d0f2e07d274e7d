/*
 * Decides when each kind of cached picture is cleaned and runs the clean-ups one after another.
 * Once init() has subscribed, a finished screen transition reads or creates the table of due
 * times, queues tasks for overdue kinds and starts the first; a task's result starts the next.
 * Screen changes and loading are two separate reasons to pause, and a resume for one takes effect
 * only while the other is absent.
 */
#include "app/loading/AssetCacheCleanupService.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/loading/AssetCacheManager.h"
#include "app/loading/CachedAssetType.h"
#include "core/value/ClassName.h"
#include "platform/Loop.h"
#include "platform/Random.h"
#include "ui/navigation/IScreenChangeSource.h"

namespace qx {

namespace {

std::int64_t nowSeconds() { return static_cast<std::int64_t>(std::floor(Loop::current().epochMs() / 1000.0)); }

std::int32_t clampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

AssetCacheCleanupService::AssetCacheCleanupService(IScreenChangeSource* screens, const AssetCacheManager& manager)
    : _screens(screens), _manager(manager) {}

AssetCacheCleanupService::~AssetCacheCleanupService() {
    // Ends the lifetime before cancelling, so that the result handler of the running task finds
    // its guard expired and starts nothing on a dying service.
    _lifetime.end();
    _pending.clear();
    if (_running) _running->cancel();
}

void AssetCacheCleanupService::init() {
    if (!_screens) return;
    _screens->onCurrentScreenWillChange().add([this] { pauseForScreen(); }, _lifetime);
    _screens->screenEvents().addEventListener(IScreenChangeSource::TRANSITION_COMPLETE, [this] { onTransitionComplete(); },
                                              _lifetime);
}

void AssetCacheCleanupService::onTransitionComplete() {
    const DisplayObjectPtr screen = _screens->getCurrentScreen();
    // Without a current screen the name is empty, which matches neither quiz class, so cleaning
    // goes on.
    const std::string name = screen ? ClassName::shortName(*screen) : std::string();
    if (name == QUIZ_SCREEN_CLASS || name == PARTY_QUIZ_SCREEN_CLASS) {
        pauseForScreen();
        return;
    }
    // The pause flag has to be cleared before the check, because startNextTask() pauses a new task
    // while it is set.
    resumeForScreen();
    checkCleanupSchedule();
}

std::int32_t AssetCacheCleanupService::nextDueTime(const CachedAssetType& kind) const {
    // With a cleanup interval of 3600 s the kind falls due 3700 to 4699 s from now. The sum is
    // formed in 64 bits and clamped, so a large interval can't wrap to a past time.
    const std::int64_t extra = MIN_EXTRA_SECONDS + Random::current().nextInt(EXTRA_SECONDS_RANGE);
    return clampToInt32(nowSeconds() + kind.secondsBeforeCleanup() + extra);
}

void AssetCacheCleanupService::loadTable() {
    _tableLoaded = true;
    IStorageManager& storage = *_manager.storage();
    const Value stored = storage.exists(TIMESTAMP_FILE) ? storage.loadObject(TIMESTAMP_FILE) : Value();
    bool changed = false;
    _table.clear();
    for (const CachedAssetType* kind : CachedAssetType::TYPES) {
        const Value due = stored.isObject() ? stored[kind->storagePath()] : Value();
        // Anything but a number counts as missing. Such a kind gets a future due time, so a first
        // run without a table cleans nothing at once.
        if (due.isNumber()) {
            _table.emplace_back(kind, clampToInt32(static_cast<std::int64_t>(due.toNumber())));
        } else {
            _table.emplace_back(kind, nextDueTime(*kind));
            changed = true;
        }
    }
    if (changed) writeTable();
}

void AssetCacheCleanupService::writeTable() {
    Value table = Value::object();
    for (const auto& [kind, due] : _table) table.set(kind->storagePath(), Value(static_cast<std::int64_t>(due)));
    _manager.storage()->storeObject(TIMESTAMP_FILE, table);
}

std::optional<std::int32_t> AssetCacheCleanupService::dueTime(const CachedAssetType& kind) const {
    for (const auto& [k, due] : _table)
        if (k == &kind) return due;
    return std::nullopt;
}

bool AssetCacheCleanupService::hasTaskFor(const CachedAssetType& kind) const {
    if (_running && &_running->cachedAssetType() == &kind) return true;
    return std::any_of(_pending.begin(), _pending.end(),
                       [&](const AssetCacheCleanupTaskPtr& t) { return &t->cachedAssetType() == &kind; });
}

void AssetCacheCleanupService::checkCleanupSchedule() {
    if (!_manager.storage()) return;
    if (!_tableLoaded) loadTable();
    const std::int64_t now = nowSeconds();
    // A kind due exactly now still waits. Due times move only when a task starts, so a queued kind
    // is still overdue at the next check, and hasTaskFor() keeps it from being queued twice.
    for (const auto& [kind, due] : _table)
        if (now > due && !hasTaskFor(*kind)) _pending.push_back(std::make_shared<AssetCacheCleanupTask>(*kind, _manager));
    if (!_running && !_pending.empty()) startNextTask();
}

void AssetCacheCleanupService::startNextTask() {
    _running.reset();
    if (_pending.empty()) return;
    AssetCacheCleanupTaskPtr task = _pending.front();
    _pending.pop_front();
    _running = task;
    // The guard is tested first, since the service may be gone. Comparing with raw ignores a task
    // that is no longer the running one, and a bare pointer keeps the task from owning itself
    // through its own handler.
    task->onResult([this, guard = _lifetime.guard(), raw = task.get()] {
        if (guard.expired() || _running.get() != raw) return;
        startNextTask();
    });
    // Pausing before start() means that no step is queued until a resume.
    if (_pausedForScreen || _manager.active()) task->pause();
    task->start();
    // The due time moves on at the start, not at the end, so a cancelled clean-up also waits for
    // its next interval.
    for (auto& [kind, due] : _table)
        if (kind == &task->cachedAssetType()) due = nextDueTime(*kind);
    writeTable();
}

void AssetCacheCleanupService::pauseForScreen() {
    if (_pausedForScreen) return;
    _pausedForScreen = true;
    if (_running) _running->pause();
}

void AssetCacheCleanupService::resumeForScreen() {
    if (!_pausedForScreen) return;
    _pausedForScreen = false;
    if (_running && !_manager.active()) _running->resume();
}

void AssetCacheCleanupService::pauseForLoading() {
    if (_running) _running->pause();
}

void AssetCacheCleanupService::resumeForLoading() {
    if (_running && !_pausedForScreen) _running->resume();
}

void AssetCacheCleanupService::cancelAll() {
    _pending.clear();
    // Empties _running before cancelling, so the result handler no longer recognises the task and
    // doesn't start another.
    if (AssetCacheCleanupTaskPtr task = std::exchange(_running, nullptr)) task->cancel();
}

}  // namespace qx
