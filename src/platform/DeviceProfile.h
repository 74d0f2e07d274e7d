#pragma once

#include <string>
#include <vector>

namespace qx {

// The device the app runs as: chosen from a few named profiles so that the iOS-only and
// Android-only rules run and are tested on the desktop.
struct DeviceProfile {
    enum class Platform { IOS, Android, Other };

    std::string name;          // "iphone", "iphone-notch", "android", "ipad", "desktop"
    Platform platform = Platform::Other;
    std::string manufacturer;  // contains "iOS" on iOS and "Android" on Android
    std::string osText;        // iOS: "iPhone OS " + version + " " + model code
    std::string osVersion;     // iOS: three-part version; Android: the API level
    std::string model;         // the device's model or machine name
    std::string brand;         // the maker: "Apple", "samsung", ...
    int screenWidth = 640;     // pixels, portrait
    int screenHeight = 1136;
    int dpi = 326;
    double nativeScale = 2;    // physical pixels per point (iOS); density on Android
    bool tablet = false;
    // Safe-area insets in pixels (notches, home indicator).
    int safeTop = 0;
    int safeBottom = 0;
    int safeLeft = 0;
    int safeRight = 0;
    int keyboardHeight = 0;    // the soft keyboard's height in pixels, portrait
    double frameRate = 60;     // 60 on phones and tablets, 24 elsewhere
    std::string locale = "en-US";

    bool isIOS() const { return platform == Platform::IOS; }
    bool isAndroid() const { return platform == Platform::Android; }
    bool isMobile() const { return platform != Platform::Other; }

    // The profile of that name; an unknown name gives the default phone.
    static DeviceProfile named(const std::string& name);
    // The names of every known profile.
    static std::vector<std::string> names();
    // The default profile: a phone.
    static DeviceProfile defaultProfile() { return named("iphone"); }
    // Reads "--device=<name>" from the arguments, else the QX_DEVICE environment variable.
    static DeviceProfile fromCommandLine(int argc, const char* const* argv);

    // The profile the app runs as (the default phone until one is set).
    static const DeviceProfile& current();
    static void setCurrent(const DeviceProfile& profile);
};

// Sets the current device profile for as long as it lives (tests).
class DeviceProfileScope {
public:
    explicit DeviceProfileScope(const DeviceProfile& profile) : _previous(DeviceProfile::current()) {
        DeviceProfile::setCurrent(profile);
    }
    explicit DeviceProfileScope(const std::string& name) : DeviceProfileScope(DeviceProfile::named(name)) {}
    ~DeviceProfileScope() { DeviceProfile::setCurrent(_previous); }
    DeviceProfileScope(const DeviceProfileScope&) = delete;
    DeviceProfileScope& operator=(const DeviceProfileScope&) = delete;

private:
    DeviceProfile _previous;
};

}  // namespace qx
