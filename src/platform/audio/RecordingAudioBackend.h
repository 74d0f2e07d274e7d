#pragma once

#include <string>
#include <vector>

#include "platform/audio/IAudioBackend.h"

namespace qx {

// The silent backend: records what would sound, when (app-clock ms), from where in the clip and
// at what volume. Used where there is no audio device, when the output fails, and in tests.
class RecordingAudioBackend : public IAudioBackend {
public:
    struct Entry {
        TimeMs atMs = 0;
        // "play", "volume", "stop" or "end" (the voice reached its clip's end).
        std::string action;
        int voice = 0;
        std::string source;
        TimeMs positionMs = 0;
        double volume = 0;
    };

    bool available() override { return true; }
    void play(int voice, const AudioClipPtr& clip, const std::string& source, TimeMs fromMs, double volume) override;
    void stop(int voice, TimeMs positionMs, bool ended) override;
    void setVolume(int voice, double volume) override;

    // Every entry so far, oldest first.
    const std::vector<Entry>& entries() const { return _entries; }
    // The entries of one source.
    std::vector<Entry> entriesOf(const std::string& source) const;
    void clear() { _entries.clear(); }

private:
    const std::string& sourceOf(int voice) const;
    std::vector<Entry> _entries;
};

}  // namespace qx
