#pragma once

#include <memory>
#include <string>

namespace qx {

class SoundChannel;

// The sound effects as the toolkit plays them; the sound manager implements it and installs
// itself with UIUtils::setSoundManager.
class ISoundManager {
public:
    // The embedded effects the toolkit plays, by name.
    static constexpr const char* SOUND_BUTTON_CLICK = "SoundButtonClick";
    static constexpr const char* SOUND_CAMERA = "SoundCamera";

    virtual ~ISoundManager() = default;
    // Plays the effect once (loops more times) when the player's sound-effects setting is on;
    // its channel, or null when nothing sounds here.
    virtual std::shared_ptr<SoundChannel> play(const std::string& sound, int loops = 0) = 0;
};

}  // namespace qx
