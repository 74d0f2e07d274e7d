#pragma once

#include <string>

#include "core/async/Future.h"
#include "platform/InstalledSlot.h"

namespace qx {

// The fourth-slot recommender as the toolkit reports to it; the recommender implements it and
// installs itself when it is created.
class IFourthSlotRecoController {
public:
    virtual ~IFourthSlotRecoController() = default;
    // Reports the player's action ("save", "unsave") on a playlist; a future of the next
    // recommendation.
    virtual FuturePtr getNext(const std::string& action, const std::string& playlistId) = 0;

    // The installed one; null while the recommender does not exist.
    static IFourthSlotRecoController* installed() { return InstalledSlot<IFourthSlotRecoController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IFourthSlotRecoController* value) { InstalledSlot<IFourthSlotRecoController>::set(value); }
};

}  // namespace qx
