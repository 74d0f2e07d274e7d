#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "app/config/GameConstants.h"
#include "core/sdk/Vono.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "server/CachedServerCallManager.h"
#include "server/ServerError.h"
#include "support/FakeHttpTransport.h"
#include "support/ServerFixture.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {
namespace {

using test::FakeHttpTransport;
using Names = std::vector<std::string>;

class CachedServerCallManagerTest : public test::ServerFixture {
protected:
    CachedServerCallManagerTest() {
        Vono::config("qx2_dev", "2.1.0", "dev", registry);
        TrackingService::instance().sdkConfig(vono_sdk, nullptr, Vono::store(), std::string("session-1"));
        fakes.push->pushToken = "push-1";
        fakes.facebook->loggedIn = true;
    }

    CachedServerCallManager& manager() { return CachedServerCallManager::instance(); }
    CachedServerResponse::Callback ok() {
        return [this](const Value& v) { outcomes.push_back("ok:" + Json::stringify(v)); };
    }
    CachedServerResponse::Callback error() {
        return [this](const Value& v) { outcomes.push_back("error:" + ServerError::textOf(v)); };
    }
    // The session-start fields, as the analytics service writes them.
    static Names sessionStartFields() {
        Value fields = Value::object();
        TrackingService::instance().applySessionStartParams(fields);
        return fields.keys();
    }
    static Names concat(Names a, const Names& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // The first keys of data: the ones written before the request added its common fields.
    static Names firstKeys(const Value& data, std::size_t n) {
        Names keys = data.keys();
        keys.resize(std::min(n, keys.size()));
        return keys;
    }

    FakeHttpTransport http;
    std::vector<std::string> outcomes;
};

TEST_F(CachedServerCallManagerTest, ALoginWritesItsFieldsInOrderAndASignUpLeavesOutTheSocialId) {
    ProfileService::instance().processProfileData(
        Value::object({{"userId", "A"}, {"authToken", "token-A"}, {"facebookId", "fb-A"}}), true);
    Value login = Value::object({{"email", "a@b.test"}});
    manager().authenticate(login, ok(), error());
    const Names expected = concat({"email", "token", "deviceToken", "clientVersion", "fbToken", "appBuildKind",
                                   "timezoneOffset", "fuid", "deviceIds"},
                                  sessionStartFields());
    EXPECT_EQ(firstKeys(login, expected.size()), expected);
    EXPECT_EQ(login.get("token").text(), "token-A");
    EXPECT_EQ(login.get("deviceToken").text(), "push-1");
    EXPECT_EQ(login.get("fbToken").text(), "fake-token");
    EXPECT_EQ(login.get("appBuildKind").text(), "qx2_dev");
    EXPECT_EQ(login.get("timezoneOffset").toInt(), TimeUtil::getTimezoneOffset());
    EXPECT_EQ(login.get("fuid").text(), "fb-A");
    EXPECT_EQ(http.last().request.url, GameConfig::SERVER_URL() + "api/v3/account/start");

    http.last().respond("{\"user\":{}}");
    Value signup = Value::object();
    manager().authenticate(signup, ok(), error(), true);
    EXPECT_FALSE(signup.has("fuid"));
    EXPECT_EQ(http.last().request.url, GameConfig::SERVER_URL() + "api/v3/account/create");
}

TEST_F(CachedServerCallManagerTest, ALoginReplyBecomesTheCachedRefresh) {
    manager().authenticate(Value::object(), ok(), error());
    http.last().respond("{\"serverTimestamp\":1000,\"user\":{\"id\":\"A\"}}");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(manager().refreshCache().cacheData().get("user").get("id").text(), "A");
    // A refused login reaches the caller with the server's code.
    manager().authenticate(Value::object(), ok(), error());
    http.last().respond("{\"error\":\"INVALID_PASSWORD\"}");
    EXPECT_EQ(outcomes.back(), "error:INVALID_PASSWORD");
}

TEST_F(CachedServerCallManagerTest, ARefreshWritesItsFieldsAndAsksForADifferenceOnlySinceAStamp) {
    signIn("A", "token-A");
    Value full = Value::object();
    manager().refreshClient(full, ok(), error(), 0);
    // The install id is among the session-start fields already.
    const Names expected = concat(concat({"deviceIds"}, sessionStartFields()),
                                  {"deviceToken", "authToken", "clientVersion", "fbToken", "appBuildKind",
                                   "timezoneOffset", "forceGetCalendar"});
    EXPECT_EQ(firstKeys(full, expected.size()), expected);
    EXPECT_EQ(full.get("installId").text(), "install-1");
    EXPECT_EQ(full.get("forceGetCalendar"), Value(true));
    EXPECT_EQ(full.get("authToken").text(), "token-A");
    EXPECT_EQ(http.last().request.url, GameConfig::SERVER_URL() + "api/v3/me/refresh");
    http.last().respond("{\"serverTimestamp\":1000,\"pvp\":[]}");

    Value difference = Value::object();
    manager().refreshClient(difference, ok(), error(), 1000);
    EXPECT_EQ(firstKeys(difference, expected.size() + 1).back(), "since");
    EXPECT_EQ(FakeHttpTransport::field(http.last().request, "since"), "1000");
}

TEST_F(CachedServerCallManagerTest, TwoConfigurationRequestsWithAStaleCacheMakeOneCall) {
    signIn("A", "token-A");
    GameConstants::mobileOSVersion = "17.2";
    manager().getClientConfig(ok(), error());
    manager().getClientConfig(ok(), error());
    ASSERT_EQ(http.sent.size(), 1u);
    const HttpRequest& sent = http.last().request;
    EXPECT_EQ(sent.url, GameConfig::SERVER_URL() + "api/v3/me/campaigns");
    EXPECT_EQ(FakeHttpTransport::field(sent, "deviceOS"), "17.2");
    EXPECT_EQ(FakeHttpTransport::field(sent, "authToken"), "token-A");
    http.last().respond("{\"carousel\":[]}");
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0], outcomes[1]);
    // Fresh now: from the cache, unless forced.
    manager().getClientConfig(ok(), error());
    EXPECT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(outcomes.size(), 3u);
    manager().getClientConfig(ok(), error(), true);
    EXPECT_EQ(http.sent.size(), 2u);
}

