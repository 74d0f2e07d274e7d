/*
 * Holds the power-up pack controller's pointer, without owning the object, and registers a reset
 * that nulls it.
 */
#include "server/IPowerupPackController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

// The static sits inside the function, so the pointer is ready even for another file's static
// initialiser.
IPowerupPackController*& current() {
    static IPowerupPackController* value = nullptr;
    return value;
}

void removeCurrent() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

IPowerupPackController* IPowerupPackController::installed() { return current(); }

void IPowerupPackController::install(IPowerupPackController* value) { current() = value; }

}  // namespace qx
