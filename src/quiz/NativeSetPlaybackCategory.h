#pragma once

#include "ui/ISetPlaybackCategory.h"

namespace qx {

// Sets the audio-session category through the native AAC player.
class NativeSetPlaybackCategory : public ISetPlaybackCategory {
public:
    void setPlaybackCategory(int mode) override;
};

}  // namespace qx
