/*
 * Sends flag changes over real HTTP to a server on loopback, then checks both what arrived there
 * and what the reply left on the player. The server's address is configured before the session is
 * created, and events are processed until the answer has been applied.
 */
#include <gtest/gtest.h>

#include "app/config/GameConfig.h"
#include "core/value/Json.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "support/FakeGameHost.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

class UserFlagsLoopbackTest : public test::ServerFixture {};

TEST_F(UserFlagsLoopbackTest, SaveNowPostsTheFlagsAsJsonTextWithTheSessionsToken) {
    LoopbackHttpServer server;
    ASSERT_TRUE(GameConfig::setServerUrl(server.url()));
    server.respond("api/v3/me/flags/update", Response::chunked("{\"data\":{\"seenLeaguePopup\":null,\"n\":3}}"));
    test::FakeGameHost host;
    signIn("A", "token-A");
    auto user = SessionProxy::create()->getUser();

    UserFlagsController::instance().setFlag(UserFlagsController::SEEN_LEAGUE_POPUP);
    UserFlagsController::instance().setFlag("n", 3, true);
    // setFlag applies n to the player at once, so hasFlag can already hold before any reply.
    // Waiting until no request is in progress is what lets the checks below see the finished
    // exchange.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return user->hasFlag("n") && !UserFlagsController::instance().isRequestInProgress(); }));

    ASSERT_EQ(server.requests().size(), 1u);
    const auto& got = server.requests()[0];
    EXPECT_EQ(got.path, "api/v3/me/flags/update");
    EXPECT_EQ(got.field("userId"), "A");
    EXPECT_EQ(got.field("authToken"), "token-A");
    // The field is JSON text inside the request, so it is parsed before it is compared.
    EXPECT_EQ(Json::parse(got.field("flags")).getRight(), Value::object({{"seenLeaguePopup", Value()}, {"n", 3}}));
    EXPECT_EQ(user->getFlags(), Value::object({{"seenLeaguePopup", Value()}, {"n", 3}}));
}

}  // namespace
}  // namespace qx
