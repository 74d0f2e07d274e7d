/*
 * Follows one server request from start to completion and turns it into a Value for reporting. The
 * constructor makes sure the URL has a counter entry, start takes the page and game context, the
 * caller's stack and the time, and a completeWith method passes its outcome to complete. That one
 * fills in the result and dispatches completed, with true when the log is to be reported. The
 * success and failure counts are shared by all logs, and each reported log copies them at its
 * completion.
 */
#include "tracking/ServerRequestLog.h"

#include <map>
#include <utility>

#include "core/log/Error.h"
#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "platform/InstanceResets.h"
#include "tracking/TrackingStatus.h"

namespace qx {

namespace {

const InstanceResets::Registration registration(InstanceResets::Tracking, &ServerRequestLog::resetCounts);

// Logs completed below it are not reported.
const LogLevel& trackingLevel() { return LogLevel::ERROR; }

struct Counts {
    int sessionSuccesses = 0;
    int sessionFailures = 0;
    // Successes and failures of each URL since app start.
    std::map<std::string, std::pair<int, int>, std::less<>> byUrl;
};

Counts& counts() {
    static Counts c;
    return c;
}

}  // namespace

ServerRequestLog::ServerRequestLog(std::string url, std::string requestId)
    : _url(std::move(url)), _requestId(std::move(requestId)) {
    // Gives the URL an entry at 0 and 0, which the at() in complete relies on when nothing has
    // been counted for it. Counts from earlier requests to the same URL are kept.
    counts().byUrl.try_emplace(_url, 0, 0);
}

// Out of line so that it keeps a frame of its own, which the fixed skip of 2 counts on.
[[gnu::noinline]] void ServerRequestLog::start() {
    _context.populateGameContext();
    _context.populatePageContext();
    // Skips this call and the tracker's, so the first frame kept is the request's maker.
    _requestStack = LogContext::captureStack(2);
    // Drops the text cached from an earlier start, so the next read is built from the new stack.
    _requestStackTrace.reset();
    _startTime = Loop::current().now();
}

// Callers run this before complete, so the counts that a log copies include its own result.
void ServerRequestLog::count(bool success) const {
    auto& c = counts();
    // A reference into the map, so the increments below change the shared entry; first holds
    // successes, second failures.
    auto& url = c.byUrl[_url];
    if (success) {
        ++c.sessionSuccesses;
        ++url.first;
    } else {
        ++c.sessionFailures;
        ++url.second;
    }
}

// The skip of 2 below assumes that a completion method calls this directly. A further call in
// between would become the first frame kept.
[[gnu::noinline]] void ServerRequestLog::complete(const LogLevel& level, std::string status, int errorId,
                                                  std::optional<std::string> message, int responseSize) {
    _level = level;
    if (level < trackingLevel()) {
        // Listeners still hear of the completion, but only the level has been stored: status,
        // message, size, duration, counts and result stack keep their earlier values.
        completed.dispatch(*this, false);
        return;
    }
    // Only warns; the log is still completed, with a duration of 0.
    if (!isStarted()) Logger::warn("[ServerRequestLog.complete] calling complete on a log that was not started");
    _status = std::move(status);
    _errorId = errorId;
    _responseSize = responseSize;
    // Redacted before it is stored, so toObject gives out the redacted text. A missing message
    // becomes empty and is left out there.
    _message = message ? Logger::redactText(*message) : std::string();
    // Skips this step and the completion operation, so the first frame kept is the code that
    // completed the log.
    _resultStack = LogContext::captureStack(2);
    _resultStackTrace.reset();
    // Must come before the duration, which uses the time taken here: started at 1200 and completed
    // at 1750 gives 550.
    _context.populateTimeContext();
    _context.populateNetworkContext();
    _duration = isStarted() ? _context.timeSinceAppStart - _startTime : 0;
    const auto& c = counts();
    const auto& url = c.byUrl.at(_url);
    // Copies, so requests that finish later do not change this log's numbers.
    _nbSuccessSession = c.sessionSuccesses;
    _nbErrorsSession = c.sessionFailures;
    _nbSuccessUrl = url.first;
    _nbErrorsUrl = url.second;
    // Comes last so that listeners can call toObject on a fully filled log.
    completed.dispatch(*this, true);
}

[[gnu::noinline]] void ServerRequestLog::completeWithSuccess(int responseSize) {
    count(true);
    complete(LogLevel::INFO, {}, 0, std::nullopt, responseSize);
}

[[gnu::noinline]] void ServerRequestLog::completeWithFailureGeneral(const Value& error) {
    count(false);
    std::optional<std::string> text;
    // A null error gives no message at all, while one that turns into an empty text is reported as
    // MALFORMED_DATA.
    if (!error.isNull()) {
        text = Json::stringify(error);
        if (text->empty()) text = MALFORMED_DATA;
    }
    complete(LogLevel::ERROR, TrackingStatus::FAILURE_GENERAL.toString(), ErrorType::ERROR_SERVER_REQUEST_GENERAL.id(),
             text, 0);
    Logger::customError(ErrorType::ERROR_SERVER_REQUEST_GENERAL, text.value_or(std::string()));
}

[[gnu::noinline]] void ServerRequestLog::completeWithCustomError(const ErrorType& errorType,
                                                                 const std::optional<std::string>& message,
                                                                 int responseSize, bool isCritical) {
    count(false);
    // isCritical changes only the level; the status and error id are the same either way.
    complete(isCritical ? LogLevel::CRITICAL : LogLevel::ERROR, TrackingStatus::FAILURE_ERROR.toString(), errorType.id(),
             message, responseSize);
    Logger::customError(errorType, message.value_or(std::string()));
}

[[gnu::noinline]] void ServerRequestLog::completeWithCustomWarning(const ErrorType& errorType,
                                                                   const std::optional<std::string>& message,
                                                                   int responseSize) {
    count(false);
    // Counted as a failure but completed as a warning without status, error id or message; those
    // details go to the Logger call below.
    complete(LogLevel::WARN, {}, 0, std::nullopt, responseSize);
    Logger::customError(errorType, message.value_or(std::string()));
}

[[gnu::noinline]] void ServerRequestLog::completeWithFailureIOError(int errorId,
                                                                    const std::optional<std::string>& message) {
    count(false);
    // The message is not stored in the log, which carries only the error id; the text goes to the
    // Logger with the Error below.
    complete(LogLevel::ERROR, TrackingStatus::FAILURE_ERROR.toString(), errorId, std::nullopt, 0);
    Logger::caughtError(Error(message.value_or(std::string()), errorId));
}

[[gnu::noinline]] void ServerRequestLog::completeWithFailureTimeout() {
    complete(LogLevel::ERROR, TrackingStatus::FAILURE_TIMEOUT.toString(), ErrorType::ERROR_TIMEOUT.id(), std::nullopt,
             0);
    Logger::customError(ErrorType::ERROR_TIMEOUT, "");
}

Value ServerRequestLog::toObject() const {
    // A log not yet completed has no level and is written as INFO.
    Value o = Value::object({{"level", _level ? _level->value() : LogLevel::INFO.value()},
                             {"requestId", _requestId},
                             {"url", _url},
                             {"duration", _duration},
                             {"nbAttempts", _numAttempts},
                             {"nbSuccessSession", _nbSuccessSession},
                             {"nbSuccessSessionUrl", _nbSuccessUrl},
                             {"nbErrorsSession", _nbErrorsSession},
                             {"nbErrorsSessionUrl", _nbErrorsUrl}});
    // From here on, fields without a value are left out instead of being written as null.
    if (_errorId != 0) o.set("errorId", _errorId);
    if (!_status.empty()) o.set("status", _status);
    if (!_message.empty()) o.set("message", _message);
    // 0 is a real size and is written; a negative one means that there is none.
    if (_responseSize >= 0) o.set("responseSize", _responseSize);
    if (!requestStackTrace().empty()) o.set("requestStackTrace", requestStackTrace());
    if (!resultStackTrace().empty()) o.set("resultStackTrace", resultStackTrace());
    // The three calls pass one object along, adding times and pages first, then the game counters,
    // then wifi.
    return _context.addNetworkContext(_context.addGameContext(_context.addBasicContext(o)));
}

const std::string& ServerRequestLog::requestStackTrace() const {
    // Built on the first read and then cached, so frames are named only for logs whose text is
    // wanted. An empty stack gives an empty text, which toObject leaves out. The 2 must match the
    // index given to captureStack in start.
    if (!_requestStackTrace) _requestStackTrace = _requestStack.empty() ? std::string() : LogContext::stackTraceText(_requestStack, 2);
    return *_requestStackTrace;
}

const std::string& ServerRequestLog::resultStackTrace() const {
    // Works like the request's trace; its 2 belongs to the captureStack call in complete.
    if (!_resultStackTrace) _resultStackTrace = _resultStack.empty() ? std::string() : LogContext::stackTraceText(_resultStack, 2);
    return *_resultStackTrace;
}

// Clears the totals over all URLs and leaves the counts by URL alone.
void ServerRequestLog::onNewSessionStarted() {
    counts().sessionSuccesses = 0;
    counts().sessionFailures = 0;
}

void ServerRequestLog::resetCounts() { counts() = Counts(); }

}  // namespace qx
