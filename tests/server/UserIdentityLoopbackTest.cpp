/*
 * Fetches player data from a loopback server, lets the session process it and the delayed store
 * write it, then loads the stored player afresh. It checks that an unusable id or login in a reply
 * never displaces the stored one, while a usable new pair does. Each check depends on fetch having
 * run to its end, since the stored player is read only after the store's delay has passed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/config/GameConfig.h"
#include "core/log/ErrorType.h"
#include "platform/net/HttpTransportScope.h"
#include "platform/net/QtHttpTransport.h"
#include "server/User.h"
#include "support/LoopbackHttpServer.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

// A reply of player data whose player object is the given JSON members.
std::string replyWithPlayer(const std::string& members) {
    // The members are pasted in as raw text rather than built as a Value, which lets a case repeat
    // a key inside the player object.
    return R"({"user":{)" + members + R"(},"pvp":[],"serverTimestamp":1699999990})";
}

// The player's data fetched over the real transport from a game server on loopback, processed by
// the session and written by the player store, then read as the next start reads it.
class UserIdentityLoopbackTest : public test::SessionFixture {
protected:
    // Members are constructed before this body runs, so the transport is in place and the server
    // already has its address.
    UserIdentityLoopbackTest() { GameConfig::setServerUrl(server.url()); }

    // Runs one fetch of path to its end and lets the delayed store write the player file.
    void fetch(const std::string& path, const std::string& reply) {
        server.respond(path, Response::ok(reply));
        // Only the refresh path has its own call; any other path goes through account start. A
        // further path would need its own branch here, or the prepared reply would not match the
        // request.
        FuturePtr done =
            path == "api/v3/me/refresh" ? session().getFullAuthenticatedUser() : session().authenticateAndGetFullUser();
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return done->isComplete(); }));
        ASSERT_TRUE(done->isSuccess());
        loop().advance(1000);
    }
    void expectStoredPlayer() {
        const UserPtr stored = User::getStoredUser();
        ASSERT_TRUE(stored) << "the next start finds no player";
        EXPECT_EQ(stored->getUserId(), "42");
        EXPECT_EQ(stored->getLogin(), "sam");
        EXPECT_EQ(stored->serverToken(), "token-42");
    }

    QtHttpTransport transport;
    // Declared after the transport it refers to, so it is also destroyed before it.
    HttpTransportScope transportScope{transport};
    LoopbackHttpServer server;
};

TEST_F(UserIdentityLoopbackTest, AReplyWithoutAUsableIdOrLoginLeavesTheStoredPlayerLoadable) {
    const struct {
        const char* name;
        std::string members;
    } cases[] = {
        {"id null", R"("id":null)"},
        {"id empty", R"("id":"")"},
        {"login null", R"("login":null)"},
        {"login empty", R"("login":"")"},
        {"id twice, null last", R"("id":"42","id":null)"},
        {"login twice, null last", R"("login":"sam","login":null)"},
        {"both null, with a token", R"("id":null,"login":null,"token":"token-42")"},
        {"id a number", R"("id":43)"},
        {"login a number", R"("login":5)"},
    };
    const char* const paths[] = {"api/v3/me/refresh", "api/v3/account/start"};
    for (const char* path : paths) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(path) + ": " + c.name);
            // Every case first stores the good player again, so it does not depend on what the
            // case before left behind.
            fetch(path, replyWithPlayer(R"("id":"42","login":"sam","token":"token-42","email":"s@x.y")"));
            expectStoredPlayer();
            // Drops the reports of the good fetch, so the check below can only be met by the reply
            // under test.
            clientLogs.entries.clear();

            fetch(path, replyWithPlayer(c.members));
            expectStoredPlayer();
            EXPECT_EQ(proxy().getUser()->getUserId(), "42");
            EXPECT_EQ(proxy().getUser()->getLogin(), "sam");
            EXPECT_TRUE(std::any_of(clientLogs.entries.begin(), clientLogs.entries.end(), [](const auto& e) {
                return e.errorId == ErrorType::ERROR_GAME_STATE_PROCESS_USER_DATA.id();
            })) << "the bad value is reported";
        }
    }
}

TEST_F(UserIdentityLoopbackTest, AnotherIdAndLoginStillReplaceTheStoredOnes) {
    fetch("api/v3/me/refresh", replyWithPlayer(R"("id":"42","login":"sam","token":"token-42","email":"s@x.y")"));
    // Here the id and login are non-empty texts that differ from the stored ones, and both are
    // taken over. This keeps the rule above from being met by ignoring every later reply.
    fetch("api/v3/account/start", replyWithPlayer(R"("id":"43","login":"samuel")"));
    const UserPtr stored = User::getStoredUser();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getUserId(), "43");
    EXPECT_EQ(stored->getLogin(), "samuel");
}

}  // namespace
}  // namespace qx
