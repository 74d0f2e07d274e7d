/*
 * Checks what the server does with links and device tokens: it issues a log-in link whose token
 * opens a session, records the links that session calls and app-open reports bring, and keeps a
 * push token under its player. The last argument of post tells whether the player's session goes
 * with the call, and several checks turn on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver {
namespace {

// The log-in link the server hands out, the links that sessions carry, app-open reports and
// the device's push token.
class DeepLinkEndpointsTest : public test::SignedUpServerTest {};

TEST_F(DeepLinkEndpointsTest, TheLoginLinkSignsInTheAccountItWasAskedForOnly) {
    const Json reply = post("api/v3/account/email/login-link", {{"email", "ann@example.com"}}, false);
    const std::string link = reply["link"];
    const std::string prefix = "qx2://autoLogin/" + userId + "_";
    // Searching backwards from position 0 can match only at the start, so this tests that the link
    // begins with the prefix.
    ASSERT_EQ(link.rfind(prefix, 0), 0u) << link;
    ASSERT_EQ(link.back(), '/');
    // The token is what lies between the prefix and the closing slash, hence the extra 1 taken off
    // the length.
    const std::string loginToken = link.substr(prefix.size(), link.size() - prefix.size() - 1);
    const Json me = post("api/v3/account/token", {{"userId", userId}, {"authToken", loginToken}}, false);
    EXPECT_EQ(me["userId"], userId);

    EXPECT_EQ(post("api/v3/account/email/login-link", {{"email", "nobody@example.com"}}, false)["error"], "USER_NOT_FOUND");
}

TEST_F(DeepLinkEndpointsTest, SessionCallsKeepTheFollowedLinkAndAppOpensAreReported) {
    post("api/v3/account/start", {{"fromLink", "https://www.quavix.invalid/open/challenge/9"}}, true);
    post("api/v3/me/refresh", {{"fromLink", "/chat/7"}}, true);
    // Links are kept as they were sent, full address or bare path, in the order of the calls.
    EXPECT_EQ(server->state()["followedLinks"][userId],
              Json::array({"https://www.quavix.invalid/open/challenge/9", "/chat/7"}));

    post("api/v3/analytics/app/open", {{"link", "/?source_type=notif&source_ref=party"}}, false);
    post("api/v3/analytics/app/open", {{"link", "qx2://open/chat/7"}}, true);
    const Json& opened = server->state()["analytics"]["openedLinks"];
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]["link"], "/?source_type=notif&source_ref=party");
    // An app can be opened before anyone signs in: the report is still kept, with a null player.
    EXPECT_TRUE(opened[0]["userId"].is_null());
    EXPECT_EQ(opened[1]["userId"], userId);
}

TEST_F(DeepLinkEndpointsTest, ThePushTokenIsKeptPerPlayerAndNeedsASession) {
    post("api/v3/device/token", {{"deviceToken", "tok-1"}, {"appBuildKind", "qx2_prod"}, {"deviceType", "Linux desktop"},
                                 {"deviceOSVersion", "12"}, {"deviceIds", R"({"ID":"simulator"})"}},
         true);
    const Json& kept = server->state()["deviceTokens"][userId];
    EXPECT_EQ(kept["deviceToken"], "tok-1");
    // The ids travel as JSON text in one form field and are stored parsed, so they can be read by
    // key.
    EXPECT_EQ(kept["deviceIds"]["ID"], "simulator");
    EXPECT_EQ(post("api/v3/device/token", {{"deviceToken", "tok-2"}}, false)["error"], "AUTHENTICATION_FAILED");
    // The refused call must leave the first token in place.
    EXPECT_EQ(server->state()["deviceTokens"][userId]["deviceToken"], "tok-1");
}

}  // namespace
}  // namespace qx::localserver
