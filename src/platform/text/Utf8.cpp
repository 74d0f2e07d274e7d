/*
 * Walks, checks and cuts UTF-8 text by byte offset. Strict decoding rests on validLength, after
 * which callers step over a malformed byte singly, while the character start and end helpers look
 * at byte classes alone. Work on what a reader sees as one character goes through a UTF-16 copy
 * for Qt's boundary finder, whose positions are mapped back to byte offsets.
 */
#include "platform/text/Utf8.h"

#include <vector>

#include <QString>
#include <QTextBoundaryFinder>

namespace qx {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence at text[i], or 0 when malformed; its code point in cp.
std::size_t validLength(std::string_view text, std::size_t i, char32_t& cp) {
    const auto c = static_cast<unsigned char>(text[i]);
    cp = c;
    if (c < 0x80) return 1;
    std::size_t n;
    // C0 and C1 are left out because they could only encode ASCII in two bytes, and F5 upwards
    // because they would pass U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) { n = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; cp = c & 0x07; }
    else return 0;
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(b)) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, such as E0 80 80 for U+0000. Two-byte sequences need no such test,
    // since the lead C2 already gives at least U+0080.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    // UTF-16 surrogates are not characters: ED A0 80 would decode to U+D800.
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return n;
}

std::size_t validLength(std::string_view text, std::size_t i) {
    char32_t cp = 0;
    return validLength(text, i, cp);
}

// The text in UTF-16 for Qt's boundary finder, with the byte offset of each UTF-16 unit's
// character (and the text's size after the last); a malformed byte becomes one U+FFFD.
struct Utf16Text {
    QString text;
    std::vector<std::size_t> offsets;
};

// Keeps one offset per UTF-16 unit plus a final one. An "a" followed by a four-byte emoji gives
// three units and the offsets 0, 1, 1, 5.
Utf16Text toUtf16(std::string_view text) {
    Utf16Text out;
    out.text.reserve(static_cast<qsizetype>(text.size()));
    out.offsets.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = validLength(text, i);
        char32_t cp = 0xFFFD;
        if (n == 1) {
            cp = static_cast<unsigned char>(text[i]);
        } else if (n > 1) {
            // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three,
            // 0x07 for four.
            cp = static_cast<unsigned char>(text[i]) & (0x7F >> n);
            for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (QChar::requiresSurrogates(cp)) {
            out.text.append(QChar(QChar::highSurrogate(cp)));
            out.text.append(QChar(QChar::lowSurrogate(cp)));
            // The second unit of a surrogate pair needs an entry too, or the later offsets would
            // slip out of step with the units.
            out.offsets.push_back(i);
        } else {
            out.text.append(QChar(static_cast<char16_t>(cp)));
        }
        out.offsets.push_back(i);
        i += n == 0 ? 1 : n;
    }
    out.offsets.push_back(text.size());
    return out;
}

}  // namespace

std::string Utf8::sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = validLength(text, i);
        if (n == 0) {
            // One U+FFFD for each bad byte, so a three-byte sequence cut to E2 82 yields two. The
            // result can be longer than the input.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::size_t Utf8::sequenceLength(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

std::size_t Utf8::characterStart(std::string_view text, std::size_t i) {
    if (i >= text.size()) return text.size();
    while (i > 0 && isContinuation(static_cast<unsigned char>(text[i]))) --i;
    return i;
}

std::size_t Utf8::characterEnd(std::string_view text, std::size_t i) {
    if (i >= text.size()) return text.size();
    const std::size_t start = characterStart(text, i);
    const std::size_t end = start + sequenceLength(static_cast<unsigned char>(text[start]));
    // A sequence cut off by the end of the text ends with the text.
    return end > text.size() ? text.size() : end;
}

char32_t Utf8::decode(std::string_view text, std::size_t i) {
    if (i >= text.size()) return 0;
    char32_t cp = 0;
    // Steps back to the lead byte first, so an offset inside a character decodes the whole
    // character.
    return validLength(text, characterStart(text, i), cp) == 0 ? 0xFFFD : cp;
}

std::string Utf8::encode(char32_t cp) {
    // The replacement is made before the length is chosen, so the branches below see encodable
    // values only. For example U+20AC takes the three-byte branch and becomes E2 82 AC.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::size_t Utf8::characterCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) {
        const std::size_t length = validLength(text, i);
        i += length == 0 ? 1 : length;
    }
    return n;
}

std::size_t Utf8::offsetOfCharacter(std::string_view text, std::size_t index) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < index && i < text.size(); ++n) i = characterEnd(text, i);
    return i;
}

std::size_t Utf8::graphemeCount(std::string_view text) {
    if (text.empty()) return 0;
    const Utf16Text utf16 = toUtf16(text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, utf16.text);
    std::size_t n = 0;
    while (finder.toNextBoundary() != -1) ++n;
    return n;
}

std::string Utf8::cut(std::string_view text, std::size_t maxCharacters, std::string_view ellipsis) {
    const Utf16Text utf16 = toUtf16(text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, utf16.text);
    qsizetype at = 0;
    // Here at counts UTF-16 units, not bytes. With "héllo" and a limit of 2 it stops at unit 2,
    // which offsets maps to byte 3, giving "hé...".
    for (std::size_t n = 0; n < maxCharacters && at >= 0 && at < utf16.text.size(); ++n) at = finder.toNextBoundary();
    // Reaching the end means nothing was cut, so no ellipsis is added. The ellipsis does not count
    // towards maxCharacters.
    if (at < 0 || at >= utf16.text.size()) return std::string(text);
    return std::string(text.substr(0, utf16.offsets[static_cast<std::size_t>(at)])) + std::string(ellipsis);
}

}  // namespace qx
