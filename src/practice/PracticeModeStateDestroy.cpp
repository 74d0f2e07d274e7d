/*
 * Ends the practice game by destroying its machine on entry.
 */
#include "practice/PracticeModeStateDestroy.h"

#include "practice/PracticeModeMachine.h"

namespace qx {

void PracticeModeStateDestroy::onEnter(const Value&) { getMachine().destroy(); }

}  // namespace qx
