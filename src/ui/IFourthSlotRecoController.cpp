/*
 * Keeps a non-owning pointer to the current recommender, which the function registered with the
 * Game resets sets back to null.
 */
#include "ui/IFourthSlotRecoController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IFourthSlotRecoController*& current() {
    static IFourthSlotRecoController* value = nullptr;
    return value;
}

// Drops the pointer only; the object it pointed to is not deleted here.
void uninstall() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &uninstall);

}  // namespace

IFourthSlotRecoController* IFourthSlotRecoController::installed() { return current(); }

void IFourthSlotRecoController::install(IFourthSlotRecoController* value) { current() = value; }

}  // namespace qx
