/*
 * Keeps a single pointer to the mastery manager, null at first and again once uninstall has run.
 */
#include "server/IMasteryManager.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IMasteryManager*& current() {
    static IMasteryManager* value = nullptr;
    return value;
}

// Clears the pointer only; the manager object is not deleted.
void uninstall() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &uninstall);

}  // namespace

IMasteryManager* IMasteryManager::installed() { return current(); }

void IMasteryManager::install(IMasteryManager* value) { current() = value; }

}  // namespace qx
