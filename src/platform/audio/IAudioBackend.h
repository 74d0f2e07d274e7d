#pragma once

#include <functional>
#include <string>

#include "platform/Loop.h"
#include "platform/audio/AudioClip.h"

namespace qx {

// Where voices sound: the device's output, or a silent recording. The engine keeps time; a
// backend only renders what it is told, from where and at what volume.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // Whether the backend can play at all (an output device is present).
    virtual bool available() = 0;
    // Voice starts sounding clip from fromMs at volume (0 to 1); source names the clip.
    virtual void play(int voice, const AudioClipPtr& clip, const std::string& source, TimeMs fromMs, double volume) = 0;
    // Voice falls silent at positionMs; ended tells that it reached the clip's end.
    virtual void stop(int voice, TimeMs positionMs, bool ended) = 0;
    virtual void setVolume(int voice, double volume) = 0;

    // Called by the backend when its output failed; the engine then plays silently instead.
    std::function<void(const std::string& reason)> failed;
};

}  // namespace qx
