/*
 * Runs one e-mail login over the Qt transport and real sockets, with a loopback server in place of
 * the game server. The replies are registered by path before the login starts, because here the
 * requests follow one another without the test stepping in. The test then processes events until
 * the login's future completes, and afterwards reads the server's record of requests and the
 * resulting session state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/value/Json.h"
#include "platform/net/HttpTransportScope.h"
#include "platform/net/QtHttpTransport.h"
#include "server/MobileAuthController.h"
#include "support/LoopbackHttpServer.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

// Logins over the real transport, against a game server on loopback, with nobody signed in.
class MobileAuthControllerLoopbackTest : public test::SessionFixture {
protected:
    // The address must be set before the first request, since the server's URL is known only once
    // it has been constructed.
    MobileAuthControllerLoopbackTest() {
        GameConfig::setServerUrl(server.url());
        ProfileService::instance().onLogOut();
    }

    // The order of these members matters: the scope refers to the transport, so the transport is
    // built first and destroyed after it.
    QtHttpTransport transport;
    HttpTransportScope transportScope{transport};
    LoopbackHttpServer server;
};

TEST_F(MobileAuthControllerLoopbackTest, AnEmailLoginFetchesTheTokenStartsTheSessionAndShowsTheHomeData) {
    server.respond("api/v3/account/token",
                   Response::ok(R"({"userId":"77","authToken":"tok-77","username":"seventy","emails":["a@b.fr"]})"));
    Value challengeOf77 = challenge("p-1", "8", NOW - 5);
    challengeOf77.set("aId", "77");
    Value start = reply({{"pvp", Value::list({challengeOf77})}, {"serverTimestamp", NOW - 1}});
    start.set("user", Value::object({{"userId", "77"}}));
    start.set("meData", Value::object({{"userId", "77"}, {"authToken", "tok-77"}, {"username", "seventy"}}));
    server.respond("api/v3/account/start", Response::ok(Json::stringify(start)));
    server.respond("api/v3/me/campaigns", Response::ok("{}"));
    std::vector<std::string> loggedIn;
    MobileAuthController::instance().loggedIn.add([&](const MyProfileSummaryPtr& me) { loggedIn.push_back(me->id().value_or("")); });

    FuturePtr login = MobileAuthController::instance().loginWithEmail("a@b.fr", "pw");
    // Sockets deliver through the event loop, so nothing would arrive if the test merely waited.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return login->isComplete(); }));
    ASSERT_TRUE(login->isSuccess());

    const auto tokens = server.requestsTo("api/v3/account/token");
    // A fatal check, because the next lines index the list.
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].field("email"), "a@b.fr");
    EXPECT_EQ(tokens[0].field("passwordHash"), MobileAuthController::hash("pw"));
    const auto starts = server.requestsTo("api/v3/account/start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].field("token"), "tok-77");
    EXPECT_TRUE(starts[0].hasField("deviceIds"));

    EXPECT_EQ(loggedIn, std::vector<std::string>{"77"});
    EXPECT_EQ(ProfileService::me()->id(), "77");
    EXPECT_EQ(listedPvpIds(), std::vector<std::string>{"p-1"});
    EXPECT_TRUE(fakes.sharedData->stored.ends_with("v3"));
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "mainScreen"), host.calls.end());
}

}  // namespace
}  // namespace qx
