#pragma once

#include "quiz/BaseSound.h"

namespace qx {

// The base of the players that load through the native player or the net stream: their loads
// count towards the connection-speed average.
class BaseM4aSound : public BaseSound {
public:
    using BaseSound::BaseSound;
    bool isM4a() const override { return true; }
};

}  // namespace qx
