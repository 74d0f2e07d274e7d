/*
 * Ends the machine's life as soon as its state is entered.
 */
#include "pvp/PvpStateDestroy.h"

#include "pvp/PvpMachine.h"

namespace qx {

void PvpStateDestroy::onEnter(const Value&) { getMachine().destroy(); }

}  // namespace qx
