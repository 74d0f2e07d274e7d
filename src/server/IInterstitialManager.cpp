/*
 * Holds the one installed manager as a bare pointer and registers a reset that sets it back to
 * null.
 */
#include "server/IInterstitialManager.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

// Returns a reference, so reads and writes reach the same pointer.
IInterstitialManager*& current() {
    static IInterstitialManager* value = nullptr;
    return value;
}

void removeCurrent() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

IInterstitialManager* IInterstitialManager::installed() { return current(); }

void IInterstitialManager::install(IInterstitialManager* value) { current() = value; }

}  // namespace qx
