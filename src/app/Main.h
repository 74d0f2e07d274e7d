#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/native/NativeInvokeEvent.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/Event.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/Sprite.h"

namespace qx {

class Game;
class IFlurryBridge;
class IOrientationStage;
class MobileFlurryTracker;
class Stage;

// The main module's root: registered with the preloader as its second stage, it builds the
// storage, the native service registry, the stage's size and scale ratios, the screen manager
// and the game object, then chooses the first screen (home for a stored signed-in player, else
// an automatic login or the sign-up screens). Afterwards it turns the application's focus
// changes, invocations and uncaught errors into the game's reactions.
class Main final : public Sprite {
    struct Token {};

public:
    // What the entry builds the game from: the device's services, one per registry slot, and the
    // application descriptor.
    struct Services {
        NativeServiceRegistry::Services native;
        std::string applicationId;
        std::string entitlements;
        // The social network's application id.
        std::string facebookAppId;
        // The analytics SDK's bridge (its desktop stand-in when none) and the device's stage as
        // the orientation policy sees it (the simulated device's when none).
        std::shared_ptr<IFlurryBridge> flurryBridge;
        std::shared_ptr<IOrientationStage> orientationStage;
    };

    // How long the login choice waits for the device's potential accounts.
    static constexpr TimeMs POTENTIAL_ACCOUNTS_TIMEOUT_MS = 3000;
    // A focus-in within this time of the last handled one does only the foreground steps.
    static constexpr TimeMs MIN_FOCUS_IN_SPACING_MS = 400;
    // A social-network login that has not called back this long after a return is abandoned.
    static constexpr TimeMs SOCIAL_LOGIN_WATCHDOG_MS = 3000;
    // The design canvas.
    static constexpr double CANVAS_WIDTH = 640;
    static constexpr double CANVAS_HEIGHT = 1136;

    // Builds the entry (construction steps); it starts once added to the stage.
    static std::shared_ptr<Main> create(Services services);
    // Registers the entry as the preloader's second stage, built from services.
    static void registerAsSecondStage(Services services);
    // The entry built most recently; null before.
    static Main* current();
    // Forgets the current entry (tests).
    static void resetInstance();

    Main(Token, Services services);
    ~Main() override;

    // Records the stage size and, once per run, the scale ratios; also the stage's resize handler.
    static void computeSize();
    // An iPad on iOS; elsewhere a stage at least 728 density-independent units wide.
    static bool isTablet(const Stage& stage);

    // The registry built at construction.
    const NativeServiceRegistryPtr& registry() const { return _registry; }
    // Whether onStart has run.
    bool started() const { return _started; }

    // The lifecycle handlers (public for the host and tests).
    void onFocusOut();
    void onFocusIn();
    void onMainInvoke(const NativeInvokeEvent& event);
    // An escaped error goes to the critical log; any other thrown value is ignored.
    static void uncaughtErrorHandler(std::exception_ptr error);

private:
    // The SDK facade's ways to the tracking, account and client services, before Vono::config.
    static void installSdkServiceHooks();
    NativeServiceRegistryPtr initializeNativeServiceRegistry();
    void onAddedToStage();
    void frameHandler();
    void onStart();
    FuturePtr startupAlreadyLoggedIn();
    void startupNotLoggedIn();
    void continueLoginChoice(const FuturePtr& potentialAccounts);
    void loginWithPotentialAccounts();
    void setupDeepLinking();
    void setupLocalRetention();
    void onIntroAdded(Event& event);
    void watchStrandedSplash();
    // On the next frame: home from the stored data when a signed-in player has neither a screen
    // nor a popup.
    void checkStrandedSplash();
    void watchSocialLogin();
    // The game object's part of a return to the app.
    void gameFocusIn();

    Services _services;
    NativeServiceRegistryPtr _registry;
    std::shared_ptr<MobileFlurryTracker> _flurryTracker;
    TimeMs _lastFocusIn = 0;
    bool _started = false;
    bool _deepLinksReady = false;
    bool _listeningForActivate = false;
    std::vector<NativeInvokeEvent> _pendingInvocations;
    Lifetime _activateListener;
    Lifetime _lifetime;
};

}  // namespace qx
