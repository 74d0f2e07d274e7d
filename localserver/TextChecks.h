#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace qx::localserver {

// The shapes of the texts the server checks (addresses, hashes, file names in paths), each read
// in one pass over the text: requests may be of any length.

// "name@host.tld": a letter or digit first, no blank anywhere, no "@" before the first one, a
// letter or digit right after it, and a last part of 2 to 4 letters, digits or "_" after a "."
// that comes at least two characters after the "@".
bool looksLikeEmail(std::string_view text);

// Whether text is min to max lowercase hexadecimal digits.
bool isLowerHex(std::string_view text, std::size_t min, std::size_t max);

// A file name of a content path: a stem of letters, digits, "_" and "-", a ".", and the rest.
struct ContentFileName {
    std::string_view stem;
    std::string_view extension;
};
// The name's stem and extension; none when the stem is empty or holds another character.
std::optional<ContentFileName> contentFileName(std::string_view file);

}  // namespace qx::localserver
