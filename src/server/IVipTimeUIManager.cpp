/*
 * Gives access to the one installed VIP clock through a static pointer it does not own.
 */
#include "server/IVipTimeUIManager.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IVipTimeUIManager*& current() {
    static IVipTimeUIManager* value = nullptr;
    return value;
}

void removeCurrent() { current() = nullptr; }

// Constructed at static initialisation, which registers removeCurrent before any reset.
const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

IVipTimeUIManager* IVipTimeUIManager::installed() { return current(); }

void IVipTimeUIManager::install(IVipTimeUIManager* value) { current() = value; }

}  // namespace qx
