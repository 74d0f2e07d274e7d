#pragma once

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/native/IStorageManager.h"
#include "core/storage/StorageCodec.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"

namespace qx::test {

// Storage in memory: values are kept encoded as the real storage keeps them, so a text stored
// with storeText reads back with loadObject. Stores can be made to fail. The path forms take
// "/fake/" followed by a key; folders are those of every file written, which stay when emptied,
// and those added to `folders`.
class FakeStorageManager : public IStorageManager {
public:
    ~FakeStorageManager() override;
    // The content of each key, as stored.
    std::map<std::string, std::string> files;
    // When set, every store fails (and marks the storage as failed).
    bool failStores = false;
    // Whether the volume counts as large while no store has failed.
    bool largeCapacity = true;
    // Seconds since creation reported for keys that exist.
    std::int64_t age = 0;
    // Counts of stores, successful or not.
    int storeCount = 0;
    bool storageFailed = false;
    // Folders (keys without a trailing "/"), made by writes or added by the test.
    std::set<std::string> folders;
    // Creation times in epoch seconds by key; a file without one is `age` seconds old.
    std::map<std::string, std::int64_t> created;
    // Folders whose listing fails, and entries whose removal fails (keys).
    std::set<std::string> failingListings;
    std::set<std::string> failingRemovals;
    // The listings asked for (keys), in order, and the time each takes to arrive.
    std::vector<std::string> listings;
    TimeMs listingDelayMs = 0;

    bool hasLargeCapacity() const override { return largeCapacity && !storageFailed; }
    bool exists(const std::string& key) const override { return files.count(key) > 0; }
    std::string resolvePath(const std::string& key) const override { return "/fake/" + key; }
    bool remove(const std::string& key) override {
        files.erase(key);
        return true;
    }
    void removeFile(const std::string& path) override {
        if (const auto key = keyOfPath(path)) {
            std::erase_if(files, [&](const auto& e) { return e.first == *key || e.first.starts_with(*key + "/"); });
            std::erase_if(folders, [&](const std::string& f) { return f == *key || f.starts_with(*key + "/"); });
            return;
        }
        std::erase_if(files, [&](const auto& e) { return e.first == path || e.first.starts_with(path); });
    }
    std::int64_t secondsSinceCreated(const std::string& key) const override { return exists(key) ? age : -1; }
    std::optional<Bytes> loadBytes(const std::string& key) override {
        auto it = files.find(key);
        if (it == files.end()) return std::nullopt;
        return Bytes(it->second.begin(), it->second.end());
    }
    Value loadObject(const std::string& key) override {
        auto it = files.find(key);
        if (it == files.end()) return Value();
        Either decoded = StorageCodec::decode(it->second);
        return decoded.isRight() ? decoded.getRight() : Value();
    }
    void loadObjectAsync(const std::string& key, std::function<void(const Value&)> callback,
                         std::function<void()>) override {
        Value value = loadObject(key);
        Loop::current().callLater(0, [callback, value] { if (callback) callback(value); }, _lifetime);
    }
    std::optional<std::string> loadText(const std::string& key) override {
        Value value = loadObject(key);
        if (!value.isText()) return std::nullopt;
        return value.text();
    }
    void storeBytes(const std::string& key, const Bytes& bytes) override {
        ++storeCount;
        if (!failStores) put(key, std::string(bytes.begin(), bytes.end()));
    }
    bool storeObject(const std::string& key, const Value& value) override {
        if (write(key, value)) return true;
        storageFailed = true;
        return false;
    }
    void storeObjectAsync(const std::string& key, const Value& value, std::function<void()> callback,
                          std::function<void()> callbackError) override {
        const bool ok = write(key, value);
        Loop::current().callLater(0, [=] {
            if (ok && callback) callback();
            if (!ok && callbackError) callbackError();
        }, _lifetime);
    }
    void storeText(const std::string& key, const std::string& text) override { storeObject(key, Value(text)); }
    std::string getCacheDirectory() const override { return "/fake"; }
    std::optional<std::string> storeTempBytesAndGetPath(const Bytes& bytes) override {
        const std::string path = "/fake-tmp/" + std::to_string(++_temps);
        files[path] = std::string(bytes.begin(), bytes.end());
        return path;
    }
    std::optional<std::string> applicationNativePath(const std::string&) const override { return std::nullopt; }

