/*
 * Forwards the toolkit's picture-cache calls and adds no logic of its own. Loads, caching and
 * observers go to the held AssetCacheManager; the key conversion and the two cache-emptying calls
 * go to static functions and do not touch it.
 */
#include "app/loading/AssetPictureCache.h"

#include "app/loading/AssetCacheManager.h"
#include "app/loading/MemoryCacheManager.h"

namespace qx {

AssetPictureCache::AssetPictureCache(std::shared_ptr<AssetCacheManager> assets) : _assets(std::move(assets)) {}

FuturePtr AssetPictureCache::loadImage(const std::string& address, const CachedAssetType& kind) {
    return _assets->loadImage(address, kind);
}

void AssetPictureCache::doImageCaching(const std::string& address, const std::string& cachePath,
                                       const BitmapDataPtr& bitmap, const CachedAssetType& kind) {
    // The service takes the kind by pointer. Kinds are compared by identity, so the address of the
    // caller's own object is passed on.
    _assets->doImageCaching(address, cachePath, bitmap, &kind);
}

std::string AssetPictureCache::urlToCachePath(const std::string& text) { return AssetCacheManager::urlToCachePath(text); }

void AssetPictureCache::flushCaches() { MemoryCacheManager::flushCaches(); }

void AssetPictureCache::deleteCaches(const std::string& path) { MemoryCacheManager::deleteCaches(path); }

bool AssetPictureCache::addFileLoaderObserver(const std::string& address, Guard observer) {
    return _assets->addFileLoaderObserver(address, std::move(observer));
}

bool AssetPictureCache::removeFileLoaderObserver(const std::string& address, const Guard& observer) {
    return _assets->removeFileLoaderObserver(address, observer);
}

}  // namespace qx
