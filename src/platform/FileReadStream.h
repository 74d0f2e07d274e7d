#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/Loop.h"

namespace qx {

// Reads one file of the machine: all at once, or asynchronously in pieces, one piece per pass
// of the loop. Paths are native paths or file addresses ("file:///...").
class FileReadStream {
public:
    // The platform's number of a file that cannot be opened or read.
    static constexpr int IO_ERROR_ID = 2038;
    // The most bytes one piece holds.
    static constexpr std::size_t PIECE_BYTES = 64 * 1024;

    // What an asynchronous read reports: pieces as they are read, then exactly one ending.
    // Nothing is reported after the ending or after close.
    struct Handlers {
        // The bytes of one piece, the bytes read so far and the file's size.
        std::function<void(std::string_view bytes, std::int64_t loaded, std::int64_t total)> progress;
        std::function<void()> complete;
        // The file could not be opened or read: the number above and the system's text.
        std::function<void(int id, const std::string& text)> ioError;
    };

    FileReadStream() = default;
    ~FileReadStream();
    FileReadStream(const FileReadStream&) = delete;
    FileReadStream& operator=(const FileReadStream&) = delete;

    // The native path of a native path or a file address (percent-decoded).
    static std::string nativePathOf(const std::string& pathOrUrl);
    // The whole content of the file now.
    static std::optional<std::string> readAll(const std::string& pathOrUrl, FileSystem::Failure* failure = nullptr);

    // Starts reading the file; the first report comes on a later pass of the loop (a file that
    // cannot be opened is reported there too). Closes any read in progress first.
    void openAsync(const std::string& pathOrUrl, Handlers handlers);
    // Stops reading; nothing more is reported.
    void close();
    // Whether a read is in progress.
    bool isOpen() const { return _open; }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    void step();
    void fail(const std::string& text);

    std::unique_ptr<std::FILE, FileCloser> _file;
    std::string _path;
    Handlers _handlers;
    Timer _next;
    std::int64_t _loaded = 0;
    std::int64_t _total = 0;
    bool _open = false;
    bool _opened = false;
    std::shared_ptr<const char> _token = std::make_shared<const char>(0);
};

}  // namespace qx
