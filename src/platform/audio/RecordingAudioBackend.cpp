#include "platform/audio/RecordingAudioBackend.h"

namespace qx {

void RecordingAudioBackend::play(int voice, const AudioClipPtr&, const std::string& source, TimeMs fromMs,
                                 double volume) {
    _entries.push_back({Loop::current().now(), "play", voice, source, fromMs, volume});
}

void RecordingAudioBackend::stop(int voice, TimeMs positionMs, bool ended) {
    _entries.push_back({Loop::current().now(), ended ? "end" : "stop", voice, sourceOf(voice), positionMs, 0});
}

void RecordingAudioBackend::setVolume(int voice, double volume) {
    _entries.push_back({Loop::current().now(), "volume", voice, sourceOf(voice), 0, volume});
}

std::vector<RecordingAudioBackend::Entry> RecordingAudioBackend::entriesOf(const std::string& source) const {
    std::vector<Entry> out;
    for (const auto& e : _entries)
        if (e.source == source) out.push_back(e);
    return out;
}

const std::string& RecordingAudioBackend::sourceOf(int voice) const {
    static const std::string none;
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
        if (it->voice == voice && it->action == "play") return it->source;
    return none;
}

}  // namespace qx
