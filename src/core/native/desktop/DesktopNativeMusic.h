#pragma once

#include "core/native/INativeMusic.h"

namespace qx {

// No device music service.
class DesktopNativeMusic final : public INativeMusic {};

}  // namespace qx
