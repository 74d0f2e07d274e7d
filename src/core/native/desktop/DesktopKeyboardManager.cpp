/*
 * Works out the rectangle afresh from the current profile: a 750 by 1335 screen gives {0, 667.5,
 * 750, 667.5}.
 */
#include "core/native/desktop/DesktopKeyboardManager.h"

#include "platform/DeviceProfile.h"

namespace qx {

ScreenRect DesktopKeyboardManager::getKeyboardRect() {
    const DeviceProfile& d = DeviceProfile::current();
    const double half = d.screenHeight / 2.0;
    return {0, half, static_cast<double>(d.screenWidth), half};
}

}  // namespace qx
