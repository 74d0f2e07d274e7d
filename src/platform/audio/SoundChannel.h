#pragma once

#include <memory>

#include "platform/EventDispatcher.h"
#include "platform/Lifetime.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundTransform.h"

namespace qx {

class AudioVoice;

// One playback of a Sound: its position, volume and stop; "soundComplete" after its last loop.
// A channel made before its sound was decoded starts once it is (start). The audio engine keeps
// it while it waits or plays, so it sounds to its end whether its caller keeps it or not.
class SoundChannel : public EventDispatcher {
public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    SoundChannel(std::string source, double startMs, int plays, SoundTransform transform);
    ~SoundChannel() override;

    // The position in ms in the clip (the start position until it sounds).
    double position() const;
    // Stops for good; no "soundComplete" follows.
    void stop();
    const SoundTransform& soundTransform() const { return _transform; }
    void setSoundTransform(const SoundTransform& transform);
    // Whether the channel still plays, or waits for its sound.
    bool active() const { return !_stopped && !_done; }

    // Sound side: the channel waits for sound (kept loading until the channel starts or ends).
    void waitFor(std::shared_ptr<const void> sound);
    // Sound side: the clip is there, start sounding (nothing after stop).
    void start(const AudioClipPtr& clip);
    // Sound side: the sound failed or was closed; the channel never sounds.
    void abandon();

private:
    void onVoiceEnded();
    // Ended one way or another: the engine no longer keeps it.
    void release();

    std::string _source;
    double _startMs;
    int _playsLeft;
    SoundTransform _transform;
    std::shared_ptr<AudioVoice> _voice;
    std::shared_ptr<const void> _sound;
    bool _stopped = false;
    bool _done = false;
    Lifetime _lifetime;
};

}  // namespace qx
