#include "platform/FileReadStream.h"

#include <QUrl>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace qx {

FileReadStream::~FileReadStream() { close(); }

std::string FileReadStream::nativePathOf(const std::string& pathOrUrl) {
    if (pathOrUrl.rfind("file:", 0) != 0) return pathOrUrl;
    return QUrl(QString::fromStdString(pathOrUrl)).toLocalFile().toStdString();
}

std::optional<std::string> FileReadStream::readAll(const std::string& pathOrUrl, FileSystem::Failure* failure) {
    return FileSystem::readFile(nativePathOf(pathOrUrl), failure);
}

void FileReadStream::openAsync(const std::string& pathOrUrl, Handlers handlers) {
    close();
    _path = nativePathOf(pathOrUrl);
    _handlers = std::move(handlers);
    _loaded = 0;
    _total = 0;
    _open = true;
    _opened = false;
    _next = Loop::current().setTimeout(0, [this] { step(); });
}

void FileReadStream::close() {
    _open = false;
    _next.cancel();
    _file.reset();
    _handlers = {};
}

void FileReadStream::fail(const std::string& text) {
    auto fn = _handlers.ioError;
    close();
    if (fn) fn(IO_ERROR_ID, text);
}

void FileReadStream::step() {
    if (!_open) return;
    if (!_opened) {
        _opened = true;
        std::error_code ec;
        if (std::filesystem::is_directory(_path, ec)) return fail("\"" + _path + "\" is a folder");
        _file.reset(std::fopen(_path.c_str(), "rb"));
        if (!_file) return fail(std::string(std::strerror(errno)) + ": \"" + _path + "\"");
        const auto size = std::filesystem::file_size(_path, ec);
        _total = ec ? 0 : static_cast<std::int64_t>(size);
    }
    std::vector<char> piece(PIECE_BYTES);
    const std::size_t n = std::fread(piece.data(), 1, piece.size(), _file.get());
    if (n < piece.size() && std::ferror(_file.get())) return fail("cannot read \"" + _path + "\"");
    if (n > 0) {
        _loaded += static_cast<std::int64_t>(n);
        if (_total < _loaded) _total = _loaded;
        // The handler may close or destroy this stream.
        std::weak_ptr<const char> alive = _token;
        if (auto fn = _handlers.progress) fn(std::string_view(piece.data(), n), _loaded, _total);
        if (alive.expired() || !_open) return;
    }
    if (n < piece.size()) {
        auto fn = _handlers.complete;
        close();
        if (fn) fn();
        return;
    }
    _next = Loop::current().setTimeout(0, [this] { step(); });
}

}  // namespace qx
