/*
 * Holds the installed challenge controller as a plain pointer, which install replaces and a
 * function registered with InstanceResets sets back to null.
 */
#include "server/IPvPController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IPvPController*& service() {
    static IPvPController* s = nullptr;
    return s;
}

void removeService() { service() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeService);

}  // namespace

IPvPController* IPvPController::installed() { return service(); }

void IPvPController::install(IPvPController* s) { service() = s; }

}  // namespace qx
