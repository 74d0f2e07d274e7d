/*
 * Adds a header check and pixel decoding to the plain file load. The header is tested while bytes
 * are still arriving, so a wrong file fails early, and the pixels are decoded only in finish(),
 * once everything is in. A failed header disposes the loader, which the base class notices after
 * readFromStream() and stops.
 */
#include "app/loading/HalvexBitmapDataLoader.h"

#include <algorithm>
#include <utility>

namespace qx {

HalvexBitmapDataLoader::HalvexBitmapDataLoader(std::string path, std::string type, int priority,
                                               std::optional<TypeConstraint> resultType)
    : FileLoader(std::move(path), std::move(type), std::move(resultType), priority) {}

HalvexBitmapDataLoader::~HalvexBitmapDataLoader() = default;

void HalvexBitmapDataLoader::readFromStream(std::size_t n) {
    FileLoader::readFromStream(n);
    if (!_headerRead && position() >= HalvexBitmapData::DATA_BYTES) checkHeader();
}

bool HalvexBitmapDataLoader::checkHeader() {
    // Marked before the checks, so a header that fails is not tested again.
    _headerRead = true;
    _data = std::make_shared<HalvexBitmapData>();
    ByteArray& buffer = *bytes();
    // Moves only the buffer's read position; arriving bytes are placed by the loader's own
    // position() and are not disturbed.
    buffer.setPosition(0);
    const bool read = _data->writeData(buffer);
    if (!read) {
        failWith(Value(BAD_DATA));
        return false;
    }
    if (_data->dataVersion() != HalvexBitmapData::DATA_VERSION) {
        failWith(Value(BAD_VERSION));
        return false;
    }
    if (_data->width() < 1 || _data->height() < 1) {
        failWith(Value(BAD_DATA));
        return false;
    }
    return true;
}

void HalvexBitmapDataLoader::onStreamComplete() {
    if (!_headerRead) {
        // An empty or very short file ends here: with 12 bytes the header was never tried.
        if (position() < HalvexBitmapData::DATA_BYTES) return failWith(Value(BAD_DATA));
        if (!checkHeader()) return;
    }
    if (!disposed()) reportReady();
}

void HalvexBitmapDataLoader::finish() {
    if (cancelled() || isComplete()) return;
    if (!_data) return failWith(Value(BAD_DATA));
    // Only this load's bytes count: the pooled buffer may hold a longer file from before.
    ByteArray& buffer = *bytes();
    buffer.setLength(std::min(position(), buffer.length()));
    // A file cut short is refused before decoding: a 2 x 3 picture needs 37 bytes in all.
    if (static_cast<std::uint64_t>(buffer.length()) < _data->numBytes()) return failWith(Value(BAD_DATA));
    buffer.setPosition(HalvexBitmapData::DATA_BYTES);
    // A returned text is the reason for a failure, so a value here means the pixels could not be
    // taken.
    if (_data->writeBitmapData(buffer)) return failWith(Value(BAD_DATA));
    completeWith(Value(_data));
}

}  // namespace qx
