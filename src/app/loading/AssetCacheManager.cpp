/*
 * Loads pictures over the network and keeps their bitmaps in the memory cache, under keys made
 * from the kind's storage path and the URL. loadImage() answers from memory when it can; otherwise
 * loadFromNetwork() runs a loader and passes the result through onNetworkImage() and cacheLoaded()
 * before completing the caller's future. The network loader is made on first use. Redirect checks
 * run beside this with one record per picture URL, and the helpers at the end build keys and turn
 * them into file paths.
 */
#include "app/loading/AssetCacheManager.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "app/loading/CachedAssetType.h"
#include "app/loading/MemoryCacheManager.h"
#include "core/async/TriggerFuture.h"
#include "core/log/Logger.h"
#include "platform/Loop.h"
#include "platform/display/Bitmap.h"
#include "platform/net/IHttpTransport.h"

namespace qx {

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contained the searched
    // text couldn't loop for ever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void eraseFirst(std::string& text, const std::string& what) {
    const std::size_t at = text.find(what);
    if (at != std::string::npos) text.erase(at, what.size());
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

BitmapDataPtr bitmapOf(const Value& value) {
    auto bitmap = value.as<Bitmap>();
    return bitmap ? bitmap->bitmapData() : nullptr;
}

}  // namespace

AssetCacheManager::AssetCacheManager(std::shared_ptr<IStorageManager> storage) : _storage(std::move(storage)) {}

AssetCacheManager::~AssetCacheManager() { _lifetime.end(); }

void AssetCacheManager::init() { ensureLoaders(); }

void AssetCacheManager::createLoaders() { _netLoader = std::make_unique<BatchFileLoader>(NET_STREAMS); }

void AssetCacheManager::ensureLoaders() {
    if (!_netLoader) createLoaders();
}

BatchFileLoader& AssetCacheManager::netLoader() {
    ensureLoaders();
    return *_netLoader;
}

// Callers must allow for null, as there is no local loader here.
MobileBatchFileLoader* AssetCacheManager::localLoader() { return nullptr; }

FileLoaderPtr AssetCacheManager::getFileLoader(const std::string& url) { return netLoader().getLoaderForPath(url); }

Signal<>& AssetCacheManager::onActivityStart() { return netLoader().onActivityStart; }

Signal<>& AssetCacheManager::onActivityStop() { return netLoader().onActivityStop; }

// Asks without creating the loader, so the answer is false before its first use.
bool AssetCacheManager::active() const { return _netLoader && _netLoader->active(); }

FuturePtr AssetCacheManager::loadAnimatedGIF(const std::string& url) {
    return TriggerFuture::fromFuture(netLoader().loadAnimatedGIF(url, FileLoader::URLSTREAM));
}

FuturePtr AssetCacheManager::loadImage(const std::string& url, const CachedAssetType& kind) {
    ensureLoaders();
    // The kind's path is part of the key, so the same URL loaded for two kinds with different
    // paths is held twice.
    const std::string key = urlToCachePath(kind.storagePath() + url);
    if (BitmapDataPtr held = MemoryCacheManager::getBitmapData(key)) return Future::completed(Value(held));
    return loadFromNetwork(url, key, kind, true);
}

FuturePtr AssetCacheManager::loadFromNetwork(const std::string& url, const std::string& cachePath, const CachedAssetType& kind,
                                             bool cacheOnDevice) {
    FileLoaderPtr loader = netLoader().loadImageFile(url, FileLoader::URLSTREAM);
    auto out = std::make_shared<TriggerFuture>();
    // The handler gets a bare pointer, because a shared one stored in the loader's own handler
    // would keep the loader alive. The kind is captured by reference and must outlive the load.
    FileLoader* raw = loader.get();
    loader->onResult([this, guard = _lifetime.guard(), out, raw, url, cachePath, &kind, cacheOnDevice](const Either& result) {
        if (guard.expired()) return;
        if (result.isLeft()) {
            out->fail(result.getLeft());
            return;
        }
        // The hook runs for each successful load, even when the result turns out to hold no
        // bitmap.
        onNetworkImage(*raw, url, kind);
        const BitmapDataPtr bitmap = bitmapOf(result.getRight());
        cacheLoaded(url, cachePath, bitmap, kind, cacheOnDevice);
        // A success without a bitmap completes with an empty value instead of failing, so callers
        // have to test the result.
        out->complete(bitmap ? Value(bitmap) : Value());
    });
    return out;
}

void AssetCacheManager::onNetworkImage(FileLoader&, const std::string&, const CachedAssetType&) {}

