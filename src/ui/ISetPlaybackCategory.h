#pragma once

namespace qx {

// Switches the native audio session's category (see PlaybackCategories); the audio side
// implements it and the entry hands it to MobileUIUtils::init.
class ISetPlaybackCategory {
public:
    virtual ~ISetPlaybackCategory() = default;
    // 1 ambient (the silent switch mutes the app), 2 solo ambient, 3 media (the app plays
    // despite the silent switch).
    virtual void setPlaybackCategory(int mode) = 0;
};

}  // namespace qx
