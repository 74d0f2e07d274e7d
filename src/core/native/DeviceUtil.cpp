/*
 * Answers platform, tablet and orientation questions from the current DeviceProfile, looked up
 * again on each call. The only state kept here is the web flag, which setWeb changes and the
 * registered reset clears.
 */
#include "core/native/DeviceUtil.h"

#include "platform/DeviceProfile.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool& web() {
    static bool w = false;
    return w;
}

void resetWeb() { web() = false; }

const InstanceResets::Registration registration(InstanceResets::Core, &resetWeb);

}  // namespace

bool DeviceUtil::isAndroid() { return contains(DeviceProfile::current().manufacturer, TYPE_ANDROID); }

bool DeviceUtil::isiOS() { return contains(DeviceProfile::current().manufacturer, TYPE_IOS); }

bool DeviceUtil::isiOSSimulator() {
    const std::string& os = DeviceProfile::current().osText;
    return isiOS() && (contains(os, "x86_64") || contains(os, "i386"));
}

// An iOS simulator passes isiOS but does not count as mobile.
bool DeviceUtil::isMobile() { return (isiOS() && !isiOSSimulator()) || isAndroid(); }

bool DeviceUtil::isiPad() { return contains(DeviceProfile::current().osText, "iPad"); }

bool DeviceUtil::isTablet() { return isTablet(DeviceProfile::current().screenWidth); }

bool DeviceUtil::isTablet(double stageWidth) {
    // On iOS the profile's text decides and stageWidth is ignored.
    if (isiOS()) return isiPad();
    const int dpi = DeviceProfile::current().dpi;
    // A dpi of zero or less gives no usable density, and zero would divide by zero below.
    if (dpi <= 0) return false;
    // Converts pixels to density-independent units: 1200 pixels at 320 dpi is 1200 / 2 = 600.
    return stageWidth / (dpi / 160.0) >= TABLET_MIN_WIDTH_DP;
}

bool DeviceUtil::isLandscape() {
    const DeviceProfile& d = DeviceProfile::current();
    return isLandscape(d.screenWidth, d.screenHeight);
}

// A square stage is not landscape.
bool DeviceUtil::isLandscape(double stageWidth, double stageHeight) { return stageWidth > stageHeight; }

std::string DeviceUtil::getManufacturer() { return DeviceProfile::current().manufacturer; }

bool DeviceUtil::isWeb() { return web(); }

void DeviceUtil::setWeb(bool w) { web() = w; }

}  // namespace qx
