/*
 * Builds a complete set of native service fakes and wires them into a registry. A test creates the
 * struct, adjusts the fakes through its typed pointers, and calls registry, which passes the
 * result of services to the registry's create. The pointers are shared, so the test and the
 * registry work on the same objects, and a field changed on a fake afterwards is seen through
 * both. Replacing a pointer in the struct is different: it has to happen before services runs,
 * because that call copies the pointers.
 */
#pragma once

#include <memory>

#include "core/native/NativeServiceRegistry.h"
#include "support/FakeAdManager.h"
#include "support/FakeAlertManager.h"
#include "support/FakeAmazonMP3.h"
#include "support/FakeDeviceCapabilities.h"
#include "support/FakeDeviceIdProvider.h"
#include "support/FakeDeviceUtil.h"
#include "support/FakeFacebook.h"
#include "support/FakeGoogleCloudStorageUpload.h"
#include "support/FakeImagePickerBridge.h"
#include "support/FakeInAppPurchaseBridge.h"
#include "support/FakeKeyboardManager.h"
#include "support/FakeNativeApplication.h"
#include "support/FakeNativeMusic.h"
#include "support/FakeNetworkInfo.h"
#include "support/FakePushNotificationManager.h"
#include "support/FakeShareManager.h"
#include "support/FakeSharedCredentials.h"
#include "support/FakeSharedData.h"
#include "support/FakeStorageManager.h"
#include "support/FakeVideoRewardService.h"

namespace qx::test {

// One fake per registry slot, and a registry built with all of them.
struct FakeNativeServices {
    std::shared_ptr<FakeStorageManager> storage = std::make_shared<FakeStorageManager>();
    std::shared_ptr<FakeDeviceUtil> deviceUtil = std::make_shared<FakeDeviceUtil>();
    // Starts out connected and on wifi; a test of offline behaviour has to change that.
    std::shared_ptr<FakeNetworkInfo> networkInfo = std::make_shared<FakeNetworkInfo>();
    std::shared_ptr<FakeDeviceIdProvider> deviceIDProvider = std::make_shared<FakeDeviceIdProvider>();
    std::shared_ptr<FakeDeviceCapabilities> deviceCapabilities = std::make_shared<FakeDeviceCapabilities>();
    std::shared_ptr<FakeFacebook> facebook = std::make_shared<FakeFacebook>();
    std::shared_ptr<FakeGoogleCloudStorageUpload> upload = std::make_shared<FakeGoogleCloudStorageUpload>();
    std::shared_ptr<FakeSharedData> sharedData = std::make_shared<FakeSharedData>();
    std::shared_ptr<FakeShareManager> shareManager = std::make_shared<FakeShareManager>();
    std::shared_ptr<FakeSharedCredentials> sharedCredentials = std::make_shared<FakeSharedCredentials>();
    std::shared_ptr<FakeImagePickerBridge> imagePickerBridge = std::make_shared<FakeImagePickerBridge>();
    std::shared_ptr<FakeAdManager> adManager = std::make_shared<FakeAdManager>();
    std::shared_ptr<FakeVideoRewardService> videoService = std::make_shared<FakeVideoRewardService>();
    std::shared_ptr<FakePushNotificationManager> push = std::make_shared<FakePushNotificationManager>();
    // Holds an empty developer token at first, so token asks fail until the test sets one.
    std::shared_ptr<FakeNativeMusic> music = std::make_shared<FakeNativeMusic>();
    std::shared_ptr<FakeKeyboardManager> keyboard = std::make_shared<FakeKeyboardManager>();
    std::shared_ptr<FakeAmazonMP3> amazonMP3 = std::make_shared<FakeAmazonMP3>();
    // Stays silent until something calls init on it, so a test that sends application events has
    // to see to that first.
    std::shared_ptr<FakeNativeApplication> application = std::make_shared<FakeNativeApplication>();
    std::shared_ptr<FakeAlertManager> alerts = std::make_shared<FakeAlertManager>();
    std::shared_ptr<FakeInAppPurchaseBridge> inAppPurchase = std::make_shared<FakeInAppPurchaseBridge>();

    // Every fake in its slot; the image picker is made over the bridge by the app entry.
    NativeServiceRegistry::Services services() const {
        // The initializer is positional, so its order must follow the order of the fields in
        // Services. Inserting or moving a field there means changing this list at the same place;
        // where two neighbouring slots accept the same pointer, the compiler would not notice a
        // swap. The nullptr holds the eleventh place, between sharedCredentials and adManager, so
        // that the later fakes stay in line.
        NativeServiceRegistry::Services s{storage,      deviceUtil, networkInfo, deviceIDProvider, deviceCapabilities,
                                          facebook,     upload,     sharedData,  shareManager,     sharedCredentials,
                                          nullptr,      adManager,  videoService, push,            music,
                                          keyboard,     amazonMP3,  application, alerts,           inAppPurchase};
        // Set by name, since the bridge is not part of the positional list above.
        s.imagePickerBridge = imagePickerBridge;
        return s;
    }
    // A registry of the fakes (it becomes the instance).
    NativeServiceRegistryPtr registry() const { return NativeServiceRegistry::create(services()); }
};

}  // namespace qx::test
