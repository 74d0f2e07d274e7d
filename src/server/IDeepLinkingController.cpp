/*
 * Holds the pointer through which deep-link calls find their implementation, and registers its
 * clearing under InstanceResets::Game.
 */
#include "server/IDeepLinkingController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IDeepLinkingController*& current() {
    static IDeepLinkingController* value = nullptr;
    return value;
}

// Clears only the pointer; the controller itself is not destroyed here, as this code doesn't own
// it.
void removeCurrent() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

IDeepLinkingController* IDeepLinkingController::installed() { return current(); }

void IDeepLinkingController::install(IDeepLinkingController* value) { current() = value; }

}  // namespace qx
