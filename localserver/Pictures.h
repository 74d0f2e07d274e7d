#pragma once

#include <string>

namespace qx::localserver {

// A square PNG of size pixels in a colour of its own for key (player pictures, artwork).
std::string placeholderPicture(const std::string& key, int size);

}  // namespace qx::localserver
