/*
 * Stores which shop controller is installed, and clears that on a Game reset.
 */
#include "server/IShopController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IShopController*& current() {
    // Being local to the function, the pointer is set up on first use.
    static IShopController* value = nullptr;
    return value;
}

void removeCurrent() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

IShopController* IShopController::installed() { return current(); }

void IShopController::install(IShopController* value) { current() = value; }

}  // namespace qx
