/*
 * Stores the current daily-bonus controller as a plain pointer, with a function registered under
 * InstanceResets::Game to null it.
 */
#include "server/IDailyBonusController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

// Returns a reference, so install and uninstall write the same variable that installed reads.
IDailyBonusController*& current() {
    static IDailyBonusController* value = nullptr;
    return value;
}

void uninstall() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &uninstall);

}  // namespace

IDailyBonusController* IDailyBonusController::installed() { return current(); }

void IDailyBonusController::install(IDailyBonusController* value) { current() = value; }

}  // namespace qx
