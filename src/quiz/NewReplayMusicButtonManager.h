#pragma once

#include <memory>

#include "core/value/Value.h"
#include "platform/Event.h"
#include "platform/Signal.h"

namespace qx {

class BasePlayMusicButton;
class Song;

// Plays song samples behind play buttons, one at a time, for the whole app run: ties a button
// to its song, shows on it whether its sample is idle, loading or playing, draws the playback
// progress, keeps the app audible despite the iOS silent switch while a sample is current and
// announces when a sample has played to its end. Samples always load the VIP-boost variants.
class NewReplayMusicButtonManager {
public:
    NewReplayMusicButtonManager() = delete;

    // Gives the button its song, shows "playButton" and the progress child's first frame.
    static void setupPlayMusicButton(const std::shared_ptr<BasePlayMusicButton>& playMusicButton,
                                     const std::shared_ptr<Song>& song);
    // A tap on a button; event is null when a screen starts the sample by itself (not tracked).
    static void onPlayMusicButtonClick(const std::shared_ptr<BasePlayMusicButton>& playBtn, const Event* event);
    // Pauses the current sample; the button and song stay current.
    static void pauseSongPlayback();
    // Stops and forgets the current sample, keeping its playback record; with playbackEnded
    // also dispatches playbackEnded().
    static void stopSongPlayback(bool playbackEnded = false);
    // Stops the current sample and gives its clip up.
    static void abortSong();
    // The playback records ({"song", "duration"} objects) kept so far, as a list; empties them.
    static Value getPlayBackTrackingInfo();
    // Dispatched when a sample has played to its end.
    static Signal<>& playbackEnded();

    // The current button and song (null when none), and whether a sample is loading.
    static std::shared_ptr<BasePlayMusicButton> currentButton();
    static std::shared_ptr<Song> currentSong();
    static bool isLoading();

    // Back to program start (tests).
    static void resetInstance();

private:
    static void loadSample();
    static void followFrames();
    static void onFrame();
};

}  // namespace qx
