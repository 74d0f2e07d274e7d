/*
 * Keeps the party service's pointer and registers its removal under InstanceResets::Game.
 */
#include "server/IPartyService.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IPartyService*& service() {
    static IPartyService* s = nullptr;
    return s;
}

// Can assign to the call because service() returns a reference to its static pointer.
void removeService() { service() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeService);

}  // namespace

IPartyService* IPartyService::installed() { return service(); }

void IPartyService::install(IPartyService* s) { service() = s; }

}  // namespace qx
