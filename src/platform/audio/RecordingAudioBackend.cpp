/*
 * Plays nothing and logs each play, stop, end and volume change with the loop's time. The map of
 * playing voices supplies the source name that stop and setVolume aren't given.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include <utility>

namespace qx {

void RecordingAudioBackend::play(int voice, const AudioClipPtr&, const std::string& source, TimeMs fromMs,
                                 double volume) {
    _playing[voice] = source;
    record({Loop::current().now(), "play", voice, source, fromMs, volume});
}

void RecordingAudioBackend::stop(int voice, TimeMs positionMs, bool ended) {
    // Recorded before the erase, while the map still knows the voice's source.
    record({Loop::current().now(), ended ? "end" : "stop", voice, sourceOf(voice), positionMs, 0});
    _playing.erase(voice);
}

void RecordingAudioBackend::setVolume(int voice, double volume) {
    record({Loop::current().now(), "volume", voice, sourceOf(voice), 0, volume});
}

// Drops the oldest entries beyond MAX_ENTRIES, so a long silent run keeps only the latest ones.
void RecordingAudioBackend::record(Entry entry) {
    _entries.push_back(std::move(entry));
    while (_entries.size() > MAX_ENTRIES) _entries.pop_front();
}

std::vector<RecordingAudioBackend::Entry> RecordingAudioBackend::entriesOf(const std::string& source) const {
    std::vector<Entry> out;
    for (const auto& e : _entries)
        if (e.source == source) out.push_back(e);
    return out;
}

const std::string& RecordingAudioBackend::sourceOf(int voice) const {
    if (auto it = _playing.find(voice); it != _playing.end()) return it->second;
    // A voice that stopped: the source of its last play still kept.
    static const std::string none;
    // Searches from the newest entry back; if the play has been dropped from the log, the source
    // is empty.
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
        if (it->voice == voice && it->action == "play") return it->source;
    return none;
}

}  // namespace qx
