#pragma once

// What the game object's source files share.

#include "core/native/NativeServiceRegistry.h"

namespace qx::game_helpers {

inline NativeServiceRegistry* registry() { return NativeServiceRegistry::instance().get(); }

}  // namespace qx::game_helpers
