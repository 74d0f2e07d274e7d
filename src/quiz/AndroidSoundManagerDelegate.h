#pragma once

#include "quiz/ISoundManagerDelegate.h"

namespace qx {

// Plays an effect's file once through the native player, asking the native side to hold the
// files of the effects that the sound manager caches.
class AndroidSoundManagerDelegate : public ISoundManagerDelegate {
public:
    void play(const std::string& soundClass) override;
};

}  // namespace qx
