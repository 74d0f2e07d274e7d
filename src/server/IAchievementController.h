#pragma once

#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

namespace qx {

// What lower code asks of the achievement controller, which implements it and installs itself
// when it is created; until then new achievements are not announced.
class IAchievementController {
public:
    virtual ~IAchievementController() = default;

    // Queues one unlock notification per entry of the reply's "newAchievements" list.
    virtual void handleAchievementResponse(const Value& reply) = 0;
    // Opens the signed-in player's achievements and asks the server for their progress.
    virtual void showAchievements() = 0;

    // The installed one; null while the higher class does not exist.
    static IAchievementController* installed() { return InstalledSlot<IAchievementController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IAchievementController* value) { InstalledSlot<IAchievementController>::set(value); }
};

}  // namespace qx
