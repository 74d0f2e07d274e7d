#pragma once

#include "core/native/IImagePicker.h"

namespace qx {

// No camera or photo library.
class DesktopImagePicker final : public IImagePicker {};

}  // namespace qx
