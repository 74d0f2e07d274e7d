#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/IAudioBackend.h"

namespace qx {

class RecordingAudioBackend;
class SoundChannel;

// The app's audio output: makes voices and renders them on the device's output, or silently
// on a recording backend when there is no device or the output fails (with one warning; the
// voices go on and end on time). Also holds the runtime's audio playback mode.
class AudioEngine {
public:
    static constexpr const char* NO_DEVICE_WARNING = "No audio output device: sounds play silently";
    static constexpr const char* OUTPUT_FAILED_WARNING = "The audio output failed: sounds play silently";

    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The engine, made on first use; resetInstance drops it (tests).
    static AudioEngine& instance();
    static void resetInstance();
    // The engine when one exists (never makes one).
    static AudioEngine* existing();

    // The backend in use: the device's output when one is present, else the recording one.
    IAudioBackend& backend();
    // Uses backend (the recording one instead, with the warning, when it is not available).
    void setBackend(std::unique_ptr<IAudioBackend> backend);
    // The recording backend when it is in use, else null.
    RecordingAudioBackend* recording();

    // A new voice for clip, named by source (a URL or a path).
    std::shared_ptr<AudioVoice> createVoice(AudioClipPtr clip, std::string source);

    // Keeps a sound's channel while it waits for its sound or plays: a channel sounds to its
    // end (or its stop) whether whoever played it keeps it or not.
    void keepPlaying(std::shared_ptr<SoundChannel> channel);
    // The channel has ended, stopped or cannot play: the engine lets it go.
    void letGo(const SoundChannel* channel);
    std::size_t playingChannels() const { return _channels.size(); }

    // The runtime's audio playback mode: "ambient" (the default) or "media".
    const std::string& playbackMode() const { return _playbackMode; }
    void setPlaybackMode(std::string mode) { _playbackMode = std::move(mode); }

private:
    void install(std::unique_ptr<IAudioBackend> backend);
    void fallBack(const char* warning, const std::string& reason);

    std::unique_ptr<IAudioBackend> _backend;
    // Failed backends stay alive until the engine ends: they may be reporting right now.
    std::vector<std::unique_ptr<IAudioBackend>> _retired;
    RecordingAudioBackend* _recording = nullptr;
    bool _warned = false;
    int _nextVoice = 1;
    std::vector<std::weak_ptr<AudioVoice>> _voices;
    std::vector<std::shared_ptr<SoundChannel>> _channels;
    std::string _playbackMode = "ambient";
};

}  // namespace qx
