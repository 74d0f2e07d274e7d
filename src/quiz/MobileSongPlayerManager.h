#pragma once

#include "quiz/SongPlayerManager.h"

namespace qx {

// The phones' manager: every clip through the native player on iOS and Android, and no AAC on
// an Android device whose player failed more than twice for the signed-in player.
class MobileSongPlayerManager : public SongPlayerManager {
public:
    static constexpr int MAX_ANDROID_M4A_ERRORS = 2;

    std::shared_ptr<ISound> getSoundFromUrl(const std::string& url) override;
    bool canPlayM4aAudio() override;
};

}  // namespace qx
