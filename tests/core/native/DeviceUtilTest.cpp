#include "core/native/DeviceUtil.h"

#include <gtest/gtest.h>

#include "core/native/MobileDeviceCapabilities.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/VonoTools.h"
#include "support/CoreFixture.h"
#include "support/FakeDeviceIdProvider.h"

namespace qx {
namespace {

DeviceProfile screen(const std::string& name, int width, int height, double nativeScale) {
    DeviceProfile p = DeviceProfile::named(name);
    p.screenWidth = width;
    p.screenHeight = height;
    p.nativeScale = nativeScale;
    return p;
}

// The capabilities service of the registry reads the current profile, as on the device.
class DeviceUtilTest : public test::CoreFixture {
protected:
    DeviceUtilTest() { NativeServiceRegistry::create({.deviceCapabilities = std::make_shared<MobileDeviceCapabilities>()}); }
};

TEST_F(DeviceUtilTest, PlatformTestsOfTheNamedProfiles) {
    const struct {
        const char* name;
        bool ios, android, ipad, tablet, mobile;
    } cases[] = {
        {"iphone", true, false, false, false, true},
        {"iphone-notch", true, false, false, false, true},
        {"ipad", true, false, true, true, true},
        {"android", false, true, false, false, true},
        // 640 pixels at 160 DPI are 640 density-independent pixels: a phone.
        {"desktop", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        DeviceProfileScope scope(c.name);
        EXPECT_EQ(DeviceUtil::isiOS(), c.ios) << c.name;
        EXPECT_EQ(DeviceUtil::isAndroid(), c.android) << c.name;
        EXPECT_EQ(DeviceUtil::isiPad(), c.ipad) << c.name;
        EXPECT_EQ(DeviceUtil::isTablet(), c.tablet) << c.name;
        EXPECT_EQ(DeviceUtil::isMobile(), c.mobile) << c.name;
        EXPECT_FALSE(DeviceUtil::isiOSSimulator()) << c.name;
        EXPECT_FALSE(DeviceUtil::isLandscape()) << c.name;
        EXPECT_FALSE(DeviceUtil::isWeb()) << c.name;
    }
}

TEST_F(DeviceUtilTest, TabletByDensityIndependentWidthOffIOS) {
    DeviceProfile android = DeviceProfile::named("android");
    android.dpi = 320;
    DeviceProfileScope scope(android);
    EXPECT_TRUE(DeviceUtil::isTablet(1600));   // 800
    EXPECT_FALSE(DeviceUtil::isTablet(1200));  // 600
    EXPECT_TRUE(DeviceUtil::isTablet(1456));   // exactly 728
    EXPECT_FALSE(DeviceUtil::isTablet(1455));

    DeviceProfileScope iphone("iphone");
    EXPECT_FALSE(DeviceUtil::isTablet(4000));  // on iOS only an iPad is a tablet
    EXPECT_TRUE(DeviceUtil::isLandscape(1136, 640));
    EXPECT_FALSE(DeviceUtil::isLandscape(640, 640));
}

TEST_F(DeviceUtilTest, SimulatorIsIOSButNotMobile) {
    DeviceProfile sim = DeviceProfile::named("iphone");
    sim.osText = "iPhone OS 14.4.1 x86_64";
    DeviceProfileScope scope(sim);
    EXPECT_TRUE(DeviceUtil::isiOSSimulator());
    EXPECT_FALSE(DeviceUtil::isMobile());
}

TEST_F(DeviceUtilTest, SafeAreaOffsets) {
    const struct {
        const char* what;
        DeviceProfile profile;
        bool safeArea;
        double top, bottom;
    } cases[] = {
        {"iPhone X/XS at scale 3", screen("iphone-notch", 1125, 2436, 3), true, 132, 102},
        {"the same turned to landscape", screen("iphone-notch", 2436, 1125, 3), true, 132, 102},
        {"iPhone XR", screen("iphone-notch", 828, 1792, 2), true, 88, 68},
        {"iPhone XR, small screen mode", screen("iphone-notch", 750, 1624, 2), true, 88, 68},
        {"iPhone XS Max", screen("iphone-notch", 1242, 2688, 3), true, 132, 102},
        {"iPad Pro 12.9 at scale 2", screen("ipad", 2048, 2732, 2), true, 48, 40},
        {"iPad Pro 11", screen("ipad", 2388, 1668, 2), true, 48, 40},
        {"fractional scale counts whole", screen("iphone-notch", 1125, 2436, 2.6), true, 88, 68},
        {"no native scale", screen("iphone-notch", 1125, 2436, 0), true, 0, 0},
        {"Android with a table resolution", screen("android", 1125, 2436, 3), false, 0, 0},
        {"iphone profile", DeviceProfile::named("iphone"), false, 0, 0},
        {"the iphone-notch profile", DeviceProfile::named("iphone-notch"), true, 132, 102},
        {"ipad profile", DeviceProfile::named("ipad"), false, 0, 0},
    };
    for (const auto& c : cases) {
        DeviceProfileScope scope(c.profile);
        EXPECT_EQ(MobileDeviceUtil::isIOSWithSafeArea(), c.safeArea) << c.what;
        EXPECT_EQ(MobileDeviceUtil::getPossibleTopOffset(), c.top) << c.what;
        EXPECT_EQ(MobileDeviceUtil::getPossibleBottomOffset(), c.bottom) << c.what;
    }
    // The margins themselves are computed for any device; only the offsets depend on the table.
    DeviceProfileScope plain(screen("iphone", 750, 1334, 2));
    EXPECT_EQ(MobileDeviceUtil::safeAreaTopMargin(), 88);
    EXPECT_EQ(MobileDeviceUtil::getPossibleTopOffset(), 0);
}

TEST_F(DeviceUtilTest, SafeAreaIsZeroWithoutACapabilitiesService) {
    NativeServiceRegistry::create();
    DeviceProfileScope scope(screen("iphone-notch", 1125, 2436, 3));
    EXPECT_TRUE(MobileDeviceUtil::isIOSWithSafeArea());
    EXPECT_EQ(MobileDeviceUtil::getPossibleTopOffset(), 0);
}

TEST_F(DeviceUtilTest, MajorOSVersionAndModel) {
    const struct {
        const char* name;
        const char* version;
        int major;
        bool ios8;
    } cases[] = {
        {"iphone", "12.4.1", 12, false}, {"iphone", "8.1.2", 8, true}, {"android", "8", 8, false},
        {"android", "30", 30, false},    {"desktop", "", 0, false},
    };
    for (const auto& c : cases) {
        DeviceProfile p = DeviceProfile::named(c.name);
        p.osVersion = c.version;
        DeviceProfileScope scope(p);
        EXPECT_EQ(MobileDeviceUtil::getMajorOSVersion(), c.major) << c.version;
        EXPECT_EQ(MobileDeviceUtil::isiOS8(), c.ios8) << c.version;
    }
    DeviceProfileScope scope("android");
    EXPECT_EQ(MobileDeviceUtil().getDeviceModel(), " SM-G991B");
}

TEST_F(DeviceUtilTest, DeviceIdFieldsGoThroughTheSdkTools) {
    auto ids = std::make_shared<test::FakeDeviceIdProvider>();
    ids->idfv = "VENDOR-1";
    auto registry = NativeServiceRegistry::create({.deviceIDProvider = ids});
    VonoTools tools(nullptr, registry);
    MobileDeviceUtil util([&] { return &tools; });
    Value data = Value::object({{"userId", "u1"}});
    util.applyDeviceIDs(data);
    EXPECT_EQ(data["deviceIds"], Value::object({{"IDFV", "VENDOR-1"}}));
}

TEST_F(DeviceUtilTest, CapabilitiesComeFromTheProfile) {
    DeviceProfileScope scope("iphone-notch");
    MobileDeviceCapabilities capabilities;
    EXPECT_EQ(capabilities.getOSVersion(), "14.4.1");
    EXPECT_EQ(capabilities.getDeviceModel(), "iPhone10,3");
    EXPECT_EQ(capabilities.getMachineName(), "iPhone10,3");
    EXPECT_EQ(capabilities.getNativeScale(), 3);
    EXPECT_FALSE(capabilities.hasSmsEnabled());
    EXPECT_FALSE(capabilities.canOpenURL("https://example.com"));
    const Value memory = capabilities.getMemoryUsage();
    EXPECT_EQ(memory.keys(), (std::vector<std::string>{"freeMemoryRuntime", "privateMemoryRuntime", "totalMemoryRuntime",
                                                      "memoryUsedOS", "virtualMemoryUsedOS"}));
    EXPECT_GT(memory["memoryUsedOS"].toInt(), 0);
    EXPECT_GE(memory["virtualMemoryUsedOS"].toInt(), memory["memoryUsedOS"].toInt());
    EXPECT_FALSE(capabilities.getMemoryUsage().sameAs(memory));  // a new record each time
}

}  // namespace
}  // namespace qx
