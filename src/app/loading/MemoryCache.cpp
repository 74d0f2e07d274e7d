/*
 * Keeps objects by path and drops the least recently used one when the limit is passed. _entries
 * holds the objects and _useOrder their keys, oldest use first, so a removal has to touch both.
 * Lookups answer only for the type and path prefixes given at construction, and a hit goes through
 * cache() again to count as a use.
 */
#include "app/loading/MemoryCache.h"

#include <algorithm>
#include <utility>

namespace qx {

MemoryCache::MemoryCache(std::vector<MemoryCachePath> paths, std::int32_t limit) : _paths(std::move(paths)), _limit(limit) {}

void MemoryCache::removeFromUseOrder(const std::string& key) { std::erase(_useOrder, key); }

void MemoryCache::cache(const std::string& cachePath, const ObjectPtr& data) {
    auto held = _entries.find(cachePath);
    // A different object under the same key replaces the old one completely; the same object only
    // has its key moved to the back of the order.
    if (held != _entries.end() && held->second != data) {
        _entries.erase(held);
        removeFromUseOrder(cachePath);
    } else if (auto first = std::find(_useOrder.begin(), _useOrder.end(), cachePath); first != _useOrder.end()) {
        _useOrder.erase(first);
    }
    _useOrder.push_back(cachePath);
    if (_useOrder.size() > static_cast<std::size_t>(std::max<std::int32_t>(_limit, 0))) {
        // Copied because the erase destroys the string it came from. With a limit of 2 and A, B, A
        // used in turn, the order is B, A; adding C makes three keys and drops B.
        const std::string oldest = _useOrder.front();
        _useOrder.erase(_useOrder.begin());
        _entries.erase(oldest);
    }
    _entries[cachePath] = data;

    const std::size_t marker = cachePath.find(VERSION_MARKER);
    if (marker == std::string::npos) return;
    // Storing one version of a picture removes the other entries whose key contains the text
    // before the marker, so older versions do not pile up.
    const std::string picture = cachePath.substr(0, marker);
    std::vector<std::string> others;
    for (const auto& [key, object] : _entries)
        if (key != cachePath && key.find(picture) != std::string::npos) others.push_back(key);
    // Keys are copied out first, because deleteCache() erases from the map the loop above walks
    // through.
    for (const std::string& key : others) deleteCache(key);
}

bool MemoryCache::manages(const std::string& cacheType, const std::string& cachePath) const {
    return std::any_of(_paths.begin(), _paths.end(), [&](const MemoryCachePath& p) {
        return p.type == cacheType && cachePath.compare(0, p.path.size(), p.path) == 0;
    });
}

ObjectPtr MemoryCache::getDataByCachePath(const std::string& cacheType, const std::string& cachePath) {
    // A path outside the managed prefixes gives null even if an object is held under it.
    if (!manages(cacheType, cachePath)) return nullptr;
    auto held = _entries.find(cachePath);
    if (held == _entries.end() || !held->second) return nullptr;
    ObjectPtr data = held->second;
    cache(cachePath, data);
    return data;
}

void MemoryCache::deleteCache(const std::string& cachePath) {
    _entries.erase(cachePath);
    removeFromUseOrder(cachePath);
}

void MemoryCache::deleteCachesStartingWith(const std::string& prefix) {
    std::vector<std::string> matching;
    for (const auto& [key, object] : _entries)
        if (key.compare(0, prefix.size(), prefix) == 0) matching.push_back(key);
    for (const std::string& key : matching) deleteCache(key);
}

void MemoryCache::flush() {
    _entries.clear();
    _useOrder.clear();
}

}  // namespace qx
