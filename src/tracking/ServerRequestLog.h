#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/log/ErrorType.h"
#include "core/log/LogLevel.h"
#include "core/value/Value.h"
#include "platform/Loop.h"
#include "platform/Signal.h"
#include "tracking/LogContext.h"

namespace qx {

class ServerRequestLog;
using ServerRequestLogPtr = std::shared_ptr<ServerRequestLog>;

// The log of one request to the game server, from its start until its outcome is known. Every
// outcome but a time-out is counted for the analytics session and for the URL (the exact text
// given, since app start); failures at ERROR and above are to be reported as "serverRequest"
// (`completed` says so), and every failure is then passed to the app log, which makes a client
// log of it. The game and page context are those of the start, the time and Wi-Fi those of the
// completion. The message passes Logger::redactText, so no credential of a reply is reported.
class ServerRequestLog {
public:
    // The message of a general failure whose value has no JSON text.
    static constexpr const char* MALFORMED_DATA = "Malformed Data";

    ServerRequestLog(std::string url, std::string requestId);
    ServerRequestLog(const ServerRequestLog&) = delete;
    ServerRequestLog& operator=(const ServerRequestLog&) = delete;

    // Captures the game and page context, the start time and the stack of the request's maker.
    void start();
    // Counts one more attempt of the request (the caller counts the first too).
    void incrementNumAttempts() { ++_numAttempts; }

    // A success (INFO: not reported).
    void completeWithSuccess(int responseSize = -1);
    // A failure at ERROR with ERROR_SERVER_REQUEST_GENERAL, the error value's JSON text as
    // message ("Malformed Data" when it has none; no message for a null value); reported, and
    // passed to Logger::customError with that text.
    void completeWithFailureGeneral(const Value& error = Value());
    // A failure at ERROR (CRITICAL when isCritical) with the type's id, the message and the size;
    // reported, and passed to Logger::customError.
    void completeWithCustomError(const ErrorType& errorType, const std::optional<std::string>& message = {},
                                 int responseSize = 0, bool isCritical = false);
    // A failure at WARN: not reported, only passed to Logger::customError.
    void completeWithCustomWarning(const ErrorType& errorType, const std::optional<std::string>& message = {},
                                   int responseSize = 0);
    // An I/O failure at ERROR with that error id and no message; reported, and logged as a
    // caught error that carries the message.
    void completeWithFailureIOError(int errorId, const std::optional<std::string>& message = {});
    // A time-out at ERROR with ERROR_TIMEOUT, not counted; reported, and passed to
    // Logger::customError with an empty message.
    void completeWithFailureTimeout();

    const std::string& url() const { return _url; }
    const std::string& requestId() const { return _requestId; }
    bool isStarted() const { return _startTime >= 0; }
    bool isCompleted() const { return _level.has_value(); }
    // The level of the last completion; empty before.
    const std::optional<LogLevel>& level() const { return _level; }
    // The TrackingStatus text of a reported completion; empty otherwise.
    const std::string& status() const { return _status; }
    int errorId() const { return _errorId; }
    const std::string& message() const { return _message; }
    int responseSize() const { return _responseSize; }
    int numAttempts() const { return _numAttempts; }
    // The app clock at start (-1 before) and the milliseconds from start to completion.
    TimeMs startTime() const { return _startTime; }
    TimeMs duration() const { return _duration; }
    const LogContext& context() const { return _context; }
    // The short stacks of the request's maker and of the code that completed the log (of a
    // reported completion).
    const std::string& requestStackTrace() const;
    const std::string& resultStackTrace() const;
    // Successes and failures counted when this log completed: in the session and for the URL,
    // this log's own included.
    int numSuccessSession() const { return _nbSuccessSession; }
    int numSuccessUrl() const { return _nbSuccessUrl; }
    int numErrorsSession() const { return _nbErrorsSession; }
    int numErrorsUrl() const { return _nbErrorsUrl; }

    // The "serverRequest" record: level, requestId, url, duration, nbAttempts, the four counts,
    // errorId (unless 0), status, message (unless empty), responseSize (unless negative), the
    // two stacks, the two times, pageName, pageSource, the six game counters and wifi.
    Value toObject() const;

    // Every completion: the log and whether it is to be reported.
    Signal<const ServerRequestLog&, bool> completed;

    // Starts the session counts again (a new analytics session); the URL counts go on.
    static void onNewSessionStarted();
    // Forgets every count (tests).
    static void resetCounts();

private:
    void count(bool success) const;
    void complete(const LogLevel& level, std::string status, int errorId, std::optional<std::string> message,
                  int responseSize);

    std::string _url;
    std::string _requestId;
    TimeMs _startTime = -1;
    TimeMs _duration = 0;
    LogContext _context;
    // Taken as addresses; written out when first read.
    CapturedStack _requestStack;
    CapturedStack _resultStack;
    mutable std::optional<std::string> _requestStackTrace;
    mutable std::optional<std::string> _resultStackTrace;
    std::optional<LogLevel> _level;
    std::string _status;
    int _errorId = 0;
    std::string _message;
    int _responseSize = 0;
    int _numAttempts = 0;
    int _nbSuccessSession = 0;
    int _nbSuccessUrl = 0;
    int _nbErrorsSession = 0;
    int _nbErrorsUrl = 0;
};

}  // namespace qx
