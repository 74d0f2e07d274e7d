/*
 * Reads and writes share one position: the write methods all end in the pointer form of
 * writeBytes, and the reads check bytesAvailable first. That is an unsigned subtraction, so the
 * position must not pass the length, which both setters ensure by clamping.
 */
#include "core/util/ByteArray.h"

#include <algorithm>
#include <cstring>

namespace qx {

void ByteArray::setLength(std::size_t length) {
    _bytes.resize(length);
    _position = std::min(_position, length);
}

void ByteArray::setPosition(std::size_t position) { _position = std::min(position, _bytes.size()); }

void ByteArray::writeBytes(const std::uint8_t* bytes, std::size_t count) {
    // An empty view may carry a null pointer, which must not reach memcpy.
    if (count == 0) return;
    // Grows only by what is lacking: three bytes written at position 2 of 4 give length 5, while a
    // write that fits leaves the bytes after it alone.
    if (_bytes.size() < _position + count) _bytes.resize(_position + count);
    std::memcpy(_bytes.data() + _position, bytes, count);
    _position += count;
}

void ByteArray::writeBytes(std::string_view bytes) {
    writeBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void ByteArray::writeByte(std::uint8_t value) { writeBytes(&value, 1); }

void ByteArray::writeUnsignedInt(std::uint32_t value) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                               static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    writeBytes(b, 4);
}

void ByteArray::writeInt(std::int32_t value) { writeUnsignedInt(static_cast<std::uint32_t>(value)); }

std::optional<std::uint8_t> ByteArray::readUnsignedByte() {
    if (bytesAvailable() < 1) return std::nullopt;
    return _bytes[_position++];
}

std::optional<std::uint32_t> ByteArray::readUnsignedInt() {
    if (bytesAvailable() < 4) return std::nullopt;
    const std::uint8_t* b = _bytes.data() + _position;
    _position += 4;
    // Each byte is widened before its shift, as 0x80 << 24 would overflow an int.
    return (static_cast<std::uint32_t>(b[0]) << 24) | (static_cast<std::uint32_t>(b[1]) << 16) |
           (static_cast<std::uint32_t>(b[2]) << 8) | static_cast<std::uint32_t>(b[3]);
}

std::optional<std::int32_t> ByteArray::readInt() {
    const auto u = readUnsignedInt();
    if (!u) return std::nullopt;
    return static_cast<std::int32_t>(*u);
}

}  // namespace qx
