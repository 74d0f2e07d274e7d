#pragma once

#include <string>

#include "app/experiments/ExperimentService.h"
#include "app/experiments/ExperimentSet.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "server/IExperimentManager.h"

namespace qx {

// Experiment values by feature target, stable for an analytics session. Assignments that
// arrive while the session's are locked wait as the pending set and take effect at the next
// session. Every merge reports the locked experiments to analytics and dispatches, for each
// one with a current variation, its target and variation id; then `updated`.
class ExperimentManager final : public Signal<const std::string&, const std::string&>, public IExperimentManager {
public:
    ExperimentManager();
    ~ExperimentManager();
    ExperimentManager(const ExperimentManager&) = delete;
    ExperimentManager& operator=(const ExperimentManager&) = delete;

    // The app's manager, made on first use; installed for the session layer.
    static ExperimentManager& instance();
    // Drops it (tests).
    static void resetInstance();

    // The current set becomes the built-in one; the player-independent assignments are asked for
    // and merged without the session lock when they come; logout is followed (once).
    void init();
    // IExperimentManager: the player's assignments, locked for the session.
    void processFullExperimentsData(const Value& data) override;
    // IExperimentManager: the pending set takes the place of every target it holds, whatever
    // was locked, and the current set returns to its former lock state.
    void onNewSession() override;
    // The parsed feature value of target's current variation (locking its experiment), or null;
    // with debug, the finding is logged.
    Value getFeatureValueForTarget(const std::string& target, bool debug = true);

    // Dispatched once after each merge, after the per-assignment dispatches.
    Signal<> updated;

private:
    void processExperimentData(const Value& assignments, bool lockForSession);
    void mergeAndReport(bool lockForSession);
    void onLoggedOut();

    ExperimentService _service;
    ExperimentSetPtr _currentSet;
    ExperimentSetPtr _pendingSet;
    bool _followsLogout = false;
    Lifetime _lifetime;
};

}  // namespace qx
