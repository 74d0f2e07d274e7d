#pragma once

#include "core/native/IImagePicker.h"

namespace qx::test {

// An image picker (the interface has no operations yet).
class FakeImagePicker : public IImagePicker {};

}  // namespace qx::test
