/*
 * Keeps the pointer to the sales controller and hands InstanceResets a function that empties it.
 */
#include "server/IPackSaleController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IPackSaleController*& current() {
    static IPackSaleController* value = nullptr;
    return value;
}

void removeCurrent() { current() = nullptr; }

// Constructed during static initialisation, so no other code has to call in to register
// removeCurrent.
const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

IPackSaleController* IPackSaleController::installed() { return current(); }

void IPackSaleController::install(IPackSaleController* value) { current() = value; }

}  // namespace qx
