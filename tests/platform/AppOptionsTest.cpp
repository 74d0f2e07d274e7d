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

TEST(AppOptionsTest, TheServerUrlsComeFromTheCommandLineElseTheEnvironment) {
    const struct {
        const char* option;
        const char* env;
        std::string AppOptions::*field;
    } cases[] = {
        {"--server-url=https://cli.test/", "QX_SERVER_URL", &AppOptions::serverUrl},
        {"--ftue-config-url=https://cli.test/", "QX_FTUE_CONFIG_URL", &AppOptions::ftueConfigUrl},
    };
    const char* without[] = {"quavix", nullptr};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env);
        const char* withOption[] = {"quavix", c.option, nullptr};
        {
            EnvScope env(c.env, "https://env.test/");
            EXPECT_EQ(AppOptions::parse(2, withOption).*c.field, "https://cli.test/");
            EXPECT_EQ(AppOptions::parse(1, without).*c.field, "https://env.test/");
        }
        EnvScope empty(c.env, "");
        EXPECT_EQ(AppOptions::parse(1, without).*c.field, "");
    }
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
