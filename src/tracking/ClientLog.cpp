#include "tracking/ClientLog.h"

#include "core/log/Logger.h"

namespace qx {

ClientLog::ClientLog(const LogLevel& level, int errorId, const std::string& message, const std::string& stackTrace)
    : _level(level),
      _errorId(errorId),
      _message(Logger::redactText(message)),
      _stackTrace(Logger::redactText(stackTrace)),
      _context(LogContext::capture()),
      _timeSinceAppStart(Loop::current().now()) {}

Value ClientLog::toObject() const {
    const auto orNull = [](const std::string& s) { return s.empty() ? Value() : Value(s); };
    Value o = Value::object({{"level", _level.value()}});
    if (_errorId != 0) o.set("errorId", _errorId);
    if (!_message.empty()) o.set("message", _message);
    if (!_stackTrace.empty()) o.set("stackTrace", _stackTrace);
    o.set("timeSinceAppStart", timeSinceAppStart());
    o.set("timeSinceSessionStart", timeSinceSessionStart());
    o.set("pageName", orNull(_context.pageName));
    o.set("pageSource", orNull(_context.pageSource));
    o.set("nbPvpQuizSinceAppStart", _context.nbPvpQuizSinceAppStart);
    o.set("nbPvpQuizSinceSessionStart", _context.nbPvpQuizSinceSessionStart);
    o.set("nbPartyQuizSinceAppStart", _context.nbPartyQuizSinceAppStart);
    o.set("nbPartyQuizSinceSessionStart", _context.nbPartyQuizSinceSessionStart);
    o.set("nbPracticeQuizSinceAppStart", _context.nbPracticeQuizSinceAppStart);
    o.set("nbPracticeQuizSinceSessionStart", _context.nbPracticeQuizSinceSessionStart);
    return o;
}

}  // namespace qx
