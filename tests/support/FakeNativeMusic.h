#pragma once

#include "core/native/INativeMusic.h"

namespace qx::test {

// A music service (the interface has no operations yet).
class FakeNativeMusic : public INativeMusic {};

}  // namespace qx::test
