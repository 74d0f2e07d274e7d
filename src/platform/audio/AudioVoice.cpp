/*
 * Times a clip on the loop's clock and tells the backend when to sound and fall silent. While
 * playing, _position is where the sound started and _startedAt when, so the current position is
 * computed on demand; once silent, _position is the position itself. The end comes from a timer,
 * not from the backend.
 */
#include "platform/audio/AudioVoice.h"

#include <algorithm>

#include "platform/audio/AudioEngine.h"

namespace qx {

AudioVoice::AudioVoice(int id, AudioClipPtr clip, std::string source)
    : _id(id), _clip(std::move(clip)), _source(std::move(source)) {}

AudioVoice::~AudioVoice() {
    if (_playing)
        if (AudioEngine* engine = AudioEngine::existing()) engine->backend().stop(_id, position(), false);
}

void AudioVoice::play(TimeMs positionMs) {
    if (_playing) silence(false);
    // In a 3000 ms clip, play(1000) sets a 2000 ms timer, and position() gives 1500 after 500 ms;
    // play(5000) is cut to 3000 and leaves 0 ms.
    _position = std::clamp<TimeMs>(positionMs, 0, length());
    _startedAt = Loop::current().now();
    _playing = true;
    AudioEngine::instance().backend().play(_id, _clip, _source, _position, _volume);
    _endTimer = Loop::current().setTimeout(length() - _position, [this] { onEnd(); });
}

void AudioVoice::pause() {
    if (!_playing) return;
    const TimeMs at = position();
    silence(false);
    _position = at;
}

void AudioVoice::stop() {
    if (_playing) silence(false);
    _position = 0;
}

void AudioVoice::setVolume(double volume) {
    _volume = std::clamp(volume, 0.0, 1.0);
    if (_playing) AudioEngine::instance().backend().setVolume(_id, _volume);
}

TimeMs AudioVoice::position() const {
    if (!_playing) return _position;
    return std::min(length(), _position + (Loop::current().now() - _startedAt));
}

void AudioVoice::moveToCurrentBackend() {
    if (!_playing) return;
    const TimeMs at = position();
    // Position and start time move together, so the end timer still fits and is left running.
    _position = at;
    _startedAt = Loop::current().now();
    AudioEngine::instance().backend().play(_id, _clip, _source, _position, _volume);
}

void AudioVoice::silence(bool reachedEnd) {
    // Read before _playing is cleared, since position() would then return the old starting point.
    const TimeMs at = position();
    _endTimer.cancel();
    _playing = false;
    _position = at;
    AudioEngine::instance().backend().stop(_id, at, reachedEnd);
}

void AudioVoice::onEnd() {
    silence(true);
    _position = length();
    _ended.dispatch();
}

}  // namespace qx
