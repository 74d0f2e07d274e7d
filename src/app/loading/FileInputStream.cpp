/*
 * Reads a device file into a store of received bytes, from which readBytes and readUTFBytes draw.
 * A synchronous open fills it before returning and dispatches no signals; an asynchronous one
 * fills it piece by piece and signals progress, completion or failure.
 */
#include "app/loading/FileInputStream.h"

#include <algorithm>
#include <utility>

namespace qx {

FileInputStream::~FileInputStream() { close(); }

std::optional<std::string> FileInputStream::openPath(const std::string& path, bool sync) {
    // Closing before clearing ends an earlier read, so its pieces do not mix with the new file's.
    close();
    _received.clear();
    if (sync) {
        FileSystem::Failure failure;
        auto content = FileReadStream::readAll(path, &failure);
        if (!content) return failure.message.empty() ? "cannot read \"" + path + "\"" : failure.message;
        _received.assign(std::move(*content));
        return std::nullopt;
    }
    FileReadStream::Handlers h;
    h.progress = [this](std::string_view bytes, std::int64_t loaded, std::int64_t total) {
        // Stored first, so a progress listener can already read this piece.
        _received.take(bytes);
        onProgress.dispatch(static_cast<double>(loaded), static_cast<double>(total));
    };
    h.complete = [this] { onComplete.dispatch(); };
    h.ioError = [this](int id, const std::string& text) { onIOError.dispatch(id, text); };
    _file.openAsync(path, std::move(h));
    onOpen.dispatch();
    return std::nullopt;
}

void FileInputStream::close() { _file.close(); }

std::size_t FileInputStream::readBytes(ByteArray& buffer, std::size_t offset, std::size_t length) {
    return _received.readInto(buffer, offset, length);
}

std::string FileInputStream::readUTFBytes(std::size_t length) { return _received.readText(length); }

}  // namespace qx
