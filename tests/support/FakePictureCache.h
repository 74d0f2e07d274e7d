#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/loading/CachedAssetType.h"
#include "core/async/TriggerFuture.h"
#include "ui/IPictureCache.h"

namespace qx::test {

// A picture cache that records every call and hands out loads the test completes. Installed
// while it lives. A load is pending until the test settles its future; views may wait for a
// pending load as observers, and the last observer leaving one cancels it (counted in
// cancelled, as the app's cache would drop the download).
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
    ~FakePictureCache() override;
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
    bool addFileLoaderObserver(const std::string& address, Guard observer) override {
        if (!pending(address)) return false;
        std::vector<Guard>& list = observers[address];
        for (const Guard& g : list)
            if (same(g, observer)) return true;
        list.push_back(std::move(observer));
        return true;
    }
    bool removeFileLoaderObserver(const std::string& address, const Guard& observer) override {
        if (!pending(address)) return false;
        std::vector<Guard>& list = observers[address];
        const auto before = list.size();
        std::erase_if(list, [&](const Guard& g) { return same(g, observer); });
        if (before > 0 && list.empty()) cancelled.push_back(address);
        return true;
    }

    // The observers waiting for the address's download now.
    int observerCount(const std::string& address) const {
        const auto it = observers.find(address);
        return it == observers.end() ? 0 : static_cast<int>(it->second.size());
    }
    // Whether a load of the address was asked for and is not settled.
    bool pending(const std::string& address) const {
        for (const Load& l : loads)
            if (l.address == address && !l.future->isComplete()) return true;
        return false;
    }

    std::vector<Load> loads;
    std::vector<Cached> cached;
    std::vector<std::string> deleted;
    int flushes = 0;
    std::map<std::string, std::vector<Guard>> observers;
    // The addresses whose download lost its last observer, in order.
    std::vector<std::string> cancelled;

private:
    static bool same(const Guard& a, const Guard& b) { return !a.owner_before(b) && !b.owner_before(a); }
};

}  // namespace qx::test
