#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qx {

// One kind of cached picture: its folder in the storage (also the start of every cache key of
// the kind), the edge the picture server is asked for, the memory cache's count, the ages that
// refresh and clean up its files, and whether its pictures are written to the device. The kinds
// exist only as the six constants and are compared by identity.
class CachedAssetType {
public:
    static const CachedAssetType PROFILE_SMALL;
    static const CachedAssetType PROFILE_MEDIUM;
    static const CachedAssetType PROFILE_LARGE;
    static const CachedAssetType PLAYLIST_IMAGE;
    static const CachedAssetType ALBUM_COVER;
    static const CachedAssetType CHAT_IMAGE;

    // Every kind, in the order the clean-up visits them.
    static const std::array<const CachedAssetType*, 6> TYPES;
    // The profile kinds: an expired profile picture is deleted under all three.
    static const std::array<const CachedAssetType*, 3> PROFILE_TYPES;
    // The folder of every stored-bitmap file and of the clean-up table.
    static constexpr const char* CACHE_FOLDER_URI = "assets/";
    // The root of the raw copies of animated GIF chat pictures.
    static constexpr const char* BINARY_PREFIX = "BINARY/";

    CachedAssetType(const CachedAssetType&) = delete;
    CachedAssetType& operator=(const CachedAssetType&) = delete;

    const std::string& storagePath() const { return _storagePath; }
    std::int32_t size() const { return _size; }
    std::int32_t numToCache() const { return _numToCache; }
    std::int32_t secondsBeforeRefresh() const { return _secondsBeforeRefresh; }
    std::int32_t secondsBeforeCleanup() const { return _secondsBeforeCleanup; }
    bool shouldCache() const { return _shouldCache; }
    bool usesBinary() const { return _usesBinary; }

private:
    CachedAssetType(std::string storagePath, std::int32_t size, std::int32_t numToCache, std::int32_t secondsBeforeRefresh,
                    std::int32_t secondsBeforeCleanup, bool shouldCache = true, bool usesBinary = false);

    std::string _storagePath;
    std::int32_t _size;
    std::int32_t _numToCache;
    std::int32_t _secondsBeforeRefresh;
    std::int32_t _secondsBeforeCleanup;
    bool _shouldCache;
    bool _usesBinary;
};

}  // namespace qx
