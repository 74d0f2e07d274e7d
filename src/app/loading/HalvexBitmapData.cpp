/*
 * Converts between a picture in memory and its stored bytes. Storing writes the header and then
 * the pixels into one new buffer; loading takes the same two steps in reverse, writeData() first,
 * because writeBitmapData() relies on the width and height it set. Both directions move the
 * buffer's position along, so the pixels must directly follow the header.
 */
#include "app/loading/HalvexBitmapData.h"

#include <utility>
#include <vector>

namespace qx {

HalvexBitmapData::HalvexBitmapData(BitmapDataPtr bitmap, std::int32_t version) : _dataVersion(version) {
    setBitmapData(std::move(bitmap));
}

void HalvexBitmapData::setBitmapData(BitmapDataPtr bitmap) {
    _bitmapData = std::move(bitmap);
    _width = _bitmapData ? _bitmapData->width() : 0;
    _height = _bitmapData ? _bitmapData->height() : 0;
}

// A 2 x 3 picture needs 13 + 2 * 3 * 4 = 37 bytes. Negative sizes, possible after an unchecked
// header, count as 0, and even two sides of 2147483647 fit in 64 bits.
std::uint64_t HalvexBitmapData::numBytes() const {
    const std::uint64_t w = _width > 0 ? static_cast<std::uint64_t>(_width) : 0;
    const std::uint64_t h = _height > 0 ? static_cast<std::uint64_t>(_height) : 0;
    return DATA_BYTES + w * h * 4;
}

ByteArrayPtr HalvexBitmapData::getByteArrayForStorage() const {
    auto out = std::make_shared<ByteArray>();
    out->bytes().reserve(static_cast<std::size_t>(numBytes()));
    readData(*out);
    readBitmapData(*out);
    out->setPosition(0);
    return out;
}

// The field order and widths are the file format: 4 + 1 + 4 + 4 bytes make up DATA_BYTES, and
// writeData() must read them in the same order.
void HalvexBitmapData::readData(ByteArray& output) const {
    output.writeInt(_dataVersion);
    output.writeByte(_fromAnimatedGIF ? 1 : 0);
    output.writeInt(_width);
    output.writeInt(_height);
}

void HalvexBitmapData::readBitmapData(ByteArray& output) const {
    // Without a picture nothing is appended, so the stored file is the header alone.
    if (!_bitmapData) return;
    const std::vector<std::uint32_t> pixels = _bitmapData->getPixels32();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels.size() * 4);
    for (std::uint32_t p : pixels) {
        // The highest byte goes first: 0x80FF0010 is stored as 80 FF 00 10, whatever the machine's
        // own byte order.
        bytes.push_back(static_cast<std::uint8_t>(p >> 24));
        bytes.push_back(static_cast<std::uint8_t>(p >> 16));
        bytes.push_back(static_cast<std::uint8_t>(p >> 8));
        bytes.push_back(static_cast<std::uint8_t>(p));
    }
    output.writeBytes(bytes.data(), bytes.size());
}

bool HalvexBitmapData::writeData(ByteArray& input) {
    // This one check covers all four reads below, which take their values without testing them. On
    // false neither the record nor the input's position has changed.
    if (input.bytesAvailable() < DATA_BYTES) return false;
    _dataVersion = *input.readInt();
    _fromAnimatedGIF = *input.readUnsignedByte() != 0;
    _width = *input.readInt();
    _height = *input.readInt();
    return true;
}

std::optional<std::string> HalvexBitmapData::writeBitmapData(ByteArray& input) {
    if (_width == 0 || _height == 0) return std::string(NO_SIZE_ERROR);
    // Checked before anything is allocated: the size must be one a picture can have and the
    // pixels must all be there.
    if (!BitmapData::isValidSize(_width, _height)) return "a picture of " + std::to_string(_width) + " x " + std::to_string(_height) + " pixels cannot be made";
    const std::uint64_t count = static_cast<std::uint64_t>(_width) * static_cast<std::uint64_t>(_height);
    // A 10 x 10 picture needs 400 bytes; 399 are refused, while extra bytes stay unread.
    if (input.bytesAvailable() < count * 4) return std::string("the pixels are incomplete");
    auto bitmap = std::make_shared<BitmapData>(_width, _height, true, 0);
    // The pixel count was worked out from the header, so the picture must really have that size
    // before it is filled.
    if (bitmap->width() != _width || bitmap->height() != _height) return std::string("the picture cannot be made");
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(count));
    const std::uint8_t* b = input.data() + input.position();
    for (std::size_t i = 0; i < pixels.size(); ++i, b += 4)
        pixels[i] = (static_cast<std::uint32_t>(b[0]) << 24) | (static_cast<std::uint32_t>(b[1]) << 16) |
                    (static_cast<std::uint32_t>(b[2]) << 8) | static_cast<std::uint32_t>(b[3]);
    // The loop reads through a bare pointer, which leaves the position where it was, so it is
    // moved past the pixels by hand. A refusal above leaves the position and the record's earlier
    // picture unchanged.
    input.setPosition(input.position() + static_cast<std::size_t>(count * 4));
    bitmap->setPixels32(pixels.data(), pixels.size());
    _bitmapData = std::move(bitmap);
    return std::nullopt;
}

}  // namespace qx
