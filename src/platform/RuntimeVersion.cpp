/*
 * Joins a platform word chosen from the current device profile with the version of the Qt library
 * in use at run time.
 */
#include "platform/RuntimeVersion.h"

#include <QtGlobal>

#include "platform/DeviceProfile.h"

namespace qx {

std::string RuntimeVersion::text() {
    const DeviceProfile& device = DeviceProfile::current();
    const char* platform = device.isIOS() ? "IOS" : device.isAndroid() ? "AND" : "LNX";
    return std::string(platform) + " " + numbers();
}

std::string RuntimeVersion::numbers() { return qVersion(); }

}  // namespace qx
