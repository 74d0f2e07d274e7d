#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/loading/MemoryCache.h"
#include "platform/Object.h"
#include "platform/display/BitmapData.h"

namespace qx {

// The memory caches of decoded pictures, one per kind by key prefix and built at first use:
// small (100), medium (30) and large (1) profile pictures, playlist images (30) and song covers
// (10). No cache takes chat pictures.
class MemoryCacheManager {
public:
    MemoryCacheManager() = delete;

    static constexpr std::int32_t PLAYLIST_IMAGE_LIMIT = 30;
    static constexpr std::int32_t ALBUM_COVER_LIMIT = 10;

    // Whether a picture is held under the key; counts as a use.
    static bool imageExists(const std::string& cachePath);
    // The picture held under the key by the first cache that has one, counted as a use; null otherwise.
    static BitmapDataPtr getBitmapData(const std::string& cachePath);
    // Every cache that manages the key adds the data.
    static void cache(const std::string& cacheType, const std::string& cachePath, const ObjectPtr& data);
    // Every cache that manages the key removes it.
    static void deleteCache(const std::string& cacheType, const std::string& cachePath);
    // Every cache removes the entries whose key begins with cachePath (a kind's folder empties its cache).
    static void deleteCaches(const std::string& cachePath);
    // Every cache removes every entry.
    static void flushCaches();

    // The caches in their order.
    static const std::vector<std::unique_ptr<MemoryCache>>& caches();
    // Drops the caches; they are built again at the next use (tests).
    static void resetInstance();
};

}  // namespace qx
