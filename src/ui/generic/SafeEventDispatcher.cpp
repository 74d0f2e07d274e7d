/*
 * Moves the records out of eventList before disconnecting them, so whatever the disconnects set
 * off finds the list already empty.
 */
#include "ui/generic/SafeEventDispatcher.h"

namespace qx {

void SafeEventDispatcher::clearEventListeners() {
    auto records = std::move(eventList);
    eventList.clear();
    for (auto& record : records) {
        record.callback.disconnect();
        record.target.reset();
        record.event.clear();
    }
}

}  // namespace qx
