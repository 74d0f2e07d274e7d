/*
 * Takes one sound from its address to a playing voice, as a chain of states driven by callbacks.
 * The downloaded bytes go to the decoder, the decoded clip makes the player ready, and a play
 * request made earlier waits in _pendingPlay until then. Events leave through emit(), which goes
 * silent once the player is disposed.
 */
#include "core/native/desktop/DesktopNativeAacPlayer.h"

#include "core/native/NativeAacEvent.h"
#include "platform/DeviceProfile.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioDownload.h"
#include "platform/audio/AudioEngine.h"

namespace qx {

DesktopNativeAacPlayer::DesktopNativeAacPlayer(std::string url, AudioClipPtr cached)
    : NativeAacPlayer(std::move(url)), _clip(std::move(cached)) {
    // A clip handed in skips download and decoding, so the first play() starts at once.
    if (_clip) _state = State::Ready;
}

DesktopNativeAacPlayer::~DesktopNativeAacPlayer() = default;

void DesktopNativeAacPlayer::load() {
    if (_disposed || _state != State::Initial) return;
    _state = State::Loading;
    AudioDownload::Handlers h;
    h.progress = [this](std::int64_t loaded, std::int64_t total) {
        // 50 of 200 bytes give 25; an unknown total gives 0.
        const int percent = total > 0 ? static_cast<int>(loaded * 100 / total) : 0;
        _percent = percent > 100 ? 100 : percent;
        emit(DOWNLOAD, _percent);
    };
    h.complete = [this](std::string bytes) { onDownloaded(std::move(bytes)); };
    h.failed = [this](const std::string& text) { fail(text); };
    _download = std::make_unique<AudioDownload>(url(), std::move(h));
}

void DesktopNativeAacPlayer::onDownloaded(std::string bytes) {
    if (bytes.empty()) {
        fail(std::string(ZERO_BYTES_TEXT) + ": " + url());
        return;
    }
    _bytes = std::move(bytes);
    // Listeners get a final 100 even when the total was unknown, but not a second one if progress
    // already reached it.
    if (_percent < 100) {
        _percent = 100;
        emit(DOWNLOAD, 100);
    }
    // On Android a prepare() or play() made during the download goes straight on to decoding, and
    // LOADED is not sent.
    if (DeviceProfile::current().isAndroid() && !_prepareAsked) {
        _state = State::Loaded;
        emit(LOADED);
        return;
    }
    decode();
}

void DesktopNativeAacPlayer::prepare() {
    if (_disposed) return;
    _prepareAsked = true;
    switch (_state) {
        case State::Initial: load(); break;
        case State::Loading: break;
        case State::Loaded: decode(); break;
        case State::Ready:
            Loop::current().callLater(0, [this] { prepared(); }, _lifetime);
            break;
    }
}

void DesktopNativeAacPlayer::decode() {
    // The state stays Loaded while decoding, so a second prepare() gets here again; by then _bytes
    // has been moved away.
    if (_decoder) return;
    _decoder = AudioDecoder::decode(std::move(_bytes), url(), [this](AudioClipPtr clip, const std::string& error) {
        if (!clip) {
            fail(error);
            return;
        }
        _clip = std::move(clip);
        _state = State::Ready;
        prepared();
    });
}

void DesktopNativeAacPlayer::prepared() {
    if (_disposed) return;
    // Keeps the player alive if a PREPARED listener drops the last other reference; the listener
    // may also dispose it, hence the second check.
    auto self = weak_from_this().lock();
    emit(PREPARED);
    if (_disposed) return;
    if (auto start = std::exchange(_pendingPlay, std::nullopt)) play(*start);
}

void DesktopNativeAacPlayer::play(TimeMs startMs) {
    if (_disposed) return;
    if (_state != State::Ready) {
        // The latest request wins: play(0) and then play(5000) before the clip is ready start
        // once, at 5000.
        _pendingPlay = startMs;
        prepare();
        return;
    }
    // One voice serves all later plays, so its end listener is added once and each end is reported
    // once.
    if (!_voice) {
        _voice = AudioEngine::instance().createVoice(_clip, url());
        _voice->ended().add([this] { emit(PLAYBACK_FINISHED); }, _lifetime);
    }
    _voice->setVolume(_volume);
    _voice->play(startMs);
}

void DesktopNativeAacPlayer::pause() {
    // Also cancels a play still waiting for the clip, which would otherwise start after the pause.
    _pendingPlay.reset();
    if (_voice) _voice->pause();
}

void DesktopNativeAacPlayer::stop() {
    _pendingPlay.reset();
    if (_voice) _voice->stop();
}

void DesktopNativeAacPlayer::dispose() {
    // From here on emit(), load(), prepare() and play() do nothing, so the player cannot be
    // started again.
    _disposed = true;
    _lifetime.end();
    _download.reset();
    _decoder.reset();
    if (_voice) _voice->stop();
    _voice.reset();
}

void DesktopNativeAacPlayer::setVolume(double volume) {
    _volume = volume;
    if (_voice) _voice->setVolume(volume);
}

TimeMs DesktopNativeAacPlayer::duration() const { return _clip ? _clip->lengthMs() : 0; }

TimeMs DesktopNativeAacPlayer::progress() const { return _voice ? _voice->position() : 0; }

void DesktopNativeAacPlayer::fail(const std::string& text) { emit(ERROR, 0, text); }

void DesktopNativeAacPlayer::emit(const std::string& type, int percent, const std::string& text) {
    if (_disposed) return;
    auto self = weak_from_this().lock();
    dispatchEvent(std::make_shared<NativeAacEvent>(type, percent, text));
}

}  // namespace qx
