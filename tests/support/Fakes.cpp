// The destructors of the test doubles, defined here once: each is its class's first out-of-line
// virtual function, so the class's vtable and inline virtual functions are emitted in this object
// alone rather than in every test that makes one.
#include "support/CoreFixture.h"
#include "support/FakeAdManager.h"
#include "support/FakeAdMediationBridge.h"
#include "support/FakeAlertBridge.h"
#include "support/FakeAlertManager.h"
#include "support/FakeAppsFlyerBridge.h"
#include "support/FakeCrashlyticsBridge.h"
#include "support/FakeDeviceCapabilities.h"
#include "support/FakeDeviceIdBridge.h"
#include "support/FakeDeviceIdProvider.h"
#include "support/FakeDeviceUtil.h"
#include "support/FakeFacebook.h"
#include "support/FakeFacebookBridge.h"
#include "support/FakeFlurryBridge.h"
#include "support/FakeGoogleCloudStorageUpload.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeInAppPurchaseBridge.h"
#include "support/FakeKeyboardBridge.h"
#include "support/FakeKeyboardManager.h"
#include "support/FakeNativeAacPlayer.h"
#include "support/FakeNativeApplication.h"
#include "support/FakeNativeApplicationBridge.h"
#include "support/FakeNetworkInfo.h"
#include "support/FakePushNotificationBridge.h"
#include "support/FakePushNotificationManager.h"
#include "support/FakeRealTimeBridge.h"
#include "support/FakeShareManager.h"
#include "support/FakeShareSheetBridge.h"
#include "support/FakeSharedCredentials.h"
#include "support/FakeSharedData.h"
#include "support/FakeSharedDataBridge.h"
#include "support/FakeStorageManager.h"
#include "support/FakeTextProvider.h"
#include "support/FakeTweenTarget.h"
#include "support/FakeUploadBridge.h"
#include "support/FakeVideoRewardManager.h"
#include "support/FakeVideoRewardService.h"
#include "support/SdkFixture.h"

namespace qx::test {

// Defaulted outside the class body, the destructor counts as user-provided, so this line emits a
// real definition. The header only declares it, and a program that uses the class needs this
// object to link.
RecordingClientLogSink::~RecordingClientLogSink() = default;

// The body runs before the fixture's own members are destroyed, so resetAll works while they still
// exist. Code added here can still use those members, whereas a member's destructor runs after the
// reset.
CoreFixture::~CoreFixture() {
    InstanceResets::resetAll();
}

FakeAdManager::~FakeAdManager() = default;
FakeAdMediationBridge::~FakeAdMediationBridge() = default;
// The nested fakes are separate polymorphic classes, so each needs its own definition, qualified
// by the enclosing bridge.
FakeAdMediationBridge::FakeBanner::~FakeBanner() = default;
FakeAdMediationBridge::FakeInterstitial::~FakeInterstitial() = default;
FakeAdMediationBridge::FakeRewardedVideo::~FakeRewardedVideo() = default;
FakeAdMediationBridge::FakeOfferWall::~FakeOfferWall() = default;

FakeAlertBridge::~FakeAlertBridge() = default;

FakeAlertManager::~FakeAlertManager() = default;

FakeAppsFlyerBridge::~FakeAppsFlyerBridge() = default;

FakeCrashlyticsBridge::~FakeCrashlyticsBridge() = default;

FakeDeviceCapabilities::~FakeDeviceCapabilities() = default;

FakeDeviceIdBridge::~FakeDeviceIdBridge() = default;

FakeDeviceIdProvider::~FakeDeviceIdProvider() = default;

FakeDeviceUtil::~FakeDeviceUtil() = default;

FakeFacebook::~FakeFacebook() = default;

FakeFacebookBridge::~FakeFacebookBridge() = default;

FakeFlurryBridge::~FakeFlurryBridge() = default;

FakeGoogleCloudStorageUpload::~FakeGoogleCloudStorageUpload() = default;

FakeHttpTransport::~FakeHttpTransport() = default;

FakeInAppPurchaseBridge::~FakeInAppPurchaseBridge() = default;

FakeKeyboardBridge::~FakeKeyboardBridge() = default;

FakeKeyboardManager::~FakeKeyboardManager() = default;

FakeNativeAacPlayer::~FakeNativeAacPlayer() = default;

FakeNativeAacBridge::~FakeNativeAacBridge() = default;

FakeNativeApplication::~FakeNativeApplication() = default;

FakeNativeApplicationBridge::~FakeNativeApplicationBridge() = default;

FakeNetworkInfo::~FakeNetworkInfo() = default;

FakePushNotificationBridge::~FakePushNotificationBridge() = default;
FakePushNotificationManager::~FakePushNotificationManager() = default;

FakeRealTimeBridge::~FakeRealTimeBridge() = default;

FakeShareManager::~FakeShareManager() = default;

FakeShareSheetBridge::~FakeShareSheetBridge() = default;

FakeSharedCredentialsTextInput::~FakeSharedCredentialsTextInput() = default;

FakeSharedCredentials::~FakeSharedCredentials() = default;

FakeSharedData::~FakeSharedData() = default;

FakeSharedDataBridge::~FakeSharedDataBridge() = default;

FakeStorageManager::~FakeStorageManager() = default;

// Withdraws this provider from Translations, which would otherwise keep a pointer to a destroyed
// object.
FakeTextProvider::~FakeTextProvider() {
    // The comparison protects a replacement: if provider A was installed and then B, destroying A
    // leaves B in place, and destroying B sets the provider to null.
    if (Translations::provider() == this) Translations::setProvider(nullptr);
}

FakeTweenTarget::~FakeTweenTarget() = default;

// Destroys the recorded uploads with their callbacks and calls none of them, so an upload the test
// never reported on ends without a status.
FakeUploadBridge::~FakeUploadBridge() = default;

// Drops only this object's share of playResult. A caller that kept the future from playVideo still
// holds it, and a pending one stays pending.
FakeVideoRewardManager::~FakeVideoRewardManager() = default;

// Releases the service's share of its manager. The plain pointer from videoRewardManager owns
// nothing, so it outlives the service only if the test holds its own shared pointer to the
// manager.
FakeVideoRewardService::~FakeVideoRewardService() = default;

// As in CoreFixture, the reset comes first and the fixture's members are destroyed after it, so
// the logger is reset while they still exist.
SdkFixture::~SdkFixture() {
    VonoLogger::reset();
}

}  // namespace qx::test
