#pragma once

namespace qx {

// The video search popup.
class IYouTubePopUp {
public:
    virtual ~IYouTubePopUp() = default;

    // Stops the search, removes the popup and calls its close callback.
    virtual void closeVideo() = 0;
};

}  // namespace qx
