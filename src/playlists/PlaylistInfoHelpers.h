#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "shop/Playlist.h"
#include "ui/PictureManager.h"

namespace qx {

class ScreenManager;
class TextField;

// Small helpers shared by the playlist details screen's source files.
namespace playlist_info_helpers {

inline constexpr std::uint32_t BAND_COLOR = 0xF4F3F5;
inline constexpr int COVER_SIZE = 300;

// The catalogue's playlist of that id, hidden ones included; null when unknown.
PlaylistPtr catalogueEntry(const std::string& id);
// The clip of that linkage, or an empty one.
MovieClipPtr clipOrEmpty(const char* linkage);
std::string translate(const std::string& key, const Value& values = {});
// Writes a text into a field found by path below the clip, when there is one.
void setText(const MovieClipPtr& clip, const std::string& path, const std::string& text, bool html = false);
ScreenManager* screens();
// Draws a loaded picture over the container's default art, at the container's size.
PictureManager::Callback coverLoader();
// Every colour channel becomes the mean of red, green and blue; alpha is kept.
BitmapFilterPtr greyscaleFilter();
// A title of more than 2 lines is held at 110 units and its font lowered by 2 points at most 10
// times until it fits.
void fitTitle(const std::shared_ptr<TextField>& title);
// Stretches the view's children named "background" over the stage's width: left is the stage's
// left edge and width the stage's width, both in the view's units.
void spanStage(MovieClip& view, double left, double width);
// The text with &, <, >, " and ' written as entities, to be set as HTML as typed.
std::string escapeHtml(const std::string& text);

}  // namespace playlist_info_helpers
}  // namespace qx
