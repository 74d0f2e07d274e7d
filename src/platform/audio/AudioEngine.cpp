/*
 * Owns the process's one engine and decides where voices sound. The first call to backend() brings
 * up the device output; a missing, unavailable or failed output leads through fallBack to a
 * recording backend, and install moves the playing voices over. Voices are held weakly, so their
 * users decide how long they live, while channels are held strongly until letGo.
 */
#include "platform/audio/AudioEngine.h"

#include <algorithm>

#include "platform/InstanceResets.h"
#include "platform/PlatformWarnings.h"
#include "platform/audio/MediaBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/SoundChannel.h"

namespace qx {

namespace {

std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

const InstanceResets::Registration reset(InstanceResets::Platform, &AudioEngine::resetInstance);

}  // namespace

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine() = default;

AudioEngine& AudioEngine::instance() {
    if (!current()) current() = std::make_unique<AudioEngine>();
    return *current();
}

// The unique_ptr is null before the engine's destructor runs, so a voice destroyed during that
// teardown gets null from existing() and leaves the backend alone.
void AudioEngine::resetInstance() { current().reset(); }

AudioEngine* AudioEngine::existing() { return current().get(); }

// The result can be dereferenced even without a device: setBackend turns a null output into a
// recording backend.
IAudioBackend& AudioEngine::backend() {
    // Voices sound decoded clips, so the media backend is normally up by now.
    if (!_backend) setBackend(MediaBackend::makeDeviceOutput());
    return *_backend;
}

void AudioEngine::setBackend(std::unique_ptr<IAudioBackend> backend) {
    if (!backend || !backend->available()) {
        if (backend) _retired.push_back(std::move(backend));
        fallBack(NO_DEVICE_WARNING, {});
        return;
    }
    // Must be read before backend is moved away; it is null for another kind of backend.
    _recording = dynamic_cast<RecordingAudioBackend*>(backend.get());
    install(std::move(backend));
}

RecordingAudioBackend* AudioEngine::recording() { return _recording; }

std::shared_ptr<AudioVoice> AudioEngine::createVoice(AudioClipPtr clip, std::string source) {
    // Drops the entries of dead voices here, so the list doesn't grow with each sound ever played.
    std::erase_if(_voices, [](const std::weak_ptr<AudioVoice>& v) { return v.expired(); });
    auto voice = std::make_shared<AudioVoice>(_nextVoice++, std::move(clip), std::move(source));
    _voices.push_back(voice);
    return voice;
}

void AudioEngine::keepPlaying(std::shared_ptr<SoundChannel> channel) {
    if (channel) _channels.push_back(std::move(channel));
}

void AudioEngine::letGo(const SoundChannel* channel) {
    // Taken out before it is dropped: the channel may end with it.
    auto it = std::find_if(_channels.begin(), _channels.end(), [&](const auto& c) { return c.get() == channel; });
    if (it == _channels.end()) return;
    std::shared_ptr<SoundChannel> last = std::move(*it);
    _channels.erase(it);
}

void AudioEngine::install(std::unique_ptr<IAudioBackend> backend) {
    if (_backend) _retired.push_back(std::move(_backend));
    // The new backend must be in place before the loop, because each voice fetches it again
    // through backend().
    _backend = std::move(backend);
    _backend->failed = [this](const std::string& reason) { fallBack(OUTPUT_FAILED_WARNING, reason); };
    for (auto& weak : _voices)
        if (auto voice = weak.lock()) voice->moveToCurrentBackend();
}

void AudioEngine::fallBack(const char* warning, const std::string& reason) {
    // Already silent: a late failure report must not replace the recording and lose its entries.
    if (_recording && _backend.get() == _recording) return;
    // Warns once per engine; a device set later that fails too still falls back, but without a
    // second warning.
    if (!_warned) {
        _warned = true;
        PlatformWarnings::warn("AudioEngine", reason.empty() ? std::string(warning) : std::string(warning) + " (" + reason + ")");
    }
    auto recording = std::make_unique<RecordingAudioBackend>();
    _recording = recording.get();
    install(std::move(recording));
}

}  // namespace qx
