#pragma once

#include <memory>

namespace qx {

class MovieClip;

// The app's loading indicators built from their art.
class LoadingAnimationFactory {
public:
    static constexpr const char* LOADING_WHEEL = "loadingAnimation_LoadingWheel";

    LoadingAnimationFactory() = delete;

    // The shared wheel, made on first use, or a new wheel when asked; it turns while it plays.
    static std::shared_ptr<MovieClip> getLoadingWheel(bool newInstance = false);

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx
