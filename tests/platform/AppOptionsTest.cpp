#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Application.h"

namespace qx {
namespace {

// Sets an environment variable for as long as it lives.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~EnvScope() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(AppOptionsTest, TheServerUrlComesFromTheCommandLineElseTheEnvironment) {
    const char* withOption[] = {"quavix", "--server-url=https://cli.test/", nullptr};
    const char* without[] = {"quavix", nullptr};
    {
        EnvScope env("QX_SERVER_URL", "https://env.test/");
        EXPECT_EQ(AppOptions::parse(2, withOption).serverUrl, "https://cli.test/");
        EXPECT_EQ(AppOptions::parse(1, without).serverUrl, "https://env.test/");
    }
    EnvScope empty("QX_SERVER_URL", "");
    EXPECT_EQ(AppOptions::parse(1, without).serverUrl, "");
}

TEST(AppOptionsTest, TheStageIsTheDevicesScreenInPixels) {
    for (const char* name : {"iphone", "iphone-notch", "ipad", "android", "desktop"}) {
        SCOPED_TRACE(name);
        const DeviceProfile d = DeviceProfile::named(name);
        EXPECT_EQ(Application::stageSize(d), std::make_pair(d.screenWidth, d.screenHeight));
    }
    EXPECT_EQ(Application::stageSize(DeviceProfile::named("iphone")), std::make_pair(750, 1334));
}

}  // namespace
}  // namespace qx
