/*
 * Drives the flags controller over a fake transport and a virtual clock, so a test decides both
 * when a request may leave and how it is answered. A change shows on the signed-in player at once
 * and is queued; a tick sends what is queued, and the data in the reply replaces the player's
 * whole flag set. Controller, session and profile are reached through shared instances, so the
 * tests that change the login purge or reset them by hand and in a set order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/value/Json.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "support/FakeGameHost.h"
#include "support/FakeHttpTransport.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::FakeHttpTransport;

// Flag requests on virtual time: the test answers each request the controller sends.
class UserFlagsControllerTest : public test::ServerFixture {
protected:
    UserFlagsControllerTest() {
        signIn("A", "token-A");
        user = SessionProxy::create()->getUser();
        // The player starts with an id and an empty flag set, so a later comparison of the whole
        // set sees only what the test or a reply put there.
        user->updateWithObject(Value::object({{"id", "A"}, {"flags", Value::object()}}), false);
    }

    UserFlagsController& flags() { return UserFlagsController::instance(); }
    // Advances by exactly the shortest gap between requests, so one tick gives the timer one
    // chance to send.
    void tick() { loop().advance(UserFlagsController::MIN_INTERVAL_BETWEEN_REQUESTS_MS); }

    // The requests so far as "path flags", the flags as the JSON text sent.
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (const auto& c : http.sent) {
            const std::string& url = c->request.url;
            // Drops everything before "api/", so the host part plays no role. A request without a
            // flags field gives the path and a trailing space, as in "api/v3/me/flags/get ".
            out.push_back(url.substr(url.find("api/")) + " " + FakeHttpTransport::field(c->request, "flags").value_or(""));
        }
        return out;
    }
    // Answers the latest request only, with the given value wrapped as the member "data".
    void reply(const Value& data) { http.last().respond(Json::stringify(Value::object({{"data", data}}))); }

    test::FakeGameHost host;
    FakeHttpTransport http;
    UserPtr user;
};

TEST_F(UserFlagsControllerTest, ChangesApplyAtOnceAndOneRequestCarriesTheLastValueOfEachFlag) {
    flags();
    flags().setFlag("a", 1);
    flags().setFlag("a", 2);
    flags().setFlag("marker");
    EXPECT_EQ(user->getFlagValue("a"), Value(2)) << "the player sees the change in the same frame";
    EXPECT_TRUE(user->hasFlag("marker"));
    EXPECT_TRUE(http.sent.empty());
    tick();
    // The value 1 of a was overwritten before the tick and never travels. A flag set without a
    // value is sent as null and still counts as held.
    EXPECT_EQ(requests(), (std::vector<std::string>{"api/v3/me/flags/update {\"a\":2,\"marker\":null}"}));
    EXPECT_EQ(FakeHttpTransport::field(http.last().request, "userId"), "A");

    reply(Value::object({{"a", 2}, {"marker", Value()}, {"server", true}}));
    EXPECT_EQ(user->getFlagValue("server"), Value(true)) << "the reply's set replaces the player's";
    tick();
    EXPECT_EQ(http.sent.size(), 1u) << "nothing left to send";
}

TEST_F(UserFlagsControllerTest, DeletionsGoFirstAndAloneAndTheLastChangeOfAFlagWins) {
    flags();
    flags().setFlag("gone", 1);
    flags().deleteFlag("gone");
    // Mirrors the two lines above: "gone" is set then deleted, "back" deleted then set. The later
    // call decides the queue, so the delete request carries only "gone" and the update carries
    // "back" and "value".
    flags().deleteFlag("back");
    flags().setFlag("back", 3);
    flags().setFlag("value", 4);
    EXPECT_FALSE(user->hasFlag("gone"));
    tick();
    EXPECT_EQ(requests(), (std::vector<std::string>{"api/v3/me/flags/delete [\"gone\"]"}));
    tick();
    EXPECT_EQ(http.sent.size(), 1u) << "one request at a time";

    reply(Value::object({{"back", 3}}));
    tick();
    EXPECT_EQ(requests().back(), "api/v3/me/flags/update {\"back\":3,\"value\":4}");
}

TEST_F(UserFlagsControllerTest, AFailedSetIsSentAgainWithoutWhatChangedMeanwhileAndAnErrorReplyDropsIt) {
    flags();
    flags().setFlag("a", 1);
    flags().setFlag("b", 1);
    tick();
    // Changes b while the request with a=1 and b=1 is under way. When that request fails, only a
    // is queued again, because b already waits with 2; a therefore comes after b in the text sent
    // next.
    flags().setFlag("b", 2);
    http.last().failWithStatus(500, "{\"error\":\"Boom\"}");
    tick();
    EXPECT_EQ(requests().back(), "api/v3/me/flags/update {\"b\":2,\"a\":1}");

    // Unlike the status 500 above, this is a delivered reply whose body holds an error, so the two
    // flags it answers are not sent a third time.
    http.last().respond("{\"error\":\"WrongData\"}");
    tick();
    EXPECT_EQ(http.sent.size(), 2u) << "an error reply counts as received: nothing is queued again";
    EXPECT_EQ(user->getFlagValue("b"), Value(2)) << "and it leaves the player's flags alone";
}

TEST_F(UserFlagsControllerTest, AFailedDeletionStaysQueuedAndSaveNowWaitsForTheRequestUnderWay) {
    flags();
    flags().deleteFlag("x");
    tick();
    flags().setFlag("y", 1, true);
    EXPECT_EQ(http.sent.size(), 1u) << "saveNow sends nothing while a request is under way";
    http.last().failWithStatus(500, "{\"error\":\"Boom\"}");
    tick();
    // The failed deletion still goes ahead of the waiting y, which has to stay queued until the
    // deletion is answered.
    EXPECT_EQ(requests().back(), "api/v3/me/flags/delete [\"x\"]");
    reply(Value::object());
    // With no request open, the immediate send takes the whole queue, so y leaves together with z
    // and without a tick.
    flags().setFlag("z", 2, true);
    EXPECT_EQ(requests().back(), "api/v3/me/flags/update {\"y\":1,\"z\":2}");
}

TEST_F(UserFlagsControllerTest, NullDataEmptiesTheFlags) {
    user->setFlag("old", 1);
    flags().setFlag("a", 1, true);
    reply(Value());
    EXPECT_TRUE(user->getFlags().empty());
}

TEST_F(UserFlagsControllerTest, AReplyForAPlayerWhoLoggedOutLeavesTheNextPlayersFlagsAlone) {
    flags().setFlag("fromA", 1, true);
    ASSERT_EQ(http.sent.size(), 1u);

    // A logs out, B logs in before A's reply arrives.
    flags().purge();
    SessionProxy::instance().purge();
    ProfileService::resetInstance();
    signIn("B", "token-B");
    auto userB = SessionProxy::instance().getUser();
    userB->updateWithObject(Value::object({{"id", "B"}, {"flags", Value::object({{"mine", true}})}}), false);

    reply(Value::object({{"fromA", 1}}));
    EXPECT_EQ(userB->getFlags(), Value::object({{"mine", true}}));
    // The late reply must not leave the controller marked as busy either, or B's changes would
    // wait for an answer that has already come.
    EXPECT_FALSE(flags().isRequestInProgress());
}

TEST_F(UserFlagsControllerTest, NothingIsSentWithoutAUserAndPauseStopsTheTimer) {
    ProfileService::resetInstance();
    SessionProxy::instance().purge();
    flags().setFlag("early", 1);
    tick();
    EXPECT_TRUE(http.sent.empty());

    signIn("A", "token-A");
    // The queued flag now has a user to be sent for, so the pause alone holds it back during the
    // next tick.
    flags().pause();
    tick();
    EXPECT_TRUE(http.sent.empty());
    flags().resume();
    tick();
    EXPECT_EQ(requests(), (std::vector<std::string>{"api/v3/me/flags/update {\"early\":1}"})) << "queued before login";
}

TEST_F(UserFlagsControllerTest, GetFlagsFetchesTheWholeSetOnceTheOwnProfileIsKnown) {
    auto fetched = flags().getFlags();
    EXPECT_EQ(requests(), (std::vector<std::string>{"api/v3/me/flags/get "}));
    reply(Value::object({{"f", 1}}));
    EXPECT_TRUE(fetched->isSuccess());
    EXPECT_EQ(user->getFlags(), Value::object({{"f", 1}}));

    // A body that cannot be parsed fails the future and keeps the set from the previous reply;
    // valid JSON without a "data" member fails as well, as the last case shows.
    auto unreadable = flags().getFlags();
    http.last().respond("{not json");
    EXPECT_TRUE(unreadable->isFailure());
    EXPECT_EQ(user->getFlags(), Value::object({{"f", 1}}));

    auto noFlags = flags().getFlags();
    http.last().respond("{\"other\":1}");
    EXPECT_TRUE(noFlags->isFailure());
}

TEST_F(UserFlagsControllerTest, GetFlagsWithoutAUserIdFailsWithTheWarningsText) {
    SessionProxy::instance().purge();
    ProfileService::resetInstance();
    ProfileService::instance().processProfileData(Value::object({{"userId", ""}}), true);
    auto fetched = flags().getFlags();
    // The failure is there as soon as getFlags returns, with the error in the left side of the
    // result.
    ASSERT_TRUE(fetched->isFailure());
    EXPECT_EQ(fetched->result()->getLeft().as<Error>()->message(),
              "[UserFlagsController.getFlags] No userId when getting flag, don't get flags");
    EXPECT_TRUE(http.sent.empty());
}

}  // namespace
}  // namespace qx
