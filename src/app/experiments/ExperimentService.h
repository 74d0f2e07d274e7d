#pragma once

#include <vector>

#include "app/experiments/ExperimentSet.h"
#include "core/async/Future.h"
#include "core/value/Value.h"

namespace qx {

// The experiment manager's helper: builds sets from definitions and assignments, merges,
// locks and reports them, and fetches the player-independent assignments.
class ExperimentService {
public:
    // A new set of the built-in definitions (experiment id to definition).
    ExperimentSetPtr createExperimentSetFromHardCodedData(const Value& definitions) const;
    // A new set of server assignments (experiment id to assignment).
    ExperimentSetPtr createExperimentSetFromServerData(const Value& assignments) const;
    // Merges from into into; returns into.
    ExperimentSetPtr mergeExperimentSets(const ExperimentSetPtr& from, const ExperimentSetPtr& into) const;
    // Locks set's experiments with lockForSession (and the set itself when it is true), sends the
    // "experiment" event, and returns the locked experiments.
    std::vector<ExperimentPtr> lockExperimentsAndReport(const ExperimentSetPtr& set, bool lockForSession) const;
    // The start-up loader's player-independent reply, through the session layer; fails when
    // there is none to have.
    FuturePtr initExperimentGet() const;

private:
    static std::string installId();
};

}  // namespace qx
