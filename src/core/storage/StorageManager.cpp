/*
 * Keeps each key's value in a file of its own below one folder and reaches it at once, on a later
 * loop pass or by absolute path. Keys become paths through pathOf, which escapes them and refuses
 * unusable ones; the AtPath methods take absolute paths, which insidePath checks. Objects pass
 * through StorageCodec, byte arrays are stored raw, and both are written by replaceFile, which
 * sweeps old leftovers and then replaces the file atomically. Asynchronous stores are encoded
 * immediately and wait in _pendingWrites until their loop pass or the destructor writes them.
 * Loads look only at files, so a waiting store is not visible to them yet.
 */
#include "core/storage/StorageManager.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/log/Error.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/log/VonoLogger.h"
#include "core/util/VonoSdkStorageConstants.h"
#include "core/storage/StorageCodec.h"
#include "platform/FileSystem.h"
#include "platform/Loop.h"

namespace qx {

namespace fs = std::filesystem;

namespace {

// The SDK's own user data: a failed write of it frees the asset cache and is tried again.
constexpr std::string_view ME_BASE_DATA_KEY = VonoSdkStorageConstants::ME_BASE_DATA_KEY;
constexpr const char* LOAD_FAILURE_MESSAGE = "couldn't load local user data";
constexpr const char* INVALID_KEY_TITLE = "Invalid local data key";
constexpr const char* INVALID_PATH_TITLE = "Invalid local data path";

// Plain range tests keep this usable in constant expressions and independent of the locale. Bytes
// of multi-byte UTF-8 characters match none of the ranges.
constexpr bool isAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// These characters stand for themselves in file names. "%" is not among them, so a "%" in a key
// becomes "%25" and cannot be confused with an escape.
constexpr bool isPlain(char c) { return isAlphanumeric(c) || c == '_' || c == '-' || c == '.'; }

// A replacing write fills "<file><mark><six letters or digits>" before its rename (FileSystem).
// The mark is escaped in keys, so no key's file is named so.
constexpr std::size_t PENDING_RANDOM_LENGTH = 6;
// Room that the last part of a path must leave free, so that the temporary name beside it still
// fits.
constexpr std::size_t PENDING_SUFFIX_LENGTH = FileSystem::PENDING_WRITE_MARK.size() + PENDING_RANDOM_LENGTH;
// Holds the mark to characters that escaping replaces. A plain character added to it stops the
// build here, before a key's own file could be taken for a leftover and deleted.
static_assert(std::none_of(FileSystem::PENDING_WRITE_MARK.begin(), FileSystem::PENDING_WRITE_MARK.end(), isPlain));

// Lower case is left out because appendEscaped writes upper case only: "%2F" can come from a key,
// "%2f" cannot.
constexpr bool isUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Whether name is one part of a key as escaping writes it: plain characters and "%XX".
bool isEscapedName(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (isPlain(name[i])) continue;
        // An escape needs two more characters: in "%2F" i + 2 is 2 and the size 3, which passes,
        // while "%2" fails the bounds test before name[i + 2] is read.
        if (name[i] != '%' || i + 2 >= name.size() || !isUpperHex(name[i + 1]) || !isUpperHex(name[i + 2])) return false;
        // Skips the two digits; the loop's own increment steps over the "%".
        i += 2;
    }
    return true;
}

// Whether name is a replacing write's unfinished file: of the file named target, or of any key's
// file when target is empty.
bool isPendingWriteName(std::string_view name, std::string_view target) {
    // Equality is refused too, so at least one character is left for the name of the file being
    // replaced.
    if (name.size() <= PENDING_SUFFIX_LENGTH) return false;
    const std::string_view file = name.substr(0, name.size() - PENDING_SUFFIX_LENGTH);
    const std::string_view suffix = name.substr(file.size());
    // The suffix has a fixed length, so it is cut from the end and the mark must sit exactly at
    // its start.
    if (!suffix.starts_with(FileSystem::PENDING_WRITE_MARK)) return false;
    if (!std::all_of(suffix.begin() + static_cast<std::ptrdiff_t>(FileSystem::PENDING_WRITE_MARK.size()), suffix.end(),
                     isAlphanumeric))
        return false;
    // With a target, only that file's own leftovers match, so sweeping for "a" leaves those of "b"
    // alone.
    if (!target.empty()) return file == target;
    // Without a target, the rest must look like an escaped key; files with other names in the
    // folder are left in place.
    return isEscapedName(file);
}

bool isRegularFile(const fs::directory_entry& entry) {
    std::error_code ec;
    // symlink_status does not follow links, so a link with a matching name is not regular and
    // stays. A failed query gives another type as well, which also spares the entry.
    return entry.symlink_status(ec).type() == fs::file_type::regular;
}

// Callers collect the paths first and delete afterwards, since whether a directory iterator
// notices changes made during the walk is unspecified. Errors are dropped: a leftover that cannot
// be deleted does not stop the caller.
void removeFiles(const std::vector<fs::path>& files) {
    for (const auto& file : files) {
        std::error_code ec;
        fs::remove(file, ec);
    }
}

// Deletes what interrupted writes of the file at path left beside it.
void removePendingWritesOf(const fs::path& path) {
    const std::string target = path.filename().string();
    // A path ending in "/" has an empty file name, and an empty target would match the leftovers
    // of every key in that folder.
    if (target.empty()) return;
    std::vector<fs::path> pending;
    std::error_code ec;
    // A missing parent folder sets ec, so the loop ends at once and nothing is deleted. The
    // error_code overloads keep the walk from throwing.
    for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec))
        if (isPendingWriteName(it->path().filename().string(), target) && isRegularFile(*it)) pending.push_back(it->path());
    removeFiles(pending);
}

