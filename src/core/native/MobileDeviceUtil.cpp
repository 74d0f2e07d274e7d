/*
 * Recognises iOS devices by exact screen size in pixels and derives their safe-area margins from
 * the native scale. The capabilities service is looked up in the registry at each call, so a
 * missing registry or service yields an empty model text, version 0 and scale 0.
 */
#include "core/native/MobileDeviceUtil.h"

#include <charconv>
#include <cmath>

#include "core/native/VonoTools.h"
#include "core/native/DeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/DeviceProfile.h"

namespace qx {

namespace {

std::shared_ptr<IDeviceCapabilities> capabilities() {
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->deviceCapabilities() : nullptr;
}

// An iOS screen of width by height pixels, in either orientation.
bool isiOSScreen(int width, int height) {
    if (!DeviceUtil::isiOS()) return false;
    const DeviceProfile& d = DeviceProfile::current();
    return (d.screenWidth == width && d.screenHeight == height) || (d.screenWidth == height && d.screenHeight == width);
}

// A fractional scale is cut down, so 2.6 counts as 2. Without the service the scale is 0, which
// makes the margins 0 too.
double wholeNativeScale() {
    auto c = capabilities();
    return c ? std::floor(c->getNativeScale()) : 0;
}

bool isIPadPro() { return MobileDeviceUtil::isIPadPro11() || MobileDeviceUtil::isIPadPro129(); }

}  // namespace

std::string MobileDeviceUtil::getDeviceModel() {
    auto c = capabilities();
    return " " + (c ? c->getDeviceModel() : std::string());
}

void MobileDeviceUtil::applyDeviceIDs(Value& data) {
    // Asks for the tools at call time; without an accessor or tools, data stays unchanged.
    if (VonoTools* tools = _tools ? _tools() : nullptr) tools->applyDeviceIDs(data);
}

int MobileDeviceUtil::getMajorOSVersion() {
    auto c = capabilities();
    const std::string version = c ? c->getOSVersion() : std::string();
    // Without a dot, find gives npos and substr keeps the whole text. "13.4.1" gives 13;
    // from_chars leaves value at 0 when no digits lead.
    const std::string major = version.substr(0, version.find('.'));
    int value = 0;
    std::from_chars(major.data(), major.data() + major.size(), value);
    return value;
}

bool MobileDeviceUtil::isiOS8() { return DeviceUtil::isiOS() && getMajorOSVersion() == 8; }

bool MobileDeviceUtil::isIphoneXorXs() { return isiOSScreen(1125, 2436); }

// Two pixel sizes count as this device.
bool MobileDeviceUtil::isIphoneXr() { return isiOSScreen(750, 1624) || isiOSScreen(828, 1792); }

bool MobileDeviceUtil::isIphoneXsMax() { return isiOSScreen(1242, 2688); }

bool MobileDeviceUtil::isIPadPro11() { return isiOSScreen(1668, 2388); }

bool MobileDeviceUtil::isIPadPro129() { return isiOSScreen(2048, 2732); }

bool MobileDeviceUtil::isIOSWithSafeArea() {
    return isIphoneXorXs() || isIphoneXr() || isIphoneXsMax() || isIPadPro11() || isIPadPro129();
}

// Does not check for a safe-area device: others get the phone margin. At scale 3 a phone gets 44 *
// 3 = 132, at scale 2 an iPad Pro gets 24 * 2 = 48.
double MobileDeviceUtil::safeAreaTopMargin() {
    return (isIPadPro() ? IPAD_PRO_TOP_MARGIN : PHONE_TOP_MARGIN) * wholeNativeScale();
}

double MobileDeviceUtil::safeAreaBottomMargin() {
    return (isIPadPro() ? IPAD_PRO_BOTTOM_MARGIN : PHONE_BOTTOM_MARGIN) * wholeNativeScale();
}

double MobileDeviceUtil::getPossibleTopOffset() { return isIOSWithSafeArea() ? safeAreaTopMargin() : 0; }

double MobileDeviceUtil::getPossibleBottomOffset() { return isIOSWithSafeArea() ? safeAreaBottomMargin() : 0; }

}  // namespace qx
