#pragma once

#include <memory>
#include <string>

#include "ui/IPictureCache.h"

namespace qx {

class AssetCacheManager;

// The toolkit's picture caches over the app's picture service and its memory caches; the game
// object installs it while it holds the service.
class AssetPictureCache : public IPictureCache {
public:
    explicit AssetPictureCache(std::shared_ptr<AssetCacheManager> assets);

    FuturePtr loadImage(const std::string& address, const CachedAssetType& kind) override;
    void doImageCaching(const std::string& address, const std::string& cachePath, const BitmapDataPtr& bitmap,
                        const CachedAssetType& kind) override;
    std::string urlToCachePath(const std::string& text) override;
    void flushCaches() override;
    void deleteCaches(const std::string& path) override;
    bool addFileLoaderObserver(const std::string& address, Guard observer) override;
    bool removeFileLoaderObserver(const std::string& address, const Guard& observer) override;

private:
    std::shared_ptr<AssetCacheManager> _assets;
};

}  // namespace qx
