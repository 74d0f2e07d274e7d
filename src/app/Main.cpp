/*
 * Brings the app from launch to its first screen and handles its later moves out of and back into
 * the foreground. Creation sets up storage, service hooks and the native services; being added to
 * the stage installs the listeners; the first frame after that runs the start sequence once, which
 * configures the SDK, makes the game and then takes the signed-in or the login path. Links that
 * arrive before the game is ready are queued and replayed in order. Callbacks that touch the
 * object are tied to its lifetime, check a guard, or hang on a listener handle it owns, because
 * many of them run frames or seconds later.
 */
#include "app/Main.h"

#include <utility>

#include "app/AppEntrySteps.h"
#include "app/DebugBar.h"
#include "app/Game.h"
#include "app/GameAttributionAccess.h"
#include "app/GameCrashReportAccess.h"
#include "app/config/GameConfig.h"
#include "app/config/GameConstants.h"
#include "app/loading/FileInputStream.h"
#include "app/loading/MobileAssetCacheManager.h"
#include "app/loading/MobileBatchFileLoader.h"
#include "app/preloader/QuavixPreloader.h"
#include "app/preloader/QuavixStartupLoader.h"
#include "chat/services/ChatService.h"
#include "core/async/FutureTimer.h"
#include "core/log/Error.h"
#include "core/log/ErrorType.h"
#include "core/log/LogLevel.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeInvokeEvent.h"
#include "core/native/MobileOrientationChangeListener.h"
#include "core/native/OrientationChangeListener.h"
#include "core/native/desktop/DesktopOrientationStage.h"
#include "core/sdk/Vono.h"
#include "core/value/Json.h"
#include "platform/InstanceResets.h"
#include "platform/StartupPhase.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Stage.h"
#include "server/AccountService.h"
#include "server/ClientService.h"
#include "server/IDeepLinkingController.h"
#include "server/IDeviceConsentManager.h"
#include "server/IGameHost.h"
#include "server/IQuizController.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/ServerCallManager.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/TrackingServerAccess.h"
#include "server/UserFlagsController.h"
#include "server/VonoPotentialAccount.h"
#include "shop/ShopService.h"
#include "tracking/ClientLog.h"
#include "tracking/CrashlyticsController.h"
#include "tracking/DurationLog.h"
#include "tracking/DurationTracker.h"
#include "tracking/DurationType.h"
#include "tracking/LinkCampaignManager.h"
#include "tracking/MobileFlurryTracker.h"
#include "tracking/TrackerController.h"
#include "tracking/sdk/TrackingService.h"
#include "ui/FontManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/NativeText.h"
#include "ui/MobileStageText.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/ScreenManagerEvent.h"