void AssetCacheManager::cacheLoaded(const std::string&, const std::string& cachePath, const BitmapDataPtr& bitmap,
                                    const CachedAssetType&, bool) {
    // A bitmap without area is not cached, so the next request loads it again, though the caller
    // still receives it.
    if (bitmap && bitmap->width() > 0 && bitmap->height() > 0)
        MemoryCacheManager::cache(MemoryCache::TYPE_BITMAP, cachePath, bitmap);
}

void AssetCacheManager::doImageCaching(const std::string&, const std::string& cachePath, const BitmapDataPtr& bitmap,
                                       const CachedAssetType*) {
    if (bitmap) MemoryCacheManager::cache(MemoryCache::TYPE_BITMAP, cachePath, bitmap);
}

bool AssetCacheManager::isGIFAnimationAvailable(const std::string& url) { return _animatedGIFUrls.count(url) > 0; }

bool AssetCacheManager::addFileLoaderObserver(const std::string& url, Guard observer) {
    FileLoaderPtr loader = netLoader().getLoaderForPath(url);
    if (!loader) return false;
    loader->addObserver(std::move(observer));
    return true;
}

bool AssetCacheManager::removeFileLoaderObserver(const std::string& url, const Guard& observer) {
    FileLoaderPtr loader = netLoader().getLoaderForPath(url);
    if (!loader) return false;
    loader->removeObserver(observer);
    return true;
}

void AssetCacheManager::wipeOutLocalStorageCache() {
    if (_storage) {
        // Without its trailing slashes the path names the folder itself. The memory caches are
        // flushed below even when there is no storage.
        std::string folder = _storage->getCacheDirectory() + "/" + CachedAssetType::CACHE_FOLDER_URI;
        while (!folder.empty() && folder.back() == '/') folder.pop_back();
        _storage->removeFile(folder);
    }
    MemoryCacheManager::flushCaches();
}

void AssetCacheManager::cacheUploadedImage(const std::string& url, const BitmapDataPtr&, const CachedAssetType& kind,
                                           const ByteArrayPtr& gifBytes) {
    // Only the URL is remembered, and only for a chat image that came with GIF bytes;
    // isGIFAnimationAvailable() answers from this set. The kind is recognised by address.
    if (gifBytes && &kind == &CachedAssetType::CHAT_IMAGE) _animatedGIFUrls.insert(url);
}

std::shared_ptr<CacheRedirect> AssetCacheManager::cacheRedirect(const std::string& pictureUrl) const {
    auto it = _cacheValidity.find(pictureUrl);
    return it == _cacheValidity.end() ? nullptr : it->second;
}

void AssetCacheManager::validateCache(const std::string& pictureUrl, std::function<void()> callback) {
    if (pictureUrl.find(REDIRECT_CHECK_MARK) == std::string::npos) return;
    const double now = Loop::current().epochMs();
    auto it = _cacheValidity.find(pictureUrl);
    if (it == _cacheValidity.end()) {
        // On first sight there is no earlier target to compare with, so the check only fills the
        // record and the callback isn't passed on.
        auto record = std::make_shared<CacheRedirect>();
        record->date = now;
        _cacheValidity[pictureUrl] = record;
        _redirectChecks[pictureUrl] = checkRedirect(pictureUrl, record, nullptr);
        return;
    }
    // The record's date is in milliseconds: a refresh age of 3600 s gives a limit of 3600000 ms,
    // and a record exactly that old is not yet checked again.
    const double limitMs = CachedAssetType::PROFILE_MEDIUM.secondsBeforeRefresh() * 1000.0;
    if (now - it->second->date > limitMs) _redirectChecks[pictureUrl] = checkRedirect(pictureUrl, it->second, std::move(callback));
}

HttpConnection AssetCacheManager::checkRedirect(const std::string& pictureUrl, const std::shared_ptr<CacheRedirect>& record,
                                                std::function<void()> callback) {
    HttpRequest request;
    request.url = pictureUrl;
    request.method = "GET";
    // The Location header is the answer wanted here, so the redirect itself must not be followed.
    request.followRedirects = false;
    HttpHandlers handlers;
    handlers.responseStatus = [record, callback](int, const HttpHeaders& headers) {
        for (const auto& [name, value] : headers.entries()) {
            if (!HttpHeaders::sameName(name, HttpHeaders::LOCATION)) continue;
            // An unchanged target renews the date too, which puts off the next check. A response
            // without the header leaves the date alone, so an overdue record is checked again on
            // the next call.
            record->date = Loop::current().epochMs();
            if (record->redirectUrl == value) continue;
            // Called only when a known target changes, and before the new one is stored, so the
            // callback can still read the old target through cacheRedirect().
            if (callback && record->redirectUrl) callback();
            record->redirectUrl = value;
        }
    };
    // A failed check calls back as well but leaves the date and target as they were.
    handlers.ioError = [callback](const HttpIoError&) {
        if (callback) callback();
    };
    handlers.securityError = [callback](const std::string&) {
        if (callback) callback();
    };
    return IHttpTransport::current().send(request, std::move(handlers));
}

