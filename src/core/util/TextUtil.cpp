/*
 * Checks, compares and rewrites UTF-8 strings, and finds the extent of a field's drawn text by
 * scanning a rendered bitmap. The scans work on bytes: ASCII is tested directly, and characters
 * are told apart by their lead bytes. Changes of letter case go to TextCase. The e-mail comparison
 * relies on the e-mail check having passed first, and the form encoder builds on the percent
 * encoder. No state is kept between calls.
 */
#include "core/util/TextUtil.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/TextCase.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/TextField.h"

namespace qx {

namespace {

bool isLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The number of UTF-8 characters.
std::size_t characterCount(std::string_view s) {
    // Bytes of the form 10xxxxxx continue a character, so counting the others counts characters:
    // "é" is the two bytes C3 A9 and adds one.
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The byte length of the UTF-8 character that starts s.
std::size_t firstCharacterLength(std::string_view s) {
    // The first byte is taken whatever it is, so text that opens with a stray continuation byte
    // still yields a length above 0.
    std::size_t n = s.empty() ? 0 : 1;
    while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    return n;
}

// The result is a view into the same bytes, so it is valid only as long as they are.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && isWhite(s.back())) s.remove_suffix(1);
    return s;
}

// The address as compared: the part before the first at sign, the at sign, and the part up to
// any second at sign in lower case.
std::string comparableEmail(std::string_view email) {
    email = trim(email);
    const auto at = email.find('@');
    std::string_view domain = email.substr(at + 1);
    domain = domain.substr(0, domain.find('@'));
    return std::string(email.substr(0, at)) + "@" + TextCase::toLower(domain);
}

bool isUrlTrimmed(char c) {
    // ASCII punctuation but the question mark.
    return c != '?' && ((c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
                        (c >= '{' && c <= '~'));
}

}  // namespace

bool TextUtil::validateEmail(std::string_view email) {
    for (auto at = email.find('@'); at != std::string_view::npos; at = email.find('@', at + 1)) {
        for (std::size_t i = at + 1; i < email.size() && email[i] != '\n' && email[i] != '\r'; ++i)
            if (email[i] == '.') return true;
    }
    return false;
}

std::optional<std::string> TextUtil::validateUsername(std::string_view username) {
    // The length test comes first because it also turns away an empty name, on which front() below
    // would be undefined.
    const std::size_t length = characterCount(username);
    if (length < 2 || length > static_cast<std::size_t>(USERNAME_MAX_CHARS)) return "USERNAME_INVALID_LENGTH_ERROR";
    if (!isLowerLetter(username.front())) return "USERNAME_LEADING_LETTER_ERROR";
    // This looks at bytes, so a character outside ASCII fails here: none of its bytes is in the
    // allowed set.
    for (char c : username)
        if (!isLowerLetter(c) && !isDigit(c) && c != '_' && c != '.') return "USERNAME_INVALID_CHARACTERS_ERROR";
    if (username.starts_with("tovak_")) return "USERNAME_TAKEN_ERROR";
    if (username.starts_with("vono_")) {
        // Starting from true makes a bare "vono_" count as taken, like "vono_12"; "vono_1a"
        // passes.
        bool digitsOnly = true;
        for (char c : username.substr(5)) digitsOnly = digitsOnly && isDigit(c);
        if (digitsOnly) return "USERNAME_TAKEN_ERROR";
    }
    return std::nullopt;
}

bool TextUtil::isEquivalentEmail(std::string_view a, std::string_view b) {
    if (!validateEmail(a) || !validateEmail(b)) return false;
    return comparableEmail(a) == comparableEmail(b);
}

std::string TextUtil::upperCaseFirst(const std::string& text) {
    const std::size_t first = firstCharacterLength(text);
    return TextCase::toUpper(std::string_view(text).substr(0, first)) + text.substr(first);
}

std::string TextUtil::padWithZeros(std::int64_t value, int length) {
    // The sign is left off while padding, so length counts digits only: -5 with length 2 gives
    // "-05".
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < length) digits.insert(0, static_cast<std::size_t>(length) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string_view TextUtil::firstCharacter(std::string_view text) { return text.substr(0, firstCharacterLength(text)); }

std::string TextUtil::capitalizeWords(const std::string& text) {
    if (text.empty()) return text;
    std::string out;
    std::size_t from = 0;
    while (true) {
        // Splitting at every single blank keeps runs of blanks: a second blank in a row ends an
        // empty word, which adds nothing but the blank itself. After a trailing blank the last
        // word is empty too.
        const auto to = text.find(' ', from);
        const std::string_view word = std::string_view(text).substr(from, to == std::string::npos ? std::string::npos : to - from);
        const std::size_t first = firstCharacterLength(word);
        out += TextCase::toUpper(word.substr(0, first));
        out += word.substr(first);
        if (to == std::string::npos) break;
        out += ' ';
        from = to + 1;
    }
    return out;
}

std::string TextUtil::replaceAll(const std::string& text, std::string_view find, std::string_view replacement) {
    // An empty find would match at from without moving it on, and the loop would not end.
    if (find.empty()) return text;
    std::string out;
    std::size_t from = 0;
    for (auto at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
        out.append(text, from, at - from);
        out.append(replacement);
        // The search goes on in the source text behind the match, so inserted text is not
        // searched: replacing "a" with "aa" turns "aba" into "aabaa".
        from = at + find.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

// Each end is cut until a character outside the set appears, so a closing slash goes too:
// "(a.b/c/)" gives "a.b/c", while "a.b/c/?" stays whole.
std::string TextUtil::cleanUrl(std::string_view text) {
    while (!text.empty() && isUrlTrimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && isUrlTrimmed(text.back())) text.remove_suffix(1);
    return std::string(text);
}

Rectangle TextUtil::getActualTextRect(const TextField& field) {
    // The field alone, at scale 1, on a transparent picture of its box: every pixel that is not
    // fully transparent is text.
    const int width = static_cast<int>(std::ceil(field.boxWidth()));
    const int height = static_cast<int>(std::ceil(field.boxHeight()));
    if (width <= 0 || height <= 0 || field.length() == 0) return {};
    const auto picture = DisplayRenderer::renderToBitmap(field, width, height);
    if (!picture) return {};
    // The bounds start crossed over, so the first text pixel sets all four, and a right still at
    // -1 means that no pixel was found.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((picture->getPixel32(x, y) >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    // Both edges are inclusive, hence the + 1: text in columns 3 to 7 is 5 wide.
    return {static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left + 1),
            static_cast<double>(bottom - top + 1)};
}

namespace {

// The code point of the UTF-8 sequence at i and its length; none for a byte that starts no
// valid sequence.
std::optional<std::pair<std::uint32_t, std::size_t>> utf8CodePointAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) return std::pair<std::uint32_t, std::size_t>{lead, 1};
    // The high bits of the lead byte give the length, its low bits the top of the code. For E2 82
    // AC the code starts as 2, and six bits from each later byte make it 0x20AC.
    if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07;
    else return std::nullopt;
    // A sequence cut off by the end of the text is invalid; without this test the loop would read
    // past the end.
    if (i + length > text.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length, the smallest code that needs that many bytes. It turns down overlong
    // forms such as C0 80, which would put 0 in two bytes.
    static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return std::pair<std::uint32_t, std::size_t>{code, length};
}

}  // namespace

std::string TextUtil::escape(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    static constexpr std::string_view plain = "@*_+-./";
    std::string out;
    out.reserve(text.size());
    const auto unit = [&out](std::uint32_t u) {
        out += "%u";
        for (int shift = 12; shift >= 0; shift -= 4) out += hex[(u >> shift) & 15];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto decoded = utf8CodePointAt(text, i);
        // An invalid byte stands for its own value and is stepped over alone, so the next byte
        // gets its chance as a lead byte: a lone FF gives "%FF".
        const std::uint32_t code = decoded ? decoded->first : static_cast<unsigned char>(text[i]);
        i += decoded ? decoded->second : 1;
        // The test against 0x80 guards the cast, which drops the higher bits: U+0140 would
        // otherwise pass as "@" (0x40).
        if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') ||
            (code < 0x80 && plain.find(static_cast<char>(code)) != std::string_view::npos)) {
            out += static_cast<char>(code);
        } else if (code < 0x100) {
            out += '%';
            out += hex[code >> 4];
            out += hex[code & 15];
        } else if (code < 0x10000) {
            unit(code);
        } else {
            // A code above 0xFFFF becomes a surrogate pair. For U+1F600 the rest is 0xF600: its
            // upper ten bits, 0x3D, give "%uD83D" and its lower ten, 0x200, give "%uDE00".
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string TextUtil::percentEncode(std::string_view text, std::string_view keep) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and index hex out of bounds.
        // "é" gives "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            keep.find(ch) != std::string_view::npos) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string TextUtil::formEncode(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t blank = text.find(' '); blank != std::string_view::npos; blank = text.find(' ', start)) {
        // Blanks are split out before encoding, so this "+" stays as it is while a plus sign in
        // the text is encoded: "a b+c" gives "a+b%2Bc".
        out += percentEncode(text.substr(start, blank - start)) + "+";
        start = blank + 1;
    }
    return out + percentEncode(text.substr(start));
}

}  // namespace qx
