#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace qx {

// The picture service: pictures through memory and device caches.
class AssetCacheManager {
public:
    // The longest last name a cache key keeps.
    static constexpr std::size_t MAX_NAME_LENGTH = 180;
    // The longest name of one folder or file on the device, in bytes.
    static constexpr std::size_t MAX_SEGMENT_BYTES = 255;

    // The cache key of a kind's folder followed by a picture address: the scheme goes, "?"
    // becomes "_-QMARK-_" and "|" "_-BAR-_", and a last name longer than 180 characters keeps
    // its last 180, joined to the folder name before it. Memory and device use the same key.
    static std::string urlToCachePath(const std::string& url);
    // The file of a key under the storage folder, every character kept; none when the key lies
    // under no kind's folder (nor the chat kind's raw-copy folder), when a part after that folder
    // is "." or "..", holds a backslash or NUL or is longer than 255 bytes, or when the path
    // would leave that folder.
    static std::optional<std::string> cacheFilePathOf(const std::string& storageDirectory, const std::string& key);
};

}  // namespace qx
