/*
 * Keeps the global pack controller pointer, set by install and cleared by a function registered
 * under InstanceResets::Game.
 */
#include "server/IGlobalPackController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

// The static lives inside the function, so it is reachable only through this reference.
IGlobalPackController*& current() {
    static IGlobalPackController* value = nullptr;
    return value;
}

void removeCurrent() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

IGlobalPackController* IGlobalPackController::installed() { return current(); }

void IGlobalPackController::install(IGlobalPackController* value) { current() = value; }

}  // namespace qx