TEST_F(CachedServerCallManagerTest, ThePreloadersRefreshIsCachedWithItsOwnRequest) {
    auto first = std::make_shared<TriggerFuture>();
    manager().refreshClientFromPreloader(
        Json::parse("{\"serverTimestamp\":1000,\"pvp\":[{\"trackingId\":\"a\"}],\"requestData\":{}}").getRight(), first);
    ASSERT_TRUE(first->isSuccess());
    auto difference = std::make_shared<TriggerFuture>();
    manager().refreshClientFromPreloader(
        Json::parse("{\"serverTimestamp\":1100,\"pvp\":[{\"trackingId\":\"b\"}],\"requestData\":{\"since\":1000}}")
            .getRight(),
        difference);
    ASSERT_TRUE(difference->isSuccess());
    EXPECT_EQ(manager().refreshCache().cacheData().get("pvp").size(), 2u);

    auto bare = std::make_shared<TriggerFuture>();
    manager().refreshClientFromPreloader(Json::parse("{\"pvp\":[]}").getRight(), bare);
    ASSERT_TRUE(bare->isFailure());
    EXPECT_EQ(bare->result()->getLeft().text(), "SERVER_ERROR");
}

TEST_F(CachedServerCallManagerTest, APurgeEmptiesBothCaches) {
    manager().authenticate(Value::object(), ok(), error());
    http.last().respond("{\"user\":{}}");
    manager().getClientConfig(ok(), error());
    http.last().respond("{\"a\":1}");
    manager().purge();
    EXPECT_TRUE(manager().refreshCache().cacheData().isNull());
    EXPECT_TRUE(manager().versionCache().cacheData().isNull());
    outcomes.clear();
    manager().refreshClientFromStoredValue(ok(), error());
    manager().getClientConfigFromStoredValue(ok(), error());
    EXPECT_EQ(outcomes, (std::vector<std::string>{"error:", "error:"}));
}

}  // namespace
}  // namespace qx
