#pragma once

#include <iconv.h>

#include <string>

#include "platform/text/Utf8.h"

namespace qx::test {

// Whether one character (UTF-8) has a code in GB2312, the character set of Simplified Chinese.
inline bool inGb2312(const std::string& character) {
    iconv_t converter = iconv_open("GB2312", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    std::string in = character;
    char out[8];
    char* from = in.data();
    char* to = out;
    std::size_t left = in.size(), room = sizeof out;
    const bool converted = iconv(converter, &from, &left, &to, &room) != static_cast<std::size_t>(-1) && left == 0;
    iconv_close(converter);
    return converted;
}

// The ideographs of text that GB2312 lacks (a Traditional form such as "語" or "幣"), in their
// order; empty for a text written in Simplified characters.
inline std::string nonSimplifiedIdeographs(const std::string& text) {
    std::string found;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = Utf8::characterEnd(text, i);
        const std::string character = text.substr(i, end - i);
        i = end;
        if (character.size() < 3) continue;
        // The ideographs: U+3400..U+9FFF, the compatibility ones U+F900..U+FAFF, the planes beyond.
        const auto lead = static_cast<unsigned char>(character[0]);
        const auto second = static_cast<unsigned char>(character[1]);
        const bool ideograph = character.size() == 4 || (lead >= 0xE3 && lead <= 0xE9 && !(lead == 0xE3 && second < 0x90)) ||
                               (lead == 0xEF && second >= 0xA4 && second <= 0xAB);
        if (ideograph && !inGb2312(character)) found += character;
    }
    return found;
}

}  // namespace qx::test
