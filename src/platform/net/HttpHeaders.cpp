/*
 * Keeps response headers as an ordered list, matching names without case both when adding and when
 * looking them up.
 */
#include "platform/net/HttpHeaders.h"

#include <array>

namespace qx {

namespace {

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr std::array<std::string_view, 3> kKnownNames = {HttpHeaders::CONTENT_TYPE, HttpHeaders::CONTENT_LENGTH,
                                                         HttpHeaders::LOCATION};

}  // namespace

HttpHeaders::HttpHeaders(std::initializer_list<Entry> entries) {
    for (const auto& [name, value] : entries) add(name, value);
}

bool HttpHeaders::sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

void HttpHeaders::add(std::string name, std::string value) {
    // "content-type" is stored as "Content-Type", while "x-id" stays as it came.
    for (std::string_view known : kKnownNames)
        if (sameName(name, known)) name = std::string(known);
    _entries.emplace_back(std::move(name), std::move(value));
}

// Repeated headers are all kept in the list, but only the first one's value is returned here.
std::optional<std::string> HttpHeaders::value(std::string_view name) const {
    for (const auto& [n, v] : _entries)
        if (sameName(n, name)) return v;
    return std::nullopt;
}

}  // namespace qx
