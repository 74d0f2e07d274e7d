#pragma once

#include "ftue/IFTUESoundService.h"

namespace qx {

// The onboarding's soundtrack through the runtime's sound channels (everywhere but Android).
class FTUESoundService : public IFTUESoundService {};

}  // namespace qx
