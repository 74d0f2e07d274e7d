/*
 * Stores experiments in a vector searched linearly by target and applies the locking rules of a
 * merge. Two locks work together: each experiment's own lock protects it from replacement, while
 * the session flag only matters to isLocked.
 */
#include "app/experiments/ExperimentSet.h"

#include <algorithm>

namespace qx {

void ExperimentSet::add(ExperimentPtr experiment) {
    if (!experiment) return;
    const std::string target = experiment->target();
    for (auto& [t, e] : _experiments)
        if (t == target) {
            // Replacing in place keeps the target's position, and with it the order of
            // lockedExperiments.
            e = std::move(experiment);
            return;
        }
    _experiments.emplace_back(target, std::move(experiment));
}

ExperimentPtr ExperimentSet::experimentFor(const std::string& target) const {
    for (const auto& [t, e] : _experiments)
        if (t == target) return e;
    return nullptr;
}

VariationPtr ExperimentSet::getVariationForTarget(const std::string& target, bool lock) {
    const ExperimentPtr experiment = experimentFor(target);
    if (!experiment || !experiment->currentVariation()) return nullptr;
    if (lock) experiment->lock();
    return experiment->currentVariation();
}

// Without the session lock, experiments that target users stay open to replacement by a later
// merge.
void ExperimentSet::lockAll(bool lockForSession) {
    for (const auto& [t, e] : _experiments)
        if (lockForSession || !e->targetsUsers()) e->lock();
}

void ExperimentSet::unlockAll() {
    for (const auto& [t, e] : _experiments) e->unlock();
}

bool ExperimentSet::isLocked() const {
    // An empty set satisfies all_of, so the flag alone decides for it. One unlocked experiment is
    // enough to make the whole set count as unlocked.
    return _lockedForSession && std::all_of(_experiments.begin(), _experiments.end(), [](const auto& entry) { return entry.second->locked(); });
}

// If this set holds x locked and y unlocked, and from holds x, y and z, then x stays, y is
// replaced and z is added. The experiment objects are shared, not copied, so a lock set through
// one set is seen in the other.
void ExperimentSet::merge(const ExperimentSet& from) {
    for (const auto& [target, incoming] : from._experiments) {
        if (!incoming->currentVariation()) continue;
        const ExperimentPtr mine = experimentFor(target);
        if (!mine || !mine->locked()) add(incoming);
    }
}

std::vector<ExperimentPtr> ExperimentSet::lockedExperiments() const {
    std::vector<ExperimentPtr> out;
    for (const auto& [t, e] : _experiments)
        if (e->locked()) out.push_back(e);
    return out;
}

Value ExperimentSet::analyticsData() const {
    Value out = Value::list();
    for (const ExperimentPtr& e : lockedExperiments())
        if (e->currentVariation()) out.push(Value::object({{"id", e->id()}, {"variation", e->currentVariation()->id()}}));
    return out;
}

}  // namespace qx
