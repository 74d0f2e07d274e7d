/*
 * Runs one playback on an engine voice, from waiting through its repeats to the end. start creates
 * the voice, onVoiceEnded replays it or finishes, and stop, abandon and the last end go through
 * release, which makes the engine let go of the channel.
 */
#include "platform/audio/SoundChannel.h"

#include "platform/audio/AudioEngine.h"

namespace qx {

SoundChannel::SoundChannel(std::string source, double startMs, int plays, SoundTransform transform)
    : _source(std::move(source)), _startMs(startMs), _playsLeft(plays < 1 ? 1 : plays), _transform(transform) {}

SoundChannel::~SoundChannel() = default;

double SoundChannel::position() const { return _voice ? static_cast<double>(_voice->position()) : _startMs; }

void SoundChannel::stop() {
    // The engine may hold the last reference, and release gives it up; self keeps the object alive
    // until this returns.
    auto self = weak_from_this().lock();
    _stopped = true;
    if (_voice) _voice->stop();
    _voice.reset();
    release();
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    _transform = transform;
    if (_voice) _voice->setVolume(transform.volume);
}

void SoundChannel::waitFor(std::shared_ptr<const void> sound) {
    if (!_stopped && !_done) _sound = std::move(sound);
}

void SoundChannel::start(const AudioClipPtr& clip) {
    _sound.reset();
    if (_stopped || _done || _voice) return;
    _voice = AudioEngine::instance().createVoice(clip, _source);
    _voice->setVolume(_transform.volume);
    _voice->ended().add([this] { onVoiceEnded(); }, _lifetime);
    _voice->play(static_cast<TimeMs>(_startMs));
}

void SoundChannel::onVoiceEnded() {
    // With plays 3 the count goes 2, 1, 0: two replays after the first sounding, then the end. A
    // replay starts at _startMs again, not at 0.
    if (--_playsLeft > 0) {
        _voice->play(static_cast<TimeMs>(_startMs));
        return;
    }
    _done = true;
    auto self = weak_from_this().lock();
    dispatchEvent(SOUND_COMPLETE);
    release();
}

void SoundChannel::abandon() {
    auto self = weak_from_this().lock();
    _done = true;
    release();
}

void SoundChannel::release() {
    _sound.reset();
    if (AudioEngine* engine = AudioEngine::existing()) engine->letGo(this);
}

}  // namespace qx
