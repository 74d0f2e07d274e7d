#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "pvp/PvPStatus.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserConfig.h"
#include "support/ServerFixture.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {
namespace {

constexpr double kNow = 1'700'000'000;

class SessionProxyTest : public test::ServerFixture {
protected:
    SessionProxyTest() {
        loop().setEpochMs(kNow * 1000);
        signIn("me", "token-me");
        proxy = SessionProxy::create();
    }

    // A challenge with opponent "op" ("Bob") whose round is the player's turn or theirs.
    static std::shared_ptr<PvPStatus> challenge(const std::string& pvpId, bool userTurn, Value lastNotification,
                                                double createdAt = 1000) {
        auto status = std::make_shared<PvPStatus>();
        status->initWithObject(Value::object({{"pvpId", pvpId},
                                              {"aId", "me"},
                                              {"bId", "op"},
                                              {"opponentName", "Bob"},
                                              {"quiz", Value::object({{"createdBy", userTurn ? "op" : "me"},
                                                                      {"currentState", "secondPlayerTurn"},
                                                                      {"createdAt", createdAt},
                                                                      {"lastNotification", lastNotification}})}}));
        return status;
    }
    static Value listOf(std::initializer_list<std::shared_ptr<PvPStatus>> entries) {
        Value list = Value::list();
        for (const auto& e : entries) list.push(Value(e));
        return list;
    }

