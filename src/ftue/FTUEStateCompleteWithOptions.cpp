/*
 * Stores the completed flag before it opens screens, and dispatches completed last, once the main
 * screen and any create-game screen have been asked for.
 */
#include "ftue/FTUEStateCompleteWithOptions.h"

#include "server/IGameHost.h"
#include "server/UserStatusService.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

void FTUEStateCompleteWithOptions::onEnter(const Value& data) {
    UserStatusService::setFTUEComplete();
    if (IGameHost* host = IGameHost::installed()) host->showMainScreenNoUpdate();
    if (data.isBool() && data.toBool())
        if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->showCreateGameScreen();
    completed.dispatch();
}

// Listeners last for one visit: one added before an entry has to be added again for the next.
void FTUEStateCompleteWithOptions::onExit(const Value&) { completed.removeAll(); }

}  // namespace qx
