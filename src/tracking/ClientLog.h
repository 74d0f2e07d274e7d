#pragma once

#include <string>

#include "core/log/LogLevel.h"
#include "core/value/Value.h"
#include "platform/Loop.h"
#include "tracking/LogContext.h"

namespace qx {

// One client log: level, error id, message and stack trace, with the context of the moment it
// was built. Credentials in the message and stack are replaced as the log does.
class ClientLog {
public:
    ClientLog(const LogLevel& level, int errorId, const std::string& message, const std::string& stackTrace = {});

    const LogLevel& level() const { return _level; }
    int errorId() const { return _errorId; }
    const std::string& message() const { return _message; }
    const std::string& stackTrace() const { return _stackTrace; }
    // The context captured when the log was built.
    const LogContext& context() const { return _context; }
    // The app clock when the log was built, and its time since the session started.
    TimeMs timeSinceAppStart() const { return _timeSinceAppStart; }
    TimeMs timeSinceSessionStart() const { return _timeSinceAppStart - _context.sessionStartTime; }

    // The fields of the "clientLog" event: level, errorId (unless 0), message and stackTrace
    // (unless empty), the two times, the page names and the six quiz counters.
    Value toObject() const;

private:
    LogLevel _level;
    int _errorId;
    std::string _message;
    std::string _stackTrace;
    LogContext _context;
    TimeMs _timeSinceAppStart;
};

}  // namespace qx
