/*
 * Holds each started log in a pending list and subscribes to its completion, which removes it from
 * the list and passes it to the tracking facade. The start-up log takes the same path but is also
 * remembered separately, so that its type can be chosen just before it completes.
 */
#include "tracking/DurationTracker.h"

#include <algorithm>
#include <memory>

#include "platform/InstanceResets.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

const InstanceResets::Registration registration(InstanceResets::Tracking, &DurationTracker::resetInstance);

std::unique_ptr<DurationTracker>& current() {
    static std::unique_ptr<DurationTracker> tracker;
    return tracker;
}

}  // namespace

DurationTracker& DurationTracker::instance() {
    if (!current()) current() = std::make_unique<DurationTracker>();
    return *current();
}

void DurationTracker::resetInstance() { current().reset(); }

DurationLogPtr DurationTracker::startDurationTracking(const DurationType& type) {
    auto log = std::make_shared<DurationLog>(type);
    // One-shot, so completing a log again sends nothing more; the lifetime ends the subscription
    // when the tracker that the raw this points to is destroyed.
    log->completed.addOnce([this](const DurationLog& l) { onCompleted(l); }, _lifetime);
    log->start();
    _pending.push_back(log);
    return log;
}

DurationLogPtr DurationTracker::startStartupTracking() {
    _startupLog = startDurationTracking(DurationType::UNDEFINED);
    return _startupLog;
}

void DurationTracker::completeStartupTracking(bool userIsLoggedIn, bool directFromStartup, bool success) {
    // Taken out first, so a repeated call finds no log and returns.
    const DurationLogPtr log = std::exchange(_startupLog, nullptr);
    if (!log) return;
    // The type must be settled before completing, because completion sends the log at once.
    if (userIsLoggedIn && directFromStartup) {
        log->changeDurationType(DurationType::APP_STARTUP_LOGGED_IN_TO_GAME_READY);
    } else if (userIsLoggedIn) {
        const TrackerController* facade = TrackerController::instance();
        const auto game = facade ? facade->gameAccess() : nullptr;
        if (const auto user = game ? game->getUser() : nullptr) {
            // Start is in milliseconds, creation in seconds: a start of 1700000000500 becomes
            // 1700000000.5, so creation at 1700000001 counts as new and at 1700000000 as
            // returning.
            const bool createdAfterStart = user->getCreationTimestamp() > log->startTimestamp() / 1000;
            log->changeDurationType(createdAfterStart ? DurationType::LOG_IN_TO_GAME_READY_NEW_USER
                                                      : DurationType::LOG_IN_TO_GAME_READY_RETURNING_USER);
        }
    } else {
        log->changeDurationType(DurationType::APP_STARTUP_LOGGED_OUT);
    }
    if (success)
        log->completeWithSuccess();
    else
        log->completeWithFailureGeneral();
}

void DurationTracker::onCompleted(const DurationLog& log) {
    // Matched by address, since several pending logs may share a type.
    const auto it = std::find_if(_pending.begin(), _pending.end(), [&](const DurationLogPtr& p) { return p.get() == &log; });
    // Kept alive until it has been sent.
    const DurationLogPtr keep = it != _pending.end() ? *it : nullptr;
    if (it != _pending.end()) _pending.erase(it);
    if (TrackerController* facade = TrackerController::instance()) facade->durationLog(log);
}

}  // namespace qx
