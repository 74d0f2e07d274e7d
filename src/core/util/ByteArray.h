#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

namespace qx {

// A growable byte buffer with a read and write position; multi-byte numbers are big-endian.
// Writing past the end grows it; reads past the end fail (nothing, position unchanged).
class ByteArray : public Object {
public:
    ByteArray() = default;
    explicit ByteArray(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}
    explicit ByteArray(std::string_view bytes) : _bytes(bytes.begin(), bytes.end()) {}

    // The number of bytes held; setting it cuts the buffer or pads it with zeros.
    std::size_t length() const { return _bytes.size(); }
    void setLength(std::size_t length);
    // Where the next read or write happens (at most the length).
    std::size_t position() const { return _position; }
    void setPosition(std::size_t position);
    // Bytes from the position to the end.
    std::size_t bytesAvailable() const { return _bytes.size() - _position; }

    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    std::vector<std::uint8_t>& bytes() { return _bytes; }
    const std::uint8_t* data() const { return _bytes.data(); }
    // The bytes as a text of the same bytes.
    std::string toBinaryString() const { return std::string(_bytes.begin(), _bytes.end()); }

    // Writes at the position and moves it past what was written.
    void writeBytes(const std::uint8_t* bytes, std::size_t count);
    void writeBytes(std::string_view bytes);
    void writeByte(std::uint8_t value);
    void writeInt(std::int32_t value);
    void writeUnsignedInt(std::uint32_t value);

    // Reads at the position and moves it past what was read.
    std::optional<std::uint8_t> readUnsignedByte();
    std::optional<std::int32_t> readInt();
    std::optional<std::uint32_t> readUnsignedInt();

private:
    std::vector<std::uint8_t> _bytes;
    std::size_t _position = 0;
};

using ByteArrayPtr = std::shared_ptr<ByteArray>;

}  // namespace qx
