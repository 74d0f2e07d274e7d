#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/IAudioBackend.h"

namespace qx {

// The silent backend: records what would sound, when (app-clock ms), from where in the clip and
// at what volume. Used where there is no audio device, when the output fails, and in tests. It
// keeps the newest MAX_ENTRIES entries, so a long session without sound holds a bounded log.
class RecordingAudioBackend : public IAudioBackend {
public:
    // The most entries kept; the oldest go first.
    static constexpr std::size_t MAX_ENTRIES = 4096;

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

    // The entries kept (the newest MAX_ENTRIES), oldest first.
    const std::deque<Entry>& entries() const { return _entries; }
    // The entries of one source.
    std::vector<Entry> entriesOf(const std::string& source) const;
    void clear() { _entries.clear(); }

private:
    void record(Entry entry);
    const std::string& sourceOf(int voice) const;
    std::deque<Entry> _entries;
    // The source of each voice that plays, from its play to its stop or end.
    std::unordered_map<int, std::string> _playing;
};

}  // namespace qx
