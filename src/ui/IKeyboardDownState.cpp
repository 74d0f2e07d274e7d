/*
 * Stores the one installed keyboard-down state for its readers and hooks its removal into the Game
 * resets.
 */
#include "ui/IKeyboardDownState.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IKeyboardDownState*& current() {
    // Initialised on the first call, so static initialisers elsewhere can already use it.
    static IKeyboardDownState* value = nullptr;
    return value;
}

void uninstall() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &uninstall);

}  // namespace

IKeyboardDownState* IKeyboardDownState::installed() { return current(); }

void IKeyboardDownState::install(IKeyboardDownState* value) { current() = value; }

}  // namespace qx
