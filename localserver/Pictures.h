#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "localserver/Catalogue.h"

namespace qx::localserver {

// A square PNG of size pixels in a colour of its own for key (player pictures, artwork).
std::string placeholderPicture(const std::string& key, int size);
// A wide PNG of width by height pixels in a colour of its own for key, with a lighter band
// (the server's carousel banners).
std::string bannerPicture(const std::string& key, int width, int height);
// A bot's profile picture: a figure on a background of its own colours for key.
std::string avatarPicture(const std::string& key, int size);

// The build's pictures of the catalogue (they write texts, so they need a QGuiApplication):
// a playlist's cover, in its genre's colours and drawing, with its name and the years of its own
// decade (`decade`, none without one); a song's picture, in
// its playlist's colours, its own shapes and the initials of its title.
std::string coverPicture(const Catalogue::Playlist& playlist, int size);
std::string songPicture(const Catalogue::Playlist& playlist, const Catalogue::Song& song, int size);

// A mark of decade categories ("decades.1970", "decades.1980"), as a cover writes its own: the
// years they span, neighbouring decades joined ("1970–1989"), apart ones parted by " · "; empty
// without one. Figures only, as one cover serves players of every language.
std::string decadeSpans(const std::vector<std::string>& decades);

// FNV-1a of the text: the same number for the same text on every build and library.
std::uint64_t stableHash(const std::string& text);

}  // namespace qx::localserver
