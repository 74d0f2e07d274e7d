/*
 * Publishes one profile controller through a shared pointer that is cleared with the Game resets.
 */
#include "ui/IProfileController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IProfileController*& service() {
    static IProfileController* s = nullptr;
    return s;
}

void removeService() { service() = nullptr; }

// Exists for its constructor, which receives removeService during static initialisation.
const InstanceResets::Registration registration(InstanceResets::Game, &removeService);

}  // namespace

IProfileController* IProfileController::installed() { return service(); }

void IProfileController::install(IProfileController* s) { service() = s; }

}  // namespace qx
