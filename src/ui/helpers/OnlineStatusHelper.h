#pragma once

#include "platform/display/MovieClip.h"

namespace qx {

// Sets a player's small online-status clip: 1 offline, 2 online, 3 flagged (the flag wins).
class OnlineStatusHelper {
public:
    OnlineStatusHelper() = delete;
    static void setupOnlineStatus(MovieClip& onlineStatus, bool isOnline, bool isFishy);
};

}  // namespace qx
