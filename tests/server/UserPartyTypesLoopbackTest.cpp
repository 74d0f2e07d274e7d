/*
 * Checks over real HTTP that meeting a new sub-genre sends the party preferences exactly once. The
 * badge metadata must be processed before the player is asked about "indie-rock"; the player then
 * calls the fake party service, whose handler posts the request to the loopback server.
 */
#include <gtest/gtest.h>

#include "app/config/GameConfig.h"
#include "core/value/Json.h"
#include "party/badges/BadgeConfig.h"
#include "server/QXVonoServerRequest.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakeGameHost.h"
#include "support/FakePartyService.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

class UserPartyTypesLoopbackTest : public test::ServerFixture {};

TEST_F(UserPartyTypesLoopbackTest, ANewSubgenreSendsThePartyPreferencesOnce) {
    LoopbackHttpServer server;
    ASSERT_TRUE(GameConfig::setServerUrl(server.url()));
    server.respond("api/v3/me/update", Response::chunked("{\"user\":{}}"));
    test::FakeGameHost host;
    signIn("A", "token-A");
    auto user = SessionProxy::create()->getUser();
    user->updateWithObject(Value::object({{"liveEventTypesToNotify", Value::list({"jazz"})}}), false);
    BadgeConfig::processBadgeMetadata(Value::list({Value::object({{"token", "indie-rock"}})}));
    // The party service's request, as it sends it.
    test::FakePartyService party;
    // Stays empty until the handler runs, so the later check on it shows that the request was
    // started at all.
    FuturePtr sent;
    party.onSendPreferences = [&] {
        Value types = Value::list();
        for (const std::string& t : user->partyTypesToNotify()) types.push(t);
        return sent = FuturePtr(QXVonoServerRequest::call("api/v3/me/update",
                                                   Value::object({{"userId", user->getUserId()},
                                                                  {"liveEventTypesToNotify", Json::stringify(types)}})));
    };

    EXPECT_TRUE(user->shouldDisplayPartyType("indie-rock"));
    // The second question gets the same answer but must not send again; the count of one request
    // below depends on it.
    EXPECT_TRUE(user->shouldDisplayPartyType("indie-rock"));
    ASSERT_TRUE(sent);
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return sent->isComplete(); }));
    EXPECT_TRUE(sent->isSuccess());

    ASSERT_EQ(server.requestsTo("api/v3/me/update").size(), 1u);
    const auto& got = server.requests()[0];
    EXPECT_EQ(got.field("userId"), "A");
    EXPECT_EQ(got.field("authToken"), "token-A");
    // The new sub-genre joins the shown types, not the notified ones, so the request still carries
    // only "jazz".
    EXPECT_EQ(got.field("liveEventTypesToNotify"), "[\"jazz\"]");
}

}  // namespace
}  // namespace qx
