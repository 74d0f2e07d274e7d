#include "platform/FileSystem.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace qx {

namespace fs = std::filesystem;

namespace {

constexpr mode_t FILE_MODE = 0600;
constexpr mode_t DIRECTORY_MODE = 0700;
constexpr std::string_view TEMP_FILE_PREFIX = "quavix-upload-";

bool fail(FileSystem::Failure* failure, int code) {
    if (failure) *failure = {code, std::strerror(code)};
    return false;
}

bool fail(FileSystem::Failure* failure, const std::error_code& ec) {
    if (failure) *failure = {ec.value(), ec.message()};
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes a finished rename durable; a folder that cannot be synced costs nothing but durability.
void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes bytes into a new file from a mkstemp pattern; the file is removed again on failure.
std::optional<std::string> writeNewFile(std::string pattern, std::string_view bytes, bool durable,
                                        FileSystem::Failure* failure) {
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        fail(failure, errno);
        return std::nullopt;
    }
    bool ok = ::fchmod(fd, FILE_MODE) == 0 && writeAll(fd, bytes) && (!durable || ::fsync(fd) == 0);
    int code = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(pattern.c_str());
        fail(failure, code);
        return std::nullopt;
    }
    return pattern;
}

}  // namespace

std::string FileSystem::userDataDirectory(const std::string& appName) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return (fs::path(xdg) / appName).string();
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    if (home.empty()) return (fs::path(tempDirectory()) / appName).string();
    return (fs::path(home) / ".local" / "share" / appName).string();
}

std::string FileSystem::tempDirectory() {
    std::error_code ec;
    fs::path dir = fs::temp_directory_path(ec);
    if (ec || dir.empty()) return "/tmp";
    std::string text = dir.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::string FileSystem::applicationDirectory() { return QX_ASSETS_DIR; }

bool FileSystem::exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool FileSystem::isDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileSystem::isEmptyDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec) && fs::is_empty(path, ec) && !ec;
}

bool FileSystem::isReadableFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && ::access(path.c_str(), R_OK) == 0;
}

std::optional<std::string> FileSystem::readFile(const std::string& path, Failure* failure) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(failure, errno);
        return std::nullopt;
    }
    std::string content;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        fail(failure, EISDIR);
        return std::nullopt;
    }
    if (st.st_size > 0) content.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            fail(failure, code);
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

bool FileSystem::writeFileAtomic(const std::string& path, std::string_view bytes, Failure* failure) {
    const fs::path target(path);
    const fs::path parent = target.parent_path();
    if (!parent.empty() && !makeDirectories(parent.string(), failure)) return false;
    auto pending = writeNewFile(path + std::string(PENDING_WRITE_MARK) + "XXXXXX", bytes, true, failure);
    if (!pending) return false;
    if (::rename(pending->c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(pending->c_str());
        return fail(failure, code);
    }
    syncDirectory(parent);
    return true;
}

std::optional<std::string> FileSystem::writeTempFile(std::string_view bytes, Failure* failure) {
    return writeNewFile((fs::path(tempDirectory()) / TEMP_FILE_PREFIX).string() + "XXXXXX", bytes, false, failure);
}

bool FileSystem::isTempFilePath(const std::string& path) {
    const fs::path p = fs::path(path).lexically_normal();
    return p.parent_path() == fs::path(tempDirectory()) && p.filename().string().starts_with(TEMP_FILE_PREFIX);
}

bool FileSystem::makeDirectories(const std::string& path, Failure* failure) {
    fs::path current;
    for (const fs::path& part : fs::path(path).lexically_normal()) {
        if (part.empty()) continue;
        current /= part;
        if (::mkdir(current.c_str(), DIRECTORY_MODE) == 0) continue;
        const int code = errno;
        if (code == EEXIST && isDirectory(current.string())) continue;
        return fail(failure, code == EEXIST ? ENOTDIR : code);
    }
    return true;
}

bool FileSystem::remove(const std::string& path, Failure* failure) {
    std::error_code ec;
    fs::remove(path, ec);
    return ec ? fail(failure, ec) : true;
}

bool FileSystem::removeAll(const std::string& path, Failure* failure) {
    std::error_code ec;
    fs::remove_all(path, ec);
    return ec ? fail(failure, ec) : true;
}

std::optional<std::vector<FileSystem::DirectoryEntry>> FileSystem::listDirectory(const std::string& path, Failure* failure) {
    std::error_code ec;
    std::vector<DirectoryEntry> entries;
    fs::directory_iterator it(path, ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        entries.push_back({it->path().filename().string(), it->symlink_status(kind).type() == fs::file_type::directory});
    }
    if (ec) {
        fail(failure, ec);
        return std::nullopt;
    }
    std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    return entries;
}

std::optional<std::uint64_t> FileSystem::availableBytes(const std::string& path) {
    fs::path p = fs::path(path).lexically_normal();
    while (!p.empty() && !exists(p.string())) {
        if (p == p.parent_path()) break;
        p = p.parent_path();
    }
    struct statvfs st {};
    if (::statvfs(p.empty() ? "." : p.c_str(), &st) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.f_bavail) * static_cast<std::uint64_t>(st.f_frsize);
}

std::optional<double> FileSystem::creationTimeMs(const std::string& path) {
    struct statx stx {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &stx) != 0) return std::nullopt;
    const statx_timestamp& t = (stx.stx_mask & STATX_BTIME) ? stx.stx_btime : stx.stx_mtime;
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace qx
