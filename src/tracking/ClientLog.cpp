/*
 * Builds a client log and turns it into the event's object. Message and stack trace are redacted
 * before they are stored, so the getters and toObject() give out the redacted text. The context is
 * captured during construction, so a log delivered later still describes the moment it was made.
 */
#include "tracking/ClientLog.h"

#include "core/log/Logger.h"

namespace qx {

ClientLog::ClientLog(const LogLevel& level, int errorId, const std::string& message, const std::string& stackTrace)
    : _level(level),
      _errorId(errorId),
      _message(Logger::redactText(message)),
      _stackTrace(Logger::redactText(stackTrace)),
      _context(LogContext::capture()) {}

void ClientLog::setMessage(const std::string& message) { _message = Logger::redactText(message); }

void ClientLog::setStackTrace(const std::string& stackTrace) { _stackTrace = Logger::redactText(stackTrace); }

Value ClientLog::toObject() const {
    Value o = Value::object({{"level", _level.value()}});
    if (_errorId != 0) o.set("errorId", _errorId);
    if (!_message.empty()) o.set("message", _message);
    if (!_stackTrace.empty()) o.set("stackTrace", _stackTrace);
    return _context.addGameContext(_context.addBasicContext(o));
}

}  // namespace qx
