#pragma once

#include <cstddef>
#include <vector>

#include "platform/Lifetime.h"
#include "tracking/DurationLog.h"

namespace qx {

// Starts the duration logs of the app and hands each one, at its first completion, to the
// tracking facade ("durationLog"; dropped while no facade exists). A log is pending, and kept
// alive here, from its start until it completes. Keeps the start-up log too, which gets its
// final type from how the player reached the game.
class DurationTracker {
public:
    DurationTracker() = default;
    DurationTracker(const DurationTracker&) = delete;
    DurationTracker& operator=(const DurationTracker&) = delete;

    // The app's tracker, created on first use.
    static DurationTracker& instance();
    // Drops the app's tracker and its logs (tests).
    static void resetInstance();

    // A started log of that type, pending until its first completion.
    DurationLogPtr startDurationTracking(const DurationType& type);
    // Starts a log of type UNDEFINED as the start-up log, replacing an earlier one (which stays
    // pending and is never sent). The app entry starts it first thing, each login again.
    DurationLogPtr startStartupTracking();
    // Types and completes the start-up log: APP_STARTUP_LOGGED_IN_TO_GAME_READY for a signed-in
    // player straight from start-up; after a login LOG_IN_TO_GAME_READY_NEW_USER when the
    // User's account was created after the log started, else ..._RETURNING_USER (unchanged
    // without a User); APP_STARTUP_LOGGED_OUT without a player. Success or a general failure.
    // Nothing without a start-up log.
    void completeStartupTracking(bool userIsLoggedIn, bool directFromStartup, bool success);

    // The start-up log until its completion; null otherwise.
    const DurationLogPtr& startupLog() const { return _startupLog; }
    // The logs started and not completed yet.
    std::size_t numPending() const { return _pending.size(); }

private:
    void onCompleted(const DurationLog& log);

    DurationLogPtr _startupLog;
    std::vector<DurationLogPtr> _pending;
    Lifetime _lifetime;
};

}  // namespace qx
