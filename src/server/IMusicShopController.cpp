/*
 * Stores the shop controller's pointer and registers removeService to clear it on a reset.
 */
#include "server/IMusicShopController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IMusicShopController*& service() {
    // Static, so the pointer starts as null and keeps its value between calls.
    static IMusicShopController* s = nullptr;
    return s;
}

void removeService() { service() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeService);

}  // namespace

IMusicShopController* IMusicShopController::installed() { return service(); }

void IMusicShopController::install(IMusicShopController* s) { service() = s; }

}  // namespace qx
