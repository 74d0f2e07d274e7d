#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "ui/ISoundManager.h"

namespace qx {

class ISoundManagerDelegate;
class Sound;

// The one sound-effect player: plays an effect of SoundBundler when the player's effects
// setting is on, through the delegate on Android, else from the effect's built-in audio. Made
// once by the game object; the newest manager is the instance and the toolkit's sound manager.
class SoundManager : public ISoundManager {
public:
    static constexpr double SOUND_FX_VOLUME = 0.7;
    // The effects whose audio stays loaded after the first play.
    static const std::array<const char*, 21> SOUND_CLASSES_TO_CACHE;

    SoundManager();
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The manager made last; null when none lives.
    static SoundManager* instance();
    static void resetInstance();
    static bool isCachedEffect(const std::string& soundClass);

    // The effect's channel, or null (effects off, on Android, or when it cannot be played).
    std::shared_ptr<SoundChannel> play(const std::string& soundClass, int loops = 0) override;
    // Whether effects are on: the player's local setting, true without a player.
    bool getSoundsFX() const;
    // The Android delegate.
    void setDelegate(std::shared_ptr<ISoundManagerDelegate> delegate) { _delegate = std::move(delegate); }

    // The audio object held for an effect; null when none is (tests).
    std::shared_ptr<Sound> cachedSound(const std::string& soundClass) const;
    std::size_t cachedCount() const { return _sounds.size(); }

private:
    std::shared_ptr<Sound> soundFor(const std::string& soundClass);

    std::shared_ptr<ISoundManagerDelegate> _delegate;
    std::map<std::string, std::shared_ptr<Sound>> _sounds;
};

}  // namespace qx
