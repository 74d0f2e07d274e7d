/*
 * Plays one song clip through the native player on iOS. The constructor creates the player with
 * its error and download listeners; doLoad adds the prepared listener, starts loading if nothing
 * has begun, and announces OPEN. COMPLETE follows once onPrepared sees a duration other than zero.
 * Native errors are passed on as events without closing the player.
 */
#include "quiz/M4aSoundiOS.h"

#include "core/log/Logger.h"
#include "core/native/NativeAacEvent.h"
#include "core/native/NativeAacPlayer.h"
#include "platform/IOErrorEvent.h"
#include "platform/ProgressEvent.h"
#include "quiz/SongPlayerManager.h"
#include "quiz/SoundProblemEvent.h"

namespace qx {

M4aSoundiOS::M4aSoundiOS(std::string url) : BaseM4aSound(std::move(url)) {
    _player = NativeAacPlayer::create(_url);
    _errorListener =
        _player->addEventListener(NativeAacPlayer::ERROR, [this](NativeAacEvent& e) { onError(e); }, _lifetime);
    _downloadListener =
        _player->addEventListener(NativeAacPlayer::DOWNLOAD, [this](NativeAacEvent& e) { onDownload(e); }, _lifetime);
}

M4aSoundiOS::~M4aSoundiOS() = default;

void M4aSoundiOS::doLoad() {
    auto self = weak_from_this().lock();
    // Read once, before load and OPEN can change it. If either made the player ready, testing a
    // fresh state at the end could run onPrepared a second time, after the PREPARED event.
    const NativeAacPlayer::State state = _player->state();
    if (state == NativeAacPlayer::State::Initial || state == NativeAacPlayer::State::Loading) {
        _preparedListener.disconnect();
        _preparedListener = _player->addEventListener(NativeAacPlayer::PREPARED, [this] { onPrepared(); }, _lifetime);
        if (state == NativeAacPlayer::State::Initial) {
            _percent = 0;
            _player->load();
        }
    }
    dispatchEvent(OPEN);
    // A player that was ready on entry got no PREPARED listener above, so COMPLETE has to be
    // started from here, after OPEN.
    if (state == NativeAacPlayer::State::Ready) onPrepared();
}

void M4aSoundiOS::onPrepared() {
    auto self = weak_from_this().lock();
    // A zero duration is treated as an empty file: two error events go out and COMPLETE does not.
    if (_player->duration() == 0) {
        Logger::warn("[M4aSoundiOS]", "Bad duration on song file: " + _url);
        dispatchEvent(std::make_shared<SoundProblemEvent>(ErrorType::ERROR_ZERO_BYTE_FILE, _url));
        dispatchEvent(std::make_shared<IOErrorEvent>("Bad duration on song file: " + _url));
        return;
    }
    _preparedListener.disconnect();
    dispatchEvent(COMPLETE);
}

void M4aSoundiOS::onError(NativeAacEvent& e) {
    auto self = weak_from_this().lock();
    const std::string text = e.text();
    dispatchEvent(std::make_shared<IOErrorEvent>(text));
    dispatchEvent(std::make_shared<SoundProblemEvent>(ErrorType::ERROR_IOS_AUDIO, text + ":" + _url));
}

void M4aSoundiOS::onDownload(NativeAacEvent& e) {
    _percent = e.percent();
    if (!_progressEvent) _progressEvent = std::make_shared<ProgressEvent>(PROGRESS, 0, 100);
    _progressEvent->setBytes(_percent, 100);
    // The event object is reused, so a propagation stop from the previous dispatch must be cleared
    // first.
    _progressEvent->resetPropagation();
    auto self = weak_from_this().lock();
    dispatchEvent(_progressEvent);
}

void M4aSoundiOS::play(double startTime, int, std::optional<SoundTransform>) {
    if (_player) _player->play(static_cast<TimeMs>(startTime));
}

void M4aSoundiOS::pause() {
    if (_player) _player->pause();
}

void M4aSoundiOS::stop() {
    if (_player) _player->stop();
}

// The listeners go before dispose, so that events it raises do not reach this object.
void M4aSoundiOS::close() {
    SongPlayerManager::remove(_url);
    if (!_player) return;
    _player->stop();
    _errorListener.disconnect();
    _downloadListener.disconnect();
    _preparedListener.disconnect();
    _player->dispose();
}

double M4aSoundiOS::length() const { return _player ? static_cast<double>(_player->duration()) : 0; }

std::int64_t M4aSoundiOS::progress() const { return _player ? _player->progress() : 0; }

void M4aSoundiOS::setVolume(double volume) {
    if (_player) _player->setVolume(volume);
}

}  // namespace qx
