#pragma once

#include <memory>

#include "core/async/TriggerFuture.h"
#include "core/native/IAdManager.h"
#include "core/native/IAdMediationBridge.h"
#include "core/native/IAlertManager.h"
#include "core/native/IAmazonMP3.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/IDeviceIdProvider.h"
#include "core/native/IGoogleCloudStorageUpload.h"
#include "core/native/IInAppPurchaseBridge.h"
#include "core/native/IImagePicker.h"
#include "core/native/IImagePickerBridge.h"
#include "core/native/IKeyboardManager.h"
#include "core/native/INativeApplication.h"
#include "core/native/INativeMusic.h"
#include "core/native/INetworkInfo.h"
#include "core/native/IPushNotificationManager.h"
#include "core/native/IQXDeviceUtil.h"
#include "core/native/IQXFacebook.h"
#include "core/native/IShareManager.h"
#include "core/native/ISharedCredentials.h"
#include "core/native/ISharedData.h"
#include "core/native/IStorageManager.h"
#include "core/native/IVideoRewardService.h"
#include "platform/Object.h"

namespace qx {

class NativeServiceRegistry;
using NativeServiceRegistryPtr = std::shared_ptr<NativeServiceRegistry>;

// The single holder of the services through which the game reaches the device: twenty slots,
// each holding one service by its interface, or nothing. The registry only holds them; it never
// releases or replaces a service by itself.
class NativeServiceRegistry final : public Object {
    struct Token {};

public:
    // One service per slot, in the slots' order; any may be left empty.
    struct Services {
        std::shared_ptr<IStorageManager> storage{};
        std::shared_ptr<IQXDeviceUtil> deviceUtil{};
        std::shared_ptr<INetworkInfo> networkInfo{};
        std::shared_ptr<IDeviceIdProvider> deviceIDProvider{};
        std::shared_ptr<IDeviceCapabilities> deviceCapabilities{};
        std::shared_ptr<IQXFacebook> facebook{};
        std::shared_ptr<IGoogleCloudStorageUpload> googleCloudStorageUploadManager{};
        std::shared_ptr<ISharedData> sharedData{};
        std::shared_ptr<IShareManager> shareManager{};
        std::shared_ptr<ISharedCredentials> sharedCredentials{};
        std::shared_ptr<IImagePicker> imagePicker{};
        std::shared_ptr<IAdManager> adManager{};
        std::shared_ptr<IVideoRewardService> videoService{};
        std::shared_ptr<IPushNotificationManager> pushNotificationManager{};
        std::shared_ptr<INativeMusic> appleMusicManager{};
        std::shared_ptr<IKeyboardManager> keyboardManager{};
        std::shared_ptr<IAmazonMP3> amazonMP3Interface{};
        std::shared_ptr<INativeApplication> nativeApplicationManager{};
        std::shared_ptr<IAlertManager> alertManager{};
        std::shared_ptr<IInAppPurchaseBridge> inAppPurchase{};
        // The platform's ad SDK, which the ad services are made over.
        std::shared_ptr<IAdMediationBridge> adMediationBridge{};
        // The platform's native image picker, which the image picker is made over.
        std::shared_ptr<IImagePickerBridge> imagePickerBridge{};
    };

    // Builds a registry holding the services, makes it the instance and, for the first one
    // built, completes instanceFuture with it.
    static NativeServiceRegistryPtr create(Services services);
    // Builds a registry with every slot empty.
    static NativeServiceRegistryPtr create();
    NativeServiceRegistry(Token, Services services) : _services(std::move(services)) {}

    // The registry built most recently; empty until one is built.
    static NativeServiceRegistryPtr instance();
    // Completed with the first registry built; never fails.
    static TriggerFuturePtr instanceFuture();
    // Forgets the instance and starts a new pending instanceFuture (tests).
    static void resetInstance();

