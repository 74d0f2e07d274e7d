#pragma once

#include <string>

#include "core/async/Future.h"
#include "platform/InstalledSlot.h"

namespace qx {

// The fourth-slot recommender as lower code reports to it (the save toggle, the quiz screen's
// mastery, the result screen after a free trial, the coin purchase of a playlist); the
// recommender implements it and installs itself when it is created.
class IFourthSlotRecoController {
public:
    // The action codes of a report.
    static constexpr const char* PLAYLIST_ACTION_TRIAL_PASS = "trial-pass";
    static constexpr const char* PLAYLIST_ACTION_AGAIN_PASS = "again-pass";
    static constexpr const char* PLAYLIST_ACTION_TRIAL_PICK = "trial-pick";
    static constexpr const char* PLAYLIST_ACTION_AGAIN_PICK = "again-pick";
    static constexpr const char* PLAYLIST_ACTION_MASTER = "master";
    static constexpr const char* PLAYLIST_ACTION_SAVE = "save";
    static constexpr const char* PLAYLIST_ACTION_UNSAVE = "unsave";
    static constexpr const char* PLAYLIST_ACTION_BUY = "buy";
    static constexpr const char* PLAYLIST_ACTION_NONE = "none";
    static constexpr const char* PLAYLIST_ACTION_BAD_ID = "bad-id";

    virtual ~IFourthSlotRecoController() = default;
    // Reports the player's action on a playlist (an empty action is "none", an empty id none;
    // numCorrect only with "trial-pick", -1 when not given); a future of the next
    // recommendation.
    virtual FuturePtr getNext(const std::string& action, const std::string& playlistId, int numCorrect = -1) = 0;

    // The installed one; null while the recommender does not exist.
    static IFourthSlotRecoController* installed() { return InstalledSlot<IFourthSlotRecoController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IFourthSlotRecoController* value) { InstalledSlot<IFourthSlotRecoController>::set(value); }
};

}  // namespace qx
