/*
 * Parses a restriction pattern once, in the constructor, into an ordered list of accepting or
 * refusing ranges, which the query methods then consult. Text is decoded from UTF-8 to code points
 * first, so one range test covers one whole character. A pattern that yields no ranges, such as a
 * lone "^", accepts everything.
 */
#include "platform/textinput/RestrictPattern.h"

#include <QList>
#include <QString>

namespace qx {

namespace {

std::u32string decode(std::string_view text) {
    const QList<uint> ucs = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4();
    return std::u32string(ucs.begin(), ucs.end());
}

std::string encode(const std::u32string& chars) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.data()), static_cast<qsizetype>(chars.size())).toStdString();
}

}  // namespace

RestrictPattern::RestrictPattern(std::string_view pattern) : _pattern(pattern) {
    if (pattern.empty()) return;
    const std::u32string chars = decode(pattern);
    _acceptByDefault = !chars.empty() && chars[0] == U'^';
    bool accept = true;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i];
        if (c == U'^') {
            accept = !accept;
            continue;
        }
        // A backslash that ends the pattern has nothing to escape and stands for itself.
        if (c == U'\\' && i + 1 < chars.size()) c = chars[++i];
        char32_t to = c;
        if (i + 2 < chars.size() && chars[i + 1] == U'-') {
            to = chars[i + 2];
            // An escaped upper end takes one more position, so i moves on by three in all.
            if (to == U'\\' && i + 3 < chars.size()) ++i, to = chars[i + 2];
            i += 2;
        }
        if (to < c) std::swap(c, to);
        _ranges.push_back({c, to, accept});
    }
}

bool RestrictPattern::accepts(char32_t c) const {
    bool accepted = _ranges.empty() ? true : _acceptByDefault;
    // The last matching range wins: with "a-z^m", "m" matches both ranges and is refused.
    for (const Range& r : _ranges)
        if (c >= r.from && c <= r.to) accepted = r.accept;
    return accepted;
}

bool RestrictPattern::acceptsAll(std::string_view utf8Text) const {
    if (_ranges.empty()) return true;
    for (char32_t c : decode(utf8Text))
        if (!accepts(c)) return false;
    return true;
}

std::string RestrictPattern::filter(std::string_view utf8Text) const {
    if (_ranges.empty()) return std::string(utf8Text);
    std::u32string kept;
    for (char32_t c : decode(utf8Text))
        if (accepts(c)) kept.push_back(c);
    return encode(kept);
}

}  // namespace qx
