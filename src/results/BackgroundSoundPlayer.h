#pragma once

#include <memory>
#include <vector>

#include "platform/Signal.h"

namespace qx {

class Question;

// The result medley over a round's answer songs.
class BackgroundSoundPlayer {
public:
    explicit BackgroundSoundPlayer(std::vector<std::shared_ptr<Question>> questions);

    void start() { _playing = true; }
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    void stop() { _playing = false; }
    int currentlyPlayingIndex() const { return _index; }
    bool isPlaying() const { return _playing && !_paused; }
    Signal<>& onSongChanged() { return _onSongChanged; }

private:
    std::vector<std::shared_ptr<Question>> _questions;
    int _index = 0;
    bool _playing = false;
    bool _paused = false;
    Signal<> _onSongChanged;
};

}  // namespace qx