    // Local storage.
    const std::shared_ptr<IStorageManager>& storage() const { return _services.storage; }
    // Device model text and device-id fields of requests.
    const std::shared_ptr<IQXDeviceUtil>& deviceUtil() const { return _services.deviceUtil; }
    // Connectivity and Wi-Fi state.
    const std::shared_ptr<INetworkInfo>& networkInfo() const { return _services.networkInfo; }
    // Native, vendor and advertising identifiers.
    const std::shared_ptr<IDeviceIdProvider>& deviceIDProvider() const { return _services.deviceIDProvider; }
    // OS version, model, native scale, haptics, store and sharing capabilities.
    const std::shared_ptr<IDeviceCapabilities>& deviceCapabilities() const { return _services.deviceCapabilities; }
    // Facebook login, token, friends, requests and posts.
    const std::shared_ptr<IQXFacebook>& facebook() const { return _services.facebook; }
    // Picture upload to cloud storage.
    const std::shared_ptr<IGoogleCloudStorageUpload>& googleCloudStorageUploadManager() const {
        return _services.googleCloudStorageUploadManager;
    }
    // Login data shared between the apps of one group.
    const std::shared_ptr<ISharedData>& sharedData() const { return _services.sharedData; }
    // The native share sheet.
    const std::shared_ptr<IShareManager>& shareManager() const { return _services.shareManager; }
    // The platform's saved web credentials.
    const std::shared_ptr<ISharedCredentials>& sharedCredentials() const { return _services.sharedCredentials; }
    // Camera, photo library and recent images.
    const std::shared_ptr<IImagePicker>& imagePicker() const { return _services.imagePicker; }
    // Banner, interstitial and offer-wall ads.
    const std::shared_ptr<IAdManager>& adManager() const { return _services.adManager; }
    // Rewarded videos.
    const std::shared_ptr<IVideoRewardService>& videoService() const { return _services.videoService; }
    const std::shared_ptr<IAdMediationBridge>& adMediationBridge() const { return _services.adMediationBridge; }
    const std::shared_ptr<IImagePickerBridge>& imagePickerBridge() const { return _services.imagePickerBridge; }
    // Push and local notifications, badge number.
    const std::shared_ptr<IPushNotificationManager>& pushNotificationManager() const {
        return _services.pushNotificationManager;
    }
    // The device's music service.
    const std::shared_ptr<INativeMusic>& appleMusicManager() const { return _services.appleMusicManager; }
    // Soft-keyboard size, window modes and notices.
    const std::shared_ptr<IKeyboardManager>& keyboardManager() const { return _services.keyboardManager; }
    // Opening a song in a music store.
    const std::shared_ptr<IAmazonMP3>& amazonMP3Interface() const { return _services.amazonMP3Interface; }
    // Foreground, background, key-down and exiting signals; keep-awake.
    const std::shared_ptr<INativeApplication>& nativeApplicationManager() const {
        return _services.nativeApplicationManager;
    }
    // Native alerts and pickers.
    const std::shared_ptr<IAlertManager>& alertManager() const { return _services.alertManager; }
    // The platform store's in-app purchases and local prices.
    const std::shared_ptr<IInAppPurchaseBridge>& inAppPurchase() const { return _services.inAppPurchase; }

    // Setters of the replaceable slots: replacing a service by another one logs a warning.
    void setDeviceUtil(std::shared_ptr<IQXDeviceUtil> service);
    void setNetworkInfo(std::shared_ptr<INetworkInfo> service);
    void setDeviceIDProvider(std::shared_ptr<IDeviceIdProvider> service);
    void setDeviceCapabilities(std::shared_ptr<IDeviceCapabilities> service);
    void setFacebook(std::shared_ptr<IQXFacebook> service);
    void setGoogleCloudStorageUploadManager(std::shared_ptr<IGoogleCloudStorageUpload> service);
    void setSharedData(std::shared_ptr<ISharedData> service);
    void setAdManager(std::shared_ptr<IAdManager> service);
    void setVideoService(std::shared_ptr<IVideoRewardService> service);
    void setImagePicker(std::shared_ptr<IImagePicker> service);

private:
    template <class T>
    static void replace(std::shared_ptr<T>& slot, std::shared_ptr<T> service, const char* interfaceName);

    Services _services;
};

}  // namespace qx
