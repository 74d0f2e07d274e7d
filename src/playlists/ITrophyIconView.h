#pragma once

#include <memory>

#include "platform/InstalledSlot.h"
#include "platform/display/MovieClip.h"
#include "shop/Playlist.h"

namespace qx {

// Sets up a playlist's mastery-race trophy icon (the pick rows, the fourth slot, the playlist
// shop and VIP screens); the daily-bonus view implements it and installs itself.
class ITrophyIconView {
public:
    virtual ~ITrophyIconView() = default;

    // Shows the icon while the playlist's race runs, at "inRace" when the player joined it,
    // else "notInRace"; hides it otherwise and without a playlist.
    virtual void showTrophyIcon(const PlaylistPtr& playlist, const MovieClipPtr& icon) = 0;

    // The installed one's setup; without one the icon is hidden.
    static void setup(const PlaylistPtr& playlist, const MovieClipPtr& icon) {
        if (ITrophyIconView* view = installed())
            view->showTrophyIcon(playlist, icon);
        else if (icon)
            icon->setVisible(false);
    }

    // The installed one; null while none exists.
    static ITrophyIconView* installed() { return InstalledSlot<ITrophyIconView>::get(); }
    // Installs it (nullptr removes it).
    static void install(ITrophyIconView* value) { InstalledSlot<ITrophyIconView>::set(value); }
};

}  // namespace qx
