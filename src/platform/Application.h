#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/Loop.h"

namespace qx {

class Stage;

// How the app was started.
struct AppOptions {
    DeviceProfile device;                // --device=<name> or QX_DEVICE; its locale --locale=<name>, else the
                                         // system's (LC_ALL, LC_MESSAGES, LANG), else "en-US"
    bool headless = false;               // --headless, or no display: Qt's offscreen platform
    std::optional<TimeMs> quitAfterMs;   // --quit-after=<ms>
    std::string storageDir;              // --storage=<dir>
    std::string screenshotPath;          // --screenshot=<file.png>
    TimeMs screenshotAfterMs = 1000;     // --screenshot-after=<ms>
    bool offline = false;                // --offline: the device counts as having no network
    std::string serverUrl;               // --server-url=<url> or QX_SERVER_URL: the game server's root
    std::string ftueConfigUrl;           // --ftue-config-url=<url> or QX_FTUE_CONFIG_URL: the onboarding configuration's root
    std::string storeSandboxUrl;         // --store-sandbox-url=<url> or QX_STORE_SANDBOX_URL: the store sandbox's root, which
                                         // the desktop's store buys from (none: the desktop has no store)
    std::string pushUrl;                 // --push-url=<url> or QX_PUSH_URL: the address the desktop's push stand-in takes
                                         // the player's pushes from (none: no push ever arrives)
    bool startupReport = false;          // --startup-report: the start-up breakdown on standard error
    bool quitAtFirstScreen = false;      // --quit-at-first-screen: quit once the first screen is drawn
    std::vector<std::string> arguments;  // every argument after the program's name

    // Reads the options from the command line and the environment.
    static AppOptions parse(int argc, const char* const* argv);
};

// The desktop host of the game: the window (or offscreen surface), the system loop driven by
// Qt's event loop, and a clean quit.
class Application {
public:
    Application(int& argc, char** argv, AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application, if any.
    static Application* instance();

    const AppOptions& options() const;
    // The loop the app runs on (installed as Loop::current()).
    Loop& loop();
    // The display tree's root, shown in the window: the device's screen in pixels.
    Stage& stage();
    // The stage's size on a device: its screen in pixels, portrait (the window scales it to fit).
    static std::pair<int, int> stageSize(const DeviceProfile& device);
    // Runs until quit(); returns the exit code. The loop's first pass waits for the window's
    // first paint, so that what the stage holds by then is drawn as a frame of its own.
    int run();
    // Ends run() with code once the current event is handled; no later pass of the loop runs.
    void quit(int code = 0);
    // Ends the process with status once the app's own state is down (after run() and
    // InstanceResets::resetAll()): what must outlive it is written by then, so the window, Qt and
    // the libraries' statics are left for the system to take back with the process. In a
    // sanitized build it returns status instead, for main to return: the checks run at exit.
    static int endProcess(int status);

    // Signals of the window: focus gained or lost, close requested.
    Signal<>& activated();
    Signal<>& deactivated();
    Signal<>& closing();
    // The window was minimised.
    Signal<>& minimized();
    // Escape (or the platform's back key) was pressed in the window.
    Signal<>& backPressed();
    // Minimises the window, as a phone moves the app to the background (minimized follows); a
    // restore, or a click on the window where it stays shown (no window manager), brings it
    // back (activated follows).
    void minimize();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace qx
