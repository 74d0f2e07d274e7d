#include "ftue/screens/FTUEIntroPresenter.h"

#include "ftue/FTUEMachine.h"
#include "ftue/PlaylistService.h"
#include "platform/display/DisplayObject.h"

namespace qx {

FTUEIntroPresenter::FTUEIntroPresenter(FTUEMachine& machine) : _soundService(machine.soundService()) {}

FTUEIntroPresenter::~FTUEIntroPresenter() = default;

void FTUEIntroPresenter::setPlaylistSelected(const PlaylistService& playlistService) {
    _selectedPlaylist = playlistService.selectedPlaylist;
    playlistArt = playlistService.selectedPlaylistDisplay;
}

}  // namespace qx
