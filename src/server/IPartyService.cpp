#include "server/IPartyService.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IPartyService*& current() {
    static IPartyService* value = nullptr;
    return value;
}

void uninstall() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &uninstall);

}  // namespace

IPartyService* IPartyService::installed() { return current(); }

void IPartyService::install(IPartyService* value) { current() = value; }

}  // namespace qx
