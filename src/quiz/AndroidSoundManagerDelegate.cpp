/*
 * Hooks itself up as the sound manager's delegate in an entry step, and plays an effect by turning
 * its sound class into a local path for the native player.
 */
#include "quiz/AndroidSoundManagerDelegate.h"

#include <memory>

#include "app/AppEntrySteps.h"
#include "core/log/Logger.h"
#include "core/native/NativeAacPlayer.h"
#include "quiz/SoundBundler.h"
#include "quiz/SoundManager.h"

namespace qx {

namespace {

// The entry gives the game's sound manager this delegate once the game object exists.
const bool stepRegistered [[maybe_unused]] = AppEntrySteps::registerStep(AppEntrySteps::SET_SOUND_MANAGER_DELEGATE, [] {
    // The step is registered during static initialisation, but the manager is looked up only when
    // it runs; with none there it does nothing.
    if (SoundManager* manager = SoundManager::instance())
        manager->setDelegate(std::make_shared<AndroidSoundManagerDelegate>());
    return Value();
});

}  // namespace

void AndroidSoundManagerDelegate::play(const std::string& soundClass) {
    const auto path = SoundBundler::localUrl(soundClass);
    if (!path) {
        Logger::warn("AndroidSoundManagerDelegate tried to play a sound that has no 'localUrl'");
        return;
    }
    NativeAacPlayer::playSimpleSound(*path, SoundManager::isCachedEffect(soundClass), SoundManager::SOUND_FX_VOLUME);
}

}  // namespace qx
