/*
 * Passes the screen class unchanged to Game's static lookup and keeps no state itself.
 */
#include "app/GameNativeTextRegistry.h"

#include "app/Game.h"

namespace qx {

std::vector<std::shared_ptr<INativeText>> GameNativeTextRegistry::retrieveNativeTextByScreen(
    const std::optional<std::string>& screenClass) {
    return Game::retrieveNativeTextByScreen(screenClass);
}

}  // namespace qx
