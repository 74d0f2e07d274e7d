#pragma once

namespace qx {

// The categories of the native audio session that ISetPlaybackCategory takes.
struct PlaybackCategories {
    static constexpr int PLAYBACK_MODE_AMBIENT = 1;
    static constexpr int PLAYBACK_MODE_SOLO_AMBIENT = 2;
    static constexpr int PLAYBACK_MODE_MEDIA = 3;
};

}  // namespace qx
