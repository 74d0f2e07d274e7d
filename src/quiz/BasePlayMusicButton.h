#pragma once

#include <memory>
#include <string_view>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"

namespace qx {

class Song;

// A play-sample button: a drawn clip with the frames "playButton" (idle or paused),
// "loadingButton" and "pauseButton" (playing), the child clip `musicPlayingProgress` whose
// frames 1 (none) to PROGRESS_FRAMES show the playback, and the song shown on it. Made stopped.
// On the loading frame it stops the progress child when that shows its first frame; on the
// playing frame it always stops it.
class BasePlayMusicButton {
public:
    static constexpr const char* PLAY = "playButton";
    static constexpr const char* LOADING = "loadingButton";
    static constexpr const char* PAUSE = "pauseButton";
    static constexpr int PROGRESS_FRAMES = 118;
    // The drawn button of the profile and song screens.
    static constexpr const char* LINKAGE = "profile_LoadingPlayMusicButton";

    // Over a drawn clip of this kind.
    explicit BasePlayMusicButton(MovieClipPtr clip);
    BasePlayMusicButton(const BasePlayMusicButton&) = delete;
    BasePlayMusicButton& operator=(const BasePlayMusicButton&) = delete;

    // A new button over the library's clip of that name.
    static std::shared_ptr<BasePlayMusicButton> create(std::string_view linkageName = LINKAGE);

    const MovieClipPtr& clip() const { return _clip; }
    // The progress child; null when the drawing has none.
    MovieClipPtr musicPlayingProgress() const;
    const std::shared_ptr<Song>& getSong() const { return _song; }
    void setSong(std::shared_ptr<Song> song) { _song = std::move(song); }

private:
    MovieClipPtr _clip;
    std::shared_ptr<Song> _song;
    Lifetime _life;
};

}  // namespace qx
