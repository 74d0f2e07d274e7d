/*
 * Checks which source wins when AppOptions::parse reads the command line and the environment, and
 * what stage size and locale follow from a device. The tests run tables of cases and set the
 * environment through EnvScope, which puts it back when a case ends, as the variables belong to
 * the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Application.h"
#include "platform/SystemLocale.h"

namespace qx {
namespace {

// Sets an environment variable for as long as it lives.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : _name(name) {
        // Copied to a string, because setenv may invalidate what getenv returned. A null value
        // unsets the variable, which differs from setting it to an empty one.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvScope() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    // Holds nothing when the variable was not set before, so that the destructor unsets it instead
    // of leaving an empty value.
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
            // The option wins with both present; the same environment without it gives the
            // variable's value.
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
    // The loop compares the stage with the profile's own numbers; this line pins one size to fixed
    // ones.
    EXPECT_EQ(Application::stageSize(DeviceProfile::named("iphone")), std::make_pair(750, 1334));
}

TEST(AppOptionsTest, TheDevicesLocaleIsTheSystemsUnlessTheCommandLineNamesOne) {
    // LC_ALL beats LC_MESSAGES, which beats LANG, and an empty variable counts as unset. The
    // encoding and the modifier fall away, so pl_PL.UTF-8@euro becomes pl-PL; C, POSIX or nothing
    // gives en-US.
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* option;
        const char* locale;
    } cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", nullptr, "fr-FR"},
        {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", nullptr, "de-DE"},
        {"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", nullptr, "ru-RU"},
        {"", "", "tr_TR", nullptr, "tr-TR"},
        {nullptr, nullptr, "pl_PL.UTF-8@euro", nullptr, "pl-PL"},
        {nullptr, nullptr, "it", nullptr, "it"},
        {nullptr, nullptr, "C.UTF-8", nullptr, "en-US"},
        {nullptr, nullptr, "POSIX", nullptr, "en-US"},
        {nullptr, nullptr, nullptr, nullptr, "en-US"},
        {nullptr, nullptr, "fr_FR.UTF-8", "--locale=id-ID", "id-ID"},
        {nullptr, nullptr, nullptr, "--locale=ko-KR", "ko-KR"},
    };
    for (const auto& c : cases) {
        // All three are set or unset in each case, so the settings of the machine running the test
        // can't show through.
        EnvScope all("LC_ALL", c.lcAll), messages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang);
        const char* argv[] = {"quavix", "--device=android", c.option};
        const AppOptions options = AppOptions::parse(c.option ? 3 : 2, argv);
        EXPECT_EQ(options.device.locale, c.locale) << (c.lang ? c.lang : "-") << " " << (c.option ? c.option : "");
        EXPECT_EQ(options.device.name, "android");
    }
}

TEST(AppOptionsTest, PosixLocaleNames) {
    // No name comes back without a leading language in letters, as for _US and 1_2, or for C and
    // POSIX; a region in digits, as in es_419, is accepted.
    const struct {
        const char* posix;
        std::optional<std::string> name;
    } cases[] = {
        {"en_US.UTF-8", "en-US"}, {"pt_BR", "pt-BR"}, {"zh_TW.UTF-8", "zh-TW"}, {"es_419.UTF-8", "es-419"},
        {"nl_NL@euro", "nl-NL"},  {"ko", "ko"},       {"C", std::nullopt},      {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},  {"", std::nullopt}, {"_US", std::nullopt},    {"1_2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemLocale::fromPosixName(c.posix), c.name) << c.posix;
}

}  // namespace
}  // namespace qx
