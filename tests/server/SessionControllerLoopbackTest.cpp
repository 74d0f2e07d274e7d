/*
 * Runs the start of a signed-in player over real HTTP, with a stored refresh reply on disk and a
 * newer one on a loopback server. The stored reply has to be visible before any network event is
 * processed; afterwards the fetch and the client configuration run together and the newer data
 * replaces the old. The timestamps tell the two replies apart: NOW - 100 is stored, NOW - 1 is
 * fetched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "app/config/GameConstants.h"
#include "core/value/Json.h"
#include "platform/net/HttpTransportScope.h"
#include "platform/net/QtHttpTransport.h"
#include "support/LoopbackHttpServer.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

// The signed-in start over the real transport, against a game server on loopback.
class SessionControllerLoopbackTest : public test::SessionFixture {
protected:
    // The members are built before this body runs, so the server already has its address here.
    SessionControllerLoopbackTest() { GameConfig::setServerUrl(server.url()); }

    // Declared ahead of the scope that refers to it, so it is built first and destroyed last of
    // the two.
    QtHttpTransport transport;
    HttpTransportScope transportScope{transport};
    LoopbackHttpServer server;
};

TEST_F(SessionControllerLoopbackTest, TheSignedInStartShowsTheStoredChallengesThenTheFetchedOnesAndAppliesTheConfiguration) {
    // Only the stored reply carries experiments. The later check of the log therefore shows that
    // they came from disk.
    storeRefresh(reply({{"pvp", Value::list({challenge("p-disk", "7", NOW - 50)})},
                        {"serverTimestamp", NOW - 100},
                        {"experiments", Value::object({{"e1", "stored"}})}}));
    server.respond("api/v3/me/refresh",
                   Response::ok(Json::stringify(reply({{"pvp", Value::list({challenge("p-new", "7", NOW - 2)})},
                                                       {"serverTimestamp", NOW - 1}}))));
    server.respond("api/v3/me/campaigns",
                   Response::ok(R"({"carouselAutoScrollInterval":6000,"carousel":{"duration":5,"views":[]}})"));

    // The stored reply is shown at once.
    session().configVonoSdkApp();
    session().getExperimentsFromDisk();
    FuturePtr fromDisk = session().getFullUserFromDisk();
    ASSERT_TRUE(fromDisk->isSuccess());
    EXPECT_EQ(listedPvpIds(), std::vector<std::string>{"p-disk"});
    EXPECT_TRUE(proxy().isUsingOutdatedData());

    // Then the fetch and the client configuration, in parallel.
    FuturePtr fetched = session().getFullAuthenticatedUser();
    FuturePtr playerData = fromDisk->or_(fetched);
    // The player data already has a successful source in the stored reply, so the wait below names
    // the fetch separately instead of relying on the joined future to cover it.
    FuturePtr start = session().getClientConfig()->join(playerData);
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return fetched->isComplete() && start->isComplete(); }));
    ASSERT_TRUE(fetched->isSuccess());
    ASSERT_TRUE(start->isSuccess());

    EXPECT_EQ(listedPvpIds(), std::vector<std::string>{"p-new"});
    EXPECT_EQ(proxy().lastRefreshTimestamp(), NOW - 1);
    EXPECT_EQ(GameConstants::carouselAutoScrollInterval, 6000);
    EXPECT_EQ(logged("CarouselController").size(), 1u);
    // The first entry is the one that counts: the experiments must be processed from disk before
    // anything else is logged for them.
    EXPECT_EQ(logged("ExperimentManager").front(), "ExperimentManager.processFullExperimentsData:{\"e1\":\"stored\"}");
    EXPECT_EQ(session().retryCount(), 0);

    const auto refreshes = server.requestsTo("api/v3/me/refresh");
    ASSERT_EQ(refreshes.size(), 1u);
    // Although a stored reply with a timestamp exists, this fetch asks for everything and sends no
    // starting point.
    EXPECT_FALSE(refreshes[0].hasField("since"));
    EXPECT_EQ(refreshes[0].field("authToken"), "token-42");
    EXPECT_EQ(server.requestsTo("api/v3/me/campaigns").size(), 1u);
}

}  // namespace
}  // namespace qx
