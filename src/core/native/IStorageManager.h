#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Lifetime.h"

namespace qx {

// Local storage: one file per key in the app's storage folder, holding either one value in the
// storage encoding (objects, lists, texts, numbers, dates) or raw bytes.
class IStorageManager {
public:
    using Bytes = std::vector<std::uint8_t>;

    virtual ~IStorageManager() = default;

    // False once a store has failed in this run; else whether the storage volume has more
    // than 50,000,000 bytes free.
    virtual bool hasLargeCapacity() const = 0;
    // Whether a file or folder exists for the key.
    virtual bool exists(const std::string& key) const = 0;
    // The native path of the key's file, whether it exists or not.
    virtual std::string resolvePath(const std::string& key) const = 0;
    // Deletes the key's file when it exists; false when it could not be deleted.
    virtual bool remove(const std::string& key) = 0;
    // Deletes the file, or the folder with all its content, at a key or at a path that this
    // storage handed out; failures are ignored.
    virtual void removeFile(const std::string& path) = 0;
    // Whole seconds since the key's file was created; -1 when there is none.
    virtual std::int64_t secondsSinceCreated(const std::string& key) const = 0;
    // The raw content of the key's file; nothing when it is missing or unreadable.
    virtual std::optional<Bytes> loadBytes(const std::string& key) = 0;
    // The value stored under the key; null when it is missing or unreadable.
    virtual Value loadObject(const std::string& key) = 0;
    // Reads and decodes the key's file later on the loop and calls callback with the value;
    // calls callbackError when it cannot be read.
    virtual void loadObjectAsync(const std::string& key, std::function<void(const Value&)> callback,
                                 std::function<void()> callbackError = nullptr) = 0;
    // The text stored under the key; nothing when it is missing, unreadable or not a text.
    virtual std::optional<std::string> loadText(const std::string& key) = 0;
    // Replaces the key's file with the bytes as they are.
    virtual void storeBytes(const std::string& key, const Bytes& bytes) = 0;
    // Replaces the key's file with the encoded value (null too); false on failure.
    virtual bool storeObject(const std::string& key, const Value& value) = 0;
    // Writes like storeObject later on the loop, then calls callback, or callbackError on failure.
    virtual void storeObjectAsync(const std::string& key, const Value& value, std::function<void()> callback,
                                  std::function<void()> callbackError = nullptr) = 0;
    // Stores the text as one encoded text value.
    virtual void storeText(const std::string& key, const std::string& text) = 0;
    // The storage folder.
    virtual std::string getCacheDirectory() const = 0;
    // Writes the bytes into a new temporary file and returns its native path; nothing when it
    // could not be made or written.
    virtual std::optional<std::string> storeTempBytesAndGetPath(const Bytes& bytes) = 0;
    // The native path of a file shipped with the app; nothing when there is none.
    virtual std::optional<std::string> applicationNativePath(const std::string& path) const = 0;

    // Path forms: native paths inside the storage folder, taken as they are (no key escaping).
    // Each refuses a path outside the folder (or the folder itself) as if nothing were there.

    // One entry of a folder listing.
    struct Entry {
        std::string name;
        bool isDirectory = false;
    };
    using ListingCallback = std::function<void(const std::vector<Entry>& entries)>;
    using ListingErrorCallback = std::function<void(int code, const std::string& text)>;

    // Whether a file or folder exists at the path.
    virtual bool existsAtPath(const std::string& path) const = 0;
    // Whether the path is a folder.
    virtual bool isDirectoryAtPath(const std::string& path) const = 0;
    // Whether the path is a folder without entries.
    virtual bool isEmptyDirectoryAtPath(const std::string& path) const = 0;
    // Whole seconds since the file at the path was created; -1 when there is none.
    virtual std::int64_t secondsSinceCreatedAtPath(const std::string& path) const = 0;
    // Replaces the file at the path with the bytes as they are, as storeBytes does.
    virtual void storeBytesAtPath(const std::string& path, const Bytes& bytes) = 0;
    // Deletes the file, or the folder when it is empty, at the path; the failure's text when
    // something is left there.
    virtual std::optional<std::string> removeAtPath(const std::string& path) = 0;
    // Lists the folder at the path later on the loop: its entries by name, or the failure's
    // number and text. owner is required: nothing is called once it has ended.
    virtual void listDirectoryAtPath(const std::string& path, ListingCallback onListing, ListingErrorCallback onError,
                                     Guard owner) = 0;
};

}  // namespace qx
