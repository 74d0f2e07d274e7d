#pragma once

#include <string>

namespace qx {

// Static tests of the device the app runs on (the current DeviceProfile), which screens use
// to choose their layout.
class DeviceUtil {
public:
    DeviceUtil() = delete;

    static constexpr const char* TYPE_IOS = "iOS";
    static constexpr const char* TYPE_ANDROID = "Android";
    // A stage at least this many density-independent pixels wide is a tablet's (off iOS).
    static constexpr double TABLET_MIN_WIDTH_DP = 728;

    // The manufacturer text contains "Android".
    static bool isAndroid();
    // The manufacturer text contains "iOS".
    static bool isiOS();
    // iOS, and the OS text names a simulator's processor ("x86_64" or "i386").
    static bool isiOSSimulator();
    // iOS outside the simulator, or Android.
    static bool isMobile();
    // The OS text contains "iPad".
    static bool isiPad();
    // On iOS an iPad; elsewhere a stage at least 728 density-independent pixels wide. The stage
    // is the whole screen in portrait.
    static bool isTablet();
    // The same test for a stage of that width in pixels.
    static bool isTablet(double stageWidth);
    // Whether the stage is wider than tall (the whole screen in portrait).
    static bool isLandscape();
    // Whether a stage of that size is wider than tall.
    static bool isLandscape(double stageWidth, double stageHeight);
    // The manufacturer text.
    static std::string getManufacturer();
    // Whether the app runs as a plug-in inside a web browser (never here, unless set).
    static bool isWeb();
    // Makes isWeb report the web build (tests of the web-only views); false at program start.
    static void setWeb(bool web);
};

}  // namespace qx
