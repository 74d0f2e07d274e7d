#pragma once

#include <string>

namespace qx::localserver {

// A square PNG of size pixels in a colour of its own for key (player pictures, artwork).
std::string placeholderPicture(const std::string& key, int size);
// A wide PNG of width by height pixels in a colour of its own for key, with a lighter band
// (the server's carousel banners).
std::string bannerPicture(const std::string& key, int width, int height);

}  // namespace qx::localserver