namespace qx {

namespace {

constexpr const char* TRACE = "[Main]";
constexpr const char* INVOKE_TRACE = "[Main.onMainInvoke]";

// Holds a weak reference, so this slot does not keep the object alive; whoever received the
// pointer from create owns it. As a function-local static it is built on first use, so code
// running during static initialization can reach it too.
std::weak_ptr<Main>& currentMain() {
    static std::weak_ptr<Main> main;
    return main;
}

const InstanceResets::Registration mainResetRegistration(InstanceResets::Game, &Main::resetInstance);

// Turns the raw stage pointer into a shared owner. The stage must already be held by a shared_ptr,
// otherwise shared_from_this throws std::bad_weak_ptr; a null stage simply gives null.
std::shared_ptr<Stage> sharedStage(Stage* stage) {
    if (!stage) return nullptr;
    return std::static_pointer_cast<Stage>(stage->shared_from_this());
}

bool textContains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// The slot is filled before the listener is added, so current() already answers when
// onAddedToStage runs. The caller must keep the returned pointer, since nothing here holds a
// second strong one.
std::shared_ptr<Main> Main::create(Services services) {
    auto main = std::make_shared<Main>(Token{}, std::move(services));
    currentMain() = main;
    // Captures the raw pointer on purpose: a shared one, stored in a listener of the same object,
    // would form a cycle and the object could not be destroyed. The lifetime handle ties the
    // listener to the object instead.
    main->addEventListener(DisplayEventType::ADDED_TO_STAGE, [raw = main.get()] { raw->onAddedToStage(); },
                           main->_lifetime);
    return main;
}

void Main::registerAsSecondStage(Services services) {
    // Nothing is built yet; the preloader gets a factory that creates the object when called. The
    // lambda keeps its own services and copies them on each call, so calling it does not use them
    // up.
    QuavixPreloader::registerSecondStage(
        [services = std::move(services)]() -> DisplayObjectPtr { return Main::create(services); });
}

// The temporary lock ends with this statement, so the result does not extend the object's life. It
// is null before create, after a reset and once the owner has let go; use it at once and do not
// store it.
Main* Main::current() { return currentMain().lock().get(); }

// Only forgets the reference; the object itself lives on for as long as its owner holds it.
void Main::resetInstance() { currentMain().reset(); }

void Main::installSdkServiceHooks() {
    // The SDK facade reaches the tracking, account, client and shop services through these;
    // without them Vono::config makes none, and no analytics batch or client log ever leaves.
    VonoServiceHooks hooks;
    TrackingService::installVonoHooks(hooks, std::make_shared<TrackingServerAccess>());
    AccountService::installVonoHooks(hooks);
    ClientService::installVonoHooks(hooks);
    ShopService::installVonoHooks(hooks);
    ChatService::installVonoHooks(hooks);
    // The hooks are moved away here, so a service that adds its own must do so above this line.
    Vono::setServiceHooks(std::move(hooks));
}

// The last focus time starts at construction, so a return to the foreground soon after launch
// already counts against the minimum spacing in onFocusIn.
Main::Main(Token, Services services) : _services(std::move(services)), _lastFocusIn(Loop::current().now()) {
    QuavixStartupLoader& loader = QuavixStartupLoader::instance();
    SessionController::instance().setStartupLoader(&loader);
    Vono::setStorage(_services.native.storage);
    installSdkServiceHooks();
    MobileBatchFileLoader::setNativeStreamClass<FileInputStream>();

    // Later code takes a non-null me() as signed in and does not look at the fields. A saved
    // player whose id or token is absent or empty is therefore logged out here, before the start
    // sequence chooses its path. Each optional is tested before it is read.
    if (const auto me = ProfileService::me(); me && (!me->id() || me->id()->empty() || !me->authToken() || me->authToken()->empty())) {
        Logger::customError(ErrorType::ERROR_BAD_AUTH_DATA, "Something wrong with saved 'me' data, deleting it");
        ProfileService::instance().onLogOut();
    }

    SessionProxy::instance();
    LinkCampaignManager::instance().setMain(*this);
    // The matching completeStartupTracking calls are in onStart for a signed-in player and in
    // startupNotLoggedIn otherwise.
    DurationTracker::instance().startStartupTracking();

    const std::string installId = loader.installId();
    Logger::init(GameConfig::LOGGER_TRACE_LEVEL(), GameConfig::LOGGER_TRACKING_LEVEL());
    _registry = initializeNativeServiceRegistry();
    // Vono::config runs only later, in onStart, so the tracking service is tested for null here.
    if (TrackingService* tracking = Vono::tracking()) tracking->preInitConfig(installId);

    GameConstants::isMobile = true;
    // The listener for being added to the stage is added by create.
    AppEntrySteps::run(AppEntrySteps::SET_BADGE_FACTORY);
    AppEntrySteps::run(AppEntrySteps::SET_TICKET_HEADER_FACTORIES);
    AppEntrySteps::run(AppEntrySteps::SET_CURRENCY_HEADER_FACTORIES);
    // Only built here; onStart adds it to the tracker controller and initializes it once the game
    // exists.
    _flurryTracker = std::make_shared<MobileFlurryTracker>(
        _services.flurryBridge,
        MobileFlurryTracker::ApiKeys{std::string(GameConfig::FLURRY_IOS_API_KEY),
                                     std::string(GameConfig::FLURRY_ANDROID_API_KEY),
                                     std::string(GameConfig::FLURRY_AMAZON_API_KEY)},
        std::string(GameConfig::APP_VERSION));
}

Main::~Main() = default;

// Runs inside the constructor, and _registry is assigned only from its return value, so code
// called from here must use the local registry and not the member. Each native service is
// optional: one the platform does not supply is null and is skipped.
NativeServiceRegistryPtr Main::initializeNativeServiceRegistry() {
    NativeServiceRegistryPtr registry = NativeServiceRegistry::create(_services.native);
    AppEntrySteps::run(AppEntrySteps::SET_AD_SERVICES);
    AppEntrySteps::run(AppEntrySteps::SET_IMAGE_PICKER);
    if (const auto& application = registry->nativeApplicationManager()) application->init();
    if (const auto& network = registry->networkInfo()) network->init();
    if (const auto& push = registry->pushNotificationManager()) push->init();
    if (const auto& facebook = registry->facebook()) facebook->initFacebook(_services.facebookAppId);
    return registry;
}

// On iOS the device decides; elsewhere the stage width does, so the answer there can change when
// the stage is resized.
bool Main::isTablet(const Stage& stage) {
    if (DeviceUtil::isiOS()) return DeviceUtil::isiPad();
    return DeviceUtil::isTablet(stage.stageWidth());
}

// Runs once when the stage is attached and again on each resize. Static, so the resize listener
// needs no object; without a stage it leaves the stored sizes alone.
void Main::computeSize() {
    const std::shared_ptr<Stage> stage = UIUtils::stage();
    if (!stage) return;
    if (DeviceUtil::isAndroid()) {
        if (auto registry = NativeServiceRegistry::instance(); registry && registry->keyboardManager())
            registry->keyboardManager()->resetFullScreen(MobileUIUtils::isExtraTallScreen());
    }
    // The stage covers the whole screen here, so its own size is the full-screen size too.
    const int width = stage->stageWidth();
    const int height = stage->stageHeight();
    const bool mobile = DeviceUtil::isAndroid() || DeviceUtil::isiOS();
    // Phones are laid out in portrait even if the stage currently reports landscape: 800 by 480 is
    // stored as 480 by 800. A tablet or desktop stage of 1024 by 768 keeps its order.
    if (mobile && !isTablet(*stage) && width > height) {
        UIUtils::setStageWidth(height);
        UIUtils::setStageHeight(width);
    } else {
        UIUtils::setStageWidth(width);
        UIUtils::setStageHeight(height);
    }
    UIUtils::computeScaleRatios();
}

void Main::onAddedToStage() {
    Stage* stage = this->stage();
    if (!stage) return;
    AppEntrySteps::run(AppEntrySteps::SET_PLAYBACK_CATEGORY);
    MobileUIUtils::makeGameSilentWhenSilentModeEnabled();
    // Must come before computeSize, which reads the stage back from UIUtils and returns without
    // doing anything if none is set.
    UIUtils::setStage(sharedStage(stage));
    computeSize();
    stage->addEventListener(DisplayEventType::RESIZE, [] { computeSize(); }, _lifetime);
    stage->setQuality("high");
    OrientationChangeListener::init(_services.orientationStage ? _services.orientationStage
                                                               : std::make_shared<DesktopOrientationStage>(),
                                    std::make_shared<MobileOrientationChangeListener>());
    // The start sequence waits for a frame instead of running inside the added-to-stage event, so
    // the listeners set up here are all in place before it begins.
    Loop::current().enterFrame().add([this] { frameHandler(); }, _lifetime);
    stage->addEventListener(QuavixPreloader::INTRO_ADDED, [this](Event& event) { onIntroAdded(event); }, _lifetime);
    addEventListener(NativeInvokeEvent::INVOKE, [this](NativeInvokeEvent& event) { onMainInvoke(event); }, _lifetime);
}

void Main::frameHandler() {
    // The main module is linked into the app: it is fully loaded at its first frame.
    if (_started) return;
    // Set before the call, so a frame that fires while onStart is still running cannot start the
    // app a second time. The listener stays attached; later frames cost one test.
    _started = true;
    onStart();
}

// Runs once, and the order matters: device facts come first, then the SDK, then the game, then
// what needs the game (attribution, links, the splash watch), and the login choice last.
void Main::onStart() {
    StartupPhase::mark("Main: start");
    Logger::warn("[Login][Main.onStart()]");
    Stage* stage = this->stage();
    GameConstants::bundleId = _services.applicationId;
    if (const auto& capabilities = _registry->deviceCapabilities()) {
        GameConstants::mobileOSVersion = capabilities->getOSVersion();
        GameConstants::mobileDeviceModel = capabilities->getDeviceModel();
    }
    UIUtils::computeDeviceQuality(GameConstants::mobileDeviceModel, GameConstants::mobileOSVersion);
    if (stage) stage->setQuality(UIUtils::getSuggestedStageQuality(GameConstants::mobileDeviceModel));

    FontManager::initFonts();
    // Only deactivation is watched permanently. onFocusOut adds the activation listener each time,
    // so onFocusIn runs only after a focus-out.
    if (const auto& application = _registry->nativeApplicationManager())
        application->onDeactivate().add([this](const EventPtr&) { onFocusOut(); }, _lifetime);

    // The playlist purchase, song player and currency managers come from their subsystems'
    // factories (see GameServiceFactories).
    auto screenManager = std::make_shared<ScreenManager>(sharedStage(stage));
    Value interstitials = AppEntrySteps::run(AppEntrySteps::GET_INTERSTITIALS);
    Value carousels = AppEntrySteps::run(AppEntrySteps::GET_CAROUSEL_POOL);

    // The search starts at index 1, so a match at the very start of the text does not count:
    // "development" alone gives false, "<development" gives true. Off iOS the flag is false
    // whatever the entitlements say.
    GameConstants::isDev = DeviceUtil::isiOS() && _services.entitlements.size() > 1 &&
                           _services.entitlements.find("development", 1) != std::string::npos;
    GameConstants::isInHouse = textContains(_services.applicationId, "inhouse");
    GameConstants::appGroupId = std::string(GameConstants::isInHouse ? GameConstants::APP_GROUP_ID_INHOUSE
                                                                 : GameConstants::APP_GROUP_ID_STORE);
    // Dev wins over in-house for the client type only. An iOS build with development entitlements
    // and an id containing "inhouse" becomes "qx2_dev", yet isInHouse stays true and the in-house
    // app group is used.
    const std::string clientType =
        std::string("qx2_") + (GameConstants::isDev ? "dev" : GameConstants::isInHouse ? "inhouse" : "prod");

    Logger::info(TRACE, "about to do Vono.config");
    // Relies on the storage and service hooks set in the constructor, so those must stay ahead of
    // this call.
    Vono::config(clientType, std::string(GameConfig::APP_VERSION), "prod", _registry, {},
                 QuavixStartupLoader::instance().sessionId());
    AppEntrySteps::run(AppEntrySteps::SET_FTUE_SOUND_SERVICE);

    screenManager->setupMeListeners();
    // The screen manager makes the debug bar by its class name.
    if (!DebugBar::registered()) Logger::info(TRACE, "no debug bar");

    Logger::info(TRACE, "about to do new Game()");
    Game::Config config;
    config.appVersion = std::string(GameConfig::APP_VERSION);
    config.stage = sharedStage(stage);
    config.screenManager = screenManager;
    // The cache manager gets a raw pointer only, so the screen manager has to outlive it; shared
    // ownership is passed separately through the config.
    config.assetCacheManager = std::make_shared<MobileAssetCacheManager>(_registry->storage(), screenManager.get());
    // A factory, not an object: each call makes a new text field, which the game handles through
    // its interface. The stage text below works the same way.
    config.nativeTextClass = [] { return std::static_pointer_cast<INativeText>(std::make_shared<NativeText>()); };
    config.stageTextClass = [] { return std::static_pointer_cast<IStageText>(std::make_shared<MobileStageText>()); };
    config.interstitials = std::move(interstitials);
    config.carousels = std::move(carousels);
    Game& game = Game::create(std::move(config));
    // The preloader's location reply, once the game has made the consent manager.
    QuavixStartupLoader::instance().onGotLocation([](const Value& location) {
        if (IDeviceConsentManager* consent = IDeviceConsentManager::installed()) consent->mapLocationData(location);
    });
    game.setAttributionDataProvider(&LinkCampaignManager::instance());
    LinkCampaignManager::instance().setGameAccess(std::make_shared<GameAttributionAccess>());
    AppEntrySteps::run(AppEntrySteps::SET_SOUND_MANAGER_DELEGATE);
    Logger::info(TRACE, "new Game() - complete");

    if (const auto& ads = _registry->adManager()) ads->init();
    if (const auto& push = _registry->pushNotificationManager()) push->initForLocalNotifications();
    CrashlyticsController::setGameAccess(std::make_shared<GameCrashReportAccess>());
    CrashlyticsController::initCrashListener(_registry->deviceIDProvider());
    CrashlyticsController::start();

    if (TrackerController* tracker = TrackerController::instance()) tracker->addLegacyTracker(_flurryTracker);
    TrackingService::instance().startPerformanceMeasureService(stage, _registry->storage());
    _flurryTracker->init();

    if (const auto& push = _registry->pushNotificationManager()) {
        push->setIsAppInForeground(true);
        if (const auto& ids = _registry->deviceIDProvider()) {
            // Ids already at hand are used at once; otherwise the update waits for them and does
            // not happen if the lookup fails. The callback holds its own copy of the push manager.
            // Registration further down does not wait for the ids.
            FuturePtr deviceIds = ids->init();
            if (deviceIds->isComplete())
                push->updateTrackingInfoForPushNotif();
            else
                deviceIds->onSuccess([push] { push->updateTrackingInfoForPushNotif(); });
        }
        push->registerForPushNotifications();
    }

    screenManager->setCacheScreenAsBitmap(false);
    dispatchEvent(std::make_shared<Event>(QuavixPreloader::COMPLETE));

    // Placed after the game is made, because replayed links go to installed controllers, and ahead
    // of the login choice, so the path from a launch link is set before a first screen is chosen.
    setupDeepLinking();
    setupLocalRetention();

    MobileAuthController::instance();
    NativeApplicationBackButtonUtil::initBackButtonForAndroid(DeviceUtil::isAndroid());
    AppEntrySteps::run(AppEntrySteps::INIT_BADGE_FACTORY);

    // Added before either login path starts, so a popup closed during that path is noticed.
    watchStrandedSplash();
    if (ProfileService::me()) {
        // Success and failure both take the loading screen away and close the start-up tracking;
        // only the last argument tells them apart.
        startupAlreadyLoggedIn()
            ->onSuccess([] {
                Logger::info(TRACE, "show special event if necessary");
                if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
                DurationTracker::instance().completeStartupTracking(true, true, true);
            })
            ->onError([] {
                if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
                DurationTracker::instance().completeStartupTracking(true, true, false);
            });
    } else {
        startupNotLoggedIn();
    }
}

// Two ways to the home screen. Without a full refresh, home is shown immediately and the stored
// player is read from disk while a fetch runs too. With one, the stored data is not read and home
// normally waits for the fetch. The returned future joins the client configuration with the
// player's data.
FuturePtr Main::startupAlreadyLoggedIn() {
    Logger::warn("[Login][Main.onStart.onUserLoggedInDetected()]");
    SessionController& session = SessionController::instance();
    session.configVonoSdkApp();
    session.getExperimentsFromDisk();
    QuavixStartupLoader& loader = QuavixStartupLoader::instance();
    const bool needsFullRefresh = loader.needsFullUserRefresh();

    auto showHome = [] {
        if (IGameHost* host = IGameHost::installed()) host->showMainScreenNoUpdate();
    };
    // Stays null when a full refresh is needed; the choice of userData below tests the same flag
    // before using it, so the two conditions must change together.
    FuturePtr diskFuture;
    if (!needsFullRefresh) {
        showHome();
        diskFuture = session.getFullUserFromDisk();
    }
    FuturePtr fetchFuture;
    if (!loader.isQuavixInitPurged()) {
        // Does nothing when home is already up. Otherwise it shows home and, two frames later,
        // asks for the PvP refresh; the guard is passed on to tie that delayed call to this
        // object's lifetime.
        auto afterFetch = [needsFullRefresh, showHome, guard = _lifetime.guard()] {
            if (!needsFullRefresh) return;
            showHome();
            UIUtils::delayWithFrames([] { SessionProxy::instance().pingPvpRefresh(); }, 2, guard);
        };
        if (ProfileService::me())
            fetchFuture = session.getFullAuthenticatedUserFromPreloader(afterFetch);
        else
            fetchFuture = session.getFullAuthenticatedUser()->onSuccess(afterFetch);
    } else {
        // With the preloader's data purged, home does not wait for the fetch. In the other case it
        // was already shown above.
        if (needsFullRefresh) showHome();
        fetchFuture = session.getFullAuthenticatedUser();
    }
    FuturePtr userData = needsFullRefresh ? fetchFuture : diskFuture->or_(fetchFuture);
    // A failure of the player's data that no handler answered with a popup leaves nothing to tap.
    userData->onError([this, guard = _lifetime.guard()] {
        if (!guard.expired()) checkStrandedSplash();
    });
    return session.getClientConfig()->join(userData);
}

// Goes on whether the device id lookup succeeds or fails, and a missing provider counts as already
// done, so a player without ids still reaches a login or the signup screen.
void Main::startupNotLoggedIn() {
    FuturePtr deviceIds = _registry->deviceIDProvider() ? _registry->deviceIDProvider()->init() : Future::completed();
    deviceIds->onResult([this, guard = _lifetime.guard()] {
        if (guard.expired()) return;
        // The timer bounds the wait for accounts, so a slow lookup cannot hold the player on the
        // loading screen indefinitely.
        FuturePtr potentialAccounts = MobileAuthController::instance().getPotentialAccounts()->unless(
            FutureTimer::delay(static_cast<double>(POTENTIAL_ACCOUNTS_TIMEOUT_MS)));
        // As success and error callbacks, so that this runs before the login chosen below
        // (whose own start-up log would otherwise be the one completed here).
        auto waitEnded = [] {
            Logger::warn("[Login][Main.onStart.onGetPotentialAccountsResult()]");
            if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
            DurationTracker::instance().completeStartupTracking(false, true, true);
        };
        potentialAccounts->onSuccess(waitEnded)->onError(waitEnded);
        continueLoginChoice(potentialAccounts);
    });
}

// Tries the least effort first: a Facebook token, then a cached account that allows single
// sign-on, then the signup screen. A login attempt that fails also ends at signup. The callbacks
// capture no pointer to this object and so need no guard.
void Main::continueLoginChoice(const FuturePtr& potentialAccounts) {
    auto showSignup = [] {
        if (IGameHost* host = IGameHost::installed()) host->showSignupScreen();
    };
    auto withoutToken = [potentialAccounts, showSignup] {
        potentialAccounts->onError(showSignup);
        potentialAccounts->onSuccess([showSignup] {
            Logger::warn("[Login][Main.onStart.onGetPotentialAccountsSuccess()]");
            MobileAuthController& auth = MobileAuthController::instance();
            for (const VonoPotentialAccountPtr& account : auth.getCachedPotentialAccounts(true)) {
                // The first usable account wins and the return stops the search, so only one login
                // is started. Given A without SSO, B with SSO and a Facebook id, and C with SSO
                // and no Facebook id, C is chosen. If none fits, signup is shown.
                if (!account || !account->canLoginWithSSO() || !account->facebookId().empty()) continue;
                auth.loginWithSSO(account, true)->onError(showSignup);
                return;
            }
            showSignup();
        });
    };
    const auto& facebook = _registry->facebook();
    if (!facebook) {
        withoutToken();
        return;
    }
    facebook->initialized()->onResult([facebook, withoutToken, showSignup](const Either& result) {
        // The token is asked for only if initialization succeeded; a failure, no token and an
        // empty token all take the same fallback.
        const std::optional<std::string> token =
            result.isRight() ? facebook->getAccessToken() : std::optional<std::string>();
        if (token && !token->empty()) {
            MobileAuthController::instance().loginWithFacebook(*token)->onError(showSignup);
        } else {
            withoutToken();
        }
    });
}

void Main::setupDeepLinking() {
    _deepLinksReady = true;
    // The flag above must be raised first, or onMainInvoke would queue each event again. The
    // exchange empties the member before the loop, which then walks its own list in order of
    // arrival.
    for (const NativeInvokeEvent& pending : std::exchange(_pendingInvocations, {})) onMainInvoke(pending);
}

void Main::setupLocalRetention() {
    // Made by the arrival-events subsystem's registered factories: local retention, and the
    // arrival events themselves.
    if (Game* game = Game::current()) {
        game->addService("localRetentionController");
        game->addService("specialEventScreenController");
    }
}

void Main::onIntroAdded(Event& event) {
    Game* game = Game::current();
    // The cast gives null for a missing target or one that is not a display object, and the event
    // is then ignored, as it is before the game exists.
    auto* target = dynamic_cast<DisplayObject*>(event.target());
    if (!game || !target) return;
    game->syncIntroAnimation(std::static_pointer_cast<DisplayObject>(target->shared_from_this()));
}

// With a full refresh needed nothing is shown at start, and a popup that closes without action
// (no network, the server error after its retries) or a failed start without any popup would
// leave the player on the splash: on the next frame, still signed in and with no screen shown,
// home is shown from the stored data (its refresh on demand retries).
void Main::watchStrandedSplash() {
    Game* game = Game::current();
    if (!game || !game->screenManager()) return;
    game->screenManager()->addEventListener(ScreenManagerEvent::POPUP_REMOVED, [this] { checkStrandedSplash(); },
                                            _lifetime);
}

// Called when a popup closes and when loading the player fails. The state is read inside the
// delayed callback, not now, because a following popup or screen may appear within the frame.
void Main::checkStrandedSplash() {
    UIUtils::delayWithFrames(
        [] {
            Game* game = Game::current();
            if (!game || !game->screenManager()) return;
            ScreenManager& screens = *game->screenManager();
            // Each condition means the player is not stuck: another popup is open, a screen has
            // been shown, or nobody is signed in, in which case the login path is responsible.
            if (screens.getCurrentPopUp() || screens.hasShownAScreen() || !ProfileService::me()) return;
            game->showMainScreenNoUpdate();
        },
        1, _lifetime.guard());
}

void Main::onFocusOut() {
    // Two deactivations in a row would otherwise add two activation listeners and run onFocusIn
    // twice; the flag is cleared there.
    if (!_listeningForActivate) {
        if (const auto& application = _registry->nativeApplicationManager()) {
            _listeningForActivate = true;
            application->onActivate().addOnce([this](const EventPtr&) { onFocusIn(); }, _activateListener);
        }
    }
    if (const auto& ads = _registry->adManager(); ads && ads->getAdShouldLoad()) ads->setAdIsLoading(false);
    Game* game = Game::current();
    if (!game) return;
    IQuizController* quiz = IQuizController::installed();
    if (const auto& push = _registry->pushNotificationManager()) {
        // The badge is set from the count of pending challenges only for a signed-in player;
        // otherwise it is left as it was.
        if (quiz && ProfileService::me()) push->setBadgeNumberValue(quiz->getPendingChallengeNumber());
        push->setIsAppInForeground(false);
    }
    if (DeviceUtil::isAndroid()) {
        if (Stage* stage = this->stage()) {
            stage->setFrameRate(0);
            stage->setQuality("low");
        }
        AppEntrySteps::run(AppEntrySteps::PAUSE_SONG_PLAYERS);
        if (game->screenManager()) game->screenManager()->pausePvpCarousel();
        ServerCallManager::instance().pausePing();
        UserFlagsController::instance().pause();
    }
    if (quiz) quiz->pauseGame(true);
    game->removeYoutubeVideo();
    CrashlyticsController::setAppInFocus(false);
}

void Main::onFocusIn() {
    auto durationLog = DurationTracker::instance().startDurationTracking(DurationType::RETURNING_USER_WARM_APP_STARTUP);
    _activateListener.end();
    // Ending the listener and clearing the flag lets the next focus-out arm it again.
    _listeningForActivate = false;
    // Done ahead of the early returns below, because focus-out on Android sets the frame rate to 0
    // and the stage must run again in any case.
    if (Stage* stage = this->stage()) stage->setFrameRate(60);
    if (MobileUIUtils::audioPlaybackMode() == "media")
        MobileUIUtils::makeGameAudibleWhenSilentModeEnabled();
    else
        MobileUIUtils::makeGameSilentWhenSilentModeEnabled();
    if (!Game::current()) return;
    if (const auto& push = _registry->pushNotificationManager()) {
        push->setIsAppInForeground(true);
        push->retryRegisterForPushNotificationsIfNeeded();
    }
    if (DeviceUtil::isAndroid()) {
        if (Stage* stage = this->stage()) stage->setQuality(UIUtils::getSuggestedStageQuality());
    }
    const TimeMs now = Loop::current().now();
    const bool tooSoon = now - _lastFocusIn < MIN_FOCUS_IN_SPACING_MS;
    // Stored even when this return is too soon, so the spacing is measured from the previous
    // focus-in, accepted or not. With a spacing of 1000 ms, returns at 5000, 5800 and 6600 are
    // accepted, too soon and too soon.
    _lastFocusIn = now;
    if (tooSoon) return;

    if (const auto& keyboard = _registry->keyboardManager()) keyboard->forgetKeyboardRect();
    const bool signedIn = ProfileService::me() != nullptr;
    // Signed out, there is nothing to fetch, and a completed future lets the join below wait for
    // the next frame alone.
    FuturePtr configuration = signedIn ? SessionController::instance().getClientConfig() : Future::completed();
    const auto& video = _registry->videoService();
    // While a video ad is showing, the player's update is left out, but the configuration is still
    // fetched and the game is still told of the focus.
    if (signedIn && !(video && video->isAdShowing())) {
        configuration->onSuccess([durationLog] {
            SessionController::instance().getUpdateOfAuthenticatedUser()
                ->onSuccess([durationLog] { if (durationLog) durationLog->completeWithSuccess(); })
                ->onError([durationLog] { if (durationLog) durationLog->completeWithFailureGeneral(); });
        });
        configuration->onError([durationLog] { if (durationLog) durationLog->completeWithFailureGeneral(); });
    }
    FuturePtr nextFrame = Future::nextSignal(Loop::current().enterFrame());
    // Needs both the next frame and a successful configuration; if the configuration fails, the
    // game is not told. By then this object or the game may be gone, so both are checked again.
    nextFrame->join(configuration)->onSuccess([this, guard = _lifetime.guard()] {
        if (guard.expired()) return;
        if (Game::current()) gameFocusIn();
    });
    watchSocialLogin();
    Game* game = Game::current();
    if (game->screenManager()) game->screenManager()->refreshPvpListTimestamps();
    if (IQuizController* quiz = IQuizController::installed()) quiz->resumeGame(true);
    if (DeviceUtil::isAndroid()) {
        if (game->screenManager()) game->screenManager()->resumePvpCarousel();
        ServerCallManager::instance().resumePing();
        UserFlagsController::instance().resume();
    }
    CrashlyticsController::setAppInFocus(true);
}

void Main::gameFocusIn() {
    if (Game* game = Game::current()) game->onFocusIn();
}

void Main::watchSocialLogin() {
    const auto& facebook = _registry->facebook();
    if (!facebook) return;
    // The start time doubles as the identity of the login flow, and a negative value means none is
    // open. If 5000 is read now and again after the delay, it is the same stuck flow and is
    // cancelled; 9000 (a newer flow) or a negative value (finished) is left alone.
    const double flowStart = facebook->openOrReauthorizeSessionFlowInProgress();
    if (flowStart < 0) return;
    Loop::current().callLater(
        SOCIAL_LOGIN_WATCHDOG_MS,
        [facebook, flowStart] {
            if (facebook->openOrReauthorizeSessionFlowInProgress() != flowStart) return;
            facebook->clearOpenOrReauthorizeSessionCallbacks();
            facebook->logout();
            if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
        },
        _lifetime);
}

void Main::onMainInvoke(const NativeInvokeEvent& event) {
    const NativeInvokeEvent* invocation = &event;
    if (!_deepLinksReady) {
        // Copies the reason and arguments, since the event is only borrowed for this call. The
        // queue comes before the notification test, so an early notification is stored and then
        // ignored on replay.
        _pendingInvocations.emplace_back(event.reason(), event.arguments());
        return;
    }
    Logger::warn(INVOKE_TRACE, "invoke :: " + invocation->reason());
    if (invocation->reason() == "notification") {
        Logger::warn(INVOKE_TRACE, "ignoring push notification InvokeEvent");
        return;
    }
    const std::vector<std::string>& arguments = invocation->arguments();
    if (arguments.empty()) {
        Logger::warn(INVOKE_TRACE, "args :: []");
        return;
    }
    Value list = Value::list();
    for (const std::string& argument : arguments) list.push(Value(argument));
    // Links can carry tokens: what is logged is redacted.
    Logger::warn(INVOKE_TRACE, Logger::redactText("args :: " + Json::stringify(list)));
    // The platform hands arguments over as texts: the first one is the link.
    const std::string& link = arguments.front();
    ClientLog log(LogLevel::DEBUG, 0, Logger::redactText("Main.onMainInvoke string argument: " + link));
    // The controller gets the link as it came, because it may need the tokens in it; the logging
    // and reporting calls here use redacted text. With no controller installed, the path is not
    // kept.
    if (IDeepLinkingController* deepLinks = IDeepLinkingController::installed()) deepLinks->setPath(link);
    // The app-open report is analytics: an auto-login token in the link is not sent along.
    ServerCallManager::instance().trackAppOpened(Logger::redactText(link));
    if (TrackerController* tracker = TrackerController::instance()) tracker->clientLog(log);
    SessionProxy::instance().shouldRefreshNextTime();
}

void Main::uncaughtErrorHandler(std::exception_ptr error) {
    if (!error) return;
    try {
        // An exception_ptr can be inspected only by rethrowing it, and rethrowing a null one is
        // undefined, hence the test above.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Logger::uncaughtError(Error(e.what()));
    } catch (...) {
        // Not an error object: ignored.
    }
}

}  // namespace qx
