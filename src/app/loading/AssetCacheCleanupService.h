#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/loading/AssetCacheCleanupTask.h"
#include "platform/Lifetime.h"

namespace qx {

class AssetCacheManager;
class CachedAssetType;
class IScreenChangeSource;

// The schedule of the disk clean-up: each kind falls due its cleanup interval plus a random
// 100 to 1099 s after its last clean-up started, and due kinds are cleaned one at a time, in
// the order of CachedAssetType::TYPES. The due times are kept in "assets/lastCleaned". Tasks
// pause while a screen changes, while the quiz or party round screen is current and while the
// asset cache manager is loading.
class AssetCacheCleanupService {
public:
    static constexpr const char* TIMESTAMP_FILE = "assets/lastCleaned";
    // The class names of the screens during which nothing is cleaned.
    static constexpr const char* QUIZ_SCREEN_CLASS = "QuizScreen";
    static constexpr const char* PARTY_QUIZ_SCREEN_CLASS = "PartyQuizScreen";
    static constexpr std::int64_t MIN_EXTRA_SECONDS = 100;
    static constexpr std::int64_t EXTRA_SECONDS_RANGE = 1000;

    // screens may be null (nothing heard); manager outlives the service.
    AssetCacheCleanupService(IScreenChangeSource* screens, const AssetCacheManager& manager);
    ~AssetCacheCleanupService();
    AssetCacheCleanupService(const AssetCacheCleanupService&) = delete;
    AssetCacheCleanupService& operator=(const AssetCacheCleanupService&) = delete;

    // Listens to the screen changes.
    void init();
    // Queues a task for each due kind and starts one when none runs.
    void checkCleanupSchedule();
    void pauseForLoading();
    void resumeForLoading();
    // Drops the pending tasks and cancels the running one.
    void cancelAll();

    const AssetCacheCleanupTaskPtr& runningTask() const { return _running; }
    const std::deque<AssetCacheCleanupTaskPtr>& pendingTasks() const { return _pending; }
    bool pausedForScreen() const { return _pausedForScreen; }
    // The due time of a kind in epoch seconds; none before the table is read or without one.
    std::optional<std::int32_t> dueTime(const CachedAssetType& kind) const;

private:
    void onTransitionComplete();
    void pauseForScreen();
    void resumeForScreen();
    void startNextTask();
    // Reads the table, or makes and writes it; kinds without a due time get a new one.
    void loadTable();
    void writeTable();
    std::int32_t nextDueTime(const CachedAssetType& kind) const;
    bool hasTaskFor(const CachedAssetType& kind) const;

    IScreenChangeSource* _screens;
    const AssetCacheManager& _manager;
    bool _tableLoaded = false;
    std::vector<std::pair<const CachedAssetType*, std::int32_t>> _table;
    AssetCacheCleanupTaskPtr _running;
    std::deque<AssetCacheCleanupTaskPtr> _pending;
    bool _pausedForScreen = false;
    Lifetime _lifetime;
};

}  // namespace qx
