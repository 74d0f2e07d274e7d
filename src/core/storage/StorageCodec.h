#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/value/Either.h"
#include "core/value/Value.h"

namespace qx {

// The one encoding of stored values: a self-describing binary form of exactly one value, with
// no header. Each value is a tag byte and its payload; numbers are big-endian:
//   0x00 null                0x01 false                0x02 true
//   0x03 integer   8 bytes, two's complement
//   0x04 real      8 bytes, IEEE 754 binary64 bits (kept exactly, NaN payloads and -0 too)
//   0x05 text      u32 byte length, then the UTF-8 bytes
//   0x06 date      8 bytes, binary64 milliseconds since the epoch (a Date reference)
//   0x07 list      u32 count, then the items
//   0x08 object    u32 count, then per entry: u32 key length, key bytes, value (in order)
class StorageCodec {
public:
    StorageCodec() = delete;

    // The tag bytes.
    enum Tag : std::uint8_t {
        TAG_NULL = 0x00,
        TAG_FALSE = 0x01,
        TAG_TRUE = 0x02,
        TAG_INT = 0x03,
        TAG_REAL = 0x04,
        TAG_TEXT = 0x05,
        TAG_DATE = 0x06,
        TAG_LIST = 0x07,
        TAG_OBJECT = 0x08,
    };
    // The bytes of value; nothing (with the reason in error) when it holds a reference other
    // than a Date, nests more than Value::MAX_DEPTH lists and objects (or holds itself) or is too
    // large.
    static std::optional<std::string> encode(const Value& value, std::string* error = nullptr);
    // Right(value) for bytes holding exactly one encoded value, nested at most Value::MAX_DEPTH
    // levels; Left(reason) otherwise.
    static Either decode(std::string_view bytes);
};

}  // namespace qx
