#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Loop.h"
#include "platform/Signal.h"
#include "tracking/DurationType.h"
#include "tracking/LogContext.h"

namespace qx {

class DurationLog;
using DurationLogPtr = std::shared_ptr<DurationLog>;

// How long one user-facing operation took and how it ended, sent as "durationLog" at its
// first completion. Made and started by DurationTracker; the feature counts retries on it and
// completes it. The page context is that of the start, the time and Wi-Fi those of the
// completion.
class DurationLog {
public:
    explicit DurationLog(const DurationType& durationType);
    DurationLog(const DurationLog&) = delete;
    DurationLog& operator=(const DurationLog&) = delete;

    // Records the start time and timestamp, counts the first attempt and captures the page
    // context.
    void start();
    // One more attempt: a retry, or the player choosing to keep waiting.
    void incrementNumAttempts() { ++_numAttempts; }

    // "success".
    void completeWithSuccess();
    // "failure_general", no error id.
    void completeWithFailureGeneral();
    // "failure_error" with the id (an ErrorType id, or the runtime's number of an I/O error).
    void completeWithFailureError(int errorId);
    // "failure_timeout" with the id of ERROR_TIMEOUT.
    void completeWithFailureTimeout();

    // Gives the log another type (the start-up log's final type).
    void changeDurationType(const DurationType& durationType) { _durationType = durationType; }

    const DurationType& durationType() const { return _durationType; }
    // Epoch milliseconds at start; -1 before.
    double startTimestamp() const { return _startTimestamp; }
    // The app clock at start; -1 before.
    TimeMs startTime() const { return _startTime; }
    bool isStarted() const { return _startTime >= 0; }
    // The TrackingStatus text of the last completion; empty before.
    const std::string& status() const { return _status; }
    int errorId() const { return _errorId; }
    TimeMs duration() const { return _duration; }
    int numAttempts() const { return _numAttempts; }
    const LogContext& context() const { return _context; }

    // The "durationLog" record: durationType, status, duration, nbAttempts, errorId (unless 0),
    // the two times, pageName, pageSource and wifi.
    Value toObject() const;

    // Every completion, with the log.
    Signal<const DurationLog&> completed;

private:
    void complete(std::string status, int errorId);

    DurationType _durationType;
    TimeMs _startTime = -1;
    double _startTimestamp = -1;
    std::string _status;
    int _errorId = 0;
    TimeMs _duration = 0;
    int _numAttempts = 0;
    LogContext _context;
};

}  // namespace qx
