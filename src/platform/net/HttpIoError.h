#pragma once

#include <string>

namespace qx {

// The I/O failure of an HTTP request: connection and DNS failures, statuses of 400 and above,
// a cut reply and the idle limit.
struct HttpIoError {
    // The platform's stream-error number.
    static constexpr int STREAM_ERROR_ID = 2032;

    int id = STREAM_ERROR_ID;
    // What went wrong, for logs.
    std::string text;
    // The reply body received before the failure.
    std::string body;
};

}  // namespace qx
