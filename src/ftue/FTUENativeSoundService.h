#pragma once

#include "ftue/IFTUESoundService.h"

namespace qx {

// The onboarding's soundtrack through native compressed-audio players (Android).
class FTUENativeSoundService : public IFTUESoundService {};

}  // namespace qx
