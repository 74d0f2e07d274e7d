#include "app/loading/AssetCacheManager.h"

#include <filesystem>

#include "app/loading/CachedAssetType.h"

namespace qx {

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void eraseFirst(std::string& text, const std::string& what) {
    const std::size_t at = text.find(what);
    if (at != std::string::npos) text.erase(at, what.size());
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

std::string AssetCacheManager::urlToCachePath(const std::string& url) {
    std::string key = url;
    eraseFirst(key, "http://");
    eraseFirst(key, "https://");
    replaceAll(key, "?", "_-QMARK-_");
    replaceAll(key, "|", "_-BAR-_");
    const std::size_t slash = key.rfind('/');
    if (slash == std::string::npos) return key;
    const std::string tail = key.substr(slash);
    if (tail.size() <= MAX_NAME_LENGTH) return key;
    for (std::size_t at = key.find(tail); at != std::string::npos; at = key.find(tail, at)) key.erase(at, tail.size());
    key += tail.substr(tail.size() - MAX_NAME_LENGTH);
    return key;
}

std::optional<std::string> AssetCacheManager::cacheFilePathOf(const std::string& storageDirectory, const std::string& key) {
    if (storageDirectory.empty()) return std::nullopt;
    // The folder the key lies under: the longest that matches.
    std::string folder;
    const auto consider = [&](const std::string& candidate) {
        if (startsWith(key, candidate) && candidate.size() > folder.size()) folder = candidate;
    };
    for (const CachedAssetType* type : CachedAssetType::TYPES) consider(type->storagePath());
    consider(std::string(CachedAssetType::BINARY_PREFIX) + CachedAssetType::CHAT_IMAGE.storagePath());
    if (folder.empty()) return std::nullopt;

    const std::string rest = key.substr(folder.size());
    if (rest.empty()) return std::nullopt;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = rest.find('/', start);
        const std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "." || part == ".." || part.size() > MAX_SEGMENT_BYTES ||
            part.find('\\') != std::string::npos || part.find('\0') != std::string::npos)
            return std::nullopt;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }

    namespace fs = std::filesystem;
    const fs::path base = fs::path(storageDirectory + "/" + folder).lexically_normal();
    const fs::path file = fs::path(storageDirectory + "/" + key).lexically_normal();
    const fs::path relative = file.lexically_relative(base);
    if (relative.empty() || *relative.begin() == ".." || *relative.begin() == ".") return std::nullopt;
    return storageDirectory + "/" + key;
}

}  // namespace qx
