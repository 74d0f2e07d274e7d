#pragma once

namespace qx {

// A view that shows liked songs (the liked-songs and music-compatibility screens).
class ILikedSongsView {
public:
    virtual ~ILikedSongsView() = default;

    virtual void onLikedSongsUpdated() = 0;
};

}  // namespace qx
