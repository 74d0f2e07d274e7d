#pragma once

#include <string>

#include "core/log/LogLevel.h"
#include "core/value/Value.h"
#include "platform/Loop.h"
#include "tracking/LogContext.h"

namespace qx {

// One client log: level, error id, message and stack trace, with the game, page and time
// context of the moment it was built. Credentials in the message and stack are replaced as the
// log does, by the constructor and the setters alike.
class ClientLog {
public:
    explicit ClientLog(const LogLevel& level, int errorId = 0, const std::string& message = {},
                       const std::string& stackTrace = {});
    virtual ~ClientLog() = default;
    ClientLog(const ClientLog&) = default;
    ClientLog& operator=(const ClientLog&) = default;
    ClientLog(ClientLog&&) = default;
    ClientLog& operator=(ClientLog&&) = default;

    const LogLevel& level() const { return _level; }
    // 0: none.
    int errorId() const { return _errorId; }
    // Empty: none.
    const std::string& message() const { return _message; }
    const std::string& stackTrace() const { return _stackTrace; }
    // The context captured when the log was built.
    const LogContext& context() const { return _context; }
    // The app clock when the log was built, and its time since the session started.
    TimeMs timeSinceAppStart() const { return _context.timeSinceAppStart; }
    TimeMs timeSinceSessionStart() const { return _context.timeSinceSessionStart; }

    void setLevel(const LogLevel& level) { _level = level; }
    void setErrorId(int errorId) { _errorId = errorId; }
    void setMessage(const std::string& message);
    void setStackTrace(const std::string& stackTrace);

    // The fields of the "clientLog" event: level, errorId (unless 0), message and stackTrace
    // (unless empty), the two times, the page names and the six game counters.
    virtual Value toObject() const;

private:
    LogLevel _level;
    int _errorId;
    std::string _message;
    std::string _stackTrace;
    LogContext _context;
};

}  // namespace qx
