/*
 * Carries out the set operations for the manager and holds no state of its own. Sets are built
 * with a variation already chosen for each experiment, then merged, locked and reported in that
 * order.
 */
#include "app/experiments/ExperimentService.h"

#include "server/SessionController.h"
#include "tracking/TrackerController.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {

namespace {

// The variation is chosen before the experiment is added, because merging passes over experiments
// without a current one. Members that are not an object give an empty set, not null.
template <class Make>
ExperimentSetPtr buildSet(const Value& members, const std::string& installId, Make make) {
    auto set = std::make_shared<ExperimentSet>();
    if (!members.isObject()) return set;
    for (const auto& [id, data] : *members.asObject()) {
        ExperimentPtr experiment = make(id, data);
        experiment->chooseCurrentVariation(installId);
        set->add(std::move(experiment));
    }
    return set;
}

}  // namespace

// Without an install id the text is empty, and the bucket then depends on the experiment id alone.
std::string ExperimentService::installId() { return TrackingService::instance().installId().value_or(std::string()); }

ExperimentSetPtr ExperimentService::createExperimentSetFromHardCodedData(const Value& definitions) const {
    return buildSet(definitions, installId(), &Experiment::fromDefinition);
}

ExperimentSetPtr ExperimentService::createExperimentSetFromServerData(const Value& assignments) const {
    return buildSet(assignments, installId(), &Experiment::fromAssignment);
}

// Changes into in place, so holders of that pointer see the merged result; a null into is returned
// as null.
ExperimentSetPtr ExperimentService::mergeExperimentSets(const ExperimentSetPtr& from, const ExperimentSetPtr& into) const {
    if (from && into) into->merge(*from);
    return into;
}

std::vector<ExperimentPtr> ExperimentService::lockExperimentsAndReport(const ExperimentSetPtr& set, bool lockForSession) const {
    if (!set) return {};
    // Locking comes before the report because analyticsData covers locked experiments only.
    // Without a tracker nothing is sent, but the locks and the returned list are the same.
    set->lockAll(lockForSession);
    if (lockForSession) set->lockForSession();
    if (TrackerController* tracker = TrackerController::instance())
        tracker->experiments(Value::object({{"installId", installId()}, {"activatedExperiment", set->analyticsData()}}));
    return set->lockedExperiments();
}

FuturePtr ExperimentService::initExperimentGet() const { return SessionController::instance().fetchExperimentDataFromPreloader(); }

}  // namespace qx
