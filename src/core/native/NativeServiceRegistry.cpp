/*
 * Keeps the current registry and the future that announces it in one shared static, and fills the
 * registry's replaceable slots. Creating a registry sets the instance first and completes the
 * future second, so code woken by the future can already read instance(). The setters all go
 * through one helper that warns when a different service is displaced.
 */
#include "core/native/NativeServiceRegistry.h"

#include <string>

#include "core/log/VonoLogger.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {
const InstanceResets::Registration registration(InstanceResets::Core, &NativeServiceRegistry::resetInstance);

struct Statics {
    NativeServiceRegistryPtr instance;
    TriggerFuturePtr instanceFuture = std::make_shared<TriggerFuture>();
};

// Built on first use, so a call made during another source file's static initialization still
// finds a constructed object.
Statics& statics() {
    static Statics s;
    return s;
}

}  // namespace

NativeServiceRegistryPtr NativeServiceRegistry::create(Services services) {
    auto registry = std::make_shared<NativeServiceRegistry>(Token{}, std::move(services));
    statics().instance = registry;
    // After creating A and then B, instance() gives B while the future still holds A, because both
    // calls complete the same future object.
    statics().instanceFuture->complete(Value(registry));
    return registry;
}

NativeServiceRegistryPtr NativeServiceRegistry::create() { return create(Services{}); }

NativeServiceRegistryPtr NativeServiceRegistry::instance() { return statics().instance; }

TriggerFuturePtr NativeServiceRegistry::instanceFuture() { return statics().instanceFuture; }

// Assigning a fresh Statics drops this reference to the registry and puts a new future in place.
// Later create() calls complete only the new one, so holders of the earlier future must fetch it
// again.
void NativeServiceRegistry::resetInstance() { statics() = Statics{}; }

template <class T>
void NativeServiceRegistry::replace(std::shared_ptr<T>& slot, std::shared_ptr<T> service, const char* interfaceName) {
    // Filling an empty slot or setting the same service again is silent. Passing null over a
    // filled slot warns too and leaves the slot empty.
    if (slot && slot != service) VonoLogger::warn(std::string(interfaceName) + " has already been set! Overwriting...");
    slot = std::move(service);
}

void NativeServiceRegistry::setAdManager(std::shared_ptr<IAdManager> service) {
    replace(_services.adManager, std::move(service), "IAdManager");
}

void NativeServiceRegistry::setVideoService(std::shared_ptr<IVideoRewardService> service) {
    replace(_services.videoService, std::move(service), "IVideoRewardService");
}

void NativeServiceRegistry::setImagePicker(std::shared_ptr<IImagePicker> service) {
    replace(_services.imagePicker, std::move(service), "IImagePicker");
}

void NativeServiceRegistry::setDeviceUtil(std::shared_ptr<IQXDeviceUtil> service) {
    replace(_services.deviceUtil, std::move(service), "IDeviceUtil");
}

void NativeServiceRegistry::setNetworkInfo(std::shared_ptr<INetworkInfo> service) {
    replace(_services.networkInfo, std::move(service), "INetworkInfo");
}

void NativeServiceRegistry::setDeviceIDProvider(std::shared_ptr<IDeviceIdProvider> service) {
    replace(_services.deviceIDProvider, std::move(service), "IDeviceIdProvider");
}

void NativeServiceRegistry::setDeviceCapabilities(std::shared_ptr<IDeviceCapabilities> service) {
    replace(_services.deviceCapabilities, std::move(service), "IDeviceCapabilities");
}

void NativeServiceRegistry::setFacebook(std::shared_ptr<IQXFacebook> service) {
    replace(_services.facebook, std::move(service), "IFacebook");
}

void NativeServiceRegistry::setGoogleCloudStorageUploadManager(std::shared_ptr<IGoogleCloudStorageUpload> service) {
    replace(_services.googleCloudStorageUploadManager, std::move(service), "IGoogleCloudStorageUpload");
}

void NativeServiceRegistry::setSharedData(std::shared_ptr<ISharedData> service) {
    replace(_services.sharedData, std::move(service), "ISharedData");
}

}  // namespace qx