std::string AssetCacheManager::formatResizableImageURL(const std::string& baseURL, int width, int height) {
    // Only the longer side is sent: "a.png" at 64 by 48 becomes "a.png?size=64", and "a.png?v=2"
    // becomes "a.png?v=2&size=64".
    return baseURL + (baseURL.find('?') != std::string::npos ? "&" : "?") + "size=" + std::to_string(std::max(width, height));
}

std::string AssetCacheManager::getCleanUrl(const std::string& url) {
    // A query stays in the result, and a URL that ends in a slash gives an empty name.
    const std::size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

std::string AssetCacheManager::hostOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Cuts off user details but keeps a port: "u@h:80/a" gives "h:80". warnUnsafeKey() logs just
    // this part, so path and query stay out of the log.
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos) authority.erase(0, at + 1);
    return authority;
}

void AssetCacheManager::warnUnsafeKey(const std::string& url) { Logger::warn(UNSAFE_KEY_TITLE, hostOf(url)); }

std::string AssetCacheManager::urlToCachePath(const std::string& url) {
    std::string key = url;
    // The scheme is searched for anywhere in the text, because loadImage() puts the storage path
    // in front of the URL.
    eraseFirst(key, "http://");
    eraseFirst(key, "https://");
    replaceAll(key, "?", "_-QMARK-_");
    replaceAll(key, "|", "_-BAR-_");
    const std::size_t slash = key.rfind('/');
    if (slash == std::string::npos) return key;
    // The tail includes its slash, which counts towards the limit. If the limit were 4, "a/bcdefg"
    // would lose "/bcdefg" and end as "adefg".
    const std::string tail = key.substr(slash);
    if (tail.size() <= MAX_NAME_LENGTH) return key;
    // Erasing moves the following text to the same position, so the search goes on from there and
    // not behind it.
    for (std::size_t at = key.find(tail); at != std::string::npos; at = key.find(tail, at)) key.erase(at, tail.size());
    key += tail.substr(tail.size() - MAX_NAME_LENGTH);
    return key;
}

std::optional<std::string> AssetCacheManager::cacheFilePathOf(const std::string& storageDirectory, const std::string& key) {
    if (storageDirectory.empty()) return std::nullopt;
    // The folder the key lies under: the longest that matches.
    std::string folder;
    const auto consider = [&](const std::string& candidate) {
        // With the folders "a/" and "a/b/", the key "a/b/c.png" is placed under "a/b/", so the
        // checks below hold it to the narrower folder.
        if (startsWith(key, candidate) && candidate.size() > folder.size()) folder = candidate;
    };
    for (const CachedAssetType* type : CachedAssetType::TYPES) consider(type->storagePath());
    consider(std::string(CachedAssetType::BINARY_PREFIX) + CachedAssetType::CHAT_IMAGE.storagePath());
    consider(BADGE_ART_FOLDER);
    if (folder.empty()) return std::nullopt;

    const std::string rest = key.substr(folder.size());
    // A key that names only the folder is refused, as it has no file part.
    if (rest.empty()) return std::nullopt;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = rest.find('/', start);
        const std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Dot segments could climb out of the folder, a backslash separates folders on Windows,
        // and a zero byte would end the path early in C calls. Empty segments pass.
        if (part == "." || part == ".." || part.size() > MAX_SEGMENT_BYTES ||
            part.find('\\') != std::string::npos || part.find('\0') != std::string::npos)
            return std::nullopt;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }

    namespace fs = std::filesystem;
    const fs::path base = fs::path(storageDirectory + "/" + folder).lexically_normal();
    const fs::path file = fs::path(storageDirectory + "/" + key).lexically_normal();
    // A second test, on the normalised paths: a relative path that starts with ".." lies outside
    // the folder, and "." is the folder itself.
    const fs::path relative = file.lexically_relative(base);
    if (relative.empty() || *relative.begin() == ".." || *relative.begin() == ".") return std::nullopt;
    // Returns the joined text as given, not the normalised form, so equal keys give equal paths.
    return storageDirectory + "/" + key;
}

}  // namespace qx
