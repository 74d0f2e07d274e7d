#pragma once

#include <string>

namespace qx {

// Which entries a memory cache takes: those of an entry kind whose key begins with a prefix.
struct MemoryCachePath {
    // An entry-kind constant of MemoryCache (MemoryCache::TYPE_BITMAP).
    std::string type;
    // The key prefix: a kind's storage folder.
    std::string path;
};

}  // namespace qx
