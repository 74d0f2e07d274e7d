/*
 * Forwards start-up and player data to an IFlurryBridge and drops errors and events. The
 * constructor settles which bridge is used, and init picks the key and version from the stored
 * settings.
 */
#include "tracking/MobileFlurryTracker.h"

#include "core/native/DeviceUtil.h"
#include "core/native/IFlurryBridge.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/desktop/DesktopFlurryBridge.h"

namespace qx {

namespace {

// Game.getDeviceModel(): the device-utility service's model text.
std::string deviceModel() {
    const auto registry = NativeServiceRegistry::instance();
    const auto& deviceUtil = registry ? registry->deviceUtil() : nullptr;
    // Without a registry or service the text is empty, so init falls back to the plain Android
    // key.
    return deviceUtil ? deviceUtil->getDeviceModel() : std::string();
}

}  // namespace

MobileFlurryTracker::MobileFlurryTracker(std::shared_ptr<IFlurryBridge> bridge, ApiKeys apiKeys, std::string appVersion)
    : _bridge(bridge ? std::move(bridge) : std::make_shared<DesktopFlurryBridge>()),
      _apiKeys(std::move(apiKeys)),
      _appVersion(std::move(appVersion)) {}

std::string MobileFlurryTracker::shortVersion(const std::string& version) {
    std::size_t pos = 0;
    for (int dots = 1;; ++dots, ++pos) {
        pos = version.find('.', pos);
        if (pos == std::string::npos) return version;
        if (dots == 3) return version.substr(0, pos);
    }
}

void MobileFlurryTracker::init() {
    // Worked out on every platform but used only in the Android branch. The match is
    // case-sensitive.
    const std::string androidKey =
        deviceModel().find("Amazon") != std::string::npos ? _apiKeys.amazon : _apiKeys.android;
    const std::string version = shortVersion(_appVersion);
    if (DeviceUtil::isAndroid())
        _bridge->init(androidKey, version);
    else if (DeviceUtil::isiOS())
        _bridge->init(_apiKeys.ios, version);
    _bridge->setBackgroundSessionEnabled(true);
}

void MobileFlurryTracker::logError(const std::string&, const std::string&) {}
void MobileFlurryTracker::logEvent(const std::string&, const Value&) {}
void MobileFlurryTracker::startTimedEvent(const std::string&) {}
void MobileFlurryTracker::stopTimedEvent(const std::string&) {}

void MobileFlurryTracker::setUserId(const std::string& userId) { _bridge->setUserId(userId); }

void MobileFlurryTracker::setUserInfo(std::int32_t age, const std::string& gender) {
    _bridge->setUserAge(age);
    _bridge->setUserGender(gender == "female" ? IFlurryBridge::Gender::Female : IFlurryBridge::Gender::Male);
}

}  // namespace qx
