#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/experiments/Experiment.h"
#include "core/value/Value.h"

namespace qx {

// Experiments by target, one per target (a second with the same target replaces the first),
// with a locked-for-session flag.
class ExperimentSet {
public:
    // Adds experiment under its target.
    void add(ExperimentPtr experiment);
    // The experiment of target; null when there is none.
    ExperimentPtr experimentFor(const std::string& target) const;
    // The current variation of target's experiment, locking the experiment when asked; null
    // when either is missing.
    VariationPtr getVariationForTarget(const std::string& target, bool lock);
    // Locks every experiment when lockForSession, else only those that do not target users.
    void lockAll(bool lockForSession);
    // Sets the locked-for-session flag.
    void lockForSession() { _lockedForSession = true; }
    // Unlocks every experiment; the flag stays.
    void unlockAll();
    // Whether every experiment is locked and the set is locked for the session.
    bool isLocked() const;
    // Lets from's experiments with a current variation take the place of this set's unlocked
    // experiments (or fill targets this set lacks).
    void merge(const ExperimentSet& from);
    // The locked experiments, in the order of their targets' arrival.
    std::vector<ExperimentPtr> lockedExperiments() const;
    // The analytics records ({id, variation}) of the locked experiments with a current variation.
    Value analyticsData() const;

    std::size_t size() const { return _experiments.size(); }

private:
    std::vector<std::pair<std::string, ExperimentPtr>> _experiments;
    bool _lockedForSession = false;
};

using ExperimentSetPtr = std::shared_ptr<ExperimentSet>;

}  // namespace qx
