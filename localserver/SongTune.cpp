/*
 * Composes a short tune from a song's id and a variant number, then renders it as 16-bit mono
 * sound. The constructor picks a style by the playlist's category and fills the note lists, the
 * beat length and a text signature; samples() mixes those notes with drums, and wavFile() wraps
 * the result in a WAV header. Choices come from one seeded number sequence, so the order of its
 * draws is part of the result. Rendering changes no member and starts its noise from a fixed seed,
 * so repeated calls give the same sound.
 */
#include "localserver/SongTune.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "localserver/Pictures.h"

namespace qx::localserver {

namespace {

enum class Wave { Sine, Triangle, Square, Saw, Pluck };
enum class Beat { None, Rock, FourOnTheFloor, HipHop, Clave, Ride };

// What a category sets for its tunes. The wave is the melody's alone, as the bass is played as a
// sine in every style; bpm is the middle of a range the constructor draws from.
struct Style {
    std::string_view category;
    int bpm;
    bool minor;
    Wave wave;
    Beat beat;
    bool swing;
};

// Entry 0 has no category name and the constructor's search skips it. New styles go after it.
constexpr std::array<Style, 9> STYLES = {{{"", 110, false, Wave::Triangle, Beat::None, false},
                                          {"rock", 132, true, Wave::Square, Beat::Rock, false},
                                          {"pop", 118, false, Wave::Triangle, Beat::Rock, false},
                                          {"country", 100, false, Wave::Pluck, Beat::Rock, false},
                                          {"dance", 126, true, Wave::Saw, Beat::FourOnTheFloor, false},
                                          {"rnb", 88, true, Wave::Sine, Beat::HipHop, false},
                                          {"rap", 94, true, Wave::Square, Beat::HipHop, false},
                                          {"latin", 104, false, Wave::Pluck, Beat::Clave, false},
                                          {"jazz", 124, false, Wave::Sine, Beat::Ride, true}}};

// Semitones of the seven scale degrees above the key. Both scales need the same length, since the
// constructor binds either one to the same reference.
constexpr std::array<int, 7> MAJOR = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> MINOR = {0, 2, 3, 5, 7, 8, 10};
// Bass roots of the bars, in semitones above the key.
constexpr std::array<std::array<int, 4>, 6> MAJOR_CHORDS = {
    {{0, 7, 9, 5}, {0, 9, 5, 7}, {0, 5, 7, 0}, {9, 5, 0, 7}, {0, 0, 5, 7}, {0, 7, 5, 7}}};
// Needs as many rows as MAJOR_CHORDS, because one reference in the constructor stands for either
// table.
constexpr std::array<std::array<int, 4>, 6> MINOR_CHORDS = {
    {{0, 8, 3, 10}, {0, 5, 8, 7}, {0, 10, 8, 7}, {0, 3, 5, 3}, {0, 8, 10, 0}, {0, 5, 3, 7}}};

// Takes a MIDI note number: 69 is 440 Hz and each 12 steps double or halve it, so 57 gives 220 Hz.
// Fractions are allowed.
double frequencyOf(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// xorshift: the same numbers for the same seed everywhere.
class Steps {
public:
    // Setting the lowest bit keeps the state from being zero, a value xorshift would never leave.
    explicit Steps(std::uint64_t seed) : _state(seed | 1) {}
    // Gives a number from 0 to below - 1 and moves the state on; below must not be zero.
    std::uint32_t next(std::uint32_t below) {
        _state ^= _state << 13;
        _state ^= _state >> 7;
        _state ^= _state << 17;
        return static_cast<std::uint32_t>(_state >> 11) % below;
    }

private:
    std::uint64_t _state;
};

const Style& styleOf(int index) { return STYLES[static_cast<std::size_t>(index)]; }

// One sample of a wave at a phase in radians. t, the seconds since the note began, matters only to
// Pluck, which dies away by itself on top of the envelope: after half a second it is down to about
// 5%.
double waveAt(Wave wave, double phase, double t) {
    const double s = std::sin(phase);
    switch (wave) {
        case Wave::Sine: return s + 0.15 * std::sin(2 * phase);
        case Wave::Triangle: return 2 / std::numbers::pi * std::asin(s);
        case Wave::Square: return std::tanh(3 * s) * 0.8;
        case Wave::Saw: return (s + std::sin(2 * phase) / 2 + std::sin(3 * phase) / 3 + std::sin(4 * phase) / 4) * 0.6;
        case Wave::Pluck: return (s + 0.5 * std::sin(2 * phase)) * std::exp(-t * 6);
    }
    return s;
}

// A note's loudness t seconds after its start.
double envelope(double t, double length) {
    // The level rises to 1 in 10 ms, sinks to 0.7 over the next 150 ms and fades out within 40 ms
    // after the note's length. A note must last at least 0.16 s to reach 0.7 before the release,
    // or the level would jump there; the shortest from the constructor, at 138 bpm, lasts 0.2 s.
    constexpr double ATTACK = 0.01, RELEASE = 0.04;
    if (t < 0 || t > length + RELEASE) return 0;
    if (t < ATTACK) return t / ATTACK;
    if (t > length) return 0.7 * (1 - (t - length) / RELEASE);
    return 1 - 0.3 * std::min(1.0, (t - ATTACK) / 0.15);
}

}  // namespace

SongTune::SongTune(const Catalogue::Playlist& playlist, const Catalogue::Song& song, int variant) {
    const std::string category = Catalogue::categoryOf(playlist);
    // An unlisted category leaves _style at its initial value.
    for (std::size_t i = 1; i < STYLES.size(); ++i)
        if (STYLES[i].category == category) _style = static_cast<int>(i);
    const Style& style = styleOf(_style);
    // Each draw below advances this sequence, so adding, dropping or moving one changes everything
    // drawn after it.
    Steps steps(stableHash(song.songId + "#" + std::to_string(variant)));
    // Shifts the tempo by -6 to +6 bpm: a style of 132 plays at 126 to 138.
    _beatSeconds = 60.0 / (style.bpm + static_cast<int>(steps.next(13)) - 6);
    const int key = 55 + static_cast<int>(steps.next(12));
    const auto& chords = style.minor ? MINOR_CHORDS : MAJOR_CHORDS;
    const std::size_t progression = steps.next(static_cast<std::uint32_t>(chords.size()));
    const auto& scale = style.minor ? MINOR : MAJOR;
    // The signature holds style, key and progression, then one character per melody slot: '-' for
    // a rest, '=' for a lengthened note, a letter for a new one. The tempo is not in it.
    _signature = std::to_string(_style) + ":" + std::to_string(key) + ":" + std::to_string(progression) + ":";

    const int beats = static_cast<int>(SECONDS / _beatSeconds);
    for (int beat = 0; beat < beats; ++beat) {
        // Four beats to a bar and four bars to a progression, which then repeats. Odd beats play a
        // fifth above the root. With key 60 and roots 0, 9, 5, 7, beat 5 lies in the second bar
        // and gives 60 - 12 + 9 + 7 = 64.
        const int root = chords[progression][static_cast<std::size_t>((beat / 4) % 4)];
        _bass.push_back({beat * _beatSeconds, _beatSeconds * 0.9, frequencyOf(key - 12 + root + (beat % 2 ? 7 : 0))});
    }
    // The melody in eighths, walking the scale over two octaves above the key, with rests and
    // held notes.
    int degree = 7 + static_cast<int>(steps.next(5));
    for (int slot = 0; slot < beats * 2; ++slot) {
        // Swing puts the second eighth at two thirds of the beat instead of half.
        const double offbeat = style.swing && slot % 2 ? _beatSeconds * 2 / 3 : _beatSeconds * (slot % 2) / 2;
        const double start = (slot / 2) * _beatSeconds + offbeat;
        const std::uint32_t roll = steps.next(100);
        if (roll < 12) {
            _signature += '-';
            continue;
        }
        if (roll < 34 && !_melody.empty() && _melody.back().start + _melody.back().length + 0.01 >= start) {
            _melody.back().length += _beatSeconds / 2;
            _signature += '=';
            continue;
        }
        // Moves at most two scale steps from the last new note. The clamp keeps degree within two
        // octaves, so the scale index and the signature letters 'a' to 'n' stay in range.
        degree = std::clamp(degree + static_cast<int>(steps.next(5)) - 2, 0, 13);
        // Degree 9 in a major key is one octave plus the third step: 12 + 4 = 16 semitones.
        const int semitones = 12 * (degree / 7) + scale[static_cast<std::size_t>(degree % 7)];
        _melody.push_back({start, _beatSeconds / 2 * 0.92, frequencyOf(key + semitones)});
        _signature += static_cast<char>('a' + degree);
    }
}

std::vector<std::int16_t> SongTune::samples() const {
    const Style& style = styleOf(_style);
    const std::size_t count = static_cast<std::size_t>(SECONDS * SAMPLE_RATE);
    std::vector<double> mix(count, 0.0);
    const auto play = [&](const Note& note, Wave wave, double volume) {
        const std::size_t from = static_cast<std::size_t>(note.start * SAMPLE_RATE);
        // The extra 0.05 s leaves room for the envelope's 0.04 s release; the minimum cuts notes
        // off at the end of the buffer.
        const std::size_t to = std::min(count, static_cast<std::size_t>((note.start + note.length + 0.05) * SAMPLE_RATE));
        for (std::size_t i = from; i < to; ++i) {
            const double t = static_cast<double>(i - from) / SAMPLE_RATE;
            mix[i] += volume * envelope(t, note.length) * waveAt(wave, 2 * std::numbers::pi * note.frequency * t, t);
        }
    };
    for (const Note& note : _melody) play(note, style.wave, 0.34);
    for (const Note& note : _bass) play(note, Wave::Sine, 0.3);

    // The beat: a falling sine for the kick, noise bursts for snare, hats and clicks.
    std::uint32_t noise = 2463534242u;
    // Adds one drum sound of at most 0.2 s. The noise state carries over from hit to hit, so the
    // bursts differ from each other. A hit that starts past the end adds nothing.
    const auto hit = [&](double at, bool kick, double volume, double decay) {
        const std::size_t from = static_cast<std::size_t>(at * SAMPLE_RATE);
        const std::size_t to = std::min(count, from + static_cast<std::size_t>(0.2 * SAMPLE_RATE));
        double phase = 0;
        for (std::size_t i = from; i < to; ++i) {
            const double t = static_cast<double>(i - from) / SAMPLE_RATE;
            double value;
            if (kick) {
                // The pitch falls from 125 Hz towards 45 Hz, so the phase is summed sample by
                // sample; multiplying the current frequency by t would bend the pitch wrongly.
                phase += 2 * std::numbers::pi * (45 + 80 * std::exp(-t * 30)) / SAMPLE_RATE;
                value = std::sin(phase);
            } else {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // Maps the 32-bit number to the range from -1 to 1.
                value = static_cast<double>(noise) / 2147483648.0 - 1.0;
            }
            mix[i] += volume * value * std::exp(-t / decay);
        }
    };
    const double beat = _beatSeconds;
    // Runs on into a last incomplete beat, while the bass and melody cover whole beats only.
    for (int b = 0; b * beat < SECONDS; ++b) {
        const double at = b * beat;
        switch (style.beat) {
            case Beat::None: break;
            case Beat::Rock:
                // Kick on even beats and a noise burst on odd ones, with a quiet tick halfway
                // between.
                hit(at, b % 2 == 0, b % 2 == 0 ? 0.5 : 0.22, b % 2 == 0 ? 0.08 : 0.06);
                hit(at + beat / 2, false, 0.07, 0.02);
                break;
            case Beat::FourOnTheFloor:
                hit(at, true, 0.55, 0.09);
                hit(at + beat / 2, false, 0.1, 0.025);
                break;
            case Beat::HipHop:
                if (b % 4 == 0 || b % 4 == 2) hit(at, true, 0.55, 0.1);
                // An extra, softer kick three quarters into the third beat of the bar.
                if (b % 4 == 2) hit(at + beat * 0.75, true, 0.35, 0.08);
                if (b % 2 == 1) hit(at, false, 0.25, 0.07);
                break;
            case Beat::Clave:
                if (b % 4 == 0 || b % 4 == 2) hit(at, true, 0.35, 0.07);
                // Together with the next line this clicks at beats 0, 1.5 and 3.5 of each bar.
                if (b % 4 == 0 || b % 4 == 3) hit(at + (b % 4 == 0 ? 0 : beat / 2), false, 0.12, 0.015);
                if (b % 4 == 1) hit(at + beat / 2, false, 0.12, 0.015);
                break;
            case Beat::Ride:
                hit(at, false, 0.08, 0.05);
                // Two thirds into the beat, where the swung melody has its offbeats.
                if (b % 2 == 1) hit(at + beat * 2 / 3, false, 0.05, 0.03);
                break;
        }
    }

    // Starts just above zero so that a silent mix doesn't divide by zero below.
    double peak = 1e-9;
    for (const double v : mix) peak = std::max(peak, std::abs(v));
    std::vector<std::int16_t> out(count);
    constexpr double FADE_IN = 0.01, FADE_OUT = 0.25;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double fade = std::min({1.0, t / FADE_IN, (SECONDS - t) / FADE_OUT});
        // Dividing by the peak lets the volumes above add up to any level: the loudest sample
        // reaches at most 0.8 of full scale, about 26214, and the fades only lower it.
        out[i] = static_cast<std::int16_t>(std::lround(mix[i] / peak * 0.8 * fade * 32767));
    }
    return out;
}

std::string SongTune::wavFile() const {
    const std::vector<std::int16_t> pcm = samples();
    std::string out;
    // Appends the lowest byte first, as WAV requires, whatever the machine's own byte order.
    const auto word = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const std::uint32_t data = static_cast<std::uint32_t>(pcm.size() * 2);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    word(36 + data, 4);
    out += "WAVEfmt ";
    word(16, 4);
    word(1, 2);  // PCM
    word(1, 2);  // mono
    word(SAMPLE_RATE, 4);
    // Bytes per second, then below it the bytes per sample frame and the bits per sample; all
    // three follow from 16-bit mono and must change together.
    word(SAMPLE_RATE * 2, 4);
    word(2, 2);
    word(16, 2);
    out += "data";
    word(data, 4);
    for (const std::int16_t sample : pcm) word(static_cast<std::uint16_t>(sample), 2);
    return out;
}

}  // namespace qx::localserver
