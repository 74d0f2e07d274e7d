/*
 * Measures one operation between start and a completion. Each completeWith variant passes its
 * status and error id to complete, which fills in the context, computes the duration and then
 * notifies the listeners, who can read the log through toObject.
 */
#include "tracking/DurationLog.h"

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "tracking/TrackingStatus.h"

namespace qx {

DurationLog::DurationLog(const DurationType& durationType) : _durationType(durationType) {}

void DurationLog::start() {
    _startTime = Loop::current().now();
    _startTimestamp = Loop::current().epochMs();
    ++_numAttempts;
    _context.populatePageContext();
}

void DurationLog::completeWithSuccess() { complete(TrackingStatus::SUCCESS.toString(), 0); }

void DurationLog::completeWithFailureGeneral() { complete(TrackingStatus::FAILURE_GENERAL.toString(), 0); }

void DurationLog::completeWithFailureError(int errorId) { complete(TrackingStatus::FAILURE_ERROR.toString(), errorId); }

void DurationLog::completeWithFailureTimeout() {
    complete(TrackingStatus::FAILURE_TIMEOUT.toString(), ErrorType::ERROR_TIMEOUT.id());
}

void DurationLog::complete(std::string status, int errorId) {
    if (!isStarted()) Logger::warn("[DurationLog.complete] calling complete on a log that was not started");
    _status = std::move(status);
    _errorId = errorId;
    // Must precede the duration, which is read from this context: a start at 1200 and a completion
    // at 1950 give 750.
    _context.populateTimeContext();
    _context.populateNetworkContext();
    // A log never started measured nothing.
    _duration = isStarted() ? _context.timeSinceAppStart - _startTime : 0;
    // Last, so that listeners see the final status, error id and duration.
    completed.dispatch(*this);
}

Value DurationLog::toObject() const {
    Value o = Value::object({{"durationType", _durationType.toString()},
                             {"status", _status},
                             {"duration", _duration},
                             {"nbAttempts", _numAttempts}});
    // Zero stands for no error, so successes and general failures carry no errorId.
    if (_errorId != 0) o.set("errorId", _errorId);
    return _context.addNetworkContext(_context.addBasicContext(o));
}

}  // namespace qx
