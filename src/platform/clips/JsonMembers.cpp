/*
 * Moves a single cursor over a JSON text and records each top-level key with the slice of text its
 * value covers. JsonMembers::outline makes a fresh Scanner per call; object() reads keys and
 * measures slices, and value() checks what lies inside them. The helpers share the cursor _i: on
 * success it stands just past what was read, and on failure it may stand anywhere, so a false goes
 * straight up and ends the scan without a result. The slices are views into the caller's text,
 * which must outlive the outline.
 */
#include "platform/clips/JsonMembers.h"

#include <algorithm>
#include <cstddef>

namespace qx {

namespace {

// Together with the two-digit limit on exponents, this keeps a number below 10^200 * 10^99 =
// 10^299, inside the range of a double (about 1.8 * 10^308).
constexpr int MAX_WHOLE_DIGITS = 200;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Expects a character that isHex has accepted; any other would give a meaningless number.
unsigned hexValue(char c) {
    if (isDigit(c)) return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    return static_cast<unsigned>(c - 'A' + 10);
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : _s(text) {}

    std::optional<JsonMembers::Outline> outline(std::string_view split) {
        // A byte-order mark is left to a full reader.
        JsonMembers::Outline out;
        skipSpace();
        // Members gathered before a failure are dropped with out, so a caller gets a full outline
        // or none.
        if (!object(&out.members, split, &out.split)) return std::nullopt;
        skipSpace();
        // Anything but white space after the closing brace refuses the text, as in {} {}.
        if (_i != _s.size()) return std::nullopt;
        return out;
    }

private:
    std::string_view _s;
    std::size_t _i = 0;

    // The '\0' at the end matches no token, so callers can test for a character without a bounds
    // check. A real NUL byte in the text reads the same and fails the same tests.
    char peek() const { return _i < _s.size() ? _s[_i] : '\0'; }
    bool atEnd() const { return _i >= _s.size(); }

    void skipSpace() {
        while (_i < _s.size() && (_s[_i] == ' ' || _s[_i] == '\t' || _s[_i] == '\n' || _s[_i] == '\r')) ++_i;
    }

    // An object at the cursor, its members kept (keys plain ASCII, each once); the member named
    // split, an object, is read the same way into splitOut.
    bool object(std::vector<JsonMembers::Member>* members, std::string_view split,
                std::optional<std::vector<JsonMembers::Member>>* splitOut) {
        if (peek() != '{') return false;
        ++_i;
        skipSpace();
        if (peek() == '}') {
            ++_i;
            return true;
        }
        for (;;) {
            std::string key;
            if (!plainKey(key)) return false;
            skipSpace();
            if (peek() != ':') return false;
            ++_i;
            skipSpace();
            // Taken after the white space is skipped; since value() and object() stop right after
            // the value, the slice has no space around it.
            const std::size_t start = _i;
            // Only an object is split; a member of that name with another kind of value goes
            // through value() and leaves splitOut empty.
            if (splitOut && !split.empty() && key == split && peek() == '{') {
                std::vector<JsonMembers::Member> inner;
                // The null splitOut stops the splitting here, so object() calls itself one level
                // deep at most.
                if (!object(&inner, {}, nullptr)) return false;
                *splitOut = std::move(inner);
            } else if (!value()) {
                return false;
            }
            // The split member is listed here too, with its whole text, so members stays complete
            // and in text order.
            members->push_back({std::move(key), _s.substr(start, _i - start)});
            skipSpace();
            if (peek() == ',') {
                ++_i;
                skipSpace();
                // The next round must find a key, which refuses a trailing comma as in {"a":1,}.
                continue;
            }
            if (peek() == '}') {
                ++_i;
                return eachKeyOnce(*members);
            }
            return false;
        }
    }

    // Sorts views of the keys, not the members, so equal keys become neighbours while the members
    // keep their order.
    static bool eachKeyOnce(const std::vector<JsonMembers::Member>& members) {
        std::vector<std::string_view> keys;
        keys.reserve(members.size());
        for (const auto& m : members) keys.push_back(m.key);
        std::sort(keys.begin(), keys.end());
        return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
    }

    // A key without escapes, of printable ASCII.
    bool plainKey(std::string& key) {
        if (peek() != '"') return false;
        const std::size_t start = ++_i;
        while (!atEnd() && _s[_i] != '"') {
            const auto c = static_cast<unsigned char>(_s[_i]);
            if (c < 0x20 || c >= 0x7F || c == '\\') return false;
            ++_i;
        }
        if (atEnd()) return false;
        key.assign(_s.substr(start, _i - start));
        ++_i;
        return true;
    }

    // One value of any kind, checked and passed over; containers without recursion.
    bool value() {
        // Takes the place of a call stack, so deep nesting in the input uses heap memory and not
        // the thread's stack. For [1,{"a":2}] it holds [ while 1 is read, [{ while 2 is read, then
        // empties as } and ] are met.
        std::vector<char> open;  // '{' or '[' for each container entered
        for (;;) {
            skipSpace();
            // A value starts here.
            const char c = peek();
            if (c == '{' || c == '[') {
                // Tested before the empty case, so an empty container counts as a level too. The
                // objects read by object() are not counted.
                if (static_cast<int>(open.size()) >= JsonMembers::MAX_DEPTH) return false;
                ++_i;
                skipSpace();
                const char close = c == '{' ? '}' : ']';
                // An empty container is a finished value and is never pushed. This is the one
                // place where a close may directly follow an open, so [1,] fails when ] is met
                // where a value must start.
                if (peek() == close) {
                    ++_i;
                } else {
                    open.push_back(c);
                    // The key is read here because the outer loop expects the cursor at a value.
                    if (c == '{' && !memberKey()) return false;
                    continue;
                }
            } else if (c == '"') {
                if (!string()) return false;
            } else if (c == '-' || isDigit(c)) {
                if (!number()) return false;
            } else if (c == 't') {
                if (!word("true")) return false;
            } else if (c == 'f') {
                if (!word("false")) return false;
            } else if (c == 'n') {
                if (!word("null")) return false;
            } else {
                return false;
            }
            // After a value: the containers it ends, then the next value.
            for (;;) {
                // Must come before skipSpace, or the slice taken by object() would include the
                // space after the value.
                if (open.empty()) return true;
                skipSpace();
                const char d = peek();
                if (d == ',') {
                    ++_i;
                    if (open.back() == '{' && !memberKey()) return false;
                    break;
                }
                if (d == (open.back() == '{' ? '}' : ']')) {
                    ++_i;
                    open.pop_back();
                    continue;
                }
                return false;
            }
        }
    }

    // An inner object's key and its colon.
    bool memberKey() {
        skipSpace();
        if (peek() != '"' || !string()) return false;
        skipSpace();
        if (peek() != ':') return false;
        ++_i;
        return true;
    }

    bool word(std::string_view w) {
        if (_s.substr(_i, w.size()) != w) return false;
        _i += w.size();
        return true;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]{1,2})?, of at most MAX_WHOLE_DIGITS before the
    // point: every such number is a finite double.
    bool number() {
        if (peek() == '-') ++_i;
        int whole = 0;
        if (peek() == '0') {
            // A leading zero stands alone: in 012 the scan stops at 1, which the caller then
            // refuses as neither comma nor close.
            ++_i;
        } else if (isDigit(peek())) {
            while (isDigit(peek())) ++_i, ++whole;
        } else {
            return false;
        }
        if (whole > MAX_WHOLE_DIGITS) return false;
        if (peek() == '.') {
            ++_i;
            if (!isDigit(peek())) return false;
            while (isDigit(peek())) ++_i;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++_i;
            if (peek() == '+' || peek() == '-') ++_i;
            int exponent = 0;
            while (isDigit(peek())) ++_i, ++exponent;
            if (exponent < 1 || exponent > 2) return false;
        }
        return true;
    }

