#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/value/Json.h"
#include "server/MobileAuthController.h"
#include "server/ServerCallManager.h"
#include "server/TrackingServerAccess.h"
#include "support/FakeHttpTransport.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::FakeHttpTransport;

class TrackingServerAccessTest : public test::ServerFixture {
protected:
    FakeHttpTransport http;
    TrackingServerAccess access;
};

TEST_F(TrackingServerAccessTest, TheLoginSignalsReachTheSinkWithThePlayersId) {
    std::vector<std::string> seen;
    Lifetime owner;
    access.loggingIn().add([&] { seen.push_back("loggingIn"); }, owner);
    access.loggedIn().add([&](const std::optional<std::string>& id) { seen.push_back("loggedIn:" + id.value_or("-")); },
                          owner);
    access.loggingOut().add([&] { seen.push_back("loggingOut"); }, owner);
    access.loggedOut().add([&](bool deleted) { seen.push_back(deleted ? "loggedOut:deleted" : "loggedOut"); }, owner);

    MobileAuthController& auth = MobileAuthController::instance();
    auth.loggingIn.dispatch();
    signIn("A", "token-A");
    auth.loggedIn.dispatch(ProfileService::me());
    auth.loggedIn.dispatch(nullptr);
    auth.loggingOut.dispatch();
    auth.loggedOut.dispatch(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"loggingIn", "loggedIn:A", "loggedIn:-", "loggingOut",
                                              "loggedOut:deleted"}));
}

TEST_F(TrackingServerAccessTest, TheFirstOwnProfileCompletesOnGotMeWithItsId) {
    EXPECT_FALSE(access.getUserId());
    FuturePtr gotMe = access.onGotMe();
    EXPECT_FALSE(gotMe->isComplete());
    signIn("A", "token-A");
    ASSERT_TRUE(gotMe->isSuccess());
    EXPECT_EQ(gotMe->result()->getRight().text(), "A");
    EXPECT_EQ(access.getUserId(), std::optional<std::string>("A"));
    // Asked later, it is complete already.
    EXPECT_TRUE(access.onGotMe()->isSuccess());
}

TEST_F(TrackingServerAccessTest, RequestsGoThroughTheGameServerRequestAndFailWithTheFailuresText) {
    FuturePtr sent = access.call("api/v3/analytics/events", Value::object({{"eventData", "[]"}}));
    EXPECT_EQ(http.last().request.url, ServerCallManager::getUrlForPath("api/v3/analytics/events"));
    EXPECT_EQ(FakeHttpTransport::field(http.last().request, "eventData"), "[]");
    http.last().respond("{\"success\":true}");
    ASSERT_TRUE(sent->isSuccess());
    EXPECT_EQ(Json::stringify(sent->result()->getRight()), "{\"success\":true}");

    fakes.networkInfo->connected = false;
    FuturePtr offline = access.call("api/v3/analytics/events", Value::object());
    http.last().ioError();
    ASSERT_TRUE(offline->isFailure());
    EXPECT_EQ(offline->result()->getLeft().text(), "NOT_CONNECTED_ERROR");
}

}  // namespace
}  // namespace qx
