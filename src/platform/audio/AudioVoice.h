#pragma once

#include <memory>
#include <string>

#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"
#include "platform/audio/AudioClip.h"

namespace qx {

class AudioEngine;

// One clip sounding on the engine's backend, timed on the app clock: it ends (ended) when it
// reaches the clip's length, whichever backend renders it. Several voices sound at once.
class AudioVoice {
public:
    // Made by AudioEngine::createVoice.
    AudioVoice(int id, AudioClipPtr clip, std::string source);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Sounds from positionMs (cut to the clip); a playing voice jumps there.
    void play(TimeMs positionMs = 0);
    // Falls silent and keeps the position; play(position()) goes on.
    void pause();
    // Falls silent and goes back to the start.
    void stop();
    // 0 to 1 (cut to that range).
    void setVolume(double volume);
    double volume() const { return _volume; }
    // The position in ms, moving while the voice plays.
    TimeMs position() const;
    TimeMs length() const { return _clip->lengthMs(); }
    bool playing() const { return _playing; }
    const std::string& source() const { return _source; }
    int id() const { return _id; }

    // The voice reached the clip's end (it is then stopped at the end).
    Signal<>& ended() { return _ended; }

    // Engine side: sounds again on a new backend where it stands now.
    void moveToCurrentBackend();

private:
    void silence(bool reachedEnd);
    void onEnd();

    int _id;
    AudioClipPtr _clip;
    std::string _source;
    double _volume = 1;
    bool _playing = false;
    TimeMs _position = 0;
    TimeMs _startedAt = 0;
    Timer _endTimer;
    Signal<> _ended;
};

}  // namespace qx
