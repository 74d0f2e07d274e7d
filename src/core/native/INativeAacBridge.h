#pragma once

#include <memory>
#include <string>

namespace qx {

class NativeAacPlayer;

// The native side of the AAC player: makes player objects and runs the class-wide operations.
class INativeAacBridge {
public:
    virtual ~INativeAacBridge() = default;

    // A player for a clip address or a local file path.
    virtual std::shared_ptr<NativeAacPlayer> createPlayer(const std::string& urlOrPath) = 0;
    // Plays a local file once, without events; cache asks to hold the file for later plays.
    virtual void playSimpleSound(const std::string& path, bool cache, double volume) = 0;
    // Sets the audio-session category (a PlaybackCategories mode).
    virtual void setPlaybackCategory(int mode) = 0;
};

}  // namespace qx
