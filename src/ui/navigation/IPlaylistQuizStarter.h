#pragma once

#include <string>

#include "platform/InstalledSlot.h"

namespace qx {

// Starts the pending game with a playlist, as the playlist choice does; the playlist choice's
// helper implements it and installs itself. The thank-you popup after a playlist purchase
// starts its game through it.
class IPlaylistQuizStarter {
public:
    virtual ~IPlaylistQuizStarter() = default;

    // Stores the playlist as the player's last played one and starts the pending game with it.
    virtual void startQuizWithPlaylist(const std::string& playlistId) = 0;

    // The installed one; null while none exists.
    static IPlaylistQuizStarter* installed() { return InstalledSlot<IPlaylistQuizStarter>::get(); }
    // Installs it (nullptr removes it).
    static void install(IPlaylistQuizStarter* value) { InstalledSlot<IPlaylistQuizStarter>::set(value); }
};

}  // namespace qx
