/*
 * Turns marked-up text into formatted runs in one pass from left to right. Plain characters and
 * decoded entities gather in a buffer, which is written out in the innermost open tag's format
 * before the next tag takes effect. A stack holds a complete format for each open tag, so closing
 * one brings back the format around it. What cannot be read as a tag or an entity stays in the
 * text as it was written.
 */
#include "platform/text/HtmlTextParser.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/TextLog.h"
#include "platform/text/Utf8.h"

namespace qx {

namespace {

struct Tag {
    std::string name;
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::size_t end = 0;  // offset just past '>'
};

// Changes letters byte by byte and keeps the length, so offsets found in a lowered copy also fit
// the original. The cast matters: std::tolower is undefined for negative values, which bytes of
// UTF-8 letters may be.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Decodes the entity at html[i] ('&'); returns the text and moves i past it, or none.
std::optional<std::string> decodeEntity(std::string_view html, std::size_t& i) {
    const std::size_t semi = html.find(';', i + 1);
    // The limit stops a lone "&" from pairing with a ";" far along in the text.
    if (semi == std::string_view::npos || semi - i > 12) return std::nullopt;
    const std::string_view name = html.substr(i + 1, semi - i - 1);
    std::optional<std::string> out;
    if (name == "amp") out = "&";
    else if (name == "lt") out = "<";
    else if (name == "gt") out = ">";
    else if (name == "quot") out = "\"";
    else if (name == "apos") out = "'";
    else if (name == "nbsp") out = "\xC2\xA0";
    else if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits(name.substr(hex ? 2 : 1));
        // Eight digits at most keep the number within unsigned long, even in hexadecimal. "&#x41;"
        // gives the digits "41", so 65, an "A".
        if (digits.empty() || digits.size() > 8) return std::nullopt;
        for (char c : digits) {
            if (hex ? !std::isxdigit(static_cast<unsigned char>(c)) : !std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        }
        const unsigned long cp = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
        // Zero becomes U+FFFD. A number past Unicode is cut to 0x110000, one above the last code
        // point, and so stays out of range for Utf8::encode.
        out = Utf8::encode(cp == 0 ? 0xFFFD : static_cast<char32_t>(std::min(cp, 0x110000ul)));
    }
    // i moves only on success; on failure the callers copy the "&" as text and go on after it.
    if (out) i = semi + 1;
    return out;
}

// Decodes once only: "&amp;lt;" gives "&lt;", not "<".
std::string decodeText(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '&') {
            if (auto e = decodeEntity(s, i)) {
                out += *e;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

// Reads the tag that starts at html[i] ('<'); none when it is no tag.
std::optional<Tag> readTag(std::string_view html, std::size_t i) {
    Tag tag;
    std::size_t p = i + 1;
    if (p < html.size() && html[p] == '/') {
        tag.closing = true;
        ++p;
    }
    // A letter must follow at once, so the "<" in "a < b" or "x<3" stays text.
    if (p >= html.size() || !std::isalpha(static_cast<unsigned char>(html[p]))) return std::nullopt;
    const std::size_t nameStart = p;
    while (p < html.size() && isNameChar(html[p])) ++p;
    tag.name = lower(html.substr(nameStart, p - nameStart));
    while (p < html.size()) {
        while (p < html.size() && (isSpace(html[p]) || html[p] == '/')) ++p;
        if (p >= html.size()) return std::nullopt;
        if (html[p] == '>') {
            tag.end = p + 1;
            return tag;
        }
        // The name may be empty when a stray "=" comes first. That "=" is then consumed below, so
        // each round moves p on, and the nameless value is dropped.
        const std::size_t attrStart = p;
        while (p < html.size() && !isSpace(html[p]) && html[p] != '=' && html[p] != '>' && html[p] != '/') ++p;
        std::string attr = lower(html.substr(attrStart, p - attrStart));
        while (p < html.size() && isSpace(html[p])) ++p;
        std::string value;
        if (p < html.size() && html[p] == '=') {
            ++p;
            while (p < html.size() && isSpace(html[p])) ++p;
            if (p < html.size() && (html[p] == '"' || html[p] == '\'')) {
                const char quote = html[p];
                const std::size_t close = html.find(quote, p + 1);
                // A quoted value may contain ">", so without its closing quote the tag has no
                // known end and is taken as text.
                if (close == std::string_view::npos) return std::nullopt;
                value = decodeText(html.substr(p + 1, close - p - 1));
                p = close + 1;
            } else {
                const std::size_t valueStart = p;
                while (p < html.size() && !isSpace(html[p]) && html[p] != '>') ++p;
                value = decodeText(html.substr(valueStart, p - valueStart));
            }
        }
        if (!attr.empty()) tag.attributes.emplace_back(std::move(attr), std::move(value));
    }
    return std::nullopt;
}

std::optional<std::uint32_t> parseColor(const std::string& v) {
    if (v.size() != 7 || v[0] != '#') return std::nullopt;
    for (std::size_t k = 1; k < 7; ++k) {
        if (!std::isxdigit(static_cast<unsigned char>(v[k]))) return std::nullopt;
    }
    return static_cast<std::uint32_t>(std::strtoul(v.c_str() + 1, nullptr, 16));
}

std::optional<int> parseSize(const std::string& v, int current) {
    // At most six characters keep std::atoi within int.
    if (v.empty() || v.size() > 6) return std::nullopt;
    const bool relative = v[0] == '+' || v[0] == '-';
    const std::size_t start = relative ? 1 : 0;
    if (start >= v.size()) return std::nullopt;
    for (std::size_t k = start; k < v.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(v[k]))) return std::nullopt;
    }
    const int n = std::atoi(v.c_str() + start);
    if (!relative) return n;
    // Relative sizes count from the size in force: at 12, "+2" gives 14 and "-2" gives 10.
    return v[0] == '+' ? current + n : current - n;
}

class Parser {
public:
    Parser(std::string_view html, const TextFormat& base, bool multiline)
        : _html(html), _lowered(lower(html)), _multiline(multiline) {
        // The base format sits at the bottom under an empty name and is never popped, so
        // _stack.back() is always valid.
        _stack.push_back({"", base});
    }

