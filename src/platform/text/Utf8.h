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
    // The code point of the character that holds byte offset i: U+FFFD for a malformed one, 0
    // past the text's end.
    static char32_t decode(std::string_view text, std::size_t i);
    // Code point to UTF-8 (invalid code points become U+FFFD).
    static std::string encode(char32_t codePoint);
    // The number of characters (code points) of the text; a malformed byte counts as one.
    static std::size_t characterCount(std::string_view text);
    // The number of characters a reader sees (grapheme clusters: a flag, an emoji of joined
    // emoji, a letter with its combining accents each count once); a malformed byte counts as one.
    static std::size_t graphemeCount(std::string_view text);
    // The byte offset of the character of that index (the text's size past its last).
    static std::size_t offsetOfCharacter(std::string_view text, std::size_t index);
    // The text's first maxCharacters characters as a reader sees them (graphemeCount) followed
    // by ellipsis when it has more; the text itself otherwise. A cut never splits a flag, joined
    // emoji or a letter from its accents.
    static std::string cut(std::string_view text, std::size_t maxCharacters, std::string_view ellipsis = "...");
};

}  // namespace qx
