/*
 * Serves pictures by address from memory, then from a stored file that is not too old, then from
 * the network, and writes what it gets back to memory and disk. Stored files are read by the local
 * loader and addresses by the net loader; an address and a kind's folder together give the key
 * used for both memory and file. Callbacks that outlive a call are tied to _lifetime or
 * _loaderListeners, which end first on destruction. Kinds are compared by address, so callers must
 * pass the shared CachedAssetType constants, not copies.
 */
#include "app/loading/MobileAssetCacheManager.h"

#include <algorithm>
#include <utility>

#include "app/loading/CachedAssetType.h"
#include "app/loading/HalvexBitmapData.h"
#include "app/loading/MemoryCacheManager.h"
#include "core/async/TriggerFuture.h"
#include "platform/display/GifPlayer.h"

namespace qx {

MobileAssetCacheManager::MobileAssetCacheManager(std::shared_ptr<IStorageManager> storage, IScreenChangeSource* screens)
    : AssetCacheManager(std::move(storage)),
      _cacheCleanupService(std::make_unique<AssetCacheCleanupService>(screens, *this)) {}

MobileAssetCacheManager::~MobileAssetCacheManager() {
    // Nothing of this object is called back while its parts go.
    _lifetime.end();
    // The activity listeners use _cacheCleanupService, so they must end before it is reset; a
    // loader that stopped while being destroyed would otherwise reach a null pointer in
    // onLoaderIdle.
    _loaderListeners.end();
    _cacheCleanupService.reset();
    _localLoader.reset();
    _netLoader.reset();
}

void MobileAssetCacheManager::init() {
    ensureLoaders();
    _cacheCleanupService->init();
}

void MobileAssetCacheManager::createLoaders() {
    // Each listener holds a reference to the other loader, so both loaders are replaced together
    // and the old listeners end before the objects they refer to go.
    _loaderListeners.end();
    _netLoader = std::make_unique<MobileBatchFileLoader>(NET_STREAMS);
    _localLoader = std::make_unique<MobileBatchFileLoader>(LOCAL_STREAMS);
    BatchFileLoader& net = *_netLoader;
    BatchFileLoader& local = *_localLoader;
    net.onActivityStart.add([this, &local] { onLoaderActive(local); }, _loaderListeners);
    local.onActivityStart.add([this, &net] { onLoaderActive(net); }, _loaderListeners);
    net.onActivityStop.add([this, &local] { onLoaderIdle(local); }, _loaderListeners);
    local.onActivityStop.add([this, &net] { onLoaderIdle(net); }, _loaderListeners);
}

// Joins two loaders into one activity signal by reporting only when the other is idle. If net
// starts, then local starts, then net stops, then local stops, the start is sent at the first step
// and the stop at the last, so the clean-up stays paused throughout.
void MobileAssetCacheManager::onLoaderActive(const BatchFileLoader& other) {
    if (other.active()) return;
    _onActivityStart.dispatch();
    _cacheCleanupService->pauseForLoading();
}

void MobileAssetCacheManager::onLoaderIdle(const BatchFileLoader& other) {
    if (other.active()) return;
    _onActivityStop.dispatch();
    _cacheCleanupService->resumeForLoading();
}

MobileBatchFileLoader* MobileAssetCacheManager::localLoader() {
    ensureLoaders();
    return _localLoader.get();
}

bool MobileAssetCacheManager::active() const {
    return (_netLoader && _netLoader->active()) || (_localLoader && _localLoader->active());
}

FileLoaderPtr MobileAssetCacheManager::getFileLoader(const std::string& url) {
    if (FileLoaderPtr local = localLoader()->getLoaderForPath(url)) return local;
    return netLoader().getLoaderForPath(url);
}

bool MobileAssetCacheManager::isStorable(const std::string&) const { return _storage && _storage->hasLargeCapacity(); }

// Gives no path without storage as well as for an unusable key, so a caller that gets a path may
// use _storage without a null test.
std::optional<std::string> MobileAssetCacheManager::fileOf(const std::string& cachePath) const {
    if (!_storage) return std::nullopt;
    return cacheFilePathOf(_storage->getCacheDirectory(), cachePath);
}

// The binary prefix gives the raw GIF bytes a key of their own, apart from the stored bitmap of
// the same address.
std::optional<std::string> MobileAssetCacheManager::rawCopyPath(const std::string& url) const {
    return fileOf(urlToCachePath(std::string(CachedAssetType::BINARY_PREFIX) + CachedAssetType::CHAT_IMAGE.storagePath() + url));
}

FuturePtr MobileAssetCacheManager::loadImage(const std::string& url, const CachedAssetType& kind) {
    ensureLoaders();
    const std::string key = urlToCachePath(kind.storagePath() + url);
    if (BitmapDataPtr held = MemoryCacheManager::getBitmapData(key)) return Future::completed(Value(held));
    const auto path = fileOf(key);
    if (!path) {
        warnUnsafeKey(url);
        return loadFromNetwork(url, key, kind, false);
    }
    if (_storage->existsAtPath(*path)) {
        // A file whose age equals the limit still counts as fresh; only an older one is deleted,
        // and control then falls through to the network load below.
        if (_storage->secondsSinceCreatedAtPath(*path) > kind.secondsBeforeRefresh())
            deleteExpired(url, kind);
        else
            return readStored(url, key, *path, kind);
    }
    return loadFromNetwork(url, key, kind, true);
}

// Returns a future of its own instead of the loader's, so that a read that fails can go on as a
// network load without the caller noticing. The callback keeps kind by reference, so kind must
// outlive the read.
FuturePtr MobileAssetCacheManager::readStored(const std::string& url, const std::string& cachePath, const std::string& path,
                                              const CachedAssetType& kind) {
    FileLoaderPtr loader = _localLoader->loadHalvexBitmap(path, FileLoader::FILESTREAM_ASYNC);
    _readsByUrl[url] = path;
    _readsByPath[path] = url;
    loader->onDispose().addOnce([this, url, path](IFileLoader&) { forgetRead(url, path); }, _lifetime);
    auto out = std::make_shared<TriggerFuture>();
    loader->onResult([this, guard = _lifetime.guard(), out, url, cachePath, path, &kind](const Either& result) {
        if (guard.expired()) return;
        forgetRead(url, path);
        if (result.isRight()) {
            if (auto record = result.getRight().as<HalvexBitmapData>(); record && record->bitmapData()) {
                // The address is marked before doImageCaching, which writes the record again and
                // takes its GIF flag from isGIFAnimationAvailable.
                if (&kind == &CachedAssetType::CHAT_IMAGE && record->fromAnimatedGIF()) _animatedGIFUrls.insert(url);
                doImageCaching(url, cachePath, record->bitmapData(), &kind);
                out->complete(Value(record->bitmapData()));
                return;
            }
        }
        // Reached on a failed read and also on a successful one that gave no record or no picture;
        // the network result then completes the same future.
        out->bind(loadFromNetwork(url, cachePath, kind, true));
    });
    return out;
}

// Erases an entry only while it still belongs to this read, since one address can be read for two
// kinds at once. If address U is read from file A and then from file B, _readsByUrl[U] is B; when
// A ends, only the entry for A in _readsByPath goes and U still leads to B. A repeated call, from
// the result and then from the disposal, changes nothing more.
void MobileAssetCacheManager::forgetRead(const std::string& url, const std::string& path) {
    if (auto it = _readsByUrl.find(url); it != _readsByUrl.end() && it->second == path) _readsByUrl.erase(it);
    if (auto it = _readsByPath.find(path); it != _readsByPath.end() && it->second == url) _readsByPath.erase(it);
}

// When one profile size expires, the other sizes of that address go too, even if their own files
// are newer, so the sizes do not show different pictures. The memory delete matters mostly for
// those others, because loadImage has already missed in memory for the requested kind.
void MobileAssetCacheManager::deleteExpired(const std::string& url, const CachedAssetType& kind) {
    const auto remove = [&](const CachedAssetType& type) {
        const std::string key = urlToCachePath(type.storagePath() + url);
        if (const auto path = fileOf(key)) _storage->removeFile(*path);
        MemoryCacheManager::deleteCache(MemoryCache::TYPE_BITMAP, key);
    };
    const bool profile = std::find(CachedAssetType::PROFILE_TYPES.begin(), CachedAssetType::PROFILE_TYPES.end(), &kind) !=
                         CachedAssetType::PROFILE_TYPES.end();
    if (!profile) {
        remove(kind);
        return;
    }
    for (const CachedAssetType* type : CachedAssetType::PROFILE_TYPES) remove(*type);
}

void MobileAssetCacheManager::onNetworkImage(FileLoader& loader, const std::string& url, const CachedAssetType& kind) {
    if (&kind != &CachedAssetType::CHAT_IMAGE || _animatedGIFUrls.count(url) || !loader.isAnimatedGIF()) return;
    if (const auto raw = rawCopyPath(url)) _storage->storeBytesAtPath(*raw, loader.copyBytes()->bytes());
    // The address is marked even when it has no path for a raw copy, and a marked address skips
    // this method from then on.
    _animatedGIFUrls.insert(url);
}

void MobileAssetCacheManager::cacheLoaded(const std::string& url, const std::string& cachePath, const BitmapDataPtr& bitmap,
                                          const CachedAssetType& kind, bool cacheOnDevice) {
    if (cacheOnDevice)
        doImageCaching(url, cachePath, bitmap, &kind);
    else if (bitmap)
        MemoryCacheManager::cache(MemoryCache::TYPE_BITMAP, cachePath, bitmap);
}

void MobileAssetCacheManager::doImageCaching(const std::string& url, const std::string& cachePath, const BitmapDataPtr& bitmap,
                                             const CachedAssetType* kind) {
    if (!bitmap) return;
    MemoryCacheManager::cache(MemoryCache::TYPE_BITMAP, cachePath, bitmap);
    // Memory is filled before these tests, so a null kind or a kind that is not cached on disk is
    // still held there. isStorable is false without storage, which lets the code below use
    // _storage directly.
    if (!kind || !kind->shouldCache() || !isStorable(cachePath)) return;
    const auto path = fileOf(cachePath);
    if (!path) {
        warnUnsafeKey(url);
        return;
    }
    HalvexBitmapData record(bitmap);
    if (kind == &CachedAssetType::CHAT_IMAGE && isGIFAnimationAvailable(url)) record.setFromAnimatedGIF(true);
    _storage->storeBytesAtPath(*path, record.getByteArrayForStorage()->bytes());
}

bool MobileAssetCacheManager::isGIFAnimationAvailable(const std::string& url) {
    if (AssetCacheManager::isGIFAnimationAvailable(url)) return true;
    // The raw file alone is enough, so an address stored earlier is known as animated before this
    // object has marked it.
    const auto raw = rawCopyPath(url);
    return raw && _storage->existsAtPath(*raw);
}

FuturePtr MobileAssetCacheManager::loadAnimatedGIF(const std::string& url) {
    ensureLoaders();
    const auto raw = rawCopyPath(url);
    if (!raw) warnUnsafeKey(url);
    if (raw && _storage->existsAtPath(*raw))
        return TriggerFuture::fromFuture(_localLoader->loadAnimatedGIF(*raw, FileLoader::FILESTREAM_ASYNC));
    FileLoaderPtr loader = _netLoader->loadAnimatedGIF(url, FileLoader::URLSTREAM);
    auto out = std::make_shared<TriggerFuture>();
    // The callback takes a plain pointer because a shared one, kept in the loader's own callback,
    // would make the loader own itself.
    FileLoader* rawLoader = loader.get();
    loader->onResult([this, guard = _lifetime.guard(), out, rawLoader, raw](const Either& result) {
        if (guard.expired()) return;
        // The bytes are stored before the future completes, and only if they decoded to a
        // GifPlayer, so a failed or other result leaves no raw copy.
        if (result.isRight() && result.getRight().as<GifPlayer>() && raw)
            _storage->storeBytesAtPath(*raw, rawLoader->copyBytes()->bytes());
        out->completeEither(result);
    });
    return out;
}

bool MobileAssetCacheManager::addFileLoaderObserver(const std::string& url, Guard observer) {
    if (AssetCacheManager::addFileLoaderObserver(url, observer)) return true;
    // The local loader knows its reads by file, not by address, so the address is translated
    // first. Once forgetRead has dropped the pair, the answer is false.
    auto read = _readsByUrl.find(url);
    if (read == _readsByUrl.end()) return false;
    FileLoaderPtr loader = localLoader()->getLoaderForPath(read->second);
    if (!loader) return false;
    loader->addObserver(std::move(observer));
    return true;
}

bool MobileAssetCacheManager::removeFileLoaderObserver(const std::string& url, const Guard& observer) {
    if (AssetCacheManager::removeFileLoaderObserver(url, observer)) return true;
    auto read = _readsByUrl.find(url);
    if (read == _readsByUrl.end()) return false;
    FileLoaderPtr loader = localLoader()->getLoaderForPath(read->second);
    if (!loader) return false;
    loader->removeObserver(observer);
    return true;
}

void MobileAssetCacheManager::cacheUploadedImage(const std::string& url, const BitmapDataPtr& bitmap,
                                                 const CachedAssetType& kind, const ByteArrayPtr& gifBytes) {
    AssetCacheManager::cacheUploadedImage(url, bitmap, kind, gifBytes);
    // The key uses the chat folder whatever kind is passed; kind decides only whether the raw
    // bytes are kept and whether the bitmap is written to disk.
    const std::string key = urlToCachePath(CachedAssetType::CHAT_IMAGE.storagePath() + url);
    if (!fileOf(key)) {
        // The raw copy's key has the same parts after its folder: neither has a safe file.
        warnUnsafeKey(url);
        if (bitmap) MemoryCacheManager::cache(MemoryCache::TYPE_BITMAP, key, bitmap);
        return;
    }
    if (gifBytes && &kind == &CachedAssetType::CHAT_IMAGE) {
        // Written before doImageCaching, so that isGIFAnimationAvailable finds the raw file and
        // the stored record gets its GIF flag.
        if (const auto raw = rawCopyPath(url)) _storage->storeBytesAtPath(*raw, gifBytes->bytes());
    }
    doImageCaching(url, key, bitmap, &kind);
}

}  // namespace qx