// Deletes what interrupted writes left anywhere in the folder.
void removePendingWritesIn(const fs::path& directory) {
    std::vector<fs::path> pending;
    std::error_code ec;
    // Walks subfolders too, because a "/" in a key creates them. Folders without read permission
    // are skipped instead of ending the walk.
    for (fs::recursive_directory_iterator it(directory, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
        if (isPendingWriteName(it->path().filename().string(), {}) && isRegularFile(*it)) pending.push_back(it->path());
    removeFiles(pending);
}

// Whether each part of a key's relative path fits a file name, the last one with room for the
// pending write beside it, and the whole path fits a path.
bool fitsFileNames(const std::string& relative, std::size_t pathLength) {
    // PATH_MAX counts the terminating null byte, hence ">=" here, while NAME_MAX does not and is
    // compared with "<=" and ">".
    if (pathLength + PENDING_SUFFIX_LENGTH >= PATH_MAX) return false;
    std::size_t start = 0;
    // Checks the parts that end in a slash. For "ab/c" the slash is at 2, giving length 2, and
    // start moves to 3; the last part then has length 4 - 3 = 1 and is measured below with the
    // suffix added. Lengths are those after escaping, where one escaped byte takes three
    // characters.
    for (std::size_t slash; (slash = relative.find('/', start)) != std::string::npos; start = slash + 1)
        if (slash - start > NAME_MAX) return false;
    return relative.size() - start + PENDING_SUFFIX_LENGTH <= NAME_MAX;
}

// Replaces the file at path, first deleting what earlier interrupted writes of it left.
bool replaceFile(const std::string& path, std::string_view bytes, FileSystem::Failure* failure = nullptr) {
    // The sweep has to come before the write, whose own temporary file carries a name that the
    // sweep would match.
    removePendingWritesOf(path);
    return FileSystem::writeFileAtomic(path, bytes, failure);
}

// Takes an unsigned char because a negative char shifted right would give an index outside the
// digits. A space, 0x20, gives hex[2] and hex[0], so "%20".
void appendEscaped(std::string& out, unsigned char c) {
    static const char* hex = "0123456789ABCDEF";
    out += '%';
    out += hex[c >> 4];
    out += hex[c & 0xF];
}

// One part of a key between slashes: "." and ".." get their dots escaped.
void appendPart(std::string& out, const std::string& part) {
    // Only these two exact names have a meaning to the file system, so ".." becomes "%2E%2E" while
    // "..." and "a.b" stay readable.
    if (part == "." || part == "..") {
        for (char c : part) appendEscaped(out, static_cast<unsigned char>(c));
        return;
    }
    // Works byte by byte, so a UTF-8 "é" (C3 A9) becomes "%C3%A9".
    for (char c : part) {
        if (isPlain(c))
            out += c;
        else
            appendEscaped(out, static_cast<unsigned char>(c));
    }
}

std::string notEnoughSpace(const std::string& key) { return "Not enough space to store local file for key \"" + key + "\""; }

std::string cannotParse(const std::string& key) { return "Cannot parse local file for key \"" + key + "\" (file corrupted)."; }

// The title stays the same for every failure; the particular reason travels in the stack trace
// text.
void reportLoadFailure(const std::string& reason) {
    Error error(LOAD_FAILURE_MESSAGE);
    error.setStackTrace("Error: " + std::string(LOAD_FAILURE_MESSAGE) + "\n" + reason);
    Logger::caughtError(error, true, std::string(LOAD_FAILURE_MESSAGE));
}

// Decodes the file at path: Right(value), or Left(reason) when it cannot be read or decoded.
Either readValue(const std::string& path) {
    FileSystem::Failure failure;
    auto bytes = FileSystem::readFile(path, &failure);
    // A read failure becomes a Left just like a decoding failure, so callers have a single error
    // path to handle.
    if (!bytes) return Left("e = " + std::to_string(failure.code) + ", " + failure.message);
    return StorageCodec::decode(*bytes);
}

// Compares the paths as text without looking at the disk, so path need not exist. The directory
// must already be normalised, which the constructor sees to. With the folder "/d", "/d/a/../../x"
// normalises to "/x", whose relative form "../x" is refused; the folder itself gives "." and is
// refused too.
bool isInside(const fs::path& path, const fs::path& directory) {
    const fs::path relative = path.lexically_normal().lexically_relative(directory);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

}  // namespace

StorageManager::~StorageManager() {
    // The map is ordered by store number, so of two waiting stores of one key the later is written
    // last and stays.
    for (const auto& [write, pending] : _pendingWrites) replaceFile(pending.first, pending.second);
}

StorageManager::StorageManager(std::string directory) {
    if (directory.empty()) directory = defaultDirectory();
    std::error_code ec;
    // Fixes a relative folder against the current working directory now, so a later change of that
    // directory does not move the storage. If this fails, the folder is used as given.
    fs::path dir = fs::absolute(fs::path(directory), ec);
    if (ec) dir = directory;
    std::string text = dir.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    // Trailing slashes are gone by now, because pathOf appends its own "/" and isInside compares
    // against this text. A lone "/" is kept.
    _directory = std::move(text);
    // Runs before this object writes anything, so none of its own unfinished writes can be caught
    // by the sweep.
    removePendingWritesIn(_directory);
}

std::string StorageManager::defaultDirectory() { return FileSystem::userDataDirectory(APP_FOLDER_NAME); }

// Slashes inside the key stay separators and everything between them goes through appendPart: "/a
// b/../c" becomes "%2Fa%20b/%2E%2E/c".
std::string StorageManager::relativePathOf(const std::string& key) {
    std::string out;
    std::size_t start = 0;
    // An unescaped leading slash would only double the separator after the folder, and "/a" would
    // share a file with "a". Escaped, it becomes "%2Fa".
    if (!key.empty() && key[0] == '/') {
        appendEscaped(out, '/');
        start = 1;
    }
    for (;;) {
        const std::size_t slash = key.find('/', start);
        // Empty parts add nothing, so "assets/" keeps its trailing slash and names the folder.
        appendPart(out, key.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

bool StorageManager::hasLargeCapacity() const {
    // Once storeObject has failed, this answers false for the rest of the object's life; nothing
    // here resets the flag.
    if (_storageFailed) return false;
    const auto available = availableBytes();
    // An unknown amount of free space counts as not large, and so does exactly
    // LARGE_CAPACITY_BYTES.
    return available && *available > LARGE_CAPACITY_BYTES;
}

std::optional<std::uint64_t> StorageManager::availableBytes() const { return FileSystem::availableBytes(_directory); }

// The gate for every operation that takes a key. It checks the name only and does not ask whether
// the file exists; a refusal is logged here, so callers need not log it again.
std::optional<std::string> StorageManager::pathOf(const std::string& key) const {
    const std::string relative = relativePathOf(key);
    const std::string path = _directory + "/" + relative;
    const char* reason = nullptr;
    if (relative.empty() || !isInside(path, _directory))
        reason = "The key names the storage folder";
    else if (!fitsFileNames(relative, path.size()))
        reason = std::strerror(ENAMETOOLONG);
    if (!reason) return path;
    VonoLogger::error(INVALID_KEY_TITLE, {std::string(reason) + " for key \"" + key + "\""});
    return std::nullopt;
}

bool StorageManager::exists(const std::string& key) const {
    const auto path = pathOf(key);
    return path && FileSystem::exists(*path);
}

std::string StorageManager::resolvePath(const std::string& key) const { return pathOf(key).value_or(std::string()); }

bool StorageManager::remove(const std::string& key) {
    const auto path = pathOf(key);
    if (!path) return false;
    // A missing file counts as removed, so false means a refused key or a failed deletion.
    if (!FileSystem::exists(*path)) return true;
    return FileSystem::remove(*path);
}

void StorageManager::removeFile(const std::string& path) {
    // An absolute path is used as it stands only for a temporary file or something below the
    // folder. Any other text is treated as a key, so "/etc/x" ends up as "%2Fetc/x" inside the
    // folder.
    const bool ownPath = !path.empty() && path[0] == '/' && (FileSystem::isTempFilePath(path) || isInside(path, _directory));
    if (ownPath) {
        FileSystem::removeAll(path);
    } else if (const auto keyPath = pathOf(path)) {
        FileSystem::removeAll(*keyPath);
    }
}

std::int64_t StorageManager::secondsSinceCreated(const std::string& key) const {
    const auto found = pathOf(key);
    return found ? secondsSinceCreatedOf(*found) : -1;
}

std::optional<double> StorageManager::creationTimeMs(const std::string& path) const { return FileSystem::creationTimeMs(path); }

// Gives -1 when the file is missing or its creation time is unknown.
std::int64_t StorageManager::secondsSinceCreatedOf(const std::string& path) const {
    if (!FileSystem::exists(path)) return -1;
    const auto created = creationTimeMs(path);
    if (!created) return -1;
    const auto now = static_cast<std::int64_t>(std::floor(Loop::current().epochMs() / 1000.0));
    // Both times are cut to whole seconds before subtracting: created at 1999 ms and asked at 3000
    // ms gives 3 - 1 = 2, although only 1001 ms have passed.
    return now - static_cast<std::int64_t>(std::floor(*created / 1000.0));
}

// Returns the file's raw bytes without decoding. A refused key, a missing file and a failed read
// all give nothing.
std::optional<IStorageManager::Bytes> StorageManager::loadBytes(const std::string& key) {
    const auto path = pathOf(key);
    if (!path || !FileSystem::exists(*path)) return std::nullopt;
    auto content = FileSystem::readFile(*path);
    if (!content) return std::nullopt;
    return Bytes(content->begin(), content->end());
}

// Null can mean a refused key, a missing file, a stored null or a file that failed to load; only
// the last is reported as a load failure.
Value StorageManager::loadObject(const std::string& key) {
    const auto path = pathOf(key);
    if (!path || !FileSystem::exists(*path)) return Value();
    Either decoded = readValue(*path);
    if (decoded.isLeft()) {
        reportLoadFailure(decoded.getLeft().toText());
        return Value();
    }
    return decoded.getRight();
}

void StorageManager::loadObjectAsync(const std::string& key, std::function<void(const Value&)> callback,
                                     std::function<void()> callbackError) {
    const auto found = pathOf(key);
    if (!found) return;  // refused as a read that cannot be set up: logged, nothing called
    const std::string& path = *found;
    // Tested before readability, because a missing file is a normal result (null) and not an
    // error. The callback still runs from the loop, not inside this call.
    if (!FileSystem::exists(path)) {
        Loop::current().callLater(0, [callback = std::move(callback)] { if (callback) callback(Value()); }, _lifetime);
        return;
    }
    // Like a refused key, an unreadable file is only logged and neither callback runs.
    // callbackError is kept for failures during the later read.
    if (!FileSystem::isReadableFile(path)) {
        VonoLogger::error("Failed to load local data", {cannotParse(key)});
        return;
    }
    Loop::current().callLater(
        0,
        [key, path, callback = std::move(callback), callbackError = std::move(callbackError)] {
            // The file is read on this later pass, so the callback gets the content of that
            // moment, not of the call. The lambda holds copies of key and path and does not use
            // the storage object.
            Either decoded = readValue(path);
            if (decoded.isLeft()) {
                VonoLogger::error("Failed to load async local data", {cannotParse(key)});
                if (callbackError) callbackError();
                return;
            }
            if (callback) callback(decoded.getRight());
        },
        _lifetime);
}

std::optional<std::string> StorageManager::loadText(const std::string& key) {
    const Value value = loadObject(key);
    // A stored value of another type counts as no text and is not converted.
    if (!value.isText()) return std::nullopt;
    return value.text();
}

void StorageManager::reportStoreFailure(const std::string& key, int code, const std::string& message) const {
    Logger::customError(ErrorType::ERROR_GAME_STATE_STORE_OBJECT_FAILURE, "e = " + std::to_string(code) + ", " + message);
    VonoLogger::error("Failed to store local data", {notEnoughSpace(key)});
}

// Writes the bytes without the codec's tags, so they are meant to be read back with loadBytes. A
// failure is reported but, unlike one in storeObject, does not set _storageFailed.
void StorageManager::storeBytes(const std::string& key, const Bytes& bytes) {
    const auto path = pathOf(key);
    if (!path) return;
    FileSystem::Failure failure;
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!replaceFile(*path, content, &failure)) reportStoreFailure(key, failure.code, failure.message);
}

bool StorageManager::storeObject(const std::string& key, const Value& value) {
    // A refused key is the caller's fault, not the disk's: the storage stays as it was.
    const auto path = pathOf(key);
    if (!path) return false;
    FileSystem::Failure failure;
    std::string reason;
    if (auto bytes = StorageCodec::encode(value, &reason)) {
        if (replaceFile(*path, *bytes, &failure)) return true;
    } else {
        // Code 0 marks a value the encoder refused, as opposed to an error of the file system; the
        // old file is untouched in that case.
        failure = {0, reason};
    }
    _storageFailed = true;
    reportStoreFailure(key, failure.code, failure.message);
    // The second attempt goes through storeObjectAsync, which does not retry, so a lasting failure
    // cannot loop. This call still returns false, even if the later attempt succeeds.
    if (key == ME_BASE_DATA_KEY && !value.isNull()) {
        // Not an absolute path, so removeFile takes it as a key and clears the "assets" folder
        // inside the storage.
        removeFile("assets/");
        storeObjectAsync(key, value, nullptr);
    }
    return false;
}

void StorageManager::storeObjectAsync(const std::string& key, const Value& value, std::function<void()> callback,
                                      std::function<void()> callbackError) {
    const auto path = pathOf(key);
    if (!path) {
        Loop::current().callLater(
            0, [callbackError = std::move(callbackError)] { if (callbackError) callbackError(); }, _lifetime);
        return;
    }
    // Encoded now, not on the later pass, so what gets written is the value as it was at the call.
    auto bytes = StorageCodec::encode(value);
    if (!bytes) {
        Loop::current().callLater(
            0,
            [key, callbackError = std::move(callbackError)] {
                VonoLogger::error("Failed to store async local data", {notEnoughSpace(key)});
                if (callbackError) callbackError();
            },
            _lifetime);
        return;
    }
    // Written on a later pass, or when the storage ends first (a quit), so that it is never lost.
    const std::uint64_t write = _nextWrite++;
    // Holds path and bytes outside the lambda, where the destructor can reach them if the loop
    // pass never comes.
    _pendingWrites.emplace(write, std::make_pair(*path, std::move(*bytes)));
    Loop::current().callLater(
        0,
        [this, write, key, callback = std::move(callback), callbackError = std::move(callbackError)] {
            // Taken out of the map before writing, so the destructor cannot write it again. The
            // lambda uses this, which is why the call is tied to _lifetime.
            const auto pending = _pendingWrites.extract(write);
            if (pending && replaceFile(pending.mapped().first, pending.mapped().second)) {
                if (callback) callback();
                return;
            }
            // An asynchronous failure is logged and handed to callbackError, but leaves
            // _storageFailed alone.
            VonoLogger::error("Failed to store async local data", {notEnoughSpace(key)});
            if (callbackError) callbackError();
        },
        _lifetime);
}

// The result of storeObject is dropped; a caller that needs to know about failure has to call that
// directly.
void StorageManager::storeText(const std::string& key, const std::string& text) { storeObject(key, Value(text)); }

std::string StorageManager::getCacheDirectory() const { return _directory; }

std::optional<std::string> StorageManager::storeTempBytesAndGetPath(const Bytes& bytes) {
    return FileSystem::writeTempFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<std::string> StorageManager::insidePath(const std::string& path) const {
    // A null byte is refused because system calls end a path there and would open a different file
    // from the one checked. Paths are not escaped here, and unlike in pathOf a refusal is silent.
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos || !isInside(path, _directory))
        return std::nullopt;
    // Returns the same normalised form that was checked: "/d/a/../b" becomes "/d/b".
    return fs::path(path).lexically_normal().string();
}

bool StorageManager::existsAtPath(const std::string& path) const {
    const auto own = insidePath(path);
    return own && FileSystem::exists(*own);
}

bool StorageManager::isDirectoryAtPath(const std::string& path) const {
    const auto own = insidePath(path);
    return own && FileSystem::isDirectory(*own);
}

bool StorageManager::isEmptyDirectoryAtPath(const std::string& path) const {
    const auto own = insidePath(path);
    return own && FileSystem::isEmptyDirectory(*own);
}

// A path outside the folder gives -1, the same answer as a missing file.
std::int64_t StorageManager::secondsSinceCreatedAtPath(const std::string& path) const {
    const auto own = insidePath(path);
    return own ? secondsSinceCreatedOf(*own) : -1;
}

void StorageManager::storeBytesAtPath(const std::string& path, const Bytes& bytes) {
    const auto own = insidePath(path);
    if (!own) {
        VonoLogger::error(INVALID_PATH_TITLE, {"The path lies outside the storage folder"});
        return;
    }
    FileSystem::Failure failure;
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The failure is reported under the path relative to the folder, so "/d/a/b" in "/d" appears
    // as "a/b".
    if (!replaceFile(*own, content, &failure))
        reportStoreFailure(fs::path(*own).lexically_relative(_directory).string(), failure.code, failure.message);
}

// The result is the error text: nothing means the file was removed.
std::optional<std::string> StorageManager::removeAtPath(const std::string& path) {
    const auto own = insidePath(path);
    if (!own) return std::string("The path lies outside the storage folder");
    FileSystem::Failure failure;
    if (FileSystem::remove(*own, &failure)) return std::nullopt;
    return failure.message;
}

void StorageManager::listDirectoryAtPath(const std::string& path, ListingCallback onListing, ListingErrorCallback onError,
                                         Guard owner) {
    // Checked at the call, while the folder is listed on the later pass; both outcomes reach the
    // caller through the loop.
    const auto own = insidePath(path);
    Loop::current().callLater(
        0,
        [own, owner, onListing = std::move(onListing), onError = std::move(onError)] {
            // The caller may have gone away in the meantime, and its callbacks must not run then.
            // _lifetime covers only the storage itself.
            if (owner.expired()) return;
            // Preset for a path outside the folder, where listDirectory is not called: the caller
            // sees the same error as for a missing folder.
            FileSystem::Failure failure{ENOENT, std::strerror(ENOENT)};
            std::optional<std::vector<FileSystem::DirectoryEntry>> listed;
            if (own) listed = FileSystem::listDirectory(*own, &failure);
            if (!listed) {
                if (onError) onError(failure.code, failure.message);
                return;
            }
            std::vector<Entry> entries;
            entries.reserve(listed->size());
            for (const auto& e : *listed) entries.push_back({e.name, e.isDirectory});
            if (onListing) onListing(entries);
        },
        _lifetime);
}

// Looks in the application's directory instead of the storage folder, and the path gets none of
// the escaping that keys get.
std::optional<std::string> StorageManager::applicationNativePath(const std::string& path) const {
    const std::string native = FileSystem::applicationDirectory() + "/" + path;
    if (!FileSystem::exists(native)) return std::nullopt;
    return native;
}

}  // namespace qx
