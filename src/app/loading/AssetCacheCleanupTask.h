#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/native/IStorageManager.h"
#include "platform/Lifetime.h"

namespace qx {

class AssetCacheManager;
class CachedAssetType;

// Deletes the stored pictures of one kind that were created before its cut-off (the start time
// minus the kind's refresh age), in small steps on the scheduler: a step checks up to 100
// entries of the last folder listing or deletes one entry. The walk goes depth first; a folder
// listed empty is deleted. The task keeps a single chain of steps: nothing is queued while a
// step is queued or a listing is awaited, and a step that comes up while paused does nothing.
// Succeeds with none when done; fails with "CANCELED". Create it with std::make_shared.
class AssetCacheCleanupTask : public Future {
public:
    static constexpr const char* CANCELED = "CANCELED";
    static constexpr std::size_t ENTRIES_PER_STEP = 100;

    // Cleans kind with the storage and loading state of manager, which outlives the task.
    AssetCacheCleanupTask(const CachedAssetType& kind, const AssetCacheManager& manager);
    ~AssetCacheCleanupTask() override;

    const CachedAssetType& cachedAssetType() const { return _kind; }

    void start();
    void pause();
    void resume();
    // Fails the task with "CANCELED"; its queued step and awaited listing are dropped.
    void cancel();

    bool paused() const { return _paused; }
    bool started() const { return _started; }
    // The counts of the final log line.
    std::int64_t entriesSeen() const { return _seen; }
    std::int64_t entriesDeleted() const { return _deleted; }

private:
    // Queues the next step unless paused, ended, or a step or listing is already on its way.
    void next();
    void runStep();
    void checkEntries();
    void deleteOne();
    void walk();
    void finish();
    void onListing(const std::string& folder, const std::vector<IStorageManager::Entry>& entries);
    // Whether the file at path was created before the cut-off.
    bool expired(const std::string& path) const;
    // The native path of an entry of a listed folder; none when the cache refuses it.
    std::optional<std::string> entryPath(const std::string& folder, const std::string& name) const;
    std::string folderPath(const std::string& storagePath) const;
    IStorageManager& storage() const;

    const CachedAssetType& _kind;
    const AssetCacheManager& _manager;
    std::int64_t _startSeconds = 0;
    std::int64_t _cutoffSeconds = 0;
    std::vector<std::string> _toWalk;
    std::vector<std::string> _toCheck;
    std::vector<std::string> _toDelete;
    std::set<std::string> _queuedFolders;
    std::int64_t _seen = 1;
    std::int64_t _deleted = 0;
    bool _started = false;
    bool _paused = false;
    bool _stepQueued = false;
    bool _listingAwaited = false;
    Lifetime _lifetime;
};

using AssetCacheCleanupTaskPtr = std::shared_ptr<AssetCacheCleanupTask>;

}  // namespace qx
