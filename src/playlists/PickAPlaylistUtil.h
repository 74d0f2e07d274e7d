#pragma once

#include <memory>
#include <string>

#include "ui/navigation/IPlaylistQuizStarter.h"

namespace qx {

class Event;
class FeaturedPlaylist;

// Starting the pending game with a chosen playlist, and leaving the choice: shared by the pick
// screens, the playlist details, the shop's rows and the play-with-bought-playlist popup. The
// game object keeps one ("pickAPlaylistUtil"), installed as the popup's IPlaylistQuizStarter.
class PickAPlaylistUtil final : public IPlaylistQuizStarter {
public:
    PickAPlaylistUtil();
    ~PickAPlaylistUtil() override;
    PickAPlaylistUtil(const PickAPlaylistUtil&) = delete;
    PickAPlaylistUtil& operator=(const PickAPlaylistUtil&) = delete;

    // The click sound, and the running game cancelled.
    static void onBackClick();
    // Records the playlist on the player, drops the playlist to try unless the weekly VIP
    // upsell is due (never asked from the VIP pick), and hands the playlist to the game.
    static void startQuizWithPlaylist(const std::string& playlistId, const std::shared_ptr<FeaturedPlaylist>& featuredPlaylist,
                                      bool fromVipPick);
    void startQuizWithPlaylist(const std::string& playlistId) override { startQuizWithPlaylist(playlistId, nullptr, false); }
};

}  // namespace qx
