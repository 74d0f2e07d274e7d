#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/util/ByteArray.h"
#include "platform/Object.h"
#include "platform/display/BitmapData.h"

namespace qx {

// One decoded picture with the header of its stored file: version, GIF flag, width and height
// (13 bytes, big-endian), then one ARGB value per pixel, rows from the top. The names take the
// record's side: readData writes the record out, writeData fills it from a file.
class HalvexBitmapData : public Object {
public:
    static constexpr std::int32_t DATA_VERSION = 3;
    static constexpr std::size_t DATA_BYTES = 13;
    static constexpr const char* NO_SIZE_ERROR = "HalvexBitmapData: Can't write bitmap data without first setting width and height";

    // A record of a decoded picture (its size taken from it), or an empty one to fill from a file.
    explicit HalvexBitmapData(BitmapDataPtr bitmap = nullptr, std::int32_t version = DATA_VERSION);

    std::int32_t dataVersion() const { return _dataVersion; }
    bool fromAnimatedGIF() const { return _fromAnimatedGIF; }
    void setFromAnimatedGIF(bool on) { _fromAnimatedGIF = on; }
    std::int32_t width() const { return _width; }
    std::int32_t height() const { return _height; }
    const BitmapDataPtr& bitmapData() const { return _bitmapData; }
    // Gives the record a picture; width and height follow it (0 without one).
    void setBitmapData(BitmapDataPtr bitmap);
    // The size of the record's file: 13 + width x height x 4, in 64 bits.
    std::uint64_t numBytes() const;

    // A new buffer holding the whole file: the header, then the pixels.
    ByteArrayPtr getByteArrayForStorage() const;
    // Writes the 13-byte header to output.
    void readData(ByteArray& output) const;
    // Appends the pixels to output.
    void readBitmapData(ByteArray& output) const;
    // Reads the 13-byte header from input into the record, unchecked; false when input holds
    // fewer than 13 bytes from its position.
    bool writeData(ByteArray& input);
    // Makes a transparent picture of width x height and fills it from the next width x height x 4
    // bytes of input; the reason when it cannot (no size, a size no picture can have, too few bytes).
    std::optional<std::string> writeBitmapData(ByteArray& input);

private:
    std::int32_t _dataVersion;
    bool _fromAnimatedGIF = false;
    std::int32_t _width = 0;
    std::int32_t _height = 0;
    BitmapDataPtr _bitmapData;
};

using HalvexBitmapDataPtr = std::shared_ptr<HalvexBitmapData>;

}  // namespace qx
