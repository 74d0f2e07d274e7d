/*
 * Runs an InterstitialController against a loopback HTTP server and checks the fields it sends and
 * what its callbacks receive. A test sets the reply for a path, calls the controller, then pumps
 * events until the callback has run or the request has arrived. The controller is handed no
 * collaborators: the fixture sets up the server address, sign-in, session, manager and fake shop
 * around it. What must not happen is checked after settle(), since there is no event to wait for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/config/GameConfig.h"
#include "core/sdk/Vono.h"
#include "core/value/Json.h"
#include "interstitials/InterstitialController.h"
#include "interstitials/InterstitialManager.h"
#include "server/ServerCallEvent.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserConfig.h"
#include "shop/FeaturedPlaylist.h"
#include "support/FakeGameHost.h"
#include "support/FakeShopController.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServerFixture.h"

namespace qx::test {
namespace {

using Response = LoopbackHttpServer::Response;
constexpr const char* ADVERTISED = "api/v3/playlist/interstitial";
constexpr const char* NEW_PLAYLISTS = "api/v3/playlist/interstitial/new";
constexpr const char* DETAILS = "api/v3/playlist/details";

// The controller's requests against the loopback server, with player "42" signed in.
class InterstitialControllerServerTest : public ServerFixture {
protected:
    InterstitialControllerServerTest() {
        Vono::config("qx2_dev", "2.1.0", "dev", registry);
        EXPECT_TRUE(GameConfig::setServerUrl(server.url()));
        signIn("42", "token-42");
        session = SessionProxy::create();
        Vono::initialize()->complete();
        session->setUser(std::make_shared<User>());
    }
    // Both are released in the body, controller first, while the session, the fakes and the server
    // are still alive.
    ~InterstitialControllerServerTest() override {
        controller.reset();
        rotation.reset();
    }
    // The condition is never true, so this pumps for the whole limit of 150 before flushing the
    // loop. Use it to show that something does not happen.
    void settle() {
        LoopbackHttpServer::processEventsUntil([] { return false; }, 150);
        loop().flush();
    }
    // The playlist the advertised rotation hands out for that reply ("none" for none).
    std::string advertised(const std::string& reply) {
        server.respond(ADVERTISED, Response::ok(reply));
        // Stays empty until the callback runs, so a callback that never comes reads "not called"
        // and cannot be mistaken for a null playlist, which reads "none".
        std::optional<std::string> got;
        controller->getAdvertisedPlaylist([&](const Value& playlist) { got = playlist.isNull() ? "none" : playlist.get("genreId").toText(); });
        LoopbackHttpServer::processEventsUntil([&] { return got.has_value(); });
        return got.value_or("not called");
    }

    LoopbackHttpServer server;
    FakeGameHost host;
    FakeShopController shop;
    std::shared_ptr<SessionProxy> session;
    std::unique_ptr<InterstitialManager> rotation = std::make_unique<InterstitialManager>();
    std::unique_ptr<InterstitialController> controller = std::make_unique<InterstitialController>();
};

TEST_F(InterstitialControllerServerTest, TheAdvertisedPlaylistsTakeTurnsFromTheStoredIndex) {
    const std::string three = R"({"playlists":[{"genreId":"a"},{"genreId":"b"},{"genreId":"c"}]})";
    // The stored index may exceed the list: 7 % 3 = 1 picks "b" and stores 2, then 2 picks "c" and
    // the next index wraps to 0.
    rotation->setAdvertisedPlaylistIndex(7);
    EXPECT_EQ(advertised(three), "b");
    EXPECT_EQ(rotation->getAdvertisedPlaylistIndex(), 2);
    EXPECT_EQ(advertised(three), "c");
    EXPECT_EQ(rotation->getAdvertisedPlaylistIndex(), 0);
    ASSERT_EQ(server.requestsTo(ADVERTISED).size(), 2u);
    EXPECT_EQ(server.requestsTo(ADVERTISED)[0].field("userId"), "42");

    // Unreadable text, an empty list and a missing list all end in a null playlist, and the index
    // is not advanced.
    for (const char* reply : {"not json", R"({"playlists":[]})", R"({"other":1})"}) {
        EXPECT_EQ(advertised(reply), "none") << reply;
        EXPECT_EQ(rotation->getAdvertisedPlaylistIndex(), 0) << reply;
    }
}

TEST_F(InterstitialControllerServerTest, NewPlaylistsMarkTheConfiguredOnesSeenAtOnce) {
    auto config = std::make_shared<UserConfig>();
    config->ingest(Value::object({{"newPlaylistIds", Value::list({"7", "8"})}}));
    session->setUserConfig(config);
    EXPECT_TRUE(InterstitialController::userCanSeeNewPlaylists());
    server.respond(NEW_PLAYLISTS, Response::ok("not json"));
    std::optional<Value> got;
    controller->getNewPlaylists([&](const Value& playlists) { got = playlists; });
    // The ids are stored during the call itself, joined by a comma, so the unusable reply that
    // follows does not make the playlists new again.
    EXPECT_EQ(session->currentUser()->getLastSeenNewReleaseIds(), "7,8") << "before the reply";
    EXPECT_FALSE(InterstitialController::userCanSeeNewPlaylists());
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return got.has_value(); }));
    // An unreadable reply reaches the callback as an empty list, not as null.
    EXPECT_EQ(Json::stringify(*got), "[]");

    server.respond(NEW_PLAYLISTS, Response::ok(R"({"playlists":[{"genreId":"7"}]})"));
    // Without this the wait below would end at once on the first call's value. The second request
    // goes out although userCanSeeNewPlaylists() is now false.
    got.reset();
    controller->getNewPlaylists([&](const Value& playlists) { got = playlists; });
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->size(), 1u);
}

TEST_F(InterstitialControllerServerTest, ThePlaylistToTryIsTakenFromTheShopAndItsDetailsFetched) {
    int called = 0;
    bool nullEvent = false;
    controller->consumeAndGetPlaylistInfo([&](const ServerCallEventPtr& event) {
        ++called;
        nullEvent = !event;
    });
    settle();
    EXPECT_TRUE(server.requestsTo(DETAILS).empty()) << "nothing to try: nothing asked";
    EXPECT_EQ(called, 1) << "nothing to try: told at once";
    EXPECT_TRUE(nullEvent);
    // Counted afresh, so the wait below ends on the second call's callback.
    called = 0;

    shop.playlistToTry = std::make_shared<FeaturedPlaylist>(Value::object({{"type", "free"}, {"name", "Trial"}, {"id", "p9"}}));
    server.respond(DETAILS, Response::ok(R"({"genre":{"genreId":"p9"}})"));
    controller->consumeAndGetPlaylistInfo([&](const ServerCallEventPtr&) { ++called; }, std::string("iOS"));
    // Checked before any event is pumped: the playlist leaves the shop when the request is made,
    // not when the reply comes.
    EXPECT_FALSE(shop.playlistToTry) << "removed from the shop";
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return called == 1; }));
    const auto requests = server.requestsTo(DETAILS);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].field("genreId"), "p9");
    // The test passes no page size, so the 30 is the controller's own; the device type is the
    // optional second argument.
    EXPECT_EQ(requests[0].field("songsPerPage"), "30");
    EXPECT_EQ(requests[0].field("deviceType"), "iOS");
}

TEST_F(InterstitialControllerServerTest, TheOneTimeOfferIsPostedWithItsType) {
    server.respond("api/v3/playlist/interstitial/one-time-offer", Response::ok(R"({"error":"INVALID_STATE"})"));
    controller->updateOneTimeOffer("3stars");
    // This call takes no callback, so the arrival of the request is what can be waited for. The
    // settle() after it leaves time for the refusal to be handled before the absence of a refresh
    // is checked.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil(
        [&] { return !server.requestsTo("api/v3/playlist/interstitial/one-time-offer").empty(); }));
    settle();
    const auto request = server.requestsTo("api/v3/playlist/interstitial/one-time-offer").front();
    EXPECT_EQ(request.field("offerType"), "3stars");
    EXPECT_EQ(request.field("userId"), "42");
    EXPECT_TRUE(server.requestsTo("api/v3/me/refresh").empty()) << "a refused offer asks for no update";
}

}  // namespace
}  // namespace qx::test
