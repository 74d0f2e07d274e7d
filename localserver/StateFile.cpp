/*
 * Keeps a JSON state on disk by replacing the whole file, never by editing it in place. Saving
 * goes through a temporary sibling that takes the real name once its bytes are flushed, and
 * loading accepts nothing but a complete JSON object. A file that loading rejects can be set aside
 * under a dated name, which frees the real name for the next save. Failures come back as a result
 * plus a text built from errno.
 */
#include "localserver/StateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qx::localserver {

namespace {

// Reads errno, so it has to run before any cleanup call that could overwrite it.
std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    // One write may take only part of the text: if 6 of 10 bytes go out, the next pass sends 4
    // from offset 6. A signal that interrupts the call leaves done as it was.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename or a new name in the folder reach the disk.
void syncFolder(const std::string& folder) {
    // Best effort: callers are not told when the folder cannot be opened or flushed.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

StateFile::StateFile(std::string folder) : _folder(std::move(folder)) {}

std::string StateFile::path() const { return (std::filesystem::path(_folder) / FILE_NAME).string(); }

// An empty result with error untouched means there was nothing to load, so pass error in empty to
// tell that from a rejected file.
std::optional<Json> StateFile::load(std::string& error) const {
    if (!persistent()) return std::nullopt;
    std::ifstream in(path(), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON gives a discarded value; a zero-length file ends there too.
    Json state = Json::parse(text.str(), nullptr, false);
    if (state.is_discarded() || !state.is_object()) {
        error = "the state file " + path() + " is not a JSON object";
        return std::nullopt;
    }
    return state;
}

bool StateFile::save(const Json& state, std::string& error) const {
    if (!persistent()) return true;
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    const std::string target = path();
    const std::string temporary = target + ".tmp";
    // O_TRUNC clears what a killed save left behind.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = systemError("cannot open " + temporary);
        return false;
    }
    std::string text;
    try {
        // dump throws on a string that is not valid UTF-8; the target is still untouched then.
        text = state.dump(1) + "\n";
    } catch (const Json::exception& e) {
        ::close(fd);
        ::unlink(temporary.c_str());
        error = std::string("cannot write the state: ") + e.what();
        return false;
    }
    // The flush must precede the rename, or a power loss could leave the real name on incomplete
    // data.
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!written) error = systemError("cannot write " + temporary);
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = systemError("cannot rename " + temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(_folder);
    return true;
}

bool StateFile::setAside(double nowSeconds, std::string& keptAs, std::string& error) const {
    // Drops the fraction: 86400.9 gives the stamp 19700102-000000.
    const std::time_t t = static_cast<std::time_t>(nowSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::filesystem::path folder(_folder);
    std::string name = std::string("state.unusable-") + stamp;
    for (int n = 2; std::filesystem::exists(folder / (name + ".json")); ++n)
        name = std::string("state.unusable-") + stamp + "-" + std::to_string(n);
    const std::string target = (folder / (name + ".json")).string();
    // link() and then unlink(): an existing file is never replaced, and a kill between the two
    // leaves both names.
    if (::link(path().c_str(), target.c_str()) != 0) {
        error = systemError("cannot keep the unusable state file " + path() + " as " + target);
        return false;
    }
    ::unlink(path().c_str());
    syncFolder(_folder);
    keptAs = target;
    return true;
}

}  // namespace qx::localserver
