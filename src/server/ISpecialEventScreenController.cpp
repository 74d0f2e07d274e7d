/*
 * Holds a non-owning pointer to the installed arrival-event controller, shared by installed and
 * install.
 */
#include "server/ISpecialEventScreenController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

ISpecialEventScreenController*& current() {
    static ISpecialEventScreenController* value = nullptr;
    return value;
}

// Run through InstanceResets, so that no pointer from before a reset is handed out.
void removeCurrent() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

ISpecialEventScreenController* ISpecialEventScreenController::installed() { return current(); }

void ISpecialEventScreenController::install(ISpecialEventScreenController* value) { current() = value; }

}  // namespace qx
