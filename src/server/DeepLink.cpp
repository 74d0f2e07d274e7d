/*
 * Matches a path against a link's pattern and splits the link into arguments and query parameters.
 * A caller asks match first, then load fills both collections from scratch, and execute in a
 * derived class can read them. The default constructor uses a pattern that matches nothing.
 */
#include "server/DeepLink.h"

#include <utility>

#include "server/ProfileService.h"

namespace qx {

namespace {

// The base pattern: an end of text followed by a letter, which nothing matches.
constexpr const char* NO_PATH = "$a";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns "%XX" into one raw byte, so "%C3%A9" yields the two UTF-8 bytes of one letter. An
// incomplete or non-hexadecimal escape such as "%4" or "%zz" stays as text, and so does "+".
std::string percentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace

DeepLink::DeepLink() : DeepLink(NO_PATH) {}

DeepLink::DeepLink(std::string pattern)
    : _pattern(std::move(pattern)), _matcher(_pattern, true) {}

// The search is not anchored, so a pattern meant for the start of a path needs its own "^".
bool DeepLink::match(const std::string& path) const { return _matcher.contains(path); }

void DeepLink::load(const std::string& relativePath, const std::string& fullPath) {
    // Cleared first, so a path that does not match leaves no arguments of an earlier load.
    _arguments.clear();
    if (const auto groups = _matcher.search(relativePath))
        for (std::size_t i = 1; i < groups->size(); ++i) _arguments.push_back(groups->group(relativePath, i));
    _queryMap = parseQuery(fullPath);
}

bool DeepLink::canExecuteNow() const { return ProfileService::me() != nullptr; }

// Splits before decoding, so an encoded "%26" or "%3D" stays inside its name or value. From
// "x?a=1&b&a=2%20c#z" the map gets a = "2 c" and b = "".
std::map<std::string, std::string> DeepLink::parseQuery(const std::string& link) {
    std::map<std::string, std::string> out;
    const std::size_t start = link.find('?');
    if (start == std::string::npos) return out;
    const std::size_t end = link.find('#', start);
    const std::string query = link.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    std::size_t from = 0;
    // The last pair sets to to the query's size, so from ends one past it and the loop stops.
    while (from <= query.size()) {
        std::size_t to = query.find('&', from);
        if (to == std::string::npos) to = query.size();
        const std::string pair = query.substr(from, to - from);
        if (!pair.empty()) {
            // Only the first "=" separates: "a=b=c" gives a the value "b=c".
            const std::size_t equals = pair.find('=');
            const std::string name = percentDecode(pair.substr(0, equals));
            const std::string value = equals == std::string::npos ? std::string() : percentDecode(pair.substr(equals + 1));
            if (!name.empty()) out[name] = value;
        }
        from = to + 1;
    }
    return out;
}

}  // namespace qx
