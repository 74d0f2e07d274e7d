/*
 * Runs ServerCallManager calls over real HTTP against a server on loopback, which is set as the
 * server root. Two kinds of time are in play: waitFor() processes real network events until a
 * condition holds, while the retry timer sits on the fixture's virtual loop and moves only when a
 * test advances it. Each test therefore waits for the network first and then looks at the loop or
 * the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "server/ServerCall.h"
#include "server/ServerCallManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

// Registry calls over the real transport, against a server on loopback as the server root.
class ServerCallLoopbackTest : public test::ServerFixture {
protected:
    static bool waitFor(const std::function<bool()>& condition) {
        return LoopbackHttpServer::processEventsUntil(condition);
    }
    // Whether a timer falls due within ms on the virtual loop.
    bool timerDueWithin(TimeMs ms) {
        // The due time is optional, and a loop with no timer waiting gives false.
        const auto due = loop().nextDueTime();
        return due && *due <= static_cast<double>(loop().now() + ms);
    }
};

TEST_F(ServerCallLoopbackTest, ACallReachesTheRootPlusItsPathAndItsCallbackGetsTheReplyText) {
    LoopbackHttpServer server;
    // Has to come before the call, as the server's address is known only once it is running.
    ASSERT_TRUE(GameConfig::setServerUrl(server.url()));
    // The body comes in chunks, yet the callback must get the whole text, and get it once.
    server.respond("api/v3/shop/powerups/list", Response::chunked("{\"powerUps\":[{\"id\":\"skip\"}]}"));
    signIn("A", "token-A");
    std::vector<std::string> replies;
    ServerCallManager::instance().getPowerUpsList(
        [&](const ServerCallEventPtr& event) { replies.push_back(event->target.data); });
    ASSERT_TRUE(waitFor([&] { return !replies.empty(); }));
    EXPECT_EQ(replies, (std::vector<std::string>{"{\"powerUps\":[{\"id\":\"skip\"}]}"}));
    ASSERT_EQ(server.requests().size(), 1u);
    const auto& got = server.requests()[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, "api/v3/shop/powerups/list");
    EXPECT_EQ(got.field("userId"), "A");
    EXPECT_EQ(got.field("authToken"), "token-A");
}

TEST_F(ServerCallLoopbackTest, AnUnexpectedErrorWhileOnlineIsSentAgainHalfASecondLaterOnce) {
    LoopbackHttpServer server;
    ASSERT_TRUE(GameConfig::setServerUrl(server.url()));
    server.respond("api/v3/shop/cash/list", Response::withStatus(500, "UnexpectedError"));
    std::vector<std::string> failures;
    ServerCallManager::instance().getCashList("coins", {}, [&](const ServerCallEventPtr& event) {
        failures.push_back(event->type + ":" + event->target.data);
    });
    // The first failure leaves the second attempt waiting on the loop.
    ASSERT_TRUE(waitFor([&] { return timerDueWithin(ServerCall::RETRY_DELAY_MS); }));
    EXPECT_EQ(server.requests().size(), 1u);
    // The second attempt is sent only by the loop's timer.
    loop().advance(static_cast<TimeMs>(ServerCall::RETRY_DELAY_MS) - 1);
    EXPECT_EQ(ServerCall::CURRENT_CALLS().front()->callAttempts(), 1u);
    loop().advance(1);
    EXPECT_EQ(ServerCall::CURRENT_CALLS().front()->callAttempts(), 2u);
    ASSERT_TRUE(waitFor([&] { return !failures.empty(); }));
    // One entry for two failed attempts: the caller hears of the last one alone, with the body of
    // the reply as its data.
    EXPECT_EQ(failures, (std::vector<std::string>{"ioError:UnexpectedError"}));
    ASSERT_EQ(server.requests().size(), 2u);
    // Both attempts carry the same requestId, so they can be recognised as one call.
    EXPECT_EQ(server.requests()[0].field("requestId"), server.requests()[1].field("requestId"));
    EXPECT_TRUE(ServerCall::CURRENT_CALLS().empty());
}

}  // namespace
}  // namespace qx