    std::shared_ptr<SessionProxy> proxy;
};

TEST_F(SessionProxyTest, ARefreshIsDueAfterTenMinutesOrWhenNoChallengeWaitsForThePlayer) {
    struct Case {
        const char* name;
        double age;
        bool userTurnChallenge;
        double dailyBonus;
        bool due;
    };
    const Case cases[] = {
        {"601 s", 601, true, 0, true},
        {"600 s with the player's turn", 600, true, 0, false},
        {"600 s without the player's turn", 600, false, 0, true},
        {"fresh without the player's turn", 5, false, 0, true},
        {"fresh, the daily bonus passed", 5, true, kNow - 1, true},
        {"fresh, the daily bonus to come", 5, true, kNow + 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        proxy->setLastRefreshTimestamp(kNow - c.age);
        proxy->setPvpStatusArray(listOf({challenge("p1", c.userTurnChallenge, 1)}));
        proxy->dailyBonusTimestamp = c.dailyBonus;
        EXPECT_EQ(proxy->needSessionRefresh(), c.due);
    }
    proxy->setPvpStatusArray(Value());
    proxy->setLastRefreshTimestamp(kNow);
    proxy->dailyBonusTimestamp = 0;
    EXPECT_TRUE(proxy->needSessionRefresh()) << "no challenge at all";
}

TEST_F(SessionProxyTest, TheRefreshMarkAnswersOnceAndWaitsOutARunningRefresh) {
    proxy->setLastRefreshTimestamp(kNow);
    proxy->setPvpStatusArray(listOf({challenge("p1", true, 1)}));
    proxy->shouldRefreshNextTime();
    proxy->startRefreshInProgress();
    EXPECT_FALSE(proxy->needSessionRefresh());
    proxy->stopRefreshInProgress();
    EXPECT_TRUE(proxy->needSessionRefresh());
    EXPECT_FALSE(proxy->needSessionRefresh());

    // A new analytics session asks for one too.
    TrackingService::instance().sessionStarted.dispatch("install-11700000000");
    EXPECT_TRUE(proxy->needSessionRefresh());
}

// A refreshed list against the rounds the device installed before.
TEST_F(SessionProxyTest, ARoundTheDevicePlayedLaterThanTheServerShowsIsKept) {
    struct Case {
        const char* name;
        bool oldUserTurn;
        Value oldNotification;
        bool newUserTurn;
        Value newNotification;
        double newCreatedAt;
        bool keepsLocal;
    };
    const Case cases[] = {
        {"sent later on the device", false, 2000, true, 1500, 1000, true},
        {"the server's is newer", false, 1000, true, 1500, 1000, false},
        {"no server time, the same round", false, 2000, true, Value(), 1000, true},
        {"no server time, another round", false, 2000, true, Value(), 900, false},
        {"the device showed the player's turn", true, 2000, false, 1500, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto old = challenge(c.name, c.oldUserTurn, c.oldNotification);
        proxy->setPvpStatusArray(listOf({old}));
        auto fresh = challenge(c.name, c.newUserTurn, c.newNotification, c.newCreatedAt);
        const QuizPtr serverRound = fresh->getQuiz();
        proxy->setPvpStatusArray(listOf({fresh}));
        EXPECT_EQ(fresh->getQuiz(), c.keepsLocal ? old->getQuiz() : serverRound);
        if (c.keepsLocal) {
            EXPECT_FALSE(fresh->getIsUserTurn());
        }
    }
}

TEST_F(SessionProxyTest, InstallingAListAnnouncesItAndEndsOutdatedData) {
    std::vector<std::size_t> heard;
    proxy->listen(SessionProxy::onUpdatePvpStatusArray, [&](const Value& list) { heard.push_back(list.size()); });
    proxy->useOutdatedData();
    const Value list = listOf({challenge("p1", true, 1), challenge("p2", false, 1)});
    proxy->setPvpStatusArray(list);
    proxy->setPvpStatusArray(list);
    EXPECT_EQ(heard, (std::vector<std::size_t>{2, 2}));
    EXPECT_FALSE(proxy->isUsingOutdatedData());
    EXPECT_TRUE(proxy->getPvpStatusArray().sameAs(list));
}

TEST_F(SessionProxyTest, AnUnheardUpdateIsKeptForTheFirstClaimingListenerOnly) {
    auto config = std::make_shared<UserConfig>();
    proxy->setUserConfig(config);
    int first = 0, second = 0, late = 0;
    proxy->listen(SessionProxy::onUpdateUserConfig, [&](const Value& v) { first += v.as<UserConfig>() == config; }, true);
    proxy->listen(SessionProxy::onUpdateUserConfig, [&] { ++second; }, true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // Heard by a listener: nothing is kept.
    proxy->updateUserConfig(Value::object({{"newPlaylistIds", Value::list({"7"})}}));
    proxy->listen(SessionProxy::onUpdateUserConfig, [&] { ++late; }, true);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(SessionProxyTest, ListenersWithoutArgumentDuplicatesAndOwners) {
    std::vector<std::string> heard;
    auto twice = AbstractProxy::Listener::make([&] { heard.push_back("twice"); });
    proxy->addListener(SessionProxy::onUpdateFriendsArray, twice);
    proxy->addListener(SessionProxy::onUpdateFriendsArray, twice);
    auto owner = std::make_unique<Lifetime>();
    proxy->listen(SessionProxy::onUpdateFriendsArray, [&] { heard.push_back("owned"); }, false, owner.get());
    proxy->setFriendsArray(Value::list());
    EXPECT_EQ(heard, (std::vector<std::string>{"twice", "twice", "owned"}));

    heard.clear();
    owner.reset();
    proxy->removeListener(SessionProxy::onUpdateFriendsArray, twice);
    proxy->setFriendsArray(Value::list());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(proxy->getCount(), 0u);
}

TEST_F(SessionProxyTest, PictureAddressesFallBackToTheServersPicturePathUntilOneIsRecorded) {
    const std::string fallback = proxy->getPicUrl("op");
    EXPECT_EQ(fallback.substr(fallback.size() - std::string("api/v3/profile/op/picture").size()), "api/v3/profile/op/picture");
    EXPECT_EQ(proxy->getPicUrl("op"), fallback);
    proxy->addPicUrl("op", "");
    EXPECT_EQ(proxy->getPicUrl("op"), fallback);
    proxy->addPicUrl("op", "https://cdn.test/op.jpg");
    EXPECT_EQ(proxy->getPicUrl("op"), "https://cdn.test/op.jpg");

    ProfileService::instance().processProfileData(
        Value::object({{"userId", "me"}, {"pictureUrl", "https://cdn.test/me.jpg"}}));
    EXPECT_EQ(proxy->getPicUrl("me"), "https://cdn.test/me.jpg");
}

TEST_F(SessionProxyTest, TheIdComesFromTheOwnProfileAndNeverMakesThePlayer) {
    EXPECT_EQ(proxy->getUserId(), "me");
    EXPECT_EQ(proxy->currentUser(), nullptr);
    ProfileService::resetInstance();
    EXPECT_FALSE(proxy->getUserId().has_value());

    fakes.storage->storeObject("myobject72.file",
                               Value::object({{"id", "stored"}, {"login", "sam"}, {"email", "s@x.y"}, {"token", "t"}}));
    EXPECT_EQ(proxy->getUser()->getUserId(), "stored");
    EXPECT_EQ(proxy->getUser()->serverToken(), "t");
    EXPECT_EQ(proxy->getUserId(), "stored");
}

TEST_F(SessionProxyTest, AnUpdatedPlayerStartsTheSessionAndPurgeStartsItAgain) {
    int updates = 0;
    proxy->userDataUpdated.add([&] { ++updates; });
    proxy->shouldRefreshNextTime();
    proxy->updateUser(Value::object({{"id", "me"}, {"token", "tk"}}));
    EXPECT_TRUE(proxy->sessionStartedFuture()->isSuccess());
    EXPECT_EQ(updates, 1);
    proxy->setLastRefreshTimestamp(kNow);
    proxy->setPvpStatusArray(listOf({challenge("p1", true, 1)}));
    EXPECT_FALSE(proxy->needSessionRefresh()) << "updateUser clears the mark";

    proxy->purge();
    EXPECT_FALSE(proxy->sessionStartedFuture()->isComplete());
    EXPECT_EQ(proxy->currentUser(), nullptr);
    EXPECT_EQ(proxy->lastRefreshTimestamp(), 0);
    int nulls = 0;
    proxy->listen(SessionProxy::onUpdateUser, [&](const Value& v) { nulls += v.isNull(); }, true);
    proxy->listen(SessionProxy::onUpdatePvpStatusArray, [&](const Value& v) { nulls += v.isNull(); }, true);
    proxy->listen(SessionProxy::onUpdateUser, [&](const Value& v) { nulls += v.isNull(); }, true);
    EXPECT_EQ(nulls, 2);
}

}  // namespace
}  // namespace qx
