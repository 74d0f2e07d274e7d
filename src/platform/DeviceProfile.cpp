#include "platform/DeviceProfile.h"

#include <cstdlib>
#include <cstring>

namespace qx {

namespace {

DeviceProfile iphone() {
    DeviceProfile p;
    p.name = "iphone";
    p.platform = DeviceProfile::Platform::IOS;
    p.manufacturer = "Apple iOS";
    p.osText = "iPhone OS 14.4.1 iPhone10,1";
    p.osVersion = "14.4.1";
    p.model = "iPhone10,1";
    p.brand = "Apple";
    p.screenWidth = 750;
    p.screenHeight = 1334;
    p.dpi = 326;
    p.keyboardHeight = 515;
    return p;
}

DeviceProfile iphoneNotch() {
    DeviceProfile p = iphone();
    p.name = "iphone-notch";
    p.osText = "iPhone OS 14.4.1 iPhone10,3";
    p.osVersion = "14.4.1";
    p.model = "iPhone10,3";
    p.screenWidth = 1125;
    p.screenHeight = 2436;
    p.dpi = 458;
    p.nativeScale = 3;
    p.safeTop = 132;
    p.safeBottom = 102;
    p.keyboardHeight = 1000;
    return p;
}

DeviceProfile ipad() {
    DeviceProfile p = iphone();
    p.name = "ipad";
    p.osText = "iPhone OS 15.7.1 iPad7,5";
    p.osVersion = "15.7.1";
    p.model = "iPad7,5";
    p.screenWidth = 1536;
    p.screenHeight = 2048;
    p.dpi = 264;
    p.tablet = true;
    p.keyboardHeight = 628;
    return p;
}

DeviceProfile android() {
    DeviceProfile p;
    p.name = "android";
    p.platform = DeviceProfile::Platform::Android;
    p.manufacturer = "Android Linux";
    p.osText = "Linux 4.19.113-perf";
    p.osVersion = "30";
    p.model = "SM-G991B";
    p.brand = "samsung";
    p.screenWidth = 1080;
    p.screenHeight = 2400;
    p.dpi = 420;
    p.nativeScale = 2.625;
    // The app's window lies below the status bar and above the navigation bar: no insets.
    p.keyboardHeight = 900;
    return p;
}

DeviceProfile desktop() {
    DeviceProfile p;
    p.name = "desktop";
    p.platform = DeviceProfile::Platform::Other;
    p.manufacturer = "Desktop Linux";
    p.osText = "Linux";
    p.osVersion = "";
    p.model = "Desktop";
    p.brand = "";
    p.screenWidth = 640;
    p.screenHeight = 1136;
    p.dpi = 160;  // one pixel per density-independent pixel: laid out as a phone
    p.nativeScale = 1;
    p.frameRate = 24;
    return p;
}

DeviceProfile& currentProfile() {
    static DeviceProfile profile = iphone();
    return profile;
}

}  // namespace

DeviceProfile DeviceProfile::named(const std::string& name) {
    if (name == "iphone-notch") return iphoneNotch();
    if (name == "ipad") return ipad();
    if (name == "android") return android();
    if (name == "desktop") return desktop();
    return iphone();
}

std::vector<std::string> DeviceProfile::names() { return {"iphone", "iphone-notch", "ipad", "android", "desktop"}; }

DeviceProfile DeviceProfile::fromCommandLine(int argc, const char* const* argv) {
    const std::string prefix = "--device=";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        if (arg.rfind(prefix, 0) == 0) return named(arg.substr(prefix.size()));
    }
    if (const char* env = std::getenv("QX_DEVICE"); env && *env) return named(env);
    return defaultProfile();
}

const DeviceProfile& DeviceProfile::current() { return currentProfile(); }

void DeviceProfile::setCurrent(const DeviceProfile& profile) { currentProfile() = profile; }

}  // namespace qx
