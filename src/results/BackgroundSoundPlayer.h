#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"

namespace qx {

class Question;

// The result medley: the clips of a round's answer songs one after another, 8 s each,
// cross-faded and in a loop, at BACKGROUND_VOLUME. A clip that a fade-out has released is loaded
// again through its question before it plays, so later passes and a resume still sound; a clip
// still held plays at once.
class BackgroundSoundPlayer {
public:
    static constexpr double BACKGROUND_VOLUME = 0.4;
    static constexpr TimeMs SWITCH_INTERVAL_MS = 8000;
    static constexpr int START_FADE_IN_MS = 500;
    static constexpr int SWITCH_FADE_OUT_MS = 2000;
    static constexpr int SWITCH_FADE_IN_MS = 1000;
    static constexpr int PAUSE_FADE_OUT_MS = 500;
    static constexpr int STOP_FADE_OUT_MS = 1500;

    explicit BackgroundSoundPlayer(std::vector<std::shared_ptr<Question>> questions);
    BackgroundSoundPlayer(const BackgroundSoundPlayer&) = delete;
    BackgroundSoundPlayer& operator=(const BackgroundSoundPlayer&) = delete;

    // Starts the medley with the first question.
    void start();
    // Fades the current clip out and halts the switching; only while it runs.
    void pause();
    // Plays the current clip again and restarts the switching; only while halted.
    void resume();
    // Ends the medley for good: the last clip fades out and no signal follows.
    void stop();

    // Dispatched after every switch.
    Signal<>& onSongChanged() { return _onSongChanged; }
    // The index of the current question.
    int currentlyPlayingIndex() const { return _index; }
    // Whether the switch timer runs.
    bool isPlaying() const { return _timer.active(); }

private:
    void switchSong();
    void playCurrent(int fadeInMs);
    void fadeCurrentOut(int ms);
    const std::shared_ptr<Question>* current() const;

    std::vector<std::shared_ptr<Question>> _questions;
    int _index = 0;
    bool _started = false;
    bool _stopped = false;
    Timer _timer;
    // Counts the plays asked for; a reload that arrives for an older one stays silent.
    std::uint64_t _play = 0;
    Signal<> _onSongChanged;
    Lifetime _lifetime;
};

}  // namespace qx