    // Four hex digits after "\u".
    bool hex4(unsigned& unit) {
        if (_i + 4 > _s.size()) return false;
        unit = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = _s[_i + static_cast<std::size_t>(k)];
            if (!isHex(h)) return false;
            // Each digit shifts the earlier ones up by four bits: 00e9 gives 0, 0, 14, then 14 *
            // 16 + 9 = 233.
            unit = unit * 16 + hexValue(h);
        }
        _i += 4;
        return true;
    }

    // A string: escapes as JSON has them (surrogates in pairs), UTF-8, no control character.
    bool string() {
        ++_i;  // the quote
        while (!atEnd()) {
            const auto c = static_cast<unsigned char>(_s[_i]);
            if (c == '"') {
                ++_i;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                ++_i;
                const char e = peek();
                // May step past the end when the text stops at the backslash; the '\0' from peek()
                // then falls to the default case, which refuses it before _s is read again.
                ++_i;
                switch (e) {
                    case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': break;
                    case 'u': {
                        unsigned unit = 0;
                        if (!hex4(unit)) return false;
                        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
                        // A high surrogate needs a low one right after it, as in D83D then DE00; a
                        // low one first was refused above.
                        if (unit >= 0xD800 && unit <= 0xDBFF) {
                            unsigned low = 0;
                            if (peek() != '\\') return false;
                            ++_i;
                            if (peek() != 'u') return false;
                            ++_i;
                            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        }
                        break;
                    }
                    default: return false;
                }
                continue;
            }
            if (c < 0x80) {
                ++_i;
                continue;
            }
            if (!utf8()) return false;
        }
        return false;
    }

    // One multi-byte UTF-8 sequence: shortest form, no surrogate, at most U+10FFFF.
    bool utf8() {
        const auto c = static_cast<unsigned char>(_s[_i]);
        int more = 0;
        unsigned cp = 0;
        // C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so neither
        // group is a valid lead byte.
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            cp = c & 0x07u;
        } else {
            return false;
        }
        // The last continuation byte must lie inside the text, which makes the reads below safe
        // from running over.
        if (_i + static_cast<std::size_t>(more) >= _s.size()) return false;
        for (int k = 1; k <= more; ++k) {
            const auto t = static_cast<unsigned char>(_s[_i + static_cast<std::size_t>(k)]);
            if ((t & 0xC0u) != 0x80u) return false;
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
            cp = (cp << 6) | (t & 0x3Fu);
        }
        // Catches what the lead byte alone cannot show: E0 80 80 is overlong, ED A0 80 gives the
        // surrogate D800, and F4 90 80 80 gives 0x110000.
        if ((more == 2 && cp < 0x800) || (more == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        _i += static_cast<std::size_t>(more) + 1;
        return true;
    }
};

}  // namespace

std::optional<JsonMembers::Outline> JsonMembers::outline(std::string_view text, std::string_view split) {
    return Scanner(text).outline(split);
}

}  // namespace qx
