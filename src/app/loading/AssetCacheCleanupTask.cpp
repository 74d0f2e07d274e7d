/*
 * Works through three stacks of paths, to check, to delete and to walk, in short scheduled steps
 * that leave the loop free in between. A folder listing fills the check stack, and checking sorts
 * its entries into subfolders to walk and old files to delete. runStep() empties the checks first,
 * then the deletions, and only then lists another folder, so the stacks stay small. Steps and
 * listing callbacks hand over through next(), and the task completes when all three stacks are
 * empty.
 */
#include "app/loading/AssetCacheCleanupTask.h"

#include <algorithm>
#include <cmath>

#include "app/loading/AssetCacheManager.h"
#include "app/loading/CachedAssetType.h"
#include "core/async/Scheduler.h"
#include "core/log/Logger.h"
#include "platform/Loop.h"

namespace qx {

namespace {

constexpr const char* TAG = "[AssetCacheCleanupTask] ";

std::int64_t assetCacheCleanupTaskNowSeconds() { return static_cast<std::int64_t>(std::floor(Loop::current().epochMs() / 1000.0)); }

std::string tagged(const std::string& text) { return TAG + text; }

}  // namespace

AssetCacheCleanupTask::AssetCacheCleanupTask(const CachedAssetType& kind, const AssetCacheManager& manager)
    : _kind(kind), _manager(manager) {}

AssetCacheCleanupTask::~AssetCacheCleanupTask() { _lifetime.end(); }

IStorageManager& AssetCacheCleanupTask::storage() const { return *_manager.storage(); }

std::string AssetCacheCleanupTask::folderPath(const std::string& storagePath) const {
    std::string path = storage().getCacheDirectory() + "/" + storagePath;
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

std::optional<std::string> AssetCacheCleanupTask::entryPath(const std::string& folder, const std::string& name) const {
    const std::string directory = storage().getCacheDirectory();
    // The slash is part of the comparison, so with the directory "/c" the folder "/c2/a" is
    // refused, while "/c/a" and "x.png" give the key "a/x.png".
    if (folder.compare(0, directory.size() + 1, directory + "/") != 0) return std::nullopt;
    return AssetCacheManager::cacheFilePathOf(directory, folder.substr(directory.size() + 1) + "/" + name);
}

void AssetCacheCleanupTask::start() {
    if (_started || isComplete()) return;
    _started = true;
    Logger::debug(tagged("cleanAssetCache: ") + _kind.storagePath());
    _startSeconds = assetCacheCleanupTaskNowSeconds();
    // Fixed once at the start, so a long or paused run judges its last file by the same cut-off as
    // its first.
    _cutoffSeconds = _startSeconds - _kind.secondsBeforeRefresh();
    const std::string own = folderPath(_kind.storagePath());
    _toWalk.push_back(own);
    _queuedFolders.insert(own);
    if (_kind.usesBinary()) {
        const std::string binary = folderPath(std::string(CachedAssetType::BINARY_PREFIX) + _kind.storagePath());
        _toWalk.push_back(binary);
        _queuedFolders.insert(binary);
    }
    // While the manager is loading, next() below queues nothing and the first step waits for
    // resume().
    if (_manager.active()) _paused = true;
    next();
}

void AssetCacheCleanupTask::pause() {
    Logger::debug(tagged("pause"));
    _paused = true;
}

void AssetCacheCleanupTask::resume() {
    Logger::debug(tagged("resume"));
    if (!_paused || isComplete()) return;
    _paused = false;
    next();
}

void AssetCacheCleanupTask::cancel() {
    if (isComplete()) return;
    // Expires the guards of the queued step and the awaited listing. Their callbacks would have
    // cleared the two flags, so that is done here.
    _lifetime.end();
    _stepQueued = false;
    _listingAwaited = false;
    _fail(Value(CANCELED));
}

void AssetCacheCleanupTask::next() {
    if (!_started || _paused || isComplete() || _stepQueued || _listingAwaited) return;
    _stepQueued = true;
    Scheduler::schedule([this] { runStep(); }, std::nullopt, _lifetime.guard());
}

void AssetCacheCleanupTask::runStep() {
    // Cleared before anything else, so that this step can queue its successor and a step dropped
    // by a pause leaves resume() free to queue a new one.
    _stepQueued = false;
    if (_paused || isComplete()) return;
    // Completing may make the owner drop its reference, so the task holds itself until the step
    // ends.
    auto keepAlive = self();
    if (!_toCheck.empty())
        checkEntries();
    else if (!_toDelete.empty())
        deleteOne();
    else if (!_toWalk.empty())
        walk();
    else
        finish();
}

bool AssetCacheCleanupTask::expired(const std::string& path) const {
    const std::int64_t age = storage().secondsSinceCreatedAtPath(path);
    // A negative age gives no usable creation time, so the file is kept.
    if (age < 0) return false;
    // Now minus age is the creation time: with a start at 10000 and a refresh age of 3000 the
    // cut-off is 7000, and a file aged 4000 at 10500 was created at 6500 and has expired.
    return assetCacheCleanupTaskNowSeconds() - age < _cutoffSeconds;
}

void AssetCacheCleanupTask::checkEntries() {
    IStorageManager& store = storage();
    // A listing of 250 entries takes three steps, of 100, 100 and 50.
    for (std::size_t n = 0; n < ENTRIES_PER_STEP && !_toCheck.empty(); ++n) {
        const std::string path = std::move(_toCheck.back());
        _toCheck.pop_back();
        if (!store.existsAtPath(path)) continue;
        if (store.isDirectoryAtPath(path)) {
            // insert() reports whether the path is new, so a folder is walked at most once per
            // run.
            if (_queuedFolders.insert(path).second) _toWalk.push_back(path);
        } else if (expired(path)) {
            _toDelete.push_back(path);
        }
    }
    next();
}

void AssetCacheCleanupTask::deleteOne() {
    IStorageManager& store = storage();
    while (!_toDelete.empty()) {
        const std::string path = std::move(_toDelete.back());
        _toDelete.pop_back();
        if (!store.existsAtPath(path)) continue;
        const bool folder = store.isDirectoryAtPath(path);
        // Checked again because time has passed since the path was queued: a folder may have been
        // filled or a file written anew.
        if (folder ? !store.isEmptyDirectoryAtPath(path) : !expired(path)) continue;
        if (auto error = store.removeAtPath(path)) {
            Logger::warn(tagged(folder ? "error deleting dir " : "error deleting file ") + path, *error);
            // A failed removal is logged and not retried in this run; the loop goes on until one
            // deletion succeeds or the stack is empty.
            continue;
        }
        ++_deleted;
        break;
    }
    next();
}

void AssetCacheCleanupTask::walk() {
    const std::string folder = std::move(_toWalk.back());
    _toWalk.pop_back();
    IStorageManager& store = storage();
    if (!store.existsAtPath(folder) || !store.isDirectoryAtPath(folder)) {
        Logger::warn(tagged("not a directory: ") + folder);
        next();
        return;
    }
    // Set before the call, so that a callback arriving at once clears it instead of being
    // overridden afterwards.
    _listingAwaited = true;
    store.listDirectoryAtPath(
        folder, [this, folder](const std::vector<IStorageManager::Entry>& entries) { onListing(folder, entries); },
        [this, folder](int, const std::string& text) {
            _listingAwaited = false;
            Logger::warn(tagged("error with directory ") + folder, text);
            next();
        },
        _lifetime.guard());
}

void AssetCacheCleanupTask::onListing(const std::string& folder, const std::vector<IStorageManager::Entry>& entries) {
    _listingAwaited = false;
    if (entries.empty()) {
        // Only a folder already empty when listed is queued; one emptied by this run's deletions
        // stays for a later clean-up.
        _toDelete.push_back(folder);
    } else {
        _toCheck.clear();
        for (const auto& entry : entries)
            if (auto path = entryPath(folder, entry.name)) _toCheck.push_back(*path);
        _seen += static_cast<std::int64_t>(entries.size());
    }
    next();
}

void AssetCacheCleanupTask::finish() {
    Logger::warn(tagged("ran for ") + std::to_string(assetCacheCleanupTaskNowSeconds() - _startSeconds) + "s, deleted " + std::to_string(_deleted) +
                 "/" + std::to_string(_seen) + " from " + _kind.storagePath());
    _lifetime.end();
    _complete(Value());
}

}  // namespace qx
