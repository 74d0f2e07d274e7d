/*
 * Keeps a fixed list of least-recently-used picture caches, each taking the keys of one storage
 * folder, and passes calls on to them. Public calls reach the list through built(), which fills it
 * when it is empty; resetInstance goes straight to shared(), so clearing builds nothing. Calls
 * that carry a cache type let manages() pick the caches, while the prefix delete and the flush go
 * to the whole list.
 */
#include "app/loading/MemoryCacheManager.h"

#include "app/loading/CachedAssetType.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

const InstanceResets::Registration memoryCacheManagerResetRegistration(InstanceResets::Game, &MemoryCacheManager::resetInstance);

std::vector<std::unique_ptr<MemoryCache>>& shared() {
    static std::vector<std::unique_ptr<MemoryCache>> caches;
    return caches;
}

std::unique_ptr<MemoryCache> bitmapCache(const CachedAssetType& type, std::int32_t limit) {
    return std::make_unique<MemoryCache>(std::vector<MemoryCachePath>{{MemoryCache::TYPE_BITMAP, type.storagePath()}}, limit);
}

// An empty list is the sign that nothing is built yet, so the first call after resetInstance makes
// new, empty caches. The order here is the order in which getBitmapData searches.
std::vector<std::unique_ptr<MemoryCache>>& built() {
    auto& caches = shared();
    if (caches.empty()) {
        caches.push_back(bitmapCache(CachedAssetType::PROFILE_SMALL, CachedAssetType::PROFILE_SMALL.numToCache()));
        caches.push_back(bitmapCache(CachedAssetType::PROFILE_MEDIUM, CachedAssetType::PROFILE_MEDIUM.numToCache()));
        caches.push_back(bitmapCache(CachedAssetType::PROFILE_LARGE, CachedAssetType::PROFILE_LARGE.numToCache()));
        caches.push_back(bitmapCache(CachedAssetType::PLAYLIST_IMAGE, MemoryCacheManager::PLAYLIST_IMAGE_LIMIT));
        caches.push_back(bitmapCache(CachedAssetType::ALBUM_COVER, MemoryCacheManager::ALBUM_COVER_LIMIT));
    }
    return caches;
}

}  // namespace

const std::vector<std::unique_ptr<MemoryCache>>& MemoryCacheManager::caches() { return built(); }

void MemoryCacheManager::resetInstance() { shared().clear(); }

bool MemoryCacheManager::imageExists(const std::string& cachePath) { return getBitmapData(cachePath) != nullptr; }

BitmapDataPtr MemoryCacheManager::getBitmapData(const std::string& cachePath) {
    for (const auto& cache : built()) {
        // The first object found ends the search; one that is not a BitmapData comes back as null
        // from the cast.
        if (auto data = cache->getDataByCachePath(MemoryCache::TYPE_BITMAP, cachePath))
            return std::dynamic_pointer_cast<BitmapData>(data);
    }
    return nullptr;
}

void MemoryCacheManager::cache(const std::string& cacheType, const std::string& cachePath, const ObjectPtr& data) {
    for (const auto& cache : built())
        if (cache->manages(cacheType, cachePath)) cache->cache(cachePath, data);
}

void MemoryCacheManager::deleteCache(const std::string& cacheType, const std::string& cachePath) {
    for (const auto& cache : built())
        if (cache->manages(cacheType, cachePath)) cache->deleteCache(cachePath);
}

void MemoryCacheManager::deleteCaches(const std::string& cachePath) {
    // The prefix is not tested with manages(): one that is the common start of two folders empties
    // both of their caches.
    for (const auto& cache : built()) cache->deleteCachesStartingWith(cachePath);
}

void MemoryCacheManager::flushCaches() {
    for (const auto& cache : built()) cache->flush();
}

}  // namespace qx
