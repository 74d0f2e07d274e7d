#pragma once

#include <string>

#include "core/async/Future.h"
#include "platform/InstalledSlot.h"
#include "platform/Lifetime.h"
#include "platform/display/BitmapData.h"

namespace qx {

class CachedAssetType;

// What the toolkit asks of the app's picture caches (memory, device and network). The asset
// cache implements it and the game object installs it; until then no cached picture loads.
class IPictureCache {
public:
    virtual ~IPictureCache() = default;

    // A future of the picture (a BitmapData reference) at the address, looked up under the
    // kind's folder; fails when it cannot be loaded.
    virtual FuturePtr loadImage(const std::string& address, const CachedAssetType& kind) = 0;
    // Puts the picture into the memory cache of cachePath and, where the device allows, its
    // disk cache.
    virtual void doImageCaching(const std::string& address, const std::string& cachePath, const BitmapDataPtr& bitmap,
                                const CachedAssetType& kind) = 0;
    // The cache key of a text (a kind's folder followed by an address).
    virtual std::string urlToCachePath(const std::string& text) = 0;
    // Empties every memory cache.
    virtual void flushCaches() = 0;
    // Removes from every memory cache the entry under exactly that path.
    virtual void deleteCaches(const std::string& path) = 0;
    // Adds or removes a view waiting for the download of an address; false when none is
    // pending. The last observer leaving a download that has not started cancels it.
    virtual bool addFileLoaderObserver(const std::string& address, Guard observer) = 0;
    virtual bool removeFileLoaderObserver(const std::string& address, const Guard& observer) = 0;

    // The installed one; null before it exists.
    static IPictureCache* installed() { return InstalledSlot<IPictureCache>::get(); }
    // Installs it (nullptr removes it).
    static void install(IPictureCache* cache) { InstalledSlot<IPictureCache>::set(cache); }
};

}  // namespace qx
