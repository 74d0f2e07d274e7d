/*
 * Builds a new presenter each time screen data is requested and sets the picked playlist on it
 * first; without a playlist service it goes out unset.
 */
#include "ftue/FTUEStatePlaylistSelected.h"

#include <memory>

#include "ftue/FTUEMachine.h"
#include "ftue/PlaylistService.h"
#include "ftue/screens/FTUEIntroPresenter.h"

namespace qx {

Value FTUEStatePlaylistSelected::screenData() {
    auto presenter = std::make_shared<FTUEIntroPresenter>(getMachine());
    if (const PlaylistService* playlists = getMachine().playlistService()) presenter->setPlaylistSelected(*playlists);
    return Value::object({{"presenter", Value(std::move(presenter))}});
}

}  // namespace qx