    FormattedText run() {
        std::string pending;
        auto flush = [&] {
            if (pending.empty()) return;
            _out.append(pending, _stack.back().second);
            _endsWithParagraph = false;
            pending.clear();
        };
        std::size_t i = 0;
        while (i < _html.size()) {
            const char c = _html[i];
            if (c == '<') {
                // Comments are tested before other "<!" markup because they may contain ">". One
                // that never closes swallows the rest.
                if (_html.substr(i, 4) == "<!--") {
                    const std::size_t close = _html.find("-->", i + 4);
                    i = close == std::string_view::npos ? _html.size() : close + 3;
                    continue;
                }
                if (_html.substr(i, 2) == "<!" || _html.substr(i, 2) == "<?") {
                    const std::size_t close = _html.find('>', i);
                    i = close == std::string_view::npos ? _html.size() : close + 1;
                    continue;
                }
                if (auto tag = readTag(_html, i)) {
                    // The text read so far belongs to the format before this tag, and handle looks
                    // at the end of _out.
                    flush();
                    i = handle(*tag);
                    continue;
                }
            } else if (c == '&') {
                if (auto e = decodeEntity(_html, i)) {
                    pending += *e;
                    continue;
                }
            }
            pending += c;
            ++i;
        }
        flush();
        // The break of a last </p> only ends its paragraph: multiline "<p>a</p><p>b</p>" gives
        // "a\nb", without an empty line after it.
        if (_endsWithParagraph) _out.dropTrailingBreak();
        return std::move(_out);
    }

private:
    // Applies a tag; returns where reading goes on.
    std::size_t handle(const Tag& tag) {
        const std::string& n = tag.name;
        if (n == "script" || n == "style") {
            qCDebug(qxText) << "HTML text: dropped <" << n.c_str() << "> and its content";
            // A stray closing tag has no content to skip, so only the tag itself goes.
            return tag.closing ? tag.end : skipContent(n, tag.end);
        }
        if (tag.closing) {
            // The break comes before the pop, so that it takes the paragraph's own format. A </p>
            // without its <p> breaks the line too.
            if (n == "p") lineBreak(true);
            if (n == "b" || n == "i" || n == "u" || n == "font" || n == "p") pop(n);
            return tag.end;
        }
        TextFormat f = _stack.back().second;
        if (n == "b") {
            f.bold = true;
        } else if (n == "i") {
            f.italic = true;
        } else if (n == "u") {
            f.underline = true;
        } else if (n == "font") {
            for (const auto& [attr, value] : tag.attributes) {
                // A value that cannot be read leaves its field unset, and the format keeps what it
                // had.
                TextFormat change;
                if (attr == "color") change.color = parseColor(value);
                else if (attr == "size") change.size = parseSize(value, f.size.value_or(12));
                else if (attr == "face" && !value.empty()) change.font = value;
                f.apply(change);
            }
        } else if (n == "br") {
            lineBreak(false);
            return tag.end;
        } else if (n == "p") {
            // A paragraph needs a new line only when text stands before it on the same one.
            if (!_out.empty() && _out.text().back() != '\n') lineBreak(false);
        } else {
            qCDebug(qxText) << "HTML text: dropped tag <" << n.c_str() << ">";
            // Nothing is pushed for a dropped tag, so the text inside keeps the format around it.
            return tag.end;
        }
        _stack.emplace_back(n, f);
        // A tag opened after a </p> makes that break count: multiline "<p>a</p><p></p>" ends as
        // "a\n", keeping the empty paragraph's line.
        _endsWithParagraph = false;
        return tag.end;
    }

    void lineBreak(bool paragraph) {
        if (!_multiline) return;
        _out.append("\n", _stack.back().second);
        _endsWithParagraph = paragraph;
    }

    void pop(const std::string& name) {
        // Closes the innermost tag of that name and all opened inside it: in "<b><i>x</b>y", "y"
        // is neither bold nor italic. With no match nothing changes, and k stops at 1 to spare the
        // base format.
        for (std::size_t k = _stack.size(); k-- > 1;) {
            if (_stack[k].first == name) {
                _stack.resize(k);
                return;
            }
        }
    }

    // Offset past the closing tag of name (the end when it never closes).
    std::size_t skipContent(const std::string& name, std::size_t from) const {
        // Only the start of the closing tag is matched, so "</script >" ends the content as well.
        const std::size_t close = _lowered.find("</" + name, from);
        if (close == std::string::npos) return _html.size();
        const std::size_t gt = _html.find('>', close);
        return gt == std::string_view::npos ? _html.size() : gt + 1;
    }

    // A view, not a copy: the caller's text must outlive the parser.
    std::string_view _html;
    std::string _lowered;  // _html in lower case, for finding closing tags
    bool _multiline;
    // Whether _out ends with the break of a </p> that nothing has followed yet.
    bool _endsWithParagraph = false;
    std::vector<std::pair<std::string, TextFormat>> _stack;
    FormattedText _out;
};

}  // namespace

FormattedText HtmlTextParser::parse(std::string_view html, const TextFormat& base, bool multiline) {
    // run moves its result out, so each parse takes a new Parser.
    return Parser(html, base, multiline).run();
}

}  // namespace qx
