/*
 * Holds one non-owning pointer in a function-local static, null until it is set, and registers a
 * Game reset that puts it back to null.
 */
#include "ui/IToastStatus.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IToastStatus*& service() {
    static IToastStatus* s = nullptr;
    return s;
}

void removeService() { service() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeService);

}  // namespace

IToastStatus* IToastStatus::installed() { return service(); }

void IToastStatus::install(IToastStatus* s) { service() = s; }

}  // namespace qx
