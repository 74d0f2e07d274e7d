#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Loop.h"

namespace qx {

// One HTTP request as the transport sends it: the fields travel form-encoded in the body of a
// POST (or any method but GET) and as the query string of a GET; headers go as given.
struct HttpRequest {
    // Form fields in their order: name and text value.
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // The idle limit requests get unless they ask for another.
    static constexpr TimeMs DEFAULT_IDLE_TIMEOUT_MS = 60000;

    std::string url;
    std::string method = "POST";
    Fields fields;
    // Time without any news from the server (connection, headers or body bytes) after which the
    // request ends in an I/O error; 0 waits for good.
    TimeMs idleTimeoutMs = DEFAULT_IDLE_TIMEOUT_MS;
    // Request headers (name and value), sent in their order.
    Fields headers = {};
    // Whether redirects are followed (to targets no less safe); when not, the redirect itself
    // is the reply, its target in the "Location" header.
    bool followRedirects = true;
    // A body sent as given instead of the form-encoded fields (not for GET), with its type.
    std::optional<std::string> body = std::nullopt;
    std::string contentType = {};
};

}  // namespace qx
