/*
 * Plays a sound effect through its own native player, from construction to its last loop.
 * Depending on the player's state, the constructor loads it, waits for it or plays it at once; the
 * load path runs through onLoaded and onPrepared, and onFinished counts the plays. Every end goes
 * through destroy, after which the empty _player makes the other methods do nothing.
 */
#include "quiz/NativeSFX.h"

#include "core/log/Logger.h"
#include "core/native/NativeAacPlayer.h"
#include "quiz/SoundBundler.h"

namespace qx {

NativeSFX::NativeSFX(const std::string& soundClass, double volume, int loops, bool fadeIn, double fadeInDuration)
    : _loopsLeft(loops),
      _initialLoops(loops),
      _currentVolume(fadeIn ? 0 : volume),
      _fadeIn(fadeIn),
      _fadeInDuration(fadeInDuration),
      _wantedVolume(volume) {
    const auto path = SoundBundler::localUrl(soundClass);
    if (!path) {
        Logger::customError(ErrorType::ERROR_MISSING_SOUND_LOCAL_URL,
                            "NativeSFX wanted to be used to play sound class, but its missing a localUrl");
        // Without a path no player is made, so alive is false from the start.
        return;
    }
    _player = NativeAacPlayer::create(*path);
    _player->setVolume(_currentVolume);
    _errorListener = _player->addEventListener(NativeAacPlayer::ERROR, [this] { destroy(); }, _lifetime);
    switch (_player->state()) {
        case NativeAacPlayer::State::Loading:
        case NativeAacPlayer::State::Loaded:
            _preparedListener = _player->addEventListener(NativeAacPlayer::PREPARED, [this] { onPrepared(); }, _lifetime);
            break;
        case NativeAacPlayer::State::Initial:
            _loadedListener = _player->addEventListener(NativeAacPlayer::LOADED, [this] { onLoaded(); }, _lifetime);
            // A native side that prepares on load (off Android) announces prepared instead.
            _preparedListener = _player->addEventListener(NativeAacPlayer::PREPARED, [this] { onPrepared(); }, _lifetime);
            _player->load();
            break;
        case NativeAacPlayer::State::Ready:
            // The listener is attached before play so that the end of a very short sound is not
            // missed.
            listenFinished();
            _player->play();
            break;
    }
}

NativeSFX::~NativeSFX() { destroy(); }

void NativeSFX::listenFinished() {
    _finishedListener.disconnect();
    _finishedListener =
        _player->addEventListener(NativeAacPlayer::PLAYBACK_FINISHED, [this] { onFinished(); }, _lifetime);
}

void NativeSFX::onLoaded() {
    if (!_player) return;
    // Replaces the connection the constructor made, so one PREPARED event starts one play.
    _preparedListener.disconnect();
    _preparedListener = _player->addEventListener(NativeAacPlayer::PREPARED, [this] { onPrepared(); }, _lifetime);
    _player->prepare();
}

void NativeSFX::onPrepared() {
    if (!_player) return;
    _preparedListener.disconnect();
    listenFinished();
    _player->play();
    if (_fadeIn) {
        _fadeIn = false;
        // The tween reaches the volume through getTweenProperty and setTweenProperty. It gets a
        // weak reference and so does not keep the effect alive.
        _fade = Tween::to(weak_from_this(), _fadeInDuration, {{"volume", _wantedVolume}},
                          {.ease = "quadOut", .owner = _lifetime.guard()});
    }
}

// Called after each full play. With loops at 3, the count falls to 2 and 1, each giving a replay,
// then to 0, which destroys: three plays. Loops of 1 or -1 end after the first play, while 0 is
// caught by _initialLoops and repeats.
void NativeSFX::onFinished() {
    if (!_player) return;
    --_loopsLeft;
    if (_loopsLeft > 0 || _initialLoops == 0) {
        _player->play(0);
        return;
    }
    destroy();
}

void NativeSFX::destroy() {
    _fade.kill();
    if (!_player) return;
    // _player is emptied before the native calls, so if stop raises an event that leads back here
    // or to onFinished, it returns at once.
    auto player = std::move(_player);
    _player.reset();
    player->stop();
    _errorListener.disconnect();
    _finishedListener.disconnect();
    _preparedListener.disconnect();
    _loadedListener.disconnect();
    player->dispose();
}

void NativeSFX::stop() {
    if (_player) _player->stop();
}

void NativeSFX::setVolume(double volume) {
    if (!_player) return;
    _player->setVolume(volume);
    _currentVolume = volume;
}

// Answers only to "volume"; false tells the caller that the name is not handled.
bool NativeSFX::getTweenProperty(std::string_view name, double& value) const {
    if (name != "volume") return false;
    value = _currentVolume;
    return true;
}

bool NativeSFX::setTweenProperty(std::string_view name, double value) {
    if (name != "volume") return false;
    setVolume(value);
    return true;
}

}  // namespace qx
