#pragma once

#include "core/native/IShareManager.h"

namespace qx::test {

// A share sheet (the interface has no operations yet).
class FakeShareManager : public IShareManager {};

}  // namespace qx::test
