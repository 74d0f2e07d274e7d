#include "app/loading/FileInputStream.h"

#include <algorithm>
#include <utility>

namespace qx {

FileInputStream::~FileInputStream() { close(); }

std::optional<std::string> FileInputStream::openPath(const std::string& path, bool sync) {
    close();
    _pending.clear();
    _read = 0;
    if (sync) {
        FileSystem::Failure failure;
        auto content = FileReadStream::readAll(path, &failure);
        if (!content) return failure.message.empty() ? "cannot read \"" + path + "\"" : failure.message;
        _pending = std::move(*content);
        return std::nullopt;
    }
    FileReadStream::Handlers h;
    h.progress = [this](std::string_view bytes, std::int64_t loaded, std::int64_t total) {
        take(bytes);
        onProgress.dispatch(static_cast<double>(loaded), static_cast<double>(total));
    };
    h.complete = [this] { onComplete.dispatch(); };
    h.ioError = [this](int id, const std::string& text) { onIOError.dispatch(id, text); };
    _file.openAsync(path, std::move(h));
    onOpen.dispatch();
    return std::nullopt;
}

void FileInputStream::close() { _file.close(); }

void FileInputStream::take(std::string_view bytes) {
    if (_read == _pending.size()) {
        _pending.clear();
        _read = 0;
    }
    _pending.append(bytes);
}

std::size_t FileInputStream::readBytes(ByteArray& buffer, std::size_t offset, std::size_t length) {
    const std::size_t n = std::min(length, bytesAvailable());
    if (buffer.length() < offset) buffer.setLength(offset);
    buffer.setPosition(offset);
    buffer.writeBytes(reinterpret_cast<const std::uint8_t*>(_pending.data() + _read), n);
    _read += n;
    return n;
}

std::string FileInputStream::readUTFBytes(std::size_t length) {
    const std::size_t n = std::min(length, bytesAvailable());
    std::string out = _pending.substr(_read, n);
    _read += n;
    return out;
}

}  // namespace qx
