#pragma once

#include <string>
#include <vector>

#include "app/loading/CachedAssetType.h"
#include "core/async/TriggerFuture.h"
#include "ui/IPictureCache.h"

namespace qx::test {

// A picture cache that records every call and hands out loads the test completes. Installed
// while it lives.
class FakePictureCache : public IPictureCache {
public:
    struct Load {
        std::string address;
        const CachedAssetType* kind;
        TriggerFuturePtr future;
    };
    struct Cached {
        std::string address;
        std::string cachePath;
        BitmapDataPtr bitmap;
        const CachedAssetType* kind;
    };

    FakePictureCache() { IPictureCache::install(this); }
    ~FakePictureCache() override {
        if (IPictureCache::installed() == this) IPictureCache::install(nullptr);
    }
    FakePictureCache(const FakePictureCache&) = delete;
    FakePictureCache& operator=(const FakePictureCache&) = delete;

    FuturePtr loadImage(const std::string& address, const CachedAssetType& kind) override {
        loads.push_back({address, &kind, std::make_shared<TriggerFuture>()});
        return loads.back().future;
    }
    void doImageCaching(const std::string& address, const std::string& cachePath, const BitmapDataPtr& bitmap,
                        const CachedAssetType& kind) override {
        cached.push_back({address, cachePath, bitmap, &kind});
    }
    std::string urlToCachePath(const std::string& text) override { return "key:" + text; }
    void flushCaches() override { ++flushes; }
    void deleteCaches(const std::string& path) override { deleted.push_back(path); }

    std::vector<Load> loads;
    std::vector<Cached> cached;
    std::vector<std::string> deleted;
    int flushes = 0;
};

}  // namespace qx::test
