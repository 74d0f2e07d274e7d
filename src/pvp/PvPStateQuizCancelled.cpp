/*
 * Unwinds a cancelled game as soon as the state is entered, skipping each service that is not
 * installed.
 */
#include "pvp/PvPStateQuizCancelled.h"

#include "pvp/PvPController.h"
#include "pvp/PvpMachine.h"
#include "pvp/QuizController.h"
#include "server/IGameHost.h"
#include "server/IShopController.h"
#include "tracking/TrackerController.h"

namespace qx {

void PvPStateQuizCancelled::onEnter(const Value&) {
    if (IGameHost* host = IGameHost::installed()) host->showPreviousScreen();
    if (QuizController* quiz = QuizController::instance()) quiz->clear();
    if (PvPController* challenges = PvPController::instance()) challenges->clear();
    if (IShopController* shop = IShopController::installed()) shop->clear();
    if (TrackerController* tracker = TrackerController::instance()) tracker->resetGameId();
    // Comes last, so that whatever the machine does on this trigger finds the controllers already
    // cleared.
    machine.handleTrigger(PvpMachine::TRIGGER_FINISHED);
}

}  // namespace qx
