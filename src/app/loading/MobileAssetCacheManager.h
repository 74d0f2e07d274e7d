#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/loading/AssetCacheCleanupService.h"
#include "app/loading/AssetCacheManager.h"
#include "app/loading/MobileBatchFileLoader.h"

namespace qx {

class IScreenChangeSource;

// The device's picture service: memory, then a fresh stored-bitmap file, then the network;
// stored files and raw GIF copies of chat pictures are kept under the storage folder, always
// through the cache's own key-to-path function. An address whose key has no safe file is shown
// and held in memory only. Loading pauses the disk clean-up, which it creates and starts.
class MobileAssetCacheManager : public AssetCacheManager {
public:
    // The streams of the device loader.
    static constexpr std::size_t LOCAL_STREAMS = 1;

    // storage must be given; screens (the screen manager) may be null.
    MobileAssetCacheManager(std::shared_ptr<IStorageManager> storage, IScreenChangeSource* screens);
    ~MobileAssetCacheManager() override;

    void init() override;
    void createLoaders() override;
    FileLoaderPtr getFileLoader(const std::string& url) override;
    FuturePtr loadAnimatedGIF(const std::string& url) override;
    FuturePtr loadImage(const std::string& url, const CachedAssetType& kind) override;
    Signal<>& onActivityStart() override { return _onActivityStart; }
    Signal<>& onActivityStop() override { return _onActivityStop; }
    bool active() const override;
    void doImageCaching(const std::string& url, const std::string& cachePath, const BitmapDataPtr& bitmap,
                        const CachedAssetType* kind) override;
    bool isGIFAnimationAvailable(const std::string& url) override;
    bool addFileLoaderObserver(const std::string& url, Guard observer) override;
    bool removeFileLoaderObserver(const std::string& url, const Guard& observer) override;
    void cacheUploadedImage(const std::string& url, const BitmapDataPtr& bitmap, const CachedAssetType& kind,
                            const ByteArrayPtr& gifBytes = nullptr) override;
    MobileBatchFileLoader* localLoader() override;

    // Whether stored bitmaps may be written: the storage has room; the path is not looked at.
    bool isStorable(const std::string& path) const;
    AssetCacheCleanupService& cacheCleanupService() { return *_cacheCleanupService; }
    // The file of the raw copy of a chat picture's address; none when the key has no safe file.
    std::optional<std::string> rawCopyPath(const std::string& url) const;
    // The stored-bitmap reads in progress: address to file, and file to address.
    const std::map<std::string, std::string>& readsByUrl() const { return _readsByUrl; }
    const std::map<std::string, std::string>& readsByPath() const { return _readsByPath; }

protected:
    void onNetworkImage(FileLoader& loader, const std::string& url, const CachedAssetType& kind) override;
    void cacheLoaded(const std::string& url, const std::string& cachePath, const BitmapDataPtr& bitmap,
                     const CachedAssetType& kind, bool cacheOnDevice) override;

private:
    FuturePtr readStored(const std::string& url, const std::string& cachePath, const std::string& path,
                         const CachedAssetType& kind);
    void forgetRead(const std::string& url, const std::string& path);
    // Deletes the files and memory entries of an expired picture (under every profile kind for one).
    void deleteExpired(const std::string& url, const CachedAssetType& kind);
    std::optional<std::string> fileOf(const std::string& cachePath) const;
    void onLoaderActive(const BatchFileLoader& other);
    void onLoaderIdle(const BatchFileLoader& other);

    std::unique_ptr<MobileBatchFileLoader> _localLoader;
    std::unique_ptr<AssetCacheCleanupService> _cacheCleanupService;
    std::map<std::string, std::string> _readsByUrl;
    std::map<std::string, std::string> _readsByPath;
    Signal<> _onActivityStart;
    Signal<> _onActivityStop;
    Lifetime _loaderListeners;
};

}  // namespace qx
