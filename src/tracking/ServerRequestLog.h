#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/log/ErrorType.h"
#include "core/log/LogLevel.h"
#include "platform/Loop.h"
#include "platform/Signal.h"
#include "tracking/LogContext.h"

namespace qx {

class ServerRequestLog;
using ServerRequestLogPtr = std::shared_ptr<ServerRequestLog>;

// The log of one request to the game server, from its start until its outcome is known. Every
// outcome is counted for the analytics session and for the URL; failures at ERROR and above are
// to be reported (`completed` says so), and every failure is passed to the app log.
class ServerRequestLog {
public:
    // The status of a failure reported with an error id.
    static constexpr std::string_view STATUS_FAILURE_ERROR = "failure_error";

    ServerRequestLog(std::string url, std::string requestId);

    // Captures the game and page context, the time and the stack of the request's maker.
    void start();
    // Counts one more attempt of the request.
    void incrementNumAttempts() { ++_numAttempts; }

    // A success (INFO: not reported).
    void completeWithSuccess(int responseSize = -1);
    // A failure at ERROR (CRITICAL when isCritical) with the type's id and the message; reported,
    // and passed to Logger::customError.
    void completeWithCustomError(const ErrorType& errorType, const std::optional<std::string>& message = {},
                                 int responseSize = 0, bool isCritical = false);
    // A failure at WARN: not reported, only passed to Logger::customError.
    void completeWithCustomWarning(const ErrorType& errorType, const std::optional<std::string>& message = {},
                                   int responseSize = 0);
    // An I/O failure at ERROR with that error id; reported, and logged as a caught error whose
    // text is the message.
    void completeWithFailureIOError(int errorId, const std::optional<std::string>& message = {});

    const std::string& url() const { return _url; }
    const std::string& requestId() const { return _requestId; }
    bool isStarted() const { return _startTime >= 0; }
    bool isCompleted() const { return _level.has_value(); }
    // The level of the last completion; empty before.
    const std::optional<LogLevel>& level() const { return _level; }
    // "failure_error" for reported failures; empty otherwise.
    const std::string& status() const { return _status; }
    int errorId() const { return _errorId; }
    const std::string& message() const { return _message; }
    int responseSize() const { return _responseSize; }
    int numAttempts() const { return _numAttempts; }
    // The app clock at start (-1 before) and the milliseconds from start to completion.
    TimeMs startTime() const { return _startTime; }
    TimeMs duration() const { return _duration; }
    // The context captured at start, and the stack of the request's maker.
    const LogContext& context() const { return _context; }
    const std::string& requestStackTrace() const { return _requestStackTrace; }
    // Successes and failures counted when this log completed: in the session and for the URL,
    // this log's own included.
    int numSuccessSession() const { return _nbSuccessSession; }
    int numSuccessUrl() const { return _nbSuccessUrl; }
    int numErrorsSession() const { return _nbErrorsSession; }
    int numErrorsUrl() const { return _nbErrorsUrl; }

    // Every completion: the log and whether it is to be reported.
    Signal<const ServerRequestLog&, bool> completed;

    // Starts the session counts again (a new analytics session); the URL counts go on.
    static void onNewSessionStarted();
    // Forgets every count (tests).
    static void resetCounts();

private:
    void count(bool success);
    void complete(const LogLevel& level, std::string status, int errorId, std::optional<std::string> message,
                  int responseSize);

    std::string _url;
    std::string _requestId;
    TimeMs _startTime = -1;
    TimeMs _duration = 0;
    LogContext _context;
    std::string _requestStackTrace;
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
