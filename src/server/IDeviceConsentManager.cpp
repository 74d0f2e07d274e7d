/*
 * Keeps the consent manager pointer that install sets and installed reads, and registers its
 * clearing under InstanceResets::Game.
 */
#include "server/IDeviceConsentManager.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IDeviceConsentManager*& current() {
    // A function-local static starts as null, so asking before any install gives null.
    static IDeviceConsentManager* value = nullptr;
    return value;
}

void uninstall() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &uninstall);

}  // namespace

IDeviceConsentManager* IDeviceConsentManager::installed() { return current(); }

void IDeviceConsentManager::install(IDeviceConsentManager* value) { current() = value; }

}  // namespace qx
