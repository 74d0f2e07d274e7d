/*
 * Holds the party manager's pointer in one static slot that a registered reset sets to null.
 */
#include "server/IPartyManager.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IPartyManager*& current() {
    static IPartyManager* value = nullptr;
    return value;
}

// Takes no argument, unlike install, and leaves the manager object itself alive.
void uninstall() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &uninstall);

}  // namespace

IPartyManager* IPartyManager::installed() { return current(); }

void IPartyManager::install(IPartyManager* value) { current() = value; }

}  // namespace qx
