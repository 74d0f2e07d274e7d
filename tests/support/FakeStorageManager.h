#pragma once

#include <map>
#include <string>

#include "core/native/IStorageManager.h"
#include "core/storage/StorageCodec.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"

namespace qx::test {

// Storage in memory: values are kept encoded as the real storage keeps them, so a text stored
// with storeText reads back with loadObject. Stores can be made to fail.
class FakeStorageManager : public IStorageManager {
public:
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

    bool hasLargeCapacity() const override { return largeCapacity && !storageFailed; }
    bool exists(const std::string& key) const override { return files.count(key) > 0; }
    std::string resolvePath(const std::string& key) const override { return "/fake/" + key; }
    bool remove(const std::string& key) override {
        files.erase(key);
        return true;
    }
    void removeFile(const std::string& path) override {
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
        if (!failStores) files[key] = std::string(bytes.begin(), bytes.end());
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

private:
    bool write(const std::string& key, const Value& value) {
        ++storeCount;
        auto bytes = StorageCodec::encode(value);
        if (failStores || !bytes) return false;
        files[key] = *bytes;
        return true;
    }

    int _temps = 0;
    Lifetime _lifetime;
};

}  // namespace qx::test
