#pragma once

#include <memory>

#include "platform/Object.h"
#include "shop/Playlist.h"

namespace qx {

class DisplayObject;
class FTUEMachine;
class IFTUESoundService;
class PlaylistService;

// What the intro screen shows and when, for one showing: made by the step with the machine and
// handed to the screen in its data under "presenter".
class FTUEIntroPresenter : public Object {
public:
    explicit FTUEIntroPresenter(FTUEMachine& machine);
    ~FTUEIntroPresenter() override;

    // Copies the playlist picked for the first quiz and the display of its cover.
    void setPlaylistSelected(const PlaylistService& playlistService);
    // The short version after the first pick: a selected playlist is held.
    bool isPlaylistSelectedVersion() const { return _selectedPlaylist != nullptr; }
    const PlaylistPtr& selectedPlaylist() const { return _selectedPlaylist; }
    // The onboarding's soundtrack, taken from the machine; null without one.
    const std::shared_ptr<IFTUESoundService>& soundService() const { return _soundService; }

    // The selected playlist's cover as the pick screen drew it; null without one.
    std::shared_ptr<DisplayObject> playlistArt;

private:
    PlaylistPtr _selectedPlaylist;
    std::shared_ptr<IFTUESoundService> _soundService;
};

}  // namespace qx
