#pragma once

#include <memory>

#include "core/native/IInAppPurchaseBridge.h"
#include "core/native/INativeApplicationBridge.h"
#include "core/native/IPushNotificationBridge.h"
#include "core/native/MobileDeviceCapabilities.h"

namespace qx {

class Application;
class QuavixPreloader;
class Stage;
struct AppOptions;

// The game's start in the desktop host: the server root of the options for the main module
// and the preloader alike, the start-up loader's services, and the preloader as the stage's
// root, with the main module registered as its second stage.
class AppStart {
public:
    AppStart() = delete;

    // What the host gives the game besides its options.
    struct Host {
        // The application's events (focus, back key, exit, launch); required.
        std::shared_ptr<INativeApplicationBridge> application;
        // Opens a link outside the game; the system's opener when empty.
        MobileDeviceCapabilities::Opener openLink;
        // The platform's store; the desktop's stand-in when null.
        std::shared_ptr<IInAppPurchaseBridge> inAppPurchase;
        // The device's notifications; the desktop's stand-in (which grants them) when null.
        std::shared_ptr<IPushNotificationBridge> pushNotifications;
    };

    // Sets the game up on app's stage; returns the preloader.
    static std::shared_ptr<QuavixPreloader> install(Application& app);
    // Sets the game up on stage as the options say, over the host's services; returns the
    // preloader. install is this with the window's bridge; a test host gives its own.
    static std::shared_ptr<QuavixPreloader> start(const AppOptions& options, Stage& stage, Host host);
};

}  // namespace qx
