#pragma once

// What the scroll controller's source files share.

#include "platform/Loop.h"

namespace qx::scroll_helpers {

inline double now() { return static_cast<double>(Loop::current().now()); }

}  // namespace qx::scroll_helpers
