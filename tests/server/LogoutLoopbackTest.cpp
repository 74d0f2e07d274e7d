/*
 * Plays one whole story over real HTTP against a loopback server: player A logs in, leaves data
 * behind and logs out, then player B logs in. After the logout and again after the second login,
 * memory and storage are searched for traces of A. The host's logout starts the server request and
 * then purges the holders of player data, while login() prepares the server's replies and runs the
 * event loop until the login is complete.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/value/Json.h"
#include "platform/net/HttpTransportScope.h"
#include "platform/net/QtHttpTransport.h"
#include "server/CachedServerCallManager.h"
#include "server/MobileAuthController.h"
#include "server/User.h"
#include "server/UserCounterController.h"
#include "server/UserFlagsController.h"
#include "server/UserStatusService.h"
#include "support/LoopbackHttpServer.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

// A host whose logout is the app's logout as far as the server layer goes: the login
// controller's logout, then the purge of every server-layer holder of the player.
class LoggingOutHost : public test::FakeGameHost {
public:
    FuturePtr logout(const std::optional<std::string>& reason) override {
        calls.push_back("logout:" + reason.value_or("<none>"));
        // Must come before the purges: the request needs the user id and token that they remove.
        // The test confirms this by finding 1001 and token-A in the logout request.
        FuturePtr request = MobileAuthController::instance().logOut();
        // The user is reached through the proxy, so its local copy is removed before the proxy
        // itself is purged.
        SessionProxy::instance().getUser()->removeLocally();
        SessionProxy::instance().purge();
        CachedServerCallManager::instance().purge();
        UserFlagsController::instance().purge();
        UserCounterController::instance().purge();
        UserStatusService::purge();
        // The local data is already gone at this point; the future only tells when the server
        // request has finished.
        return request;
    }
};

// Player A signs in against a game server on loopback, plays, logs out, and player B signs in.
class LogoutLoopbackTest : public test::SessionFixture {
protected:
    LogoutLoopbackTest() { GameConfig::setServerUrl(server.url()); }

    // The id and token appear under both meData and user, and the challenge id differs per player,
    // so anything kept from either place can be traced to its owner.
    static std::string startReply(const std::string& id, const std::string& token, const std::string& pvpId) {
        Value r = reply({{"meData", Value::object({{"userId", id}, {"authToken", token}, {"username", "name-" + id}})},
                         {"pvp", Value::list({challenge(pvpId, "7", NOW - 5)})}});
        r.set("user", Value::object({{"userId", id}, {"id", id}, {"token", token}, {"email", id + "@b.fr"}}));
        return Json::stringify(r);
    }
    void login(const std::string& id, const std::string& token, const std::string& pvpId) {
        // The replies are set up before the login starts, since it requests these paths one after
        // another without returning to the test.
        server.respond("api/v3/account/token", Response::ok(Json::stringify(Value::object({{"userId", id}, {"authToken", token}}))));
        server.respond("api/v3/account/start", Response::ok(startReply(id, token, pvpId)));
        server.respond("api/v3/me/campaigns", Response::ok("{}"));
        FuturePtr done = MobileAuthController::instance().loginWithEmail(id + "@b.fr", "pw");
        // The sockets are real, so Qt events have to be processed here; advancing the fixture's
        // clock alone would not deliver a reply.
        ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return done->isComplete(); }));
        ASSERT_TRUE(done->isSuccess());
        loop().advance(1000);  // the player's delayed store
    }
    // The stored keys whose content names text.
    std::vector<std::string> storedKeysHolding(const std::string& text) const {
        // Searches the contents, not the key names, and returns the keys so that a failure can say
        // where the text was found.
        std::vector<std::string> keys;
        for (const auto& [key, content] : fakes.storage->files)
            if (content.find(text) != std::string::npos) keys.push_back(key);
        return keys;
    }

    // The order matters: the scope refers to the transport, so it is declared after it and
    // destroyed before it.
    QtHttpTransport transport;
    HttpTransportScope transportScope{transport};
    LoopbackHttpServer server;
    LoggingOutHost loggingOutHost;
};

TEST_F(LogoutLoopbackTest, NothingOfTheLoggedOutPlayerRemainsWhenTheNextOneSignsIn) {
    ProfileService::instance().onLogOut();
    login("1001", "token-A", "pvp-A");
    ASSERT_EQ(listedPvpIds(), std::vector<std::string>{"pvp-A"});
    server.respond("api/v3/me/campaigns", Response::ok("{}"));
    FuturePtr config = session().getClientConfig();
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return config->isComplete(); }));
    // The flag and the counter give the logout something to clear in those two controllers; the
    // counter must read 0 afterwards.
    UserFlagsController::instance().setFlag("flag-of-A", Value("A"));
    UserCounterController::instance().incrementCounter("counter_of_A");
    for (const char* key : {"myobject72.file", "myprofilesummary", "clientRefresh"})
        EXPECT_TRUE(fakes.storage->exists(key)) << key;

    server.respond("api/v3/account/logout", Response::ok("{}"));
    FuturePtr out = session().logout();
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return out->isComplete(); }));
    EXPECT_TRUE(out->isSuccess());
    const auto logouts = server.requestsTo("api/v3/account/logout");
    ASSERT_EQ(logouts.size(), 1u);
    EXPECT_EQ(logouts[0].field("userId"), "1001");
    EXPECT_EQ(logouts[0].field("authToken"), "token-A");

    EXPECT_FALSE(ProfileService::me());
    EXPECT_TRUE(listedPvpIds().empty());
    EXPECT_EQ(UserCounterController::instance().getCounterValue("counter_of_A"), 0);
    // Gone, or emptied in place.
    for (const char* key : {"myobject72.file", "myprofilesummary", "clientRefresh", "clientConfig"})
        EXPECT_TRUE(fakes.storage->loadObject(key).isNull()) << key;

    login("2002", "token-B", "pvp-B");
    EXPECT_EQ(listedPvpIds(), std::vector<std::string>{"pvp-B"});
    EXPECT_EQ(ProfileService::me()->id(), "2002");
    EXPECT_EQ(SessionProxy::instance().getUser()->getUserId(), "2002");
    for (const char* key : {"myobject72.file", "myprofilesummary", "clientRefresh", "clientConfig"}) {
        const auto it = fakes.storage->files.find(key);
        // A missing key is as good as a clean one. The files are searched again now because B's
        // login writes them anew, and leftovers of A held in memory could return with that write.
        if (it == fakes.storage->files.end()) continue;
        EXPECT_EQ(it->second.find("1001"), std::string::npos) << key;
        EXPECT_EQ(it->second.find("token-A"), std::string::npos) << key;
    }
    // Only the player's own settings file keeps A's id.
    for (const std::string& key : storedKeysHolding("1001")) EXPECT_EQ(key.rfind("settings-", 0), 0u) << key;
    // The latest token request must carry B's address, so the second login did not reuse A's
    // credentials.
    EXPECT_EQ(server.requestsTo("api/v3/account/token").back().field("email"), "2002@b.fr");
}

}  // namespace
}  // namespace qx
