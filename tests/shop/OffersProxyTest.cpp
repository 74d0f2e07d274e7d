/*
 * Checks the device type sent when asking for offers, with the device profile switched for one
 * case at a time; both Apple devices share "iOS", and the desktop stands for the fallback
 * "Canvas".
 */
#include <gtest/gtest.h>

#include "platform/DeviceProfile.h"
#include "shop/OffersProxy.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

using OffersProxyTest = test::CoreFixture;

TEST_F(OffersProxyTest, OffersAreAskedForTheMobilePlatformElseForCanvas) {
    const struct {
        const char* device;
        const char* type;
    } cases[] = {{"iphone", "iOS"}, {"ipad", "iOS"}, {"android", "Android"}, {"desktop", "Canvas"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        DeviceProfileScope device(c.device);
        EXPECT_EQ(OffersProxy::getDeviceTypeForOffers(), c.type);
    }
}

}  // namespace
}  // namespace qx
