#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/util/ByteArray.h"

namespace qx {

// The bytes an input stream has received and not yet handed out, read from the front.
class ReceivedBytes {
public:
    // Appends received bytes (the read ones are dropped first once all are read).
    void take(std::string_view bytes);
    // Replaces everything with these bytes, none read.
    void assign(std::string bytes);
    void clear();

    std::size_t available() const { return _bytes.size() - _read; }
    // Writes up to length unread bytes into buffer at offset; the count written.
    std::size_t readInto(ByteArray& buffer, std::size_t offset, std::size_t length);
    // Up to length unread bytes as text.
    std::string readText(std::size_t length);

private:
    std::string _bytes;  // those before _read are read
    std::size_t _read = 0;
};

}  // namespace qx
