#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/loading/MemoryCachePath.h"
#include "platform/Object.h"

namespace qx {

// One bounded least-recently-used cache of objects by cache key. It takes the keys of its paths,
// holds at most limit entries, and a key versioned with "_-QMARK-_v=" pushes out every other
// entry of the same picture.
class MemoryCache {
public:
    // Entry kinds; only decoded pictures are cached in this app.
    static constexpr const char* TYPE_BITMAP = "TYPE_BITMAP";
    static constexpr const char* TYPE_BINARY = "TYPE_BINARY";
    static constexpr const char* TYPE_GIF = "TYPE_GIF";
    static constexpr const char* TYPE_SOUND = "TYPE_SOUND";
    static constexpr const char* TYPE_ATLAS = "TYPE_ATLAS";
    static constexpr const char* TYPE_XML = "TYPE_XML";
    static constexpr const char* TYPE_TEXTURE = "TYPE_TEXTURE";
    // The mark of a versioned key: its address had a query beginning with "v=".
    static constexpr const char* VERSION_MARKER = "_-QMARK-_v=";

    MemoryCache(std::vector<MemoryCachePath> paths, std::int32_t limit);

    // Adds data under the key, or counts a use of the object it already holds: the key moves to
    // the most recent end, the least recently used entry goes past the limit, and other versions
    // of a versioned key go.
    void cache(const std::string& cachePath, const ObjectPtr& data);
    // Whether one of the paths has the kind and the key begins with its prefix.
    bool manages(const std::string& cacheType, const std::string& cachePath) const;
    // The object held under a key this cache manages, counted as a use; null otherwise.
    ObjectPtr getDataByCachePath(const std::string& cacheType, const std::string& cachePath);
    // Removes the entry and the key from the use order.
    void deleteCache(const std::string& cachePath);
    // Removes every entry whose key begins with prefix.
    void deleteCachesStartingWith(const std::string& prefix);
    // Removes every entry.
    void flush();

    const std::vector<MemoryCachePath>& paths() const { return _paths; }
    std::int32_t limit() const { return _limit; }
    // The keys from the least to the most recently used.
    const std::vector<std::string>& useOrder() const { return _useOrder; }
    std::size_t size() const { return _entries.size(); }

private:
    void removeFromUseOrder(const std::string& key);

    std::vector<MemoryCachePath> _paths;
    std::int32_t _limit;
    std::map<std::string, ObjectPtr> _entries;
    std::vector<std::string> _useOrder;
};

}  // namespace qx
