#pragma once

#include <functional>
#include <memory>

#include "core/native/IAppleMusicBridge.h"
#include "core/native/IFacebookBridge.h"
#include "core/native/INativeMusic.h"
#include "core/native/IPushNotificationBridge.h"
#include "core/native/IPushNotificationManager.h"
#include "core/native/IQXFacebook.h"
#include "core/native/IShareManager.h"
#include "core/native/IShareSheetBridge.h"

namespace qx {

// The native services that a feature builds over a device bridge (the Facebook service over
// the SDK's bridge, the share manager over the share sheet, the push manager over the push bridge, the music service over the music bridge): the feature registers the maker in
// its own .cpp, the app entry asks for the service with the bridge of its platform. Without a
// registered maker there is no service. Registrations last for the whole process.
class NativeServiceFactories {
public:
    using FacebookFactory = std::function<std::shared_ptr<IQXFacebook>(std::shared_ptr<IFacebookBridge>)>;
    using ShareManagerFactory = std::function<std::shared_ptr<IShareManager>(std::shared_ptr<IShareSheetBridge>)>;
    using PushNotificationManagerFactory =
        std::function<std::shared_ptr<IPushNotificationManager>(std::shared_ptr<IPushNotificationBridge>)>;
    using MusicFactory = std::function<std::shared_ptr<INativeMusic>(std::shared_ptr<IAppleMusicBridge>)>;

    NativeServiceFactories() = delete;

    // Registers (or replaces, or with null removes) the maker.
    static bool registerFacebook(FacebookFactory factory);
    static bool registerShareManager(ShareManagerFactory factory);
    static bool registerPushNotificationManager(PushNotificationManagerFactory factory);
    static bool registerMusic(MusicFactory factory);
    // The service over the bridge; null without a maker.
    static std::shared_ptr<IQXFacebook> makeFacebook(std::shared_ptr<IFacebookBridge> bridge);
    static std::shared_ptr<IShareManager> makeShareManager(std::shared_ptr<IShareSheetBridge> bridge);
    static std::shared_ptr<IPushNotificationManager> makePushNotificationManager(
        std::shared_ptr<IPushNotificationBridge> bridge);
    static std::shared_ptr<INativeMusic> makeMusic(std::shared_ptr<IAppleMusicBridge> bridge);
};

}  // namespace qx
