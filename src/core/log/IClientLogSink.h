#pragma once

#include <string>

#include "core/log/Error.h"
#include "core/log/ErrorType.h"
#include "core/log/LogLevel.h"

namespace qx {

// Where the log sends client logs (the analytics side implements it).
class IClientLogSink {
public:
    virtual ~IClientLogSink() = default;
    // A client log below ERROR with the line as its message.
    virtual void log(const LogLevel& level, const std::string& message, int errorId) = 0;
    // A numbered custom error, at ERROR (CRITICAL when isCritical).
    virtual void logCustomError(const ErrorType& type, const std::string& message, bool isCritical) = 0;
    // An error object, at ERROR (CRITICAL when isCritical), with its id, own message and stack.
    virtual void logASError(const Error& error, bool isCritical) = 0;
};

}  // namespace qx
