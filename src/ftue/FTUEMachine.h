#pragma once

#include <functional>
#include <memory>

#include "ftue/IFTUESoundService.h"

namespace qx {

// The first-time user experience.
class FTUEMachine {
public:
    // Makes the sound service of each new machine; the entry sets it once at start-up.
    using SoundServiceClass = std::function<std::unique_ptr<IFTUESoundService>()>;
    static SoundServiceClass soundServiceClass;

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx
