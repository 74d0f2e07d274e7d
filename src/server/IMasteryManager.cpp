#include "server/IMasteryManager.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IMasteryManager*& service() {
    static IMasteryManager* s = nullptr;
    return s;
}

void removeService() { service() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeService);

}  // namespace

IMasteryManager* IMasteryManager::installed() { return service(); }

void IMasteryManager::install(IMasteryManager* s) { service() = s; }

}  // namespace qx
