/*
 * Puts the game together for the desktop: it applies the URLs from the options, builds the native
 * bridges, hands them to the startup loader and to Main, and then creates the preloader. install
 * wraps the application in its bridge and leaves the rest to start. For pushes and purchases a
 * bridge given in Host wins over the options, and a URL in the options over the plain desktop
 * bridge. The loader and the game share the same storage, device id bridge, capabilities and
 * Facebook service.
 */
#include "app/AppStart.h"

#include "app/Main.h"
#include "app/NativeServiceFactories.h"
#include "app/config/BuildSettings.h"
#include "app/config/GameConfig.h"
#include "app/preloader/QuavixPreloader.h"
#include "app/preloader/QuavixStartupLoader.h"
#include "app/preloader/StartupLoaderUrls.h"
#include "core/native/DeviceIdProvider.h"
#include "core/native/KeyboardManager.h"
#include "core/native/MobileDeviceCapabilities.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeApplicationManager.h"
#include "core/native/NetworkInfo.h"
#include "core/native/desktop/DesktopAdMediationBridge.h"
#include "core/native/MobileAmazonMP3.h"
#include "core/native/desktop/DesktopAmazonMP3StoreBridge.h"
#include "core/native/desktop/DesktopDeviceIdBridge.h"
#include "core/native/desktop/DesktopFacebookBridge.h"
#include "core/native/GoogleCloudStorageUploadManager.h"
#include "core/native/desktop/DesktopImagePickerBridge.h"
#include "core/native/desktop/DesktopUploadBridge.h"
#include "core/native/desktop/DesktopInAppPurchaseBridge.h"
#include "core/native/desktop/DesktopKeyboardBridge.h"
#include "core/native/desktop/DesktopNativeApplicationBridge.h"
#include "core/native/desktop/DesktopAppleMusicBridge.h"
#include "core/native/desktop/DesktopNetworkBridge.h"
#include "core/native/desktop/DesktopPushNotificationBridge.h"
#include "core/native/desktop/DesktopShareSheetBridge.h"
#include "core/storage/StorageManager.h"
#include "server/IGameHost.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "ui/popups/StoreSandboxPurchasePopUp.h"
#include "platform/Application.h"
#include "platform/display/Stage.h"

