#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx {

// The characters a text input accepts, in the pattern form of a restriction: single characters
// and ranges ("a-z"), a "^" switching to characters that are refused from there on (a leading
// "^" accepts everything not listed after it), and "\" taking the next character literally. An
// empty pattern accepts everything.
class RestrictPattern {
public:
    RestrictPattern() = default;
    explicit RestrictPattern(std::string_view pattern);

    // Whether the character (a code point) may be typed.
    bool accepts(char32_t c) const;
    // Whether every character of the UTF-8 text may be typed.
    bool acceptsAll(std::string_view utf8) const;
    // The text without the characters that may not be typed.
    std::string filter(std::string_view utf8) const;

    const std::string& pattern() const { return _pattern; }
    bool empty() const { return _pattern.empty(); }

private:
    struct Range {
        char32_t from;
        char32_t to;
        bool accept;
    };
    std::string _pattern;
    std::vector<Range> _ranges;
    bool _acceptByDefault = true;
};

}  // namespace qx
