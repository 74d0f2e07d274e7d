#pragma once

#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "shop/Playlist.h"

namespace qx {

// The crown of the playlist purchase popups: the "playlistBought" frame with the playlist's
// picture in `playlist`, the race trophy when the art has one, and the tick from its second frame.
namespace PlaylistPopupTopGraphic {

constexpr const char* FRAME = "playlistBought";

// Puts the top graphic on its frame and loads the picture; false (the graphic just stopped) when
// the art has no such frame or no picture holder.
bool show(const MovieClipPtr& top, const std::string& dynamicPicUrl);
// Shows the trophy exactly while the playlist has a mastery race.
void showTrophyWhileInRace(const MovieClipPtr& top, const PlaylistPtr& playlist);
// Plays the tick from its second frame.
void playCheckmark(const MovieClipPtr& top);

}  // namespace PlaylistPopupTopGraphic

}  // namespace qx
