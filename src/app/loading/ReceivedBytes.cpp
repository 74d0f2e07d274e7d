/*
 * Queues bytes in one string with a read offset, so reading moves _read and copies nothing down;
 * _read never exceeds the string's size.
 */
#include "app/loading/ReceivedBytes.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace qx {

void ReceivedBytes::take(std::string_view bytes) {
    // With 5 bytes held and all 5 read, the string restarts empty; with 3 read, all 5 stay and the
    // new bytes follow.
    if (_read == _bytes.size()) clear();
    _bytes.append(bytes);
}

void ReceivedBytes::assign(std::string bytes) {
    _bytes = std::move(bytes);
    _read = 0;
}

void ReceivedBytes::clear() {
    _bytes.clear();
    _read = 0;
}

std::size_t ReceivedBytes::readInto(ByteArray& buffer, std::size_t offset, std::size_t length) {
    const std::size_t n = std::min(length, available());
    if (buffer.length() < offset) buffer.setLength(offset);
    buffer.setPosition(offset);
    buffer.writeBytes(reinterpret_cast<const std::uint8_t*>(_bytes.data() + _read), n);
    _read += n;
    return n;
}

std::string ReceivedBytes::readText(std::size_t length) {
    const std::size_t n = std::min(length, available());
    std::string out = _bytes.substr(_read, n);
    _read += n;
    return out;
}

}  // namespace qx
