#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "e2e/LocalServerFixture.h"
#include "ftue/LocalRetentionController.h"
#include "localserver/ApiMessage.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"

namespace qx::test {
namespace {

constexpr const char* DEEP_LINK_LOGIN_FLOW_EMAIL = "lina@example.com";

// The e-mailed log-in link and the reminders the device shows, the app against the local server.
class DeepLinkLoginFlowTest : public LocalServerFixture {
protected:
    std::string loginLink() {
        const localserver::ApiReply reply =
            server().handle(localserver::ApiRequest::form("api/v3/account/email/login-link", {{"email", DEEP_LINK_LOGIN_FLOW_EMAIL}}));
        return localserver::Json::parse(reply.body).value("link", "");
    }
    bool consoleHas(const std::string& text) const {
        return std::any_of(console.begin(), console.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

TEST_F(DeepLinkLoginFlowTest, AServerLoginLinkSignsASignedOutPlayerInAndTheDueReminderIsShown) {
    const std::string userId = createAccount(DEEP_LINK_LOGIN_FLOW_EMAIL, "links");
    // The daily bonus of this player is ready 20 seconds from now: its reminder comes 3 hours
    // after the card, so the card is dated 3 hours earlier.
    const double now = serverClock.nowSeconds();
    editServerState([&](localserver::Json& state) {
        state["dailyBonus"][userId] = localserver::Json{{"month", 0},
                                                        {"claimed", localserver::Json::array()},
                                                        {"nextRewardDate", static_cast<std::int64_t>(now) - 10800 + 20},
                                                        {"deadline", static_cast<std::int64_t>(now) + 86400},
                                                        {"hasBrokenStreak", false},
                                                        {"lastUpdateDate", static_cast<std::int64_t>(now) - 100}};
    });
    const std::string link = loginLink();
    const std::string token = link.substr(link.find('_') + 1, link.size() - link.find('_') - 2);
    ASSERT_EQ(link, "qx2://autoLogin/" + userId + "_" + token + "/");

    ASSERT_TRUE(startApp());
    ASSERT_FALSE(ProfileService::me()) << "signed out at start";
    Logger::init(LogLevel::INFO, LogLevel::INFO);
    console.clear();
    application->invoke("standard", {link});
    // Home comes first; the first-edition notice, which a link's log-in shows again, and the
    // daily bonus that is due may be shown over it afterwards.
    const std::size_t shownBefore = screensShown.size();
    ASSERT_TRUE(until([&] {
        return ProfileService::me() &&
               std::find(screensShown.begin() + static_cast<std::ptrdiff_t>(shownBefore), screensShown.end(), "HomeScreen") !=
                   screensShown.end();
    })) << currentScreenName();
    EXPECT_EQ(firstEditionNoticeOver, (std::vector<std::string>{"WelcomeScreen", "HomeScreen"}));
    EXPECT_EQ(ProfileService::me()->id(), userId);
    EXPECT_EQ(LocalRetentionController::instance().state(), "LoggedIn");

    // The token is a credential: neither a log line nor the app-open report shows it.
    run(500);
    for (const std::string& line : console) EXPECT_EQ(line.find(token), std::string::npos) << line;
    const localserver::Json& opened = serverState()["analytics"]["openedLinks"];
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened[0]["link"], "qx2://autoLogin/" + userId + "_***/");

    EXPECT_FALSE(consoleHas("[DesktopPushNotificationBridge] - local notification"));
    run(21000);
    EXPECT_TRUE(consoleHas("[DesktopPushNotificationBridge] - local notification")) << "the daily bonus is ready";
    // The weekly tournament's reminder, scheduled at sign-in, took the first id.
    EXPECT_TRUE(consoleHas("local notification 2 (dailyBonus): Day 1 bonus is ready")) << "its title and message";
}

}  // namespace
}  // namespace qx::test
