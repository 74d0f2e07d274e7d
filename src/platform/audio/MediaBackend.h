#pragma once

#include <functional>
#include <memory>

#include "platform/Lifetime.h"

namespace qx {

class IAudioBackend;
class IMediaModule;

// Qt Multimedia's media backend, started on first use: the module qx_media and the backend's
// plugin (FFmpeg unless the QT_MEDIA_BACKEND environment variable names another: Qt 6.4's
// GStreamer decoder fails to negotiate the formats of MP3 and AAC files) are loaded on a helper
// thread once the app's start is over (StartupPhase), while the loop goes on; what asked for the
// backend meanwhile waits for it, on the loop.
class MediaBackend {
public:
    // How a start is carried out, for tests: release() loads the module (the real one).
    using Starter = std::function<void(std::function<void()> release)>;

    MediaBackend() = delete;

    // Runs fn once the backend is up: at once when it is, else on a later pass of Qt's event
    // loop once it has started, unless owner has ended by then. The first call starts it. A
    // backend that fails to load still counts as started, with no module.
    static void whenStarted(std::function<void()> fn, Guard owner);
    static bool started();
    // The module once started; null before, or when it could not be loaded.
    static IMediaModule* module();
    // Starts the backend now, blocking, when it is not up yet (for a voice that must sound at
    // once); returns the module.
    static IMediaModule* startNow();
    // The device's audio output, made by the module (started now when need be); null without one.
    static std::unique_ptr<IAudioBackend> makeDeviceOutput();

    // Tests: how starts are carried out from now on (nullptr: the real way).
    static void setStarter(Starter starter);
    // Back to not started (the module, once loaded, stays loaded in the process).
    static void resetInstance();
};

}  // namespace qx
