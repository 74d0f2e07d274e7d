/*
 * Keeps one replaceable maker per kind of native service and runs it on request. A register call
 * overwrites the maker's holder; the matching make call tests the same holder and either passes
 * the bridge on or logs and returns null. No built service is kept here, so each make call with a
 * maker runs it again. A maker has to be registered before the service is asked for, as a later
 * registration does not reach back.
 */
#include "app/NativeServiceFactories.h"

#include "core/log/Logger.h"

namespace qx {

namespace {

// The holder is a function-local static, constructed on the first call. A registration made from
// another file's static initialiser therefore finds it ready, whatever order the files initialise
// in.
NativeServiceFactories::FacebookFactory& facebookFactory() {
    static NativeServiceFactories::FacebookFactory f;
    return f;
}

NativeServiceFactories::ShareManagerFactory& shareManagerFactory() {
    static NativeServiceFactories::ShareManagerFactory f;
    return f;
}

NativeServiceFactories::PushNotificationManagerFactory& pushNotificationManagerFactory() {
    static NativeServiceFactories::PushNotificationManagerFactory f;
    return f;
}

NativeServiceFactories::MusicFactory& musicFactory() {
    static NativeServiceFactories::MusicFactory f;
    return f;
}

}  // namespace

bool NativeServiceFactories::registerFacebook(FacebookFactory factory) {
    facebookFactory() = std::move(factory);
    // The result is true even when a null maker has just emptied the holder, so it tells nothing
    // about whether a service is available.
    return true;
}

bool NativeServiceFactories::registerShareManager(ShareManagerFactory factory) {
    shareManagerFactory() = std::move(factory);
    return true;
}

std::shared_ptr<IQXFacebook> NativeServiceFactories::makeFacebook(std::shared_ptr<IFacebookBridge> bridge) {
    // An empty std::function tests false; calling it would throw std::bad_function_call, so the
    // test must come first.
    if (!facebookFactory()) {
        Logger::debug("Main", "no factory registered for the Facebook service");
        return nullptr;
    }
    return facebookFactory()(std::move(bridge));
}

std::shared_ptr<IShareManager> NativeServiceFactories::makeShareManager(std::shared_ptr<IShareSheetBridge> bridge) {
    if (!shareManagerFactory()) {
        Logger::debug("Main", "no factory registered for the share manager");
        return nullptr;
    }
    return shareManagerFactory()(std::move(bridge));
}

bool NativeServiceFactories::registerPushNotificationManager(PushNotificationManagerFactory factory) {
    pushNotificationManagerFactory() = std::move(factory);
    return true;
}

std::shared_ptr<IPushNotificationManager> NativeServiceFactories::makePushNotificationManager(
    std::shared_ptr<IPushNotificationBridge> bridge) {
    if (!pushNotificationManagerFactory()) {
        Logger::debug("Main", "no factory registered for the push manager");
        return nullptr;
    }
    return pushNotificationManagerFactory()(std::move(bridge));
}

bool NativeServiceFactories::registerMusic(MusicFactory factory) {
    musicFactory() = std::move(factory);
    return true;
}

std::shared_ptr<INativeMusic> NativeServiceFactories::makeMusic(std::shared_ptr<IAppleMusicBridge> bridge) {
    if (!musicFactory()) {
        Logger::debug("Main", "no factory registered for the music service");
        return nullptr;
    }
    // The caller's share of the bridge moves into the maker, and whatever the maker returns, null
    // included, goes back unchanged.
    return musicFactory()(std::move(bridge));
}

}  // namespace qx
