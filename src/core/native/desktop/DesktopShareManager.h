#pragma once

#include "core/native/IShareManager.h"

namespace qx {

// No native share sheet.
class DesktopShareManager final : public IShareManager {};

}  // namespace qx
