/*
 * Keeps the current experiment set and the latest assignments as a pending set, and decides when
 * the second may change the first. Every reply replaces the pending set, but it is merged at once
 * only while the current set is not locked for the session. Otherwise it waits for onNewSession,
 * which lifts the locks first. Logout discards both sets and starts over through init.
 */
#include "app/experiments/ExperimentManager.h"

#include <memory>

#include "app/experiments/DefaultExperimentConfig.h"
#include "core/log/Logger.h"
#include "platform/InstanceResets.h"
#include "server/MobileAuthController.h"

namespace qx {

namespace {

const InstanceResets::Registration experimentManagerResetRegistration(InstanceResets::Game, &ExperimentManager::resetInstance);

// A function-local static is constructed on first use, so it does not depend on the initialization
// order of other files.
std::unique_ptr<ExperimentManager>& current() {
    static std::unique_ptr<ExperimentManager> manager;
    return manager;
}

}  // namespace

ExperimentManager::ExperimentManager() { IExperimentManager::install(this); }

ExperimentManager::~ExperimentManager() {
    // Uninstalls only itself, so destroying an older manager leaves a newly installed one in
    // place.
    if (IExperimentManager::installed() == this) IExperimentManager::install(nullptr);
}

ExperimentManager& ExperimentManager::instance() {
    if (!current()) current() = std::make_unique<ExperimentManager>();
    return *current();
}

void ExperimentManager::resetInstance() { current().reset(); }

void ExperimentManager::init() {
    _currentSet = _service.createExperimentSetFromHardCodedData(DefaultExperimentConfig::getData()["experiments"]);
    // The callback holds a bare this, so the guard is tested before any member is touched when the
    // reply arrives.
    Guard alive = _lifetime.guard();
    _service.initExperimentGet()->onSuccess([this, alive](const Value& reply) {
        if (!alive.expired()) processExperimentData(reply["experiments"], false);
    });
    // init runs again after logout and login; the flag keeps a second logout handler from being
    // added.
    if (!_followsLogout) {
        _followsLogout = true;
        MobileAuthController::instance().loggedOut.add([this](bool) { onLoggedOut(); }, _lifetime);
    }
}

void ExperimentManager::processFullExperimentsData(const Value& data) { processExperimentData(data, true); }

void ExperimentManager::processExperimentData(const Value& assignments, bool lockForSession) {
    _pendingSet = _service.createExperimentSetFromServerData(assignments);
    if (_currentSet && !_currentSet->isLocked()) mergeAndReport(lockForSession);
}

void ExperimentManager::onNewSession() {
    if (!_pendingSet || !_currentSet) return;
    // The lock state is read before unlockAll, which would make a non-empty set report itself as
    // unlocked. Passing it on restores the session lock after the merge.
    const bool wasLocked = _currentSet->isLocked();
    _currentSet->unlockAll();
    mergeAndReport(wasLocked);
}

void ExperimentManager::mergeAndReport(bool lockForSession) {
    if (!_currentSet || !_pendingSet) return;
    const ExperimentSetPtr set = _service.mergeExperimentSets(_pendingSet, _currentSet);
    // The loop runs over a returned vector that shares ownership of the experiments, so a listener
    // that replaces the manager's sets does not disturb it.
    for (const ExperimentPtr& experiment : _service.lockExperimentsAndReport(set, lockForSession))
        if (experiment->currentVariation()) dispatch(experiment->target(), experiment->currentVariation()->id());
    updated.dispatch();
}

Value ExperimentManager::getFeatureValueForTarget(const std::string& target, bool debug) {
    if (!_currentSet) return Value();
    // Reading a value locks its experiment, so later merges cannot change what the caller has seen
    // until the next session. A target without an experiment is not locked and can still be
    // filled.
    const VariationPtr variation = _currentSet->getVariationForTarget(target, true);
    if (!variation) {
        if (debug) Logger::warn("[ExperimentManager.getFeatureValueForTarget]", "No variation for target = " + target);
        return Value();
    }
    if (debug)
        Logger::info("experiment", "found target :: " + target + ", variation: " + variation->id() +
                                       ", value = " + (variation->rawValue().isNull() ? "null" : variation->rawValue().toText()));
    return variation->featureValue();
}

void ExperimentManager::onLoggedOut() {
    // Dropping the pending set keeps the former player's assignments from being merged at a later
    // session start.
    _currentSet = nullptr;
    _pendingSet = nullptr;
    init();
    MobileAuthController::instance().loggedIn.addOnce([this] { init(); }, _lifetime);
}

}  // namespace qx
