#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/config/GameConfig.h"
#include "core/value/Json.h"
#include "server/ProfileDetails.h"
#include "server/ProfileProxy.h"
#include "server/ServerCallManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

class ProfileDetailsLoopbackTest : public test::ServerFixture {
protected:
    // The cached details, else the details fetched from the server and stored in the proxy.
    void fetchDetails(const std::string& profileId, ProfileDetailsPtr& out) {
        if ((out = ProfileProxy::instance().getProfileDetails(profileId))) return;
        ServerCallManager::instance().getProfileDetails(
            "me", ProfileId::createFromId(profileId),
            [&out](const ServerCallEventPtr& event) {
                const Either reply = Json::parse(event->target.data);
                if (reply.isLeft() || !reply.getRight().get("data").isObject()) return;
                out = std::make_shared<ProfileDetails>(reply.getRight().get("data"));
                ProfileProxy::instance().setProfileDetails(out);
            },
            nullptr);
    }
};

TEST_F(ProfileDetailsLoopbackTest, DetailsFromTheServerAnswerASecondLookupWithoutARequest) {
    LoopbackHttpServer server;
    ASSERT_TRUE(GameConfig::setServerUrl(server.url()));
    server.respond("api/v3/profile/details",
                   Response::chunked(R"({"data":{"id":"p1","name":"Pat","musicCompatibility":77.6,)"
                                     R"("playlists":[{"genreId":"g1","level":2500}]}})"));
    signIn("me", "token-me");
    ProfileDetailsPtr first;
    fetchDetails("p1", first);
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return first != nullptr; }));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].field("profileId"), "p1");
    EXPECT_EQ(first->getName(), "Pat");
    EXPECT_EQ(first->getMusicCompatibilityNumber(), 78);
    EXPECT_EQ(first->getOwnedPlaylistsCount(), 1u);

    loop().setEpochMs(loop().epochMs() + 1799 * 1000.0);
    ProfileDetailsPtr second;
    fetchDetails("p1", second);
    EXPECT_EQ(second, first);
    EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
}  // namespace qx
