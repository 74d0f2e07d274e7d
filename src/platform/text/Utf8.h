#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qx {

// UTF-8 helpers for texts indexed by byte offset.
class Utf8 {
public:
    // The text with every malformed sequence replaced by U+FFFD.
    static std::string sanitize(std::string_view text);
    // Bytes of the sequence that starts with lead byte c (1 for a stray byte).
    static std::size_t sequenceLength(unsigned char c);
    // The start of the character that holds byte offset i (i itself at a character start).
    static std::size_t characterStart(std::string_view text, std::size_t i);
    // The offset just past the character that holds byte offset i.
    static std::size_t characterEnd(std::string_view text, std::size_t i);
    // Code point to UTF-8 (invalid code points become U+FFFD).
    static std::string encode(char32_t codePoint);
};

}  // namespace qx