    // Path forms.
    static constexpr const char* ROOT = "/fake/";
    // The key of a path inside the storage folder; none for others.
    static std::optional<std::string> keyOfPath(const std::string& path) {
        if (!path.starts_with(ROOT) || path.size() == std::string(ROOT).size()) return std::nullopt;
        std::string key = path.substr(std::string(ROOT).size());
        while (!key.empty() && key.back() == '/') key.pop_back();
        if (key.empty() || key == ".." || key.starts_with("../") || key.find("/../") != std::string::npos ||
            key.ends_with("/.."))
            return std::nullopt;
        return key;
    }
    static std::string pathOfKey(const std::string& key) { return ROOT + key; }
    bool existsAtPath(const std::string& path) const override {
        const auto key = keyOfPath(path);
        return key && (files.count(*key) > 0 || folders.count(*key) > 0);
    }
    bool isDirectoryAtPath(const std::string& path) const override {
        const auto key = keyOfPath(path);
        return key && folders.count(*key) > 0;
    }
    bool isEmptyDirectoryAtPath(const std::string& path) const override {
        const auto key = keyOfPath(path);
        return key && folders.count(*key) > 0 && childrenOf(*key).empty();
    }
    std::int64_t secondsSinceCreatedAtPath(const std::string& path) const override {
        const auto key = keyOfPath(path);
        if (!key || files.count(*key) == 0) return key && folders.count(*key) ? age : -1;
        auto it = created.find(*key);
        if (it == created.end()) return age;
        return static_cast<std::int64_t>(std::floor(Loop::current().epochMs() / 1000.0)) - it->second;
    }
    void storeBytesAtPath(const std::string& path, const Bytes& bytes) override {
        if (const auto key = keyOfPath(path)) storeBytes(*key, bytes);
    }
    std::optional<std::string> removeAtPath(const std::string& path) override {
        const auto key = keyOfPath(path);
        if (!key) return std::string("outside the storage folder");
        if (failingRemovals.count(*key)) return std::string("Permission denied");
        if (files.erase(*key)) {
            created.erase(*key);
            return std::nullopt;
        }
        if (folders.count(*key)) {
            if (!childrenOf(*key).empty()) return std::string("Directory not empty");
            folders.erase(*key);
        }
        return std::nullopt;
    }
    void listDirectoryAtPath(const std::string& path, ListingCallback onListing, ListingErrorCallback onError,
                             Guard owner) override {
        const auto key = keyOfPath(path);
        listings.push_back(key.value_or(path));
        const bool fails = !key || folders.count(*key) == 0 || failingListings.count(*key) > 0;
        const std::vector<Entry> entries = key && !fails ? childrenOf(*key) : std::vector<Entry>{};
        Loop::current().callLater(listingDelayMs, [owner, fails, entries, onListing, onError] {
            if (owner.expired()) return;
            if (fails) {
                if (onError) onError(5, "Input/output error");
            } else if (onListing) {
                onListing(entries);
            }
        }, _lifetime);
    }
    // Adds a file at a key with its creation time (epoch seconds).
    void putFile(const std::string& key, const std::string& content, std::int64_t createdSeconds) {
        put(key, content);
        created[key] = createdSeconds;
    }
    // The entries directly inside a folder, by name.
    std::vector<Entry> childrenOf(const std::string& folder) const {
        std::map<std::string, bool> names;
        const std::string prefix = folder + "/";
        for (const auto& [k, v] : files)
            if (k.starts_with(prefix) && k.find('/', prefix.size()) == std::string::npos) names[k.substr(prefix.size())] = false;
        for (const std::string& f : folders)
            if (f.starts_with(prefix) && f.find('/', prefix.size()) == std::string::npos) names[f.substr(prefix.size())] = true;
        std::vector<Entry> out;
        for (const auto& [name, isDirectory] : names) out.push_back({name, isDirectory});
        return out;
    }

private:
    bool write(const std::string& key, const Value& value) {
        ++storeCount;
        auto bytes = StorageCodec::encode(value);
        if (failStores || !bytes) return false;
        put(key, *bytes);
        return true;
    }
    void put(const std::string& key, std::string content) {
        files[key] = std::move(content);
        created.erase(key);
        for (std::size_t slash = key.find('/'); slash != std::string::npos; slash = key.find('/', slash + 1))
            folders.insert(key.substr(0, slash));
    }

    int _temps = 0;
    Lifetime _lifetime;
};

}  // namespace qx::test
