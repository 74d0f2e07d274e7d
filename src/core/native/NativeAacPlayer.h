#pragma once

#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/Loop.h"

namespace qx {

class INativeAacBridge;

// The native AAC (and MP3) player, one object per clip address or local file. Events
// (NativeAacEvent): DOWNLOAD with the percent while load() downloads; then LOADED on Android or
// PREPARED elsewhere; PREPARED after prepare(); PLAYBACK_FINISHED at the end of a play; ERROR
// with a text. A failure of the Android media library carries a text that contains
// "com.google.android.exoplayer", an empty download "Downloaded file had 0 bytes".
class NativeAacPlayer : public EventDispatcher {
public:
    enum class State { Initial, Loading, Loaded, Ready };

    static constexpr const char* DOWNLOAD = "NativeAacPlayer.download";
    static constexpr const char* LOADED = "NativeAacPlayer.loaded";
    static constexpr const char* PREPARED = "NativeAacPlayer.prepared";
    static constexpr const char* PLAYBACK_FINISHED = "NativeAacPlayer.playbackFinished";
    static constexpr const char* ERROR = "NativeAacPlayer.error";

    static constexpr const char* LIBRARY_ERROR_MARK = "com.google.android.exoplayer";
    static constexpr const char* ZERO_BYTES_TEXT = "Downloaded file had 0 bytes";

    explicit NativeAacPlayer(std::string url) : _url(std::move(url)) {}

    // A player made by the installed bridge (the desktop one by default).
    static std::shared_ptr<NativeAacPlayer> create(const std::string& urlOrPath);
    static void playSimpleSound(const std::string& path, bool cache, double volume);
    static void setPlaybackCategory(int mode);
    // Installs the native side (null: the desktop one); resetInstance drops it (tests).
    static void setBridge(std::shared_ptr<INativeAacBridge> bridge);
    static INativeAacBridge& bridge();
    static void resetInstance();

    const std::string& url() const { return _url; }
    virtual State state() const = 0;
    virtual void load() = 0;
    virtual void prepare() = 0;
    // Plays from startMs (preparing first when needed).
    virtual void play(TimeMs startMs = 0) = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // Releases the player; it does nothing more.
    virtual void dispose() = 0;
    virtual void setVolume(double volume) = 0;
    virtual double volume() const = 0;
    // The clip's length in ms, 0 when it cannot be played.
    virtual TimeMs duration() const = 0;
    // The playback position in ms.
    virtual TimeMs progress() const = 0;

private:
    std::string _url;
};

}  // namespace qx
