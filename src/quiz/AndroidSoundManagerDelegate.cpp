#include "quiz/AndroidSoundManagerDelegate.h"

#include "core/log/Logger.h"
#include "core/native/NativeAacPlayer.h"
#include "quiz/SoundBundler.h"
#include "quiz/SoundManager.h"

namespace qx {

void AndroidSoundManagerDelegate::play(const std::string& soundClass) {
    const auto path = SoundBundler::localUrl(soundClass);
    if (!path) {
        Logger::warn("AndroidSoundManagerDelegate tried to play a sound that has no 'localUrl'");
        return;
    }
    NativeAacPlayer::playSimpleSound(*path, SoundManager::isCachedEffect(soundClass), SoundManager::SOUND_FX_VOLUME);
}

}  // namespace qx
