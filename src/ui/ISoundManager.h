#pragma once

#include <string>

namespace qx {

// The sound effects as the toolkit plays them; the sound manager implements it and installs
// itself with UIUtils::setSoundManager.
class ISoundManager {
public:
    // The embedded effects the toolkit plays, by name.
    static constexpr const char* SOUND_BUTTON_CLICK = "SoundButtonClick";
    static constexpr const char* SOUND_CAMERA = "SoundCamera";

    virtual ~ISoundManager() = default;
    // Plays the effect once (loops more times) when the player's sound-effects setting is on.
    virtual void play(const std::string& sound, int loops = 0) = 0;
};

}  // namespace qx
