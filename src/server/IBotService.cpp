/*
 * Holds the current bot service as a pointer it does not own; a game reset clears the pointer
 * without destroying the service.
 */
#include "server/IBotService.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IBotService*& service() {
    static IBotService* s = nullptr;
    return s;
}

void removeService() { service() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeService);

}  // namespace

IBotService* IBotService::installed() { return service(); }

void IBotService::install(IBotService* s) { service() = s; }

}  // namespace qx
