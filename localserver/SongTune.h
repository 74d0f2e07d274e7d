#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "localserver/Catalogue.h"

namespace qx::localserver {

// A song's tune of its own for its clip: a melody, a bass line and, for the genres that have
// one, a beat, in its playlist's genre's tempo, scale and sound, all drawn from the song's id
// (so the same song sounds the same on every build). The build writes it as a WAV file, which
// scripts/make-localserver-clips.sh encodes.
class SongTune {
public:
    static constexpr int SAMPLE_RATE = 16000;
    static constexpr double SECONDS = 6.0;

    // The tune of the song; variant > 0 draws another one (for a song whose tune another song
    // already has).
    SongTune(const Catalogue::Playlist& playlist, const Catalogue::Song& song, int variant = 0);

    // What tells two tunes apart: the key, the chords and the melody's notes.
    const std::string& signature() const { return _signature; }
    // The tune as 16-bit mono samples at SAMPLE_RATE.
    std::vector<std::int16_t> samples() const;
    // The samples as the bytes of a WAV file.
    std::string wavFile() const;

private:
    struct Note {
        double start;
        double length;
        double frequency;
    };
    int _style = 0;
    double _beatSeconds = 0.5;
    std::vector<Note> _melody;
    std::vector<Note> _bass;
    std::string _signature;
};

}  // namespace qx::localserver
