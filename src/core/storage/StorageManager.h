#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/native/IStorageManager.h"
#include "platform/Lifetime.h"

namespace qx {

// Local storage in one folder of the machine, one file per key, values in the storage
// encoding (StorageCodec). Every write replaces its file whole (a kill mid-write leaves the
// previous content); files are readable by the user only. A key is a path relative to the
// folder; characters other than letters, digits, "_", "-" and "." are escaped as "%XX", and so
// are a leading "/" and the dots of "." and ".." parts, so no key names a file outside it. Keys
// that name the folder itself (the empty key) or a file name too long for the file system are
// refused by every operation: logged, they fail as a missing file does, without counting as a
// failed store. What interrupted writes left is deleted when the folder is opened and when
// their key is written again.
class StorageManager : public IStorageManager {
public:
    // Above this many free bytes the storage counts as large.
    static constexpr std::uint64_t LARGE_CAPACITY_BYTES = 50'000'000;
    // The folder name of the app's data.
    static constexpr const char* APP_FOLDER_NAME = "quavix";

    // Storage in directory; the user's data folder of the app when empty.
    explicit StorageManager(std::string directory = {});
    // Writes what an asynchronous store still has pending (its callbacks are not called).
    ~StorageManager() override;
    StorageManager(const StorageManager&) = delete;
    StorageManager& operator=(const StorageManager&) = delete;

    // The user's data folder of the app ($XDG_DATA_HOME/quavix or ~/.local/share/quavix).
    static std::string defaultDirectory();
    // The file name a key gets inside the storage folder.
    static std::string relativePathOf(const std::string& key);

    // IStorageManager. Absolute paths are honoured only by removeFile, for files inside the
    // storage folder and temporary files it made; a missing file loads asynchronously as null;
    // resolvePath of a refused key is empty.
    bool hasLargeCapacity() const override;
    bool exists(const std::string& key) const override;
    std::string resolvePath(const std::string& key) const override;
    bool remove(const std::string& key) override;
    void removeFile(const std::string& path) override;
    std::int64_t secondsSinceCreated(const std::string& key) const override;
    std::optional<Bytes> loadBytes(const std::string& key) override;
    Value loadObject(const std::string& key) override;
    void loadObjectAsync(const std::string& key, std::function<void(const Value&)> callback,
                         std::function<void()> callbackError = nullptr) override;
    std::optional<std::string> loadText(const std::string& key) override;
    void storeBytes(const std::string& key, const Bytes& bytes) override;
    bool storeObject(const std::string& key, const Value& value) override;
    void storeObjectAsync(const std::string& key, const Value& value, std::function<void()> callback,
                          std::function<void()> callbackError = nullptr) override;
    void storeText(const std::string& key, const std::string& text) override;
    std::string getCacheDirectory() const override;
    std::optional<std::string> storeTempBytesAndGetPath(const Bytes& bytes) override;
    std::optional<std::string> applicationNativePath(const std::string& path) const override;
    bool existsAtPath(const std::string& path) const override;
    bool isDirectoryAtPath(const std::string& path) const override;
    bool isEmptyDirectoryAtPath(const std::string& path) const override;
    std::int64_t secondsSinceCreatedAtPath(const std::string& path) const override;
    void storeBytesAtPath(const std::string& path, const Bytes& bytes) override;
    std::optional<std::string> removeAtPath(const std::string& path) override;
    void listDirectoryAtPath(const std::string& path, ListingCallback onListing, ListingErrorCallback onError,
                             Guard owner) override;

protected:
    // Free bytes on the storage folder's volume.
    virtual std::optional<std::uint64_t> availableBytes() const;
    // When the file at a native path was created, in ms since the epoch (FileSystem::creationTimeMs).
    virtual std::optional<double> creationTimeMs(const std::string& path) const;

private:
    // The key's file in the folder; nothing, logged, when the key names the folder itself or a
    // name too long for the file system.
    std::optional<std::string> pathOf(const std::string& key) const;
    void reportStoreFailure(const std::string& key, int code, const std::string& message) const;
    // The path when it lies inside the storage folder (not the folder itself), normalised.
    std::optional<std::string> insidePath(const std::string& path) const;
    std::int64_t secondsSinceCreatedOf(const std::string& path) const;

    std::string _directory;
    bool _storageFailed = false;
    // The asynchronous stores not written yet, by their number: the path and the bytes.
    std::map<std::uint64_t, std::pair<std::string, std::string>> _pendingWrites;
    std::uint64_t _nextWrite = 0;
    Lifetime _lifetime;
};

}  // namespace qx
