/*
 * Checks texts by hand-written scans over string views, without regular expressions or copies.
 */
#include "localserver/TextChecks.h"

namespace qx::localserver {

namespace {

bool isAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool isWordCharacter(char c) { return isAsciiAlphanumeric(c) || c == '_'; }
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool looksLikeEmail(std::string_view text) {
    const std::size_t at = text.find('@');
    if (text.empty() || !isAsciiAlphanumeric(text[0]) || at == std::string_view::npos || at + 1 >= text.size() ||
        !isAsciiAlphanumeric(text[at + 1]))
        return false;
    for (const char c : text)
        if (isBlank(c)) return false;
    std::size_t last = 0;
    while (last < text.size() && last < 5 && isWordCharacter(text[text.size() - 1 - last])) ++last;
    if (last < 2 || last > 4) return false;
    const std::size_t dot = text.size() - last - 1;
    return dot >= at + 2 && text[dot] == '.';
}

bool isLowerHex(std::string_view text, std::size_t min, std::size_t max) {
    if (text.size() < min || text.size() > max) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<ContentFileName> contentFileName(std::string_view file) {
    // Splits at the first dot: "a.tar.gz" gives "a" and "tar.gz". The extension is not checked and
    // may be empty, and both views are valid only while the text behind file lives.
    const std::size_t dot = file.find('.');
    if (dot == 0 || dot == std::string_view::npos) return std::nullopt;
    for (const char c : file.substr(0, dot))
        if (!isAsciiAlphanumeric(c) && c != '_' && c != '-') return std::nullopt;
    return ContentFileName{file.substr(0, dot), file.substr(dot + 1)};
}

}  // namespace qx::localserver
