#pragma once

#include "core/native/IAmazonMP3.h"

namespace qx::test {

// A music-store link (the interface has no operations yet).
class FakeAmazonMP3 : public IAmazonMP3 {};

}  // namespace qx::test
