#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpIoError.h"

namespace qx {

// What a transport reports about one request, in this order: the status once known (the
// response status with the headers first, then the plain status), body bytes
// as they arrive, then exactly one ending (complete, ioError or securityError). Nothing is
// reported after the ending or after the connection was closed. A handler may close the
// connection or drop the last reference to its owner: transports call a copy of the handler.
struct HttpHandlers {
    // The HTTP status code.
    std::function<void(int status)> status;
    // Newly arrived body bytes, the bytes loaded so far and the total announced (-1: unknown).
    std::function<void(std::string_view bytes, std::int64_t loaded, std::int64_t total)> progress;
    // The whole reply arrived with a status below 400.
    std::function<void()> complete;
    // An I/O failure (see HttpIoError).
    std::function<void(const HttpIoError& error)> ioError;
    // The server's TLS identity could not be verified; the text says why.
    std::function<void(const std::string& text)> securityError;
    // The HTTP status code with the response headers, just before status.
    std::function<void(int status, const HttpHeaders& headers)> responseStatus;
    // Bytes of the request body sent so far and its total (-1: unknown).
    std::function<void(std::int64_t sent, std::int64_t total)> uploadProgress;
};

}  // namespace qx
