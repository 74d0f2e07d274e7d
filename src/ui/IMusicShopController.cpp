/*
 * Backs installed() and install() with one shared pointer, cleared through the Game resets.
 */
#include "ui/IMusicShopController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IMusicShopController*& current() {
    static IMusicShopController* value = nullptr;
    return value;
}

void uninstall() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &uninstall);

}  // namespace

IMusicShopController* IMusicShopController::installed() { return current(); }

// Replaces the earlier pointer without deleting its object, so the last call wins.
void IMusicShopController::install(IMusicShopController* value) { current() = value; }

}  // namespace qx
