#pragma once

#include "core/native/INativeMusic.h"

namespace qx {

// No device music service: every operation fails "Not supported".
class DesktopNativeMusic final : public INativeMusic {};

}  // namespace qx
