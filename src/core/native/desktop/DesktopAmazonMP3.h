#pragma once

#include "core/native/IAmazonMP3.h"

namespace qx {

// No music-store links.
class DesktopAmazonMP3 final : public IAmazonMP3 {};

}  // namespace qx
