#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/loading/BatchFileLoader.h"
#include "app/loading/CacheRedirect.h"
#include "core/async/Future.h"
#include "core/native/IStorageManager.h"
#include "core/util/ByteArray.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/BitmapData.h"
#include "platform/net/HttpConnection.h"

namespace qx {

class CachedAssetType;
class MobileBatchFileLoader;

// The picture service: pictures from the network by address and kind, through the memory
// caches. This base keeps nothing on the device; MobileAssetCacheManager adds the stored
// files. Loads of one address share one loader; each call gets its own future.
class AssetCacheManager {
public:
    // The longest last name a cache key keeps.
    static constexpr std::size_t MAX_NAME_LENGTH = 180;
    // The longest name of one folder or file on the device, in bytes.
    static constexpr std::size_t MAX_SEGMENT_BYTES = 255;
    // What stands for "?" in cache keys.
    static constexpr const char* QM_CACHE_PATH_REPLACE = "_-QMARK-_";
    // The streams of the network loader.
    static constexpr std::size_t NET_STREAMS = 2;
    // Only addresses holding this are checked for redirects.
    static constexpr const char* REDIRECT_CHECK_MARK = "facebook";
    // The folder of the stored badge art libraries.
    static constexpr const char* BADGE_ART_FOLDER = "assets/badges/";
    static constexpr const char* UNSAFE_KEY_TITLE = "[AssetCacheManager] picture not cached on the device, unsafe address from";

    // storage holds the "assets/" folder that wipeOutLocalStorageCache deletes; may be null.
    explicit AssetCacheManager(std::shared_ptr<IStorageManager> storage = nullptr);
    virtual ~AssetCacheManager();
    AssetCacheManager(const AssetCacheManager&) = delete;
    AssetCacheManager& operator=(const AssetCacheManager&) = delete;

    // Creates the loaders (operations used before it create them too).
    virtual void init();
    virtual void createLoaders();
    BatchFileLoader& netLoader();
    // The load of a path: the network loader's.
    virtual FileLoaderPtr getFileLoader(const std::string& url);
    // An animated GIF player of the address.
    virtual FuturePtr loadAnimatedGIF(const std::string& url);
    // The decoded picture (a BitmapData) of the address: from memory (already succeeded), else
    // downloaded. Fails with the loader's error.
    virtual FuturePtr loadImage(const std::string& url, const CachedAssetType& kind);
    // Signals of the start and end of loading activity.
    virtual Signal<>& onActivityStart();
    virtual Signal<>& onActivityStop();
    // Whether any picture load is queued or running.
    virtual bool active() const;
    // Holds a picture under its cache key (the kind's folder and the address, as urlToCachePath).
    virtual void doImageCaching(const std::string& url, const std::string& cachePath, const BitmapDataPtr& bitmap,
                                const CachedAssetType* kind);
    // Whether the chat may offer the address's animation.
    virtual bool isGIFAnimationAvailable(const std::string& url);
    // Adds or removes a view watching the load of an address; false when no load was found.
    // The last observer leaving a load that has not started cancels it.
    virtual bool addFileLoaderObserver(const std::string& url, Guard observer);
    virtual bool removeFileLoaderObserver(const std::string& url, const Guard& observer);
    // Deletes the "assets/" folder with everything in it and empties every memory cache.
    virtual void wipeOutLocalStorageCache();
    // Checks whether a player picture's address redirects elsewhere now (addresses holding
    // "facebook" only): at its first sight without callback, later once a day with it.
    virtual void validateCache(const std::string& pictureUrl, std::function<void()> callback);
    // Takes in a picture the player has just sent (gifBytes: a sent GIF's raw bytes).
    virtual void cacheUploadedImage(const std::string& url, const BitmapDataPtr& bitmap, const CachedAssetType& kind,
                                    const ByteArrayPtr& gifBytes = nullptr);
    // The device loader; none here.
    virtual MobileBatchFileLoader* localLoader();

    const std::shared_ptr<IStorageManager>& storage() const { return _storage; }
    const std::set<std::string>& animatedGIFUrls() const { return _animatedGIFUrls; }
    // The redirect record of an address; null when it was never checked.
    std::shared_ptr<CacheRedirect> cacheRedirect(const std::string& pictureUrl) const;

    // The cache key of a kind's folder followed by a picture address: the scheme goes, "?"
    // becomes "_-QMARK-_" and "|" "_-BAR-_", and a last name longer than 180 characters keeps
    // its last 180, joined to the folder name before it. Memory and device use the same key.
    static std::string urlToCachePath(const std::string& url);
    // The file of a key under the storage folder, every character kept; none when the key lies
    // under no kind's folder (nor the chat kind's raw-copy folder, nor the badge art folder),
    // when a part after that folder is "." or "..", holds a backslash or NUL or is longer than
    // 255 bytes, or when the path would leave that folder.
    static std::optional<std::string> cacheFilePathOf(const std::string& storageDirectory, const std::string& key);
    // The address with "size=" and the larger of width and height added to its query.
    static std::string formatResizableImageURL(const std::string& baseURL, int width, int height);
    // The text after the last "/", or the whole text without one.
    static std::string getCleanUrl(const std::string& url);
    // Sends a GET of the address that does not follow redirects. Each "Location" of the response
    // stamps the record; one that differs from the record's earlier target calls callback (when
    // given), and becomes the target. An I/O or security error calls callback. The request runs
    // while the returned connection is held.
    [[nodiscard]] static HttpConnection checkRedirect(const std::string& pictureUrl, const std::shared_ptr<CacheRedirect>& record,
                                                      std::function<void()> callback);
    // The host of an address (no user, port kept); empty when it has none.
    static std::string hostOf(const std::string& url);

protected:
    void ensureLoaders();
    // A network picture load: the loaded picture goes through onNetworkImage and cacheLoaded,
    // then to the returned future, which fails with the loader's error.
    FuturePtr loadFromNetwork(const std::string& url, const std::string& cachePath, const CachedAssetType& kind,
                              bool cacheOnDevice);
    // Called with a finished network picture load before its picture is cached.
    virtual void onNetworkImage(FileLoader& loader, const std::string& url, const CachedAssetType& kind);
    // Caches a loaded bitmap: here in memory when it has a size; cacheOnDevice false keeps it
    // out of the device.
    virtual void cacheLoaded(const std::string& url, const std::string& cachePath, const BitmapDataPtr& bitmap,
                             const CachedAssetType& kind, bool cacheOnDevice);
    // The one warning of an address whose key has no safe file: it names the host only.
    static void warnUnsafeKey(const std::string& url);

    std::shared_ptr<IStorageManager> _storage;
    std::unique_ptr<BatchFileLoader> _netLoader;
    std::set<std::string> _animatedGIFUrls;
    std::map<std::string, std::shared_ptr<CacheRedirect>> _cacheValidity;
    std::map<std::string, HttpConnection> _redirectChecks;
    Lifetime _lifetime;
};

}  // namespace qx
