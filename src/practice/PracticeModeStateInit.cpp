/*
 * Takes a new tracking game id if a tracker exists, then completes immediately.
 */
#include "practice/PracticeModeStateInit.h"

#include "tracking/TrackerController.h"

namespace qx {

void PracticeModeStateInit::onEnter(const Value&) {
    if (TrackerController* tracker = TrackerController::instance()) tracker->generateGameId();
    triggerComplete();
}

}  // namespace qx
