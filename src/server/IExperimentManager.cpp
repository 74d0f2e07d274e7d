/*
 * Keeps a single experiment manager pointer, null until install is called, and registers its
 * clearing under InstanceResets::Game.
 */
#include "server/IExperimentManager.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IExperimentManager*& manager() {
    static IExperimentManager* m = nullptr;
    return m;
}

void removeManager() { manager() = nullptr; }

// Being at namespace scope, this registers the function without a call from other code.
const InstanceResets::Registration registration(InstanceResets::Game, &removeManager);

}  // namespace

IExperimentManager* IExperimentManager::installed() { return manager(); }

void IExperimentManager::install(IExperimentManager* m) { manager() = m; }

}  // namespace qx
