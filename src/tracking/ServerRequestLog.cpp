#include "tracking/ServerRequestLog.h"

#include <map>
#include <utility>

#include "core/log/Error.h"
#include "core/log/Logger.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

const InstanceResets::Registration registration(InstanceResets::Tracking, &ServerRequestLog::resetCounts);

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
    counts().byUrl.try_emplace(_url, 0, 0);
}

void ServerRequestLog::start() {
    _context = LogContext::capture();
    // Skips this call and the tracker's, so the first frame kept is the request's maker.
    _requestStackTrace = LogContext::createStackTrace(nullptr, nullptr, 2);
    _startTime = Loop::current().now();
}

void ServerRequestLog::count(bool success) {
    auto& c = counts();
    auto& url = c.byUrl[_url];
    if (success) {
        ++c.sessionSuccesses;
        ++url.first;
    } else {
        ++c.sessionFailures;
        ++url.second;
    }
}

void ServerRequestLog::complete(const LogLevel& level, std::string status, int errorId,
                                std::optional<std::string> message, int responseSize) {
    _level = level;
    if (level < LogLevel::ERROR) {
        completed.dispatch(*this, false);
        return;
    }
    if (!isStarted()) Logger::warn("[ServerRequestLog.complete] calling complete on a log that was not started");
    _status = std::move(status);
    _errorId = errorId;
    _message = message.value_or(std::string());
    _responseSize = responseSize;
    _duration = isStarted() ? Loop::current().now() - _startTime : 0;
    const auto& c = counts();
    const auto& url = c.byUrl.at(_url);
    _nbSuccessSession = c.sessionSuccesses;
    _nbErrorsSession = c.sessionFailures;
    _nbSuccessUrl = url.first;
    _nbErrorsUrl = url.second;
    completed.dispatch(*this, true);
}

void ServerRequestLog::completeWithSuccess(int responseSize) {
    count(true);
    _responseSize = responseSize;
    complete(LogLevel::INFO, {}, 0, std::nullopt, responseSize);
}

void ServerRequestLog::completeWithCustomError(const ErrorType& errorType, const std::optional<std::string>& message,
                                               int responseSize, bool isCritical) {
    count(false);
    complete(isCritical ? LogLevel::CRITICAL : LogLevel::ERROR, std::string(STATUS_FAILURE_ERROR), errorType.id(), message,
             responseSize);
    Logger::customError(errorType, message.value_or(std::string()));
}

void ServerRequestLog::completeWithCustomWarning(const ErrorType& errorType, const std::optional<std::string>& message,
                                                 int responseSize) {
    count(false);
    complete(LogLevel::WARN, {}, 0, std::nullopt, responseSize);
    Logger::customError(errorType, message.value_or(std::string()));
}

void ServerRequestLog::completeWithFailureIOError(int errorId, const std::optional<std::string>& message) {
    count(false);
    complete(LogLevel::ERROR, std::string(STATUS_FAILURE_ERROR), errorId, std::nullopt, 0);
    Logger::caughtError(Error(message.value_or(std::string()), errorId));
}

void ServerRequestLog::onNewSessionStarted() {
    counts().sessionSuccesses = 0;
    counts().sessionFailures = 0;
}

void ServerRequestLog::resetCounts() { counts() = Counts(); }

}  // namespace qx
