/*
 * Completes within its own entry, whether or not a host can show the main screen.
 */
#include "practice/PracticeModeStateQuizCancelled.h"

#include "server/IGameHost.h"

namespace qx {

void PracticeModeStateQuizCancelled::onEnter(const Value&) {
    if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
    triggerComplete();
}

}  // namespace qx
