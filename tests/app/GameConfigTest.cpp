/*
 * Checks the build settings and the rules for replacing server roots. The roots are static state
 * shared by GameConfig and StartupLoaderUrls, so tests that set one work on values that outlast a
 * single call. Settings whose exact value does not matter are matched against a pattern, and a few
 * that the game depends on are compared exactly.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>

#include "app/config/GameConfig.h"
#include "app/config/GameConstants.h"
#include "app/preloader/StartupLoaderConfig.h"
#include "app/preloader/StartupLoaderUrls.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class GameConfigTest : public test::CoreFixture {};

TEST_F(GameConfigTest, TheServerRootIsAnHttpUrlEndingInASlash) {
    const std::string& root = GameConfig::SERVER_URL();
    // A reverse search from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(root.rfind("http", 0), 0u);
    EXPECT_EQ(root.back(), '/');
    EXPECT_EQ(GameConfig::APP_VERSION, "2.13.05.705");
}

TEST_F(GameConfigTest, OnlyHttpAndHttpsUrlsReplaceTheServerRoot) {
    struct Case {
        const char* given;
        const char* root;  // nullptr: refused
    };
    // A URL needs http or https in either letter case, a host and no space. An accepted one gets a
    // final slash only if it lacks one, and its letter case is kept.
    const Case cases[] = {
        {"https://game.test", "https://game.test/"},
        {"http://127.0.0.1:8080/api/", "http://127.0.0.1:8080/api/"},
        {"HTTPS://Game.Test/", "HTTPS://Game.Test/"},
        {"ftp://game.test/", nullptr},
        {"file:///etc/passwd", nullptr},
        {"game.test", nullptr},
        {"https://", nullptr},
        {"https:///path", nullptr},
        {"https://game test/", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // Each case starts from the build setting, not from the root an earlier case had accepted.
        GameConfig::resetInstance();
        // A copy, so that a refused URL can be shown to leave the old root untouched.
        const std::string before = GameConfig::SERVER_URL();
        EXPECT_EQ(GameConfig::setServerUrl(c.given), c.root != nullptr);
        EXPECT_EQ(GameConfig::SERVER_URL(), c.root ? c.root : before);
    }
}

TEST_F(GameConfigTest, ThePreloaderAndTheMainModuleCarryOneVersion) {
    EXPECT_EQ(StartupLoaderConfig::APP_VERSION, GameConfig::APP_VERSION);
}

TEST_F(GameConfigTest, BuildSettingsHaveTheirForms) {
    struct Case {
        const char* name;
        std::string_view value;
        const char* form;
    };
    const char* hex32 = "[0-9a-f]{32}";
    // The entries read with a star are optionals, so this table relies on their defaults being
    // present. The FLURRY patterns end in a question mark and so also accept an empty key.
    const Case cases[] = {
        {"GIT_SHA", GameConfig::GIT_SHA, "[0-9a-f]{10}"},
        {"FB_APP_ID", GameConfig::FB_APP_ID, "[0-9]{15}"},
        {"FB_REQUESTS_OGTYPEID_CHALLENGE", GameConfig::FB_REQUESTS_OGTYPEID_CHALLENGE, "[0-9]{15}"},
        {"FB_REQUESTS_OGTYPEID_NUDGE", GameConfig::FB_REQUESTS_OGTYPEID_NUDGE, "[0-9]{16}"},
        {"FLURRY_IOS_API_KEY", GameConfig::FLURRY_IOS_API_KEY, "([0-9A-Z]{20})?"},
        {"FLURRY_ANDROID_API_KEY", GameConfig::FLURRY_ANDROID_API_KEY, "([0-9A-Z]{20})?"},
        {"FLURRY_AMAZON_API_KEY", GameConfig::FLURRY_AMAZON_API_KEY, "([0-9A-Z]{20})?"},
        {"MOPUB_IOS_PHONE_BANNER_ZONE_ID", GameConfig::MOPUB_IOS_PHONE_BANNER_ZONE_ID, hex32},
        {"MOPUB_ANDROID_TABLET_REWARDED_VIDEO_ZONE_ID", GameConfig::MOPUB_ANDROID_TABLET_REWARDED_VIDEO_ZONE_ID, hex32},
        {"INMOBI_IPAD_INTERSTITIAL_APP_ID", GameConfig::INMOBI_IPAD_INTERSTITIAL_APP_ID, hex32},
        {"deviceIdSalt", *GameConstants::deviceIdSalt, ".{15}"},
        {"URL_SCHEME_FREE", GameConstants::URL_SCHEME_FREE, "qx2://"},
        {"SHARE_LINK_ROOT_PATH", GameConstants::SHARE_LINK_ROOT_PATH, "https://[^/]+/"},
        {"YOUTUBE_LINK_ROOT_PATH", GameConstants::YOUTUBE_LINK_ROOT_PATH, "https://[^/]+/play"},
        {"SHORT_SHARE_LINK_", GameConstants::SHORT_SHARE_LINK_, "[^/:]+/play"},
        {"termsOfUseRawUrl", *GameConstants::termsOfUseRawUrl, "https://[^/]+/static/website/raw-terms.html"},
        {"privacyPolicyRawUrl", *GameConstants::privacyPolicyRawUrl, "https://[^/]+/static/website/raw-privacy.html"},
    };
    for (const Case& c : cases) {
        // The whole value has to match, not just a part: a 33rd hex digit would fail hex32.
        EXPECT_TRUE(std::regex_match(std::string(c.value), std::regex(c.form))) << c.name << " = " << c.value;
    }
    EXPECT_EQ(GameConfig::VONO_ENVIRONMENT, "prod");
    EXPECT_FALSE(GameConfig::LOGGER_TRACE_LEVEL().has_value());
    EXPECT_EQ(GameConfig::LOGGER_TRACKING_LEVEL(), LogLevel::ERROR);
}

TEST_F(GameConfigTest, AddressesFollowTheServerRoot) {
    ASSERT_TRUE(GameConfig::setServerUrl("https://game.test"));
    EXPECT_EQ(GameConfig::HOST_URL(), "game.test");
    EXPECT_EQ(GameConfig::OPEN_GRAPH_OBJECT_DIRECTORY_URL(), "https://game.test/facebook/opengraph/");
    for (const std::string& dir : {GameConfig::PLAYLIST_DIR_URL(), GameConfig::PLAYLIST_BIG_DIR_URL(), GameConfig::ALBUM_COVER_DIR_URL()})
        EXPECT_TRUE(std::regex_match(dir, std::regex("https://[^/]+/(images/facebook|images/facebookBig|albums)/"))) << dir;
}

TEST_F(GameConfigTest, AnEarlyRequestAddressHasExactlyOneSlashBeforeItsPath) {
    EXPECT_EQ(StartupLoaderUrls::QUAVIX_URL().rfind("https://", 0), 0u);
    EXPECT_NE(StartupLoaderUrls::QUAVIX_URL().back(), '/');
    // Roots with no, one and two final slashes, which must all join to the path in the same way.
    for (const char* root : {"https://game.test", "https://game.test/", "http://127.0.0.1:9000//"}) {
        SCOPED_TRACE(root);
        StartupLoaderUrls::setQuavixUrl(root);
        const std::string url = StartupLoaderUrls::urlOf("/api/v3/device/location");
        EXPECT_EQ(url.substr(url.find("://") + 3).find("//"), std::string::npos) << url;
        EXPECT_TRUE(url.ends_with("/api/v3/device/location"));
    }
}

}  // namespace
}  // namespace qx
