/*
 * Checks the named device profiles, how the command line and QX_DEVICE choose one, and that a
 * DeviceProfileScope changes the current profile just for its lifetime.
 */
#include "platform/DeviceProfile.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(DeviceProfileTest, NamedProfiles) {
    struct Case {
        const char* name;
        DeviceProfile::Platform platform;
        bool tablet;
        double fps;
    };
    // Desktop is the odd one out, at 24 frames a second and on neither phone platform.
    for (const Case& c : {Case{"iphone", DeviceProfile::Platform::IOS, false, 60},
                          Case{"iphone-notch", DeviceProfile::Platform::IOS, false, 60},
                          Case{"ipad", DeviceProfile::Platform::IOS, true, 60},
                          Case{"android", DeviceProfile::Platform::Android, false, 60},
                          Case{"desktop", DeviceProfile::Platform::Other, false, 24}}) {
        const DeviceProfile p = DeviceProfile::named(c.name);
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(p.platform, c.platform) << c.name;
        EXPECT_EQ(p.tablet, c.tablet) << c.name;
        EXPECT_EQ(p.frameRate, c.fps) << c.name;
    }
    EXPECT_NE(DeviceProfile::named("iphone").manufacturer.find("iOS"), std::string::npos);
    EXPECT_NE(DeviceProfile::named("android").manufacturer.find("Android"), std::string::npos);
}

TEST(DeviceProfileTest, CommandLineChoosesAndDefaultIsAPhone) {
    const char* args[] = {"app", "--device=ipad"};
    EXPECT_EQ(DeviceProfile::fromCommandLine(2, args).name, "ipad");
    const char* none[] = {"app"};
    // Unset first, or a value from the machine running the test would decide in place of the
    // default.
    unsetenv("QX_DEVICE");
    EXPECT_EQ(DeviceProfile::fromCommandLine(1, none).name, "iphone");
    setenv("QX_DEVICE", "android", 1);
    EXPECT_EQ(DeviceProfile::fromCommandLine(1, none).name, "android");
    // The environment is shared by the process, so the variable could otherwise choose the device
    // in later tests.
    unsetenv("QX_DEVICE");
}

TEST(DeviceProfileTest, ScopeRestoresTheProfile) {
    // A copy of the name, as current() answers with another profile while the scope lives.
    const std::string before = DeviceProfile::current().name;
    {
        DeviceProfileScope scope("android");
        EXPECT_TRUE(DeviceProfile::current().isAndroid());
    }
    EXPECT_EQ(DeviceProfile::current().name, before);
}

}  // namespace
}  // namespace qx
