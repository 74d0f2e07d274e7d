/*
 * Tracks the installed screen manager in a raw pointer and registers its clearing with the Game
 * resets.
 */
#include "ui/IScreenManager.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IScreenManager*& current() {
    static IScreenManager* value = nullptr;
    return value;
}

// The slot then stays null until the next install().
void uninstall() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &uninstall);

}  // namespace

IScreenManager* IScreenManager::installed() { return current(); }

void IScreenManager::install(IScreenManager* value) { current() = value; }

}  // namespace qx
