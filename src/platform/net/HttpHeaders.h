#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qx {

// The headers of an HTTP response in the order received. Names stay as the server sent them,
// except the ones below, which get their usual spelling whatever case they came in (HTTP/2
// sends every name in lower case).
class HttpHeaders {
public:
    using Entry = std::pair<std::string, std::string>;

    static constexpr std::string_view CONTENT_TYPE = "Content-Type";
    static constexpr std::string_view CONTENT_LENGTH = "Content-Length";
    static constexpr std::string_view LOCATION = "Location";

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Entry> entries);

    // Appends a header; a known name is spelt as above.
    void add(std::string name, std::string value);
    // The value of the first header whose name matches without case; nothing when absent.
    std::optional<std::string> value(std::string_view name) const;
    const std::vector<Entry>& entries() const { return _entries; }
    bool empty() const { return _entries.empty(); }

    // Whether two header names are the same without regard to case.
    static bool sameName(std::string_view a, std::string_view b);

private:
    std::vector<Entry> _entries;
};

}  // namespace qx