namespace qx {

namespace {

// The signed-in player's session, for the push stand-in; none before the game stands.
std::optional<DesktopPushNotificationBridge::Session> signedInSession() {
    // Tested before either instance() is asked for, as this can be called while the game is still
    // starting.
    if (!IGameHost::installed() || !SessionProxy::exists()) return std::nullopt;
    const std::optional<std::string> token = SessionController::instance().getServerToken();
    const std::optional<std::string> userId = SessionProxy::instance().getUserId();
    // A session needs both parts; with one missing the player counts as signed out.
    if (!token || !userId) return std::nullopt;
    return DesktopPushNotificationBridge::Session{*userId, *token};
}

// The push address refused the player's credentials: the session handles it as it does a
// refused request of its own (the authentication-error popup, then the logout).
void pushSessionRefused(const std::string& error) {
    // A refusal that arrives before the game host is installed is dropped, as there is no session
    // to handle it yet.
    if (IGameHost::installed()) SessionController::instance().handleGenericError(Value(error));
}

}  // namespace

std::shared_ptr<QuavixPreloader> AppStart::install(Application& app) {
    // Only the application slot is filled. The empty push and purchase slots make start choose
    // from the options.
    Host host;
    // The bridge gets a plain pointer and no ownership: app belongs to the caller.
    host.application = std::make_shared<DesktopNativeApplicationBridge>(&app);
    return start(app.options(), app.stage(), std::move(host));
}

// Takes host by value and moves its members out one by one, so each of them can be used only once
// below.
std::shared_ptr<QuavixPreloader> AppStart::start(const AppOptions& options, Stage& stage, Host host) {
    // The loader's address is read back from GameConfig after the change, so both use the same
    // one. An empty or refused URL leaves both as they were.
    if (!options.serverUrl.empty() && GameConfig::setServerUrl(options.serverUrl))
        StartupLoaderUrls::setQuavixUrl(GameConfig::SERVER_URL());
    if (!options.ftueConfigUrl.empty()) GameConfig::setFtueConfigUrl(options.ftueConfigUrl);

    // One storage object serves the startup loader, the game and the sandbox purchases, so what
    // one of them stores is there for the others.
    auto storage = std::make_shared<StorageManager>(options.storageDir);
    auto deviceIds = std::make_shared<DesktopDeviceIdBridge>();
    // Besides web addresses and mail links, only the app's own store pages may open outside the game.
    auto capabilities = std::make_shared<MobileDeviceCapabilities>(std::vector<std::string>{
        std::string(BuildSettings::STORE_LINK_IOS), std::string(BuildSettings::STORE_LINK_ANDROID),
        std::string(BuildSettings::FREE_ITUNES_APP_URL), std::string(BuildSettings::FREE_GOOGLE_PLAY_APP_URL),
        std::string(BuildSettings::FREE_AMAZON_APP_URL)}, std::move(host.openLink));
    // The Facebook service and the share manager over this platform's bridges.
    auto facebook = NativeServiceFactories::makeFacebook(std::make_shared<DesktopFacebookBridge>());
    // Taken out of host into a variable because it is needed twice: by the application manager
    // and, at the end, by the preloader.
    std::shared_ptr<INativeApplicationBridge> application = std::move(host.application);

    QuavixStartupLoader::Services services;
    // These are copies of the shared pointers, not moves, since the same objects go into
    // main.native further down.
    services.storage = storage;
    services.deviceIds = deviceIds;
    services.capabilities = capabilities;
    services.facebook = facebook;
    QuavixStartupLoader::instance().setServices(std::move(services));

    // The desktop has no shared credentials, shared data or native alerts:
    // those slots stay empty.
    Main::Services main;
    main.native.storage = storage;
    main.native.deviceUtil = std::make_shared<MobileDeviceUtil>();
    // The bridge takes the opposite of the option: offline set to true passes false.
    main.native.networkInfo = std::make_shared<NetworkInfo>(std::make_shared<DesktopNetworkBridge>(!options.offline));
    // Wraps the same bridge the startup loader got, so both ask one source for the device's ids.
    main.native.deviceIDProvider = std::make_shared<DeviceIdProvider>(deviceIds);
    main.native.deviceCapabilities = capabilities;
    main.native.facebook = facebook;
    main.native.shareManager = NativeServiceFactories::makeShareManager(std::make_shared<DesktopShareSheetBridge>());
    // Only the bridge goes in here; the image picker over it is left to the step
    // AppEntrySteps::SET_IMAGE_PICKER.
    main.native.imagePickerBridge = std::make_shared<DesktopImagePickerBridge>();
    main.native.googleCloudStorageUploadManager =
        std::make_shared<GoogleCloudStorageUploadManager>(std::make_shared<DesktopUploadBridge>());
    // As with the image picker, the ad manager and video service over this bridge come from a
    // step, AppEntrySteps::SET_AD_SERVICES.
    main.native.adMediationBridge = std::make_shared<DesktopAdMediationBridge>();
    // With a push address the desktop takes the signed-in player's pushes from it.
    std::shared_ptr<IPushNotificationBridge> pushes = std::move(host.pushNotifications);
    // A bridge from the host is used as it is, and pushUrl is then ignored. Otherwise the session
    // is passed as a function, not a value: nobody needs to be signed in yet, and each call reads
    // the token and user id of that moment.
    if (!pushes) {
        pushes = options.pushUrl.empty()
                     ? std::make_shared<DesktopPushNotificationBridge>()
                     : std::make_shared<DesktopPushNotificationBridge>(DesktopPushNotificationBridge::PushSource{
                           options.pushUrl, [] { return signedInSession(); }, &pushSessionRefused});
    }
    main.native.pushNotificationManager = NativeServiceFactories::makePushNotificationManager(pushes);
    main.native.appleMusicManager = NativeServiceFactories::makeMusic(std::make_shared<DesktopAppleMusicBridge>());
    main.native.keyboardManager = std::make_shared<KeyboardManager>(std::make_shared<DesktopKeyboardBridge>());
    // Gets the same capabilities object as the rest of the game, so the list of store pages
    // allowed to open is kept in one place.
    main.native.amazonMP3Interface = std::make_shared<MobileAmazonMP3>(
        std::make_shared<DesktopAmazonMP3StoreBridge>(capabilities, GameConfig::MUSIC_STORE_WEB_URL()), capabilities,
        std::string(GameConfig::AMAZON_MP3_REFERRER_NAME));
    main.native.nativeApplicationManager = std::make_shared<NativeApplicationManager>(application);
    // The desktop has no store; with a store sandbox its stand-in buys from the sandbox. A host
    // (the tests) may give its own.
    if (host.inAppPurchase)
        main.native.inAppPurchase = std::move(host.inAppPurchase);
    else
        main.native.inAppPurchase =
            options.storeSandboxUrl.empty()
                ? std::make_shared<DesktopInAppPurchaseBridge>()
                : std::make_shared<DesktopInAppPurchaseBridge>(DesktopInAppPurchaseBridge::Sandbox{
                      options.storeSandboxUrl, &StoreSandboxPurchasePopUp::confirm, storage});
    main.facebookAppId = std::string(GameConfig::FB_APP_ID);
    // main is moved away here, so every service has to be in its slot before this call.
    Main::registerAsSecondStage(std::move(main));

    // Comes last, when the URLs are set and both the loader's and the game's services are handed
    // over.
    return QuavixPreloader::create(stage, application);
}

}  // namespace qx
