#include <gtest/gtest.h>

#include <string>

#include "app/config/GameConfig.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class GameConfigTest : public test::CoreFixture {};

TEST_F(GameConfigTest, TheServerRootIsAnHttpUrlEndingInASlash) {
    const std::string& root = GameConfig::SERVER_URL();
    EXPECT_EQ(root.rfind("http", 0), 0u);
    EXPECT_EQ(root.back(), '/');
    EXPECT_EQ(GameConfig::APP_VERSION, "2.13.05.705");
}

TEST_F(GameConfigTest, OnlyHttpAndHttpsUrlsReplaceTheServerRoot) {
    struct Case {
        const char* given;
        const char* root;  // nullptr: refused
    };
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
        GameConfig::resetInstance();
        const std::string before = GameConfig::SERVER_URL();
        EXPECT_EQ(GameConfig::setServerUrl(c.given), c.root != nullptr);
        EXPECT_EQ(GameConfig::SERVER_URL(), c.root ? c.root : before);
    }
}

}  // namespace
}  // namespace qx
