/*
 * Keeps one chat controller pointer for the whole process and hands InstanceResets a function,
 * under Game, that sets it back to null.
 */
#include "server/IChatController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IChatController*& current() {
    static IChatController* value = nullptr;
    return value;
}

void removeCurrent() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

IChatController* IChatController::installed() { return current(); }

// The previous pointer is overwritten, not deleted.
void IChatController::install(IChatController* value) { current() = value; }

}  // namespace qx
