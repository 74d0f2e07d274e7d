#pragma once

#include <functional>
#include <string>

#include "core/native/IQXDeviceUtil.h"

namespace qx {

class VonoTools;

// The device-util service: the model text and device-id fields of requests, and, as static
// operations, the major OS version and the safe-area margins of iOS devices with a notch or
// rounded corners. Native facts come from the capabilities service of the registry.
class MobileDeviceUtil : public IQXDeviceUtil {
public:
    // Gives the SDK tools at the time of a call (they are made after this service).
    using ToolsAccess = std::function<VonoTools*()>;

    // Top and bottom margins in points: of the notched iPhones, and of the two iPad Pro sizes.
    static constexpr double PHONE_TOP_MARGIN = 44;
    static constexpr double PHONE_BOTTOM_MARGIN = 34;
    static constexpr double IPAD_PRO_TOP_MARGIN = 24;
    static constexpr double IPAD_PRO_BOTTOM_MARGIN = 20;

    explicit MobileDeviceUtil(ToolsAccess tools = nullptr) : _tools(std::move(tools)) {}

    // A blank followed by the capabilities service's model text.
    std::string getDeviceModel() override;
    // Adds deviceIds to the data through the SDK tools.
    void applyDeviceIDs(Value& data) override;

    // The capabilities service's OS version before its first ".", as an integer (0 when none).
    static int getMajorOSVersion();
    // iOS with a major OS version of 8.
    static bool isiOS8();

    // iOS screens of the safe-area table (either orientation).
    static bool isIphoneXorXs();
    static bool isIphoneXr();
    static bool isIphoneXsMax();
    static bool isIPadPro11();
    static bool isIPadPro129();
    // One of the five safe-area devices.
    static bool isIOSWithSafeArea();
    // The margin in points times the whole part of the native scale, in pixels.
    static double safeAreaTopMargin();
    static double safeAreaBottomMargin();
    // The margin on a safe-area device, else 0: what screens add to headers and footers.
    static double getPossibleTopOffset();
    static double getPossibleBottomOffset();

private:
    ToolsAccess _tools;
};

}  // namespace qx
