#pragma once

namespace qx {

// The home screen's lists and carousel as the screen manager reaches them.
class IHomeListScreen {
public:
    virtual ~IHomeListScreen() = default;

    virtual void pausePvpCarousel() = 0;
    virtual void resumePvpCarousel() = 0;
    virtual void refreshPvpListTimestamps() = 0;
};

}  // namespace qx
