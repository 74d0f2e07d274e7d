#pragma once

// What the session controller's source files share.

#include <cmath>

#include "platform/Loop.h"

namespace qx::session_helpers {

// The device clock in whole seconds.
inline double deviceSeconds() { return std::floor(Loop::current().epochMs() / 1000.0); }

}  // namespace qx::session_helpers
