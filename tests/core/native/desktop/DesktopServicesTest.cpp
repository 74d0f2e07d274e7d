/*
 * Checks how the services answer over the desktop bridges, first through a whole registry wired
 * with them and then bridge by bridge. Answers come by three routes: return values, callbacks that
 * are checked as soon as the call returns, and signals. Where a signal has to stay silent, the
 * loop is advanced before the check, so that a delayed one would be noticed. Listeners are
 * attached before the call that could trigger them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/native/DeviceIdProvider.h"
#include "core/native/GoogleCloudStorageUploadManager.h"
#include "core/native/KeyboardManager.h"
#include "core/native/MobileDeviceCapabilities.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/MobileSharedCredentials.h"
#include "core/native/NativeApplicationManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/NetworkInfo.h"
#include "core/native/SharedDataManager.h"
#include "core/native/desktop/DesktopAdMediationBridge.h"
#include "core/native/desktop/DesktopInAppPurchaseBridge.h"
#include "core/native/MobileAmazonMP3.h"
#include "core/native/desktop/DesktopAmazonMP3StoreBridge.h"
#include "core/native/desktop/DesktopDeviceIdBridge.h"
#include "core/native/desktop/DesktopFacebookBridge.h"
#include "core/native/desktop/DesktopImagePickerBridge.h"
#include "core/native/desktop/DesktopKeyboardBridge.h"
#include "core/native/desktop/DesktopNativeApplicationBridge.h"
#include "core/native/desktop/DesktopNetworkBridge.h"
#include "core/native/desktop/DesktopPushNotificationBridge.h"
#include "core/native/desktop/DesktopShareSheetBridge.h"
#include "core/storage/StorageManager.h"
#include "platform/Application.h"
#include "support/CoreFixture.h"
#include "support/TempDirectory.h"

namespace qx {
namespace {

class DesktopServicesTest : public test::CoreFixture {};

TEST_F(DesktopServicesTest, TheEntrysDesktopRegistryInstallsTheServicesOverDesktopBridges) {
    // As the app entry builds and starts it on this machine; --offline starts without network.
    const char* args[] = {"quavix", "--offline"};
    const AppOptions options = AppOptions::parse(2, args);
    // The rest of the test rests on this flag: the network bridge is built from its negation, so
    // offline gives false there and the registry must report no connection.
    ASSERT_TRUE(options.offline);
    // With a count of 1 only the program name is read, so the same array also shows that the flag
    // is off unless given.
    EXPECT_FALSE(AppOptions::parse(1, args).offline);

    test::TempDirectory dir;
    // The keyboard rectangle expected at the end belongs to this profile, so the scope opens
    // before the services are built and lasts for the whole test.
    DeviceProfileScope scope("android");
    // Kept in a variable because the focus event is raised on the bridge itself later, while the
    // KeyboardManager in the registry holds the same instance.
    auto keyboardBridge = std::make_shared<DesktopKeyboardBridge>();
    // The entries go by position. A nullptr converts to a shared pointer of any type, so the
    // compiler cannot tell one empty slot from another; count them when adding or moving a
    // service.
    auto registry = NativeServiceRegistry::create({
        std::make_shared<StorageManager>(dir.path()),
        std::make_shared<MobileDeviceUtil>(),
        std::make_shared<NetworkInfo>(std::make_shared<DesktopNetworkBridge>(!options.offline)),
        std::make_shared<DeviceIdProvider>(std::make_shared<DesktopDeviceIdBridge>()),
        std::make_shared<MobileDeviceCapabilities>(),
        nullptr,  // the Facebook service is a feature's, over DesktopFacebookBridge
        std::make_shared<GoogleCloudStorageUploadManager>(nullptr),
        std::make_shared<SharedDataManager>(nullptr),
        nullptr,  // the share manager is a feature's, over DesktopShareSheetBridge
        std::make_shared<MobileSharedCredentials>(nullptr),
        nullptr,  // the image picker is the chat's, over the bridge below
        nullptr,  // the ad manager and the video service are the ads feature's, over the bridge below
        nullptr,
        nullptr,  // the push manager is the notifications feature's, over DesktopPushNotificationBridge
        nullptr,  // the music service is the songs feature's, over DesktopAppleMusicBridge
        std::make_shared<KeyboardManager>(keyboardBridge),
        std::make_shared<MobileAmazonMP3>(std::make_shared<DesktopAmazonMP3StoreBridge>(nullptr, "https://store.invalid/"),
                                          nullptr, std::nullopt),
        std::make_shared<NativeApplicationManager>(std::make_shared<DesktopNativeApplicationBridge>(nullptr)),
        nullptr,  // no native alerts: the game's own popups
        nullptr,
        std::make_shared<DesktopAdMediationBridge>(),
        std::make_shared<DesktopImagePickerBridge>(),
    });
    registry->nativeApplicationManager()->init();
    registry->networkInfo()->init();

    EXPECT_FALSE(registry->alertManager());
    EXPECT_TRUE(registry->imagePickerBridge());
    EXPECT_FALSE(registry->networkInfo()->isConnected());
    EXPECT_FALSE(registry->networkInfo()->isOnWifi());
    // The loop is not turned between init and this check, so the future has to be settled already
    // when init returns it.
    EXPECT_TRUE(registry->deviceIDProvider()->init()->isSuccess());
    // These three managers were built over a null pointer, and each says so in its own terms: not
    // supported, an empty result, a failed future.
    EXPECT_FALSE(registry->sharedData()->isSupported());
    EXPECT_FALSE(registry->sharedCredentials()->getTextInput());
    EXPECT_TRUE(registry->googleCloudStorageUploadManager()->uploadWithFuture("/tmp/a.png", Value())->isFailure());

    std::optional<ScreenRect> shown;
    // The optional stays empty until the signal fires, so the comparison below fails both for a
    // wrong rectangle and for no signal at all.
    registry->keyboardManager()->keyboardDidShow().add([&](const ScreenRect& r) { shown = r; });
    keyboardBridge->textInputFocused();
    // The second and fourth numbers add up to 2400 (1500 + 900), as they do in the rectangle given
    // before a keyboard was ever shown (1200 + 1200, in the next test).
    EXPECT_EQ(shown, (ScreenRect{0, 1500, 1080, 900}));
}

TEST_F(DesktopServicesTest, DesktopBridgesAnswerNeutrally) {
    // The same bridge as in the registry test, now built with true: both the connection and the
    // wifi answer follow that one flag.
    NetworkInfo network(std::make_shared<DesktopNetworkBridge>(true));
    network.init();
    EXPECT_TRUE(network.isConnected());
    EXPECT_TRUE(network.isOnWifi());

    DeviceIdProvider ids(std::make_shared<DesktopDeviceIdBridge>());
    EXPECT_TRUE(ids.init()->isSuccess());
    // The id is a fixed text, so it cannot tell one desktop run from another.
    EXPECT_EQ(ids.getID(), "simulator");
    EXPECT_EQ(ids.getIDFV(), "");

    DeviceProfileScope scope("android");
    KeyboardManager keyboard(std::make_shared<DesktopKeyboardBridge>());
    // With no saved size the manager falls back to a default for the profile, which is taller than
    // the keyboard shown in the registry test: 1200 against 900.
    EXPECT_FALSE(keyboard.hasSavedKeyboardSize());
    EXPECT_EQ(keyboard.getKeyboardRect(), (ScreenRect{0, 1200, 1080, 1200}));
}

// The push stand-in asks for the permission at the registration, as a phone does, and the
// player allows; the system settings allow too. No token ever comes.
TEST_F(DesktopServicesTest, ThePushPermissionIsGrantedAtTheRegistrationOrInTheSettings) {
    // Asks anew on each call and reads the future at once, so the bridge must have settled it by
    // then. Success alone is not a yes: the value on the right side must be true as well.
    const auto permission = [](DesktopPushNotificationBridge& push) {
        const FuturePtr asked = push.areNotificationsEnabled();
        return asked->isSuccess() && asked->result()->getRight() == Value(true);
    };
    struct Case {
        const char* name;
        std::function<void(DesktopPushNotificationBridge&)> grant;
    };
    // Two ways to the same grant. The expectations are shared, so a new way needs only a row, and
    // its name tells which one failed.
    const Case cases[] = {
        {"registration", [](DesktopPushNotificationBridge& push) { push.registerForNotifications("1", {}); }},
        {"settings", [](DesktopPushNotificationBridge& push) { push.openSettings(std::string("chat")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bridge for each row; with a shared one the grant of the first row would break
        // the "not asked yet" check of the second.
        DesktopPushNotificationBridge push;
        std::vector<std::string> heard;
        // Both signals write to one list, so the single comparison at the end covers what was
        // announced, how often and in which order.
        push.permissionChanged.add([&](bool on) { heard.push_back(on ? "on" : "off"); });
        push.tokenReceived.add([&](const std::string& token) { heard.push_back("token " + token); });
        EXPECT_TRUE(push.isSupported());
        EXPECT_TRUE(push.canOpenSettings());
        EXPECT_FALSE(permission(push)) << "not asked yet";
        // The second grant finds the permission already given. A bridge that announced it again
        // would leave "on" twice in heard.
        c.grant(push);
        c.grant(push);
        EXPECT_TRUE(permission(push));
        // No row names this channel, yet it counts as enabled: the answer does not need the
        // channel to be registered first.
        EXPECT_TRUE(push.isChannelEnabled("party"));
        loop().advance(1000);
        EXPECT_EQ(heard, std::vector<std::string>{"on"}) << "announced once, and no token";
    }
}

TEST_F(DesktopServicesTest, TheStoreTheOfferWallAndVideosRefuseClearly) {
    DesktopInAppPurchaseBridge store;
    std::optional<InAppPurchaseOutcome> outcome;
    store.purchaseProduct("coins.pack.500", [&](const InAppPurchaseOutcome& o) { outcome = o; });
    // The loop has not been turned, so the refusal must arrive inside purchaseProduct. The
    // assertion also guards the dereferences below.
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->failed());
    EXPECT_EQ(outcome->errorCode, IInAppPurchaseBridge::NOT_SUPPORTED);
    EXPECT_TRUE(store.unfinishedTransactions().empty());

    // No ad SDK: not supported, no set-up report, and no banner, interstitial, video or wall.
    DesktopAdMediationBridge ads;
    EXPECT_FALSE(ads.isSupported());
    bool initialized = false;
    IAdMediationBridge::Setup setup;
    setup.interstitialZoneId = "zone";
    ads.setup(setup, [&] { initialized = true; });
    EXPECT_FALSE(initialized);
    // The factories return empty pointers instead of objects that do nothing, so a caller has to
    // test each result.
    EXPECT_FALSE(ads.createBanner("banner", 1));
    EXPECT_FALSE(ads.createInterstitial("zone"));
    EXPECT_FALSE(ads.createRewardedVideo("video"));
    EXPECT_FALSE(ads.offerWall());
}

TEST_F(DesktopServicesTest, TheFacebookSdkIsUnavailableAndAnswersLoginsWithItsErrorAtOnce) {
    DesktopFacebookBridge facebook;
    EXPECT_FALSE(facebook.isAvailable());
    std::vector<std::string> calls;
    // Initialization does report back although the SDK is unavailable, so a start that waits for
    // this callback can go on.
    facebook.initialize("app-id", [&] { calls.push_back("initialized"); });
    facebook.logInWithReadPermissions({"user_friends"}, [&](bool ok, bool cancelled, const std::string& error) {
        calls.push_back(std::string(ok ? "ok" : "-") + (cancelled ? " cancelled " : " ") + error);
    });
    // A login that is neither ok nor cancelled is written as "-", then a blank, then the error,
    // which gives the second entry. The list also shows that both callbacks ran, in order, before
    // their calls returned.
    EXPECT_EQ(calls, (std::vector<std::string>{"initialized", std::string("- ") + DesktopFacebookBridge::NOT_SUPPORTED}));
    EXPECT_FALSE(facebook.currentAccessToken());
    // Starts as a text because a fresh Value is null already, which would hide a callback that
    // never ran.
    Value reply = "untouched";
    facebook.graphRequest("me", Value(), "GET", [&](const Value& v) { reply = v; });
    EXPECT_TRUE(reply.isNull());
    bool dialogAnswered = false;
    IFacebookBridge::GameRequestContent request;
    request.message = "m";
    request.recipients = {"1"};
    facebook.showGameRequestDialog(request, true, [&](const Value&) { dialogAnswered = true; });
    facebook.showShareLinkDialog({}, [&](const Value&) { dialogAnswered = true; });
    // Unlike the login and the graph request, the dialogs have not called back when they return,
    // so code that opens one must not count on an immediate answer.
    EXPECT_FALSE(dialogAnswered);
}

TEST_F(DesktopServicesTest, TheShareSheetIsUnsupported) {
    DesktopShareSheetBridge sheet;
    EXPECT_FALSE(sheet.isSupported());
    // One counter serves both signals, since neither a share nor a cancel may be reported.
    int heard = 0;
    sheet.didShare().add([&](const std::string&) { ++heard; });
    sheet.cancelled().add([&] { ++heard; });
    sheet.share({IShareSheetBridge::Item::ofText("hello")});
    sheet.shareWithActivityTexts({});
    loop().advance(1000);
    EXPECT_EQ(heard, 0);
}

TEST_F(DesktopServicesTest, UploadWithoutANativeSideIsRefused) {
    GoogleCloudStorageUploadManager upload(nullptr);
    // The refusal does not hang on the argument: this one carries an uploadUrl, the registry test
    // passes an empty value, and both fail.
    auto result = upload.uploadWithFuture("/tmp/a.png", Value::object({{"uploadUrl", "https://x"}}));
    ASSERT_TRUE(result->isFailure());
    // A failed future holds its reason on the left side; a successful one holds its value on the
    // right, as the push permission does.
    EXPECT_EQ(result->result()->getLeft(), Value("Upload not supported on this platform"));
}

}  // namespace
}  // namespace qx
