/*
 * Drives the profile service against a fake transport and a hand-advanced loop, so that the
 * batching window, the joining of requests and the delayed save can be checked to the millisecond.
 * A batched ask waits 1000 ms and leaves together with the other queued ids, unless the cache or a
 * request already under way can settle it. The player's own summary is cached like the others, but
 * is also announced, marks the session and is saved to storage after a quiet second. Tests answer
 * the entries of http.sent themselves, and a future that depends on one stays open until they do.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/value/Json.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/SessionController.h"
#include "server/User.h"
#include "support/FakeHttpTransport.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::FakeHttpTransport;

Value parseProfileService(const std::string& json) { return Json::parse(json).getRight(); }

class ProfileServiceTest : public test::ServerFixture {
protected:
    ProfileService& service() { return ProfileService::instance(); }
    // The path of a sent request, after the server root.
    static std::string path(const FakeHttpTransport::Connection& c) {
        // Cutting by length relies on the url starting with the server root. What remains has no
        // leading slash, as in api/v3/profile/get.
        return c.request.url.substr(GameConfig::SERVER_URL().size());
    }
    // The ids a batch request asked for, sorted.
    static std::vector<std::string> askedIds(const FakeHttpTransport::Connection& c) {
        std::vector<std::string> ids;
        // The field carries a JSON array as text. A request without it reads as an empty list, so
        // the loop below has a list to walk.
        const Value list = parseProfileService(FakeHttpTransport::field(c.request, "userIds").value_or("[]"));
        for (const Value& id : *list.asList()) ids.push_back(id.toText());
        // Sorted so that the expectations do not depend on the order in which the service
        // collected the ids.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    bool stored() const { return fakes.storage->exists(std::string(ProfileService::ME_DATA_KEY)); }
    Value storedObject() const { return fakes.storage->loadObject(std::string(ProfileService::ME_DATA_KEY)); }

    FakeHttpTransport http;
};

TEST_F(ProfileServiceTest, AsksWithinOneWindowGoOutAsOneRequestWithOneFuturePerId) {
    // The first ask opens the window and later ones do not extend it: with asks at 0, 400 and 800
    // ms, the request leaves at 1000 ms.
    FuturePtr a1 = service().getProfileBatched("a");
    loop().advance(400);
    FuturePtr b = service().getProfileBatched("b");
    loop().advance(400);
    FuturePtr a2 = service().getProfileBatched("a");
    EXPECT_EQ(a1, a2);
    EXPECT_TRUE(http.sent.empty());
    loop().advance(200);
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(path(http.last()), "api/v3/profile/get");
    EXPECT_EQ(askedIds(http.last()), (std::vector<std::string>{"a", "b"}));
    // An ask while the request is under way joins it, with or without the cache.
    EXPECT_EQ(service().getProfileBatched("b", false), b);

    // The reply leaves out b on purpose. The request as a whole succeeds, yet each id is settled
    // on its own.
    http.last().respond(R"({"users":[{"userId":"a","firstName":"Ann"}]})");
    ASSERT_TRUE(a1->isSuccess());
    auto ann = a1->result()->getRight().as<ProfileSummary>();
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->firstName(), "Ann");
    EXPECT_EQ(service().getCachedProfile("a"), ann);
    // The id the reply lacks fails without a value, and a later ask sends a new request.
    ASSERT_TRUE(b->isFailure());
    EXPECT_TRUE(b->result()->getLeft().isNull());
    FuturePtr bAgain = service().getProfileBatched("b");
    EXPECT_NE(bAgain, b);
    loop().advance(1000);
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(askedIds(http.last()), (std::vector<std::string>{"b"}));
    // A cached summary answers at once.
    EXPECT_EQ(service().getProfileBatched("a")->result()->getRight().as<ProfileSummary>(), ann);
    EXPECT_EQ(http.sent.size(), 2u);
}

TEST_F(ProfileServiceTest, AnAskAfterTheWindowClosedStartsASecondRequest) {
    FuturePtr b = service().getProfileBatched("b");
    loop().advance(1000);
    ASSERT_EQ(http.sent.size(), 1u);
    // The first batch left at 1000 ms and is still unanswered. Asking for a at 1500 ms opens a new
    // window that ends at 2500 ms, so 999 ms more is one short.
    loop().advance(500);
    FuturePtr a = service().getProfileBatched("a");
    loop().advance(999);
    EXPECT_EQ(http.sent.size(), 1u);
    loop().advance(1);
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(askedIds(http.last()), (std::vector<std::string>{"a"}));
    // A failed request fails every id of its batch with its error, and only those.
    http.at(0).respond(R"({"error":"SERVER_ERROR"})");
    EXPECT_TRUE(b->isFailure());
    EXPECT_FALSE(b->result()->getLeft().isNull());
    EXPECT_FALSE(a->isComplete());
}

TEST_F(ProfileServiceTest, AnIdCachedByAnotherReplyBeforeItsBatchGoesIsNotAskedAgain) {
    FuturePtr a = service().getProfileBatched("a");
    FuturePtr b = service().getProfileBatched("b");
    // Passing false skips the cache, and that choice is kept until the batch leaves: c is still
    // requested although a cached summary exists by then, while a is taken from the cache.
    FuturePtr c = service().getProfileBatched("c", false);
    // A list request of the session caches a and c meanwhile.
    service().getProfiles({"a", "c"});
    ASSERT_EQ(http.sent.size(), 1u);
    http.last().respond(R"({"users":[{"userId":"a","firstName":"Ann"},{"userId":"c","firstName":"Cid"}]})");
    loop().advance(1000);
    ASSERT_TRUE(a->isSuccess()) << "answered from the cache when the batch went";
    EXPECT_EQ(a->result()->getRight().as<ProfileSummary>(), service().getCachedProfile("a"));
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(askedIds(http.last()), (std::vector<std::string>{"b", "c"})) << "c was asked past the cache";
    EXPECT_FALSE(b->isComplete());
    // A batch whose every id got cached sends nothing.
    FuturePtr again = service().getProfileBatched("d");
    // Processing an object directly fills the cache without any request, which leaves the queued d
    // with nothing to ask for.
    service().processProfileData(parseProfileService(R"({"userId":"d"})"));
    loop().advance(1000);
    EXPECT_TRUE(again->isSuccess());
    EXPECT_EQ(http.sent.size(), 2u);
}

TEST_F(ProfileServiceTest, AnIdInARequestUnderWayJoinsItsReplyInsteadOfBeingAskedAgain) {
    // a is queued before the session's list request asks for it, c while that request is out.
    FuturePtr a = service().getProfileBatched("a");
    FuturePtr b = service().getProfileBatched("b");
    FuturePtr list = service().getProfiles({"a", "c"});
    FuturePtr c = service().getProfileBatched("c", false);
    loop().advance(1000);
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(askedIds(http.last()), (std::vector<std::string>{"b"})) << "only the id no request asks for";
    EXPECT_EQ(service().getProfileBatched("a"), a) << "a joined id is in flight for later askers";
    // A further full window passes to show that the repeated ask for a did not queue a new batch.
    loop().advance(1000);
    EXPECT_EQ(http.sent.size(), 2u);

    // One reply settles both joined ids. The future of b belongs to the second request and has to
    // stay open.
    http.at(0).respond(R"({"users":[{"userId":"a","firstName":"Ann"},{"userId":"c","firstName":"Cid"}]})");
    ASSERT_TRUE(a->isSuccess());
    EXPECT_EQ(a->result()->getRight().as<ProfileSummary>(), service().getCachedProfile("a"));
    ASSERT_TRUE(c->isSuccess());
    EXPECT_EQ(c->result()->getRight().as<ProfileSummary>()->firstName(), "Cid");
    EXPECT_FALSE(b->isComplete());
    http.at(1).respond(R"({"users":[{"userId":"b"}]})");
    EXPECT_TRUE(b->isSuccess());
}

TEST_F(ProfileServiceTest, AJoinedRequestThatFailsOrLacksTheIdFailsItsJoinersAsABatchWould) {
    // Both list requests are on their way before x and y are queued, so the closing window finds
    // each id in flight and attaches to it. Request 0 carries x and request 1 carries y.
    FuturePtr failing = service().getProfiles({"x"});
    FuturePtr lacking = service().getProfiles({"y"});
    FuturePtr x = service().getProfileBatched("x");
    FuturePtr y = service().getProfileBatched("y");
    loop().advance(1000);
    ASSERT_EQ(http.sent.size(), 2u) << "nothing asked again";
    http.at(0).respond(R"({"error":"SERVER_ERROR"})");
    ASSERT_TRUE(x->isFailure());
    EXPECT_FALSE(x->result()->getLeft().isNull()) << "with the request's error";
    // This request succeeds with no users in it, so y fails with a null error, whereas x above
    // received the error of its request.
    http.at(1).respond(R"({"users":[]})");
    ASSERT_TRUE(y->isFailure());
    EXPECT_TRUE(y->result()->getLeft().isNull());
    // The in-flight mark has to go when the request fails, because the new ask below must reach
    // the network and not join a finished request.
    EXPECT_FALSE(service().isProfileRequested("x"));
    // Once those requests ended, an ask goes out again.
    FuturePtr again = service().getProfileBatched("x");
    EXPECT_NE(again, x);
    loop().advance(1000);
    ASSERT_EQ(http.sent.size(), 3u);
    EXPECT_EQ(askedIds(http.last()), (std::vector<std::string>{"x"}));
}

TEST_F(ProfileServiceTest, AnAskPastTheCacheUpdatesTheCachedSummaryInPlace) {
    // Keeping this pointer lets the test tell an update from a replacement: the reply is merged
    // into the object already cached, so whoever holds it sees the new name.
    ProfileSummaryPtr cached = service().processProfileData(parseProfileService(R"({"userId":"c","firstName":"Old"})"));
    FuturePtr fresh = service().getProfileBatched("c", false);
    loop().advance(1000);
    ASSERT_EQ(http.sent.size(), 1u);
    http.last().respond(R"({"users":[{"userId":"c","firstName":"New"}]})");
    ASSERT_TRUE(fresh->isSuccess());
    EXPECT_EQ(fresh->result()->getRight().as<ProfileSummary>(), cached);
    EXPECT_EQ(cached->firstName(), "New");
}

TEST_F(ProfileServiceTest, SingleAndListRequests) {
    // The slash in the id is percent-encoded so that it stays one path segment. Single requests
    // are sent at once, which is why http.last() can be read without advancing the loop.
    FuturePtr one = service().getProfile("p/1");
    EXPECT_EQ(path(http.last()), "api/v3/profile/p%2F1/get");
    http.last().respond(R"({"userId":"p/1","username":"pat"})");
    ASSERT_TRUE(one->isSuccess());
    EXPECT_EQ(one->result()->getRight().as<ProfileSummary>()->username(), "pat");

    FuturePtr failed = service().getProfile("q");
    http.last().respond(R"({"error":"UnknownUser"})");
    EXPECT_TRUE(failed->isFailure());
    // A failed request must leave no entry behind, or later lookups would take the id for a known
    // profile.
    EXPECT_FALSE(service().getCachedProfile("q"));

    // p/1 was cached by the reply above, so it is left out. The remaining ids keep the order of
    // the argument.
    EXPECT_EQ(service().getMissingUserDataIds({"z", "p/1", "y"}), (std::vector<std::string>{"z", "y"}));
    FuturePtr many = service().getProfiles({"x", "y"});
    // The result follows the order of the reply, y before x, and not that of the ask. The entry
    // that has id instead of userId is skipped, which leaves two of three.
    http.last().respond(R"({"users":[{"userId":"y"},{"id":"other"},{"userId":"x"}]})");
    ASSERT_TRUE(many->isSuccess());
    const Value list = many->result()->getRight();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.at(0).as<ProfileSummary>()->id(), "y");
    EXPECT_EQ(list.at(1).as<ProfileSummary>()->id(), "x");
    FuturePtr none = service().getProfiles({"w"});
    // A reply without a users field gives an empty list.
    http.last().respond("{}");
    EXPECT_EQ(none->result()->getRight().size(), 0u);
}

TEST_F(ProfileServiceTest, TheOwnSummaryIsStoredOnceASecondAfterABurst) {
    // Each processing restarts the one-second delay, so ten calls 20 ms apart end in one store
    // that holds the last username, n9.
    for (int i = 0; i < 10; ++i) {
        service().processMeData(parseProfileService(R"({"userId":"me","authToken":"secret-token","username":"n)" +
                                      std::to_string(i) + "\"}"));
        loop().advance(20);
    }
    // The last processing was at 180 ms; the store follows at 1180 ms.
    loop().advance(979);
    EXPECT_FALSE(stored());
    const int before = fakes.storage->storeCount;
    loop().advance(1);
    EXPECT_EQ(fakes.storage->storeCount, before + 1);
    EXPECT_EQ(storedObject().get("username").text(), "n9");
    EXPECT_EQ(storedObject().get("authToken").text(), "secret-token");
    // Waiting on shows that the nine earlier calls left no saves of their own behind.
    loop().advance(5000);
    EXPECT_EQ(fakes.storage->storeCount, before + 1);
    // The token belongs in the stored object but must not show up in a console line.
    for (const auto& line : console) EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
}

TEST_F(ProfileServiceTest, AnOwnSummaryWithoutIdOrTokenIsNeverStored) {
    // This object has an id but no token, so the save is given up even though saving is on.
    service().processMeData(parseProfileService(R"({"userId":"me","username":"n"})"));
    loop().advance(5000);
    EXPECT_FALSE(stored());
    // Without saving, nothing is scheduled at all.
    service().processMeData(parseProfileService(R"({"userId":"me","authToken":"t"})"), false);
    loop().advance(5000);
    EXPECT_FALSE(stored());
}

TEST_F(ProfileServiceTest, ProcessingTheOwnSummaryAnnouncesItAndMarksTheSession) {
    std::vector<std::string> heard;
    ProfileService::updatedMe().add([&](const MyProfileSummaryPtr& me) { heard.push_back(*me->id()); });
    FuturePtr gotMe = service().onGotMe();
    // Nobody is signed in and the own summary is not known yet, so an object with the id me is
    // treated like that of another player and the waiting future stays open.
    ProfileSummaryPtr plain = service().processProfileData(parseProfileService(R"({"userId":"me","firstName":"Ann"})"));
    EXPECT_FALSE(std::dynamic_pointer_cast<MyProfileSummary>(plain));
    EXPECT_FALSE(gotMe->isComplete());

    // forceMe turns the plain entry into the own summary with the same fields.
    MyProfileSummaryPtr me = service().processMeData(parseProfileService(R"({"userId":"me","isNewAppUser":true})"), false);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->firstName(), "Ann");
    EXPECT_EQ(service().getCachedProfile("me"), me);
    EXPECT_EQ(ProfileService::me(), me);
    ASSERT_TRUE(gotMe->isSuccess());
    EXPECT_EQ(gotMe->result()->getRight().as<MyProfileSummary>(), me);
    // With saving off the summary is still announced and completes the waiting future, but
    // isNewAppUser and the processed mark do not reach the session.
    EXPECT_FALSE(ProfileService::newUserReceivedThisAppSession());
    EXPECT_FALSE(SessionController::instance().processedUserData);

    // The id now matches the known own summary, so the ordinary call takes the own path too. This
    // object lacks isNewAppUser; the value true was kept from the earlier merge.
    service().processProfileData(parseProfileService(R"({"userId":"me"})"));
    EXPECT_TRUE(ProfileService::newUserReceivedThisAppSession());
    EXPECT_TRUE(SessionController::instance().processedUserData);
    // Both processings announced the summary, with saving and without.
    EXPECT_EQ(heard, (std::vector<std::string>{"me", "me"}));
}

TEST_F(ProfileServiceTest, AnObjectOfAnotherKindChangesNothing) {
    signIn("me", "t");
    MyProfileSummaryPtr me = ProfileService::me();
    // A user object is recognised by userId. This one has only id, so its username is ignored even
    // though it is forced to be the own summary, and the call returns the current one unchanged.
    const Value object = parseProfileService(R"({"id":"me","username":"other"})");
    EXPECT_EQ(service().processProfileData(object, true), me);
    EXPECT_FALSE(me->username());
    EXPECT_EQ(service().processProfileData(parseProfileService(R"({"firstName":"x"})")), me);
}

TEST_F(ProfileServiceTest, LogoutForgetsTheSummariesAndTheStoredOne) {
    signIn("me", "t");
    service().processProfileData(parseProfileService(R"({"userId":"other"})"));
    // Lets the save scheduled by the sign-in happen, so that the logout has a stored entry to
    // remove.
    loop().advance(1000);
    ASSERT_TRUE(stored());
    FuturePtr oldGotMe = service().onGotMe();
    // Sets the new-user flag and schedules another save, which gives the logout both a mark to
    // reset and a pending save to defeat.
    service().processMeData(parseProfileService(R"({"userId":"me","isNewAppUser":true})"));
    // The service hears of the logout through this signal and is not called directly.
    MobileAuthController::instance().loggingOut.dispatch();
    EXPECT_FALSE(ProfileService::me());
    EXPECT_FALSE(service().getCachedProfile("other"));
    // After a logout the service hands out a new open future for the next player, while the one
    // taken earlier stays completed with its result.
    EXPECT_FALSE(service().onGotMe()->isComplete());
    EXPECT_TRUE(oldGotMe->isSuccess());
    EXPECT_FALSE(ProfileService::newUserReceivedThisAppSession());
    EXPECT_FALSE(stored());
    // The save scheduled before the logout finds nothing to store.
    loop().advance(1000);
    EXPECT_FALSE(stored());
}

TEST_F(ProfileServiceTest, FetchMeWaitsForTheOwnSummaryWithoutAPlayerAndRequestsItWithOne) {
    // Without a player there is nobody to request, so the caller gets the same future that
    // onGotMe() hands out, and nothing is sent.
    EXPECT_EQ(service().fetchMe(), service().onGotMe());
    EXPECT_TRUE(http.sent.empty());
    signIn("me", "t");
    FuturePtr fetched = service().fetchMe();
    EXPECT_EQ(path(http.last()), "api/v3/profile/me/get");
    // The reply is processed as the own summary, so the fetched result and ProfileService::me()
    // are the same object.
    http.last().respond(R"({"userId":"me","username":"ann"})");
    ASSERT_TRUE(fetched->isSuccess());
    EXPECT_EQ(fetched->result()->getRight().as<MyProfileSummary>(), ProfileService::me());
    EXPECT_EQ(ProfileService::me()->username(), "ann");
}

TEST_F(ProfileServiceTest, TheStoredOwnSummaryIsLoadedAtCreationWithoutSaving) {
    // The entry must be in storage before anything touches the service, since it is read when the
    // service is created.
    fakes.storage->storeObject(std::string(ProfileService::ME_DATA_KEY),
                               parseProfileService(R"({"userId":"me","isNewAppUser":true,"emails":["a@x.io"]})"));
    // Counted after the test's own write, so that any later increase would come from the service.
    const int stores = fakes.storage->storeCount;
    // The first read of the own summary makes the service, which loads it.
    MyProfileSummaryPtr me = ProfileService::me();
    ASSERT_TRUE(me);
    FuturePtr gotMe = service().onGotMe();
    EXPECT_TRUE(gotMe->isSuccess());
    EXPECT_EQ(me->emails(), (std::vector<std::string>{"a@x.io"}));
    // The stored object says isNewAppUser is true, yet loading leaves the session marks alone:
    // they stand for data received in this session, not for data read back from storage.
    EXPECT_FALSE(ProfileService::newUserReceivedThisAppSession());
    EXPECT_FALSE(SessionController::instance().processedUserData);
    loop().advance(5000);
    EXPECT_EQ(fakes.storage->storeCount, stores);
    // The entry drops a summary without a token.
    service().onLogOut();
    EXPECT_FALSE(stored());
}

TEST_F(ProfileServiceTest, TheOwnSummaryCanBeBuiltFromTheStoredPlayer) {
    User user;
    // The player's fields go by other names than the summary's: login becomes username, and the
    // single email becomes a list of one. An empty fuid counts as no Facebook id, just as the
    // absent last name stays unset.
    user.updateWithObject(parseProfileService(R"({"id":"u7","login":"ann","email":"a@x.io","fuid":"","firstName":"Ann","token":"t"})"));
    ProfileService::updateFromUser(user);
    MyProfileSummaryPtr me = ProfileService::me();
    ASSERT_TRUE(me);
    EXPECT_EQ(me->id(), "u7");
    EXPECT_EQ(me->username(), "ann");
    EXPECT_EQ(me->firstName(), "Ann");
    EXPECT_FALSE(me->facebookId());
    EXPECT_FALSE(me->lastName());
    EXPECT_EQ(me->emails(), (std::vector<std::string>{"a@x.io"}));
    // Unlike loading from storage, building the summary from the player counts as processed user
    // data.
    EXPECT_TRUE(SessionController::instance().processedUserData);
}

}  // namespace
}  // namespace qx
