/*
 * Exercises the session controller's dealings with opponents, profiles, friends, identity and
 * log-out against fakes that record what they are asked to do. A test calls the controller,
 * answers the open request by path, and compares the recorded calls, counts and request fields.
 * The fixture signs a player in beforehand, and the tests that need a signed-out player log out
 * themselves. Timers move only when the loop is advanced, so a reply can be placed exactly before
 * or after a time-out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "opponents/FacebookFriend.h"
#include "pvp/PvPStatus.h"
#include "server/AccountService.h"
#include "server/ProfileService.h"
#include "server/ServerError.h"
#include "support/FakeHttpTransport.h"
#include "support/FakePreviousOpponentsScreen.h"
#include "support/FakeSuggestedOpponentService.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

using Calls = std::vector<std::string>;
using test::FakeHttpTransport;

const std::string PREVIOUS_PATH = "api/v3/pvp/opponents/previous";
const std::string PROFILES_PATH = "api/v3/profile/get";
// The fake host records a popup as one string with its title key and body key, so comparing the
// text checks both.
const std::string ERROR_POPUP = "errorPopup:SERVER_ERROR_POPUP_TITLE/PREVIOUS_OPPONENTS_ERROR_POPUP_BODY";
const std::string TIMEOUT_POPUP = "errorPopup:SERVER_ERROR_POPUP_TITLE/PREVIOUS_OPPONENTS_TIMEOUT_POPUP_BODY";

class SessionControllerOpponentsTest : public test::SessionFixture {
protected:
    SessionControllerOpponentsTest() {
        // The host and this fixture share ownership of the fake screen. A test that wants it gone
        // has to reset both.
        host.previousOpponentsScreen = screen;
        // As the challenge controller does when it is asked to load the previous opponents again.
        pvp.onForceLoad = [this] { session().resetPreviousOpponentsRequestIndex(); };
    }

    // A page of n previous opponents as the server sends it.
    static Value page(int n) {
        // Ids start from zero in every page, so two pages of 20 hold the same p0 to p19. The tests
        // tell pages apart by size, not by content. With n = 0 this is an empty list, which is
        // still a list.
        Value list = Value::list();
        for (int i = 0; i < n; ++i)
            list.push(Value::object({{"pvp", Value::object({{"pvpId", "p" + std::to_string(i)}})},
                                     {"user", Value::object({{"userId", "o" + std::to_string(i)}})}}));
        return list;
    }
    // A field of the last request to the previous-opponents path.
    std::optional<std::string> previousField(const std::string& name) {
        // Searches from the newest request backwards. No value comes back both when no such
        // request was sent and when the request lacks the field.
        for (auto it = http.sent.rbegin(); it != http.sent.rend(); ++it)
            if (endsWith((*it)->request.url, PREVIOUS_PATH)) return FakeHttpTransport::field((*it)->request, name);
        return std::nullopt;
    }
    // Picks the oldest request still open on the path and gives null if there is none. The pointer
    // belongs to the list of sent requests and dangles once that list is cleared.
    FakeHttpTransport::Connection* openRequest(const std::string& path) {
        for (auto& connection : http.sent)
            if (connection->isOpen() && endsWith(connection->request.url, path)) return connection.get();
        return nullptr;
    }
    // The ids of the last profile request.
    std::vector<std::string> askedIds() {
        std::vector<std::string> ids;
        // Reads the very last request of any kind, so it is meaningful only right after a profile
        // request was sent. A missing field is read as an empty list.
        const Value list = Json::parse(FakeHttpTransport::field(http.last().request, "userIds").value_or("[]")).getRight();
        if (const Value::List* items = list.asList())
            for (const Value& id : *items) ids.push_back(id.toText());
        return ids;
    }
    // A reply of the profile request with those players.
    static Value profiles(const std::vector<std::string>& ids) {
        Value users = Value::list();
        for (const std::string& id : ids) users.push(Value::object({{"userId", id}, {"firstName", "name-" + id}}));
        return Value::object({{"users", users}});
    }
    // The messages of the general game-state client errors sent.
    Calls gameStateErrors() const {
        Calls out;
        for (const auto& entry : clientLogs.entries)
            if (entry.errorId == 30000) out.push_back(entry.message);
        return out;
    }
    // The address serves as id and content alike. The type is open to the caller so that a
    // reminder that is no e-mail address can be added too.
    void addPendingEmail(const std::string& address, double deadline, const std::string& type = "email") {
        Vono::accountService()->processReminderData(
            vono_sdk, Value::object({{"id", address}, {"content", address}, {"type", type}, {"deadline", deadline}}));
    }

    // Initialised here, ahead of the constructor body that hands it to the host.
    std::shared_ptr<test::FakePreviousOpponentsScreen> screen = std::make_shared<test::FakePreviousOpponentsScreen>();
};

// --- Previous opponents

TEST_F(SessionControllerOpponentsTest, FullPagesAskOnFromTheNextIndexUntilAShortPageEndsTheList) {
    session().showPreviousOpponents();
    EXPECT_EQ(host.calls, Calls{"previousOpponentsScreen"});
    EXPECT_EQ(previousField("userId"), std::optional<std::string>(ME));
    EXPECT_EQ(previousField("listStart"), std::optional<std::string>("0"));
    EXPECT_EQ(previousField("listLength"), std::optional<std::string>("20"));

    // 20 items against a requested length of 20 is a full page: the index moves from 0 to 20 and
    // the flag stays set, so there may be more.
    ASSERT_TRUE(respond(PREVIOUS_PATH, page(20)));
    EXPECT_EQ(screen->updates, 1);
    EXPECT_EQ(session().previousOpponentsRequestIndex(), 20);
    EXPECT_TRUE(pvp.forceLoadPreviousOpponents());

    EXPECT_TRUE(session().loadPreviousOpponents());
    EXPECT_EQ(previousField("listStart"), std::optional<std::string>("20"));
    // 19 of 20 is a short page. It is still added, but it clears the flag and sets the index back
    // to 0 rather than on to 39.
    ASSERT_TRUE(respond(PREVIOUS_PATH, page(19)));
    EXPECT_EQ(screen->updates, 2);
    EXPECT_EQ(session().previousOpponentsRequestIndex(), 0);
    EXPECT_FALSE(pvp.forceLoadPreviousOpponents());
    EXPECT_EQ(pvp.addedPages, (std::vector<std::size_t>{20, 19}));

    // The list is complete until the challenge controller asks again.
    EXPECT_FALSE(session().loadPreviousOpponents());
    // The refused load sent nothing, so the count stays at two.
    EXPECT_EQ(requestsTo(PREVIOUS_PATH), 2);
    pvp.setForceLoadPreviousOpponents(true);
    EXPECT_TRUE(session().loadPreviousOpponents());
    EXPECT_EQ(requestsTo(PREVIOUS_PATH), 3);
    EXPECT_EQ(previousField("listStart"), std::optional<std::string>("0"));
}

// Each round loads a full page first, so the index stands at 20 when the reply under test comes
// in. Returning to 0 is then a real change and not just the starting value.
TEST_F(SessionControllerOpponentsTest, AnyPageThatIsNotFullEndsTheListWithTheIndexBackAtZero) {
    struct Case {
        const char* name;
        Value reply;
        std::size_t added;
    };
    // The last case is an error object delivered as an ordinary reply. It is treated like a page
    // without items: nothing is added and the list ends.
    const Case cases[] = {
        {"empty after a full page", page(0), 0},
        {"one short", page(19), 19},
        {"not a list", Value::object({{"error", "SERVER_DOWN"}}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before ended with the flag cleared, and without setting it again the load
        // would be refused.
        pvp.setForceLoadPreviousOpponents(true);
        pvp.addedPages.clear();
        ASSERT_TRUE(session().loadPreviousOpponents());
        ASSERT_TRUE(respond(PREVIOUS_PATH, page(20)));
        ASSERT_TRUE(session().loadPreviousOpponents());
        EXPECT_EQ(previousField("listStart"), std::optional<std::string>("20"));
        ASSERT_TRUE(respond(PREVIOUS_PATH, c.reply));
        EXPECT_EQ(pvp.addedPages, (std::vector<std::size_t>{20, c.added}));
        EXPECT_EQ(session().previousOpponentsRequestIndex(), 0);
        EXPECT_FALSE(pvp.forceLoadPreviousOpponents());
        EXPECT_FALSE(session().loadPreviousOpponents());
    }
}

TEST_F(SessionControllerOpponentsTest, AFailureLeavesTheScreenOnlyWhenNothingIsListedAndTheTimeOutStillFires) {
    struct Case {
        const char* name;
        int listed;
        Calls calls;
    };
    // With nothing listed the screen is left first and the popup follows, in that order. With
    // three listed the player stays where he is and sees only the popup.
    const Case cases[] = {
        {"none listed", 0, {"previousScreen", ERROR_POPUP}},
        {"some listed", 3, {ERROR_POPUP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        pvp.setForceLoadPreviousOpponents(true);
        pvp.addPreviousPvps(page(c.listed));
        int timeOuts = 0;
        ASSERT_TRUE(session().loadPreviousOpponents([&] { ++timeOuts; }));
        // The load returned true just before, so an open request exists and the pointer is not
        // null.
        openRequest(PREVIOUS_PATH)->failWithStatus(500, "{\"error\":\"Boom\"}");
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(screen->updates, 0);
        // A failure, unlike a short page, keeps the flag set, so the list can be asked for again.
        EXPECT_TRUE(pvp.forceLoadPreviousOpponents());

        // The failed request did not stop the timer. When the limit passes, the callback still
        // runs and a second popup follows the first, which is why only the last recorded call is
        // compared.
        loop().advance(SessionController::PREVIOUS_OPPONENTS_TIMEOUT_MS);
        EXPECT_EQ(timeOuts, 1);
        EXPECT_EQ(host.calls.back(), TIMEOUT_POPUP);
    }
}

TEST_F(SessionControllerOpponentsTest, TheTimeOutRunsFromTheLastRequestAndCallsTheLastCallbackOnce) {
    std::vector<std::string> timeOuts;
    ASSERT_TRUE(session().loadPreviousOpponents([&] { timeOuts.push_back("first"); }));
    // By the end of the next advance the first request is 15000 ms plus the limit less 1 ms old,
    // well past its own limit. Silence at that point proves that the second request restarted the
    // count.
    loop().advance(15000);
    // A second request restarts the time-out and replaces the callback.
    ASSERT_TRUE(session().loadPreviousOpponents([&] { timeOuts.push_back("second"); }));
    loop().advance(SessionController::PREVIOUS_OPPONENTS_TIMEOUT_MS - 1);
    EXPECT_TRUE(timeOuts.empty());
    EXPECT_TRUE(popups().empty());
    loop().advance(1);
    EXPECT_EQ(timeOuts, Calls{"second"});
    EXPECT_EQ(popups(), Calls{TIMEOUT_POPUP});
    // Three more limits pass without another call: the timer fires once and does not repeat.
    loop().advance(3 * SessionController::PREVIOUS_OPPONENTS_TIMEOUT_MS);
    EXPECT_EQ(timeOuts, Calls{"second"});

    // A page drawn in time stops it, as the screen does on its redraw.
    screen->onUpdate = [this] { session().stopPreviousOpponentsTimer(); };
    session().showPreviousOpponents();
    ASSERT_TRUE(respond(PREVIOUS_PATH, page(20)));
    ASSERT_TRUE(respond(PREVIOUS_PATH, page(20)));
    // The redraw stopped the timer that the new request had started, so the only popup on record
    // is still the one from before.
    loop().advance(3 * SessionController::PREVIOUS_OPPONENTS_TIMEOUT_MS);
    EXPECT_EQ(popups(), Calls{TIMEOUT_POPUP});
}

TEST_F(SessionControllerOpponentsTest, APageAfterTheScreenWasDestroyedStillReachesTheChallengeController) {
    session().showPreviousOpponents();
    // Both owners let go, so the screen object is really destroyed while its request is open. The
    // reply must then skip the redraw but still deliver the page and move the index.
    host.previousOpponentsScreen.reset();
    screen.reset();
    ASSERT_TRUE(respond(PREVIOUS_PATH, page(20)));
    EXPECT_EQ(pvp.addedPages, std::vector<std::size_t>{20});
    EXPECT_EQ(session().previousOpponentsRequestIndex(), 20);
}

// --- Profiles of the challenge list

TEST_F(SessionControllerOpponentsTest, CachedIdsAndASignedOutPlayerCallBackAtOnceWithoutARequest) {
    // Puts player 7 into the cache. Of the three ids below, one is cached, one is empty and one is
    // the player himself, so none is left to ask for.
    ProfileService::instance().processProfileData(Value::object({{"userId", "7"}}));
    int called = 0;
    session().refreshUserInfo({"7", "", ME}, [&] { ++called; });
    // The callback has already run when the call returns, with no reply and no loop step in
    // between.
    EXPECT_EQ(called, 1);

    ProfileService::instance().onLogOut();
    // Id 8 is not cached and would need a request, but without a signed-in player none is sent.
    // The callback still runs, so a caller waiting on it is not left hanging.
    session().refreshUserInfo({"8"}, [&] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_EQ(requestsTo(PROFILES_PATH), 0);
}

TEST_F(SessionControllerOpponentsTest, OverlappingCallsAskForAnIdOnceAndTheChallengesGetTheirProfiles) {
    session().updatePvps(ME, Value::list({challenge("p7", "7", NOW - 5), challenge("p9", "9", NOW - 6)}));
    ASSERT_EQ(requestsTo(PROFILES_PATH), 1);  // the list asks for its own opponents
    // The reply covers only player 9. Player 7 stays without a profile and is free to be asked for
    // again below.
    ASSERT_TRUE(respond(PROFILES_PATH, profiles({"9"})));

    Calls done;
    // The id given twice is sent once: 7, 8, 7 becomes 7, 8.
    session().refreshUserInfo({"7", "8", "7"}, [&] { done.push_back("first"); });
    EXPECT_EQ(askedIds(), (Calls{"7", "8"}));
    // Id 8 is already on its way with the first call, so nothing is left to ask and this callback
    // runs at once. It does not wait for the profile, so a caller must not take the callback as
    // proof that the profile is there.
    session().refreshUserInfo({"8"}, [&] { done.push_back("second"); });
    EXPECT_EQ(done, Calls{"second"});
    EXPECT_EQ(requestsTo(PROFILES_PATH), 2);

    ASSERT_TRUE(respond(PROFILES_PATH, profiles({"7", "8"})));
    EXPECT_EQ(done, (Calls{"second", "first"}));
    // Collects the challenges that have a profile attached, as challenge id and player id. The one
    // for p9 came with the first reply and the one for p7 with the second, so both replies must
    // have reached the list.
    std::vector<std::string> withProfile;
    for (const Value& item : *proxy().getPvpStatusArray().asList())
        if (auto status = item.as<PvPStatus>(); status->getProfile())
            withProfile.push_back(status->getPvpId() + ":" + status->getProfile()->id().value_or(""));
    EXPECT_EQ(withProfile, (Calls{"p7:7", "p9:9"}));
}

TEST_F(SessionControllerOpponentsTest, AnIdTheReplyLeftOutCanBeAskedForAgain) {
    session().refreshUserInfo({"7", "8"});
    // Player 8 was asked for but is missing from the reply. The reply must end the in-flight mark
    // of both ids, or 8 could never be requested again; 7 is cached by now and drops out.
    ASSERT_TRUE(respond(PROFILES_PATH, profiles({"7"})));
    session().refreshUserInfo({"7", "8"});
    EXPECT_EQ(requestsTo(PROFILES_PATH), 2);
    EXPECT_EQ(askedIds(), Calls{"8"});
}

TEST_F(SessionControllerOpponentsTest, AFailureGoesToTheErrorCallbackElseTheCallbackAndForgetsEveryIdInFlight) {
    Calls outcomes;
    session().refreshUserInfo({"7"}, [&] { outcomes.push_back("done"); },
                              [&](const Value& error) { outcomes.push_back("error:" + ServerError::textOf(error)); });
    // A different id, so this goes out as a request of its own beside the first.
    session().refreshUserInfo({"8"}, [&] { outcomes.push_back("done without error callback"); });
    ASSERT_EQ(requestsTo(PROFILES_PATH), 2);
    // Answers the older request, the one for player 7. Its error callback runs in place of the
    // normal one, not in addition to it.
    ASSERT_TRUE(respond(PROFILES_PATH, Value::object({{"error", "SERVER_DOWN"}})));
    EXPECT_EQ(outcomes, Calls{"error:SERVER_DOWN"});
    // The failure forgot "8" too, though its own request still runs.
    session().refreshUserInfo({"8"});
    // Had 8 still been marked as in flight, this call would have sent nothing and the count would
    // have stayed at two.
    EXPECT_EQ(requestsTo(PROFILES_PATH), 3);
    // Now the request from the call without an error callback fails. Its normal callback is run
    // instead, so that callback alone does not tell success from failure.
    ASSERT_TRUE(respond(PROFILES_PATH, Value::object({{"error", "SERVER_DOWN"}})));
    EXPECT_EQ(outcomes, (Calls{"error:SERVER_DOWN", "done without error callback"}));
}

TEST_F(SessionControllerOpponentsTest, TheFutureTriesAgainAtOnceAsOftenAsAskedThenFailsWithTheLastError) {
    struct Case {
        const char* name;
        int timesToRetry;
        int failures;
        int requests;
        bool success;
    };
    // A retry count of 1 allows two sends in total. The request count is the number of failures
    // plus one when a success follows.
    const Case cases[] = {
        {"no retry", 0, 1, 1, false},
        {"one retry, both fail", 1, 2, 2, false},
        {"one retry that succeeds", 1, 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts below are per case, so the requests and logged errors of the previous round
        // are cleared first.
        http.sent.clear();
        clientLogs.entries.clear();
        FuturePtr result = session().refreshUserInfoWithFuture({"7"}, c.timesToRetry);
        // Every failure gets its own number so that the final error can be traced to the attempt
        // it came from. Each answer needs an open request, so the retry must go out as soon as the
        // failure arrives, without the loop being advanced.
        for (int i = 0; i < c.failures; ++i)
            ASSERT_TRUE(respond(PROFILES_PATH, Value::object({{"error", "SERVER_DOWN_" + std::to_string(i)}})));
        if (c.success) {
            ASSERT_TRUE(respond(PROFILES_PATH, profiles({"7"})));
        }
        EXPECT_EQ(requestsTo(PROFILES_PATH), c.requests);
        // Nothing is left open, so no attempt is made beyond the allowed number.
        EXPECT_EQ(http.numOpen(), 0u);
        ASSERT_TRUE(result->isComplete());
        EXPECT_EQ(result->isSuccess(), c.success);
        if (c.success) {
            EXPECT_TRUE(gameStateErrors().empty());
            ProfileService::instance().onLogOut();
            signIn(ME, "token-42");
        } else {
            // With two failures this is SERVER_DOWN_1, the error of the second attempt.
            const std::string last = "SERVER_DOWN_" + std::to_string(c.failures - 1);
            EXPECT_EQ(ServerError::textOf(result->result()->getLeft()), last);
            // One entry even after two failures: an attempt that is retried is not logged, only
            // the final failure is.
            EXPECT_EQ(gameStateErrors(), Calls{"refreshVonoInfo failed: " + last + " :: "});
        }
    }
}

// --- Friends

TEST_F(SessionControllerOpponentsTest, TheFriendListShowsOnlyForASocialPlayerWithTheLoadingScreenUntilTheFetchEnds) {
    // The player is not a social one yet, so neither a screen nor a fetch is started.
    session().showFriendList();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(logged("FacebookUserService.fetch").empty());

    facebookUsers.facebookUser = true;
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        host.calls.clear();
        session().showFriendList();
        EXPECT_EQ(host.calls, (Calls{"friendListScreen", "loadingScreen"}));
        // A second opening joins the running fetch.
        session().showFriendList();
        // Checked before the next line uses it to end the fetch by hand.
        ASSERT_TRUE(facebookUsers.friendsFetch);
        succeeds ? facebookUsers.friendsFetch->complete() : facebookUsers.friendsFetch->fail(Value("FB"));
        // Two openings on one fetch give two loading screens and also two removals, one for each
        // opening. A failed fetch must remove them just the same, or the loading screen would stay
        // up for good.
        EXPECT_EQ(host.calls, (Calls{"friendListScreen", "loadingScreen", "friendListScreen", "loadingScreen",
                                     "removeLoadingScreen", "removeLoadingScreen"}));
    }
}

TEST_F(SessionControllerOpponentsTest, ANewChallengeIsAPlayingFriendOnlyWhenTheFriendsListHoldsItsSocialId) {
    // Builds a challenge against player 7 in which only the opponent's social id varies, so that
    // id alone decides the match.
    auto status = [](const std::string& facebookId) {
        auto s = std::make_shared<PvPStatus>();
        s->initWithObject(Value::object({{"pvpId", "p1"}, {"aId", ME}, {"bId", "7"}, {"opponentFuid", facebookId}}));
        return s;
    };
    EXPECT_EQ(session().checkNewPvpIsAnAlreadyPlayingFriend(*status("fb-7")), nullptr);  // no friends list yet
    auto friend7 = std::make_shared<FacebookFriend>("fb-7");
    proxy().setFriendsArray(Value::list({Value(std::make_shared<FacebookFriend>("fb-6")), Value(friend7)}));
    // The entry of the list itself is returned, not a copy. The other friend stands before it, so
    // the search has to go past a first entry that does not match.
    EXPECT_EQ(session().checkNewPvpIsAnAlreadyPlayingFriend(*status("fb-7")), friend7);
    EXPECT_EQ(session().checkNewPvpIsAnAlreadyPlayingFriend(*status("fb-8")), nullptr);
    // An empty social id matches no friend.
    EXPECT_EQ(session().checkNewPvpIsAnAlreadyPlayingFriend(*status("")), nullptr);
}

TEST_F(SessionControllerOpponentsTest, EveryRefreshOfTheFriendsListRebuildsTheSuggestions) {
    // Creating the fake is enough to make it the service in use, as the next check confirms.
    test::FakeSuggestedOpponentService suggestions;
    EXPECT_EQ(session().getSuggestedOpponentService(), &suggestions);
    session().onSessionStarted();
    // Two signals give two rebuilds; they are not merged into one.
    facebookUsers.refreshed.dispatch();
    facebookUsers.refreshed.dispatch();
    EXPECT_EQ(suggestions.refreshes, 2);

    // A service installed later is followed from its first use, and only once.
    {
        // This service replaces the one followed so far. It is used twice before its signal, yet
        // one signal adds one rebuild, 2 + 1 = 3, so the second use did not subscribe again.
        test::FakeFacebookUserService other;
        session().getInvitableFacebookFriend("Ann Lee");
        session().fetchFacebookUserInfo();
        other.refreshed.dispatch();
        EXPECT_EQ(suggestions.refreshes, 3);
        EXPECT_EQ(other.calls, (Calls{"FacebookUserService.getInvitableFacebookFriend:Ann Lee",
                                      "FacebookUserService.fetchCurrentUserInfo"}));
    }
    // The earlier service is no longer followed: its signal leaves the count at 3.
    facebookUsers.refreshed.dispatch();
    EXPECT_EQ(suggestions.refreshes, 3);
}

// --- Identity

TEST_F(SessionControllerOpponentsTest, APlayerIsADummyWithoutAnAddressOrAPendingOne) {
    EXPECT_TRUE(session().isCurrentUserDummy());
    EXPECT_EQ(session().getLastPendingEmail(), nullptr);
    // A pending reminder of another type does not count as an address, even though its text looks
    // like one.
    addPendingEmail("other@x.io", 900, "phone");
    EXPECT_TRUE(session().isCurrentUserDummy());

    // Of the two pending addresses the one with the later deadline, 300 against 100, is expected.
    // It is also the one added last.
    addPendingEmail("old@x.io", 100);
    addPendingEmail("new@x.io", 300);
    ASSERT_TRUE(session().getLastPendingEmail());
    EXPECT_EQ(session().getLastPendingEmail()->content(), "new@x.io");
    EXPECT_FALSE(session().isCurrentUserDummy());

    // Logging out makes the player a dummy again although the pending reminders have not been
    // purged yet.
    ProfileService::instance().onLogOut();
    EXPECT_TRUE(session().isCurrentUserDummy());
    // Clears the pending addresses, so that the confirmed one in the new profile is the only thing
    // that can make the difference below.
    Vono::store().purgeStore(vono_sdk);
    ProfileService::instance().processProfileData(
        Value::object({{"userId", ME}, {"authToken", "token-42"}, {"emails", Value::list({"me@x.io"})}}), true);
    EXPECT_EQ(session().getLastPendingEmail(), nullptr);
    EXPECT_FALSE(session().isCurrentUserDummy());
}

TEST_F(SessionControllerOpponentsTest, TheTokenIsTheOwnProfilesElseTheStoredPlayersOnceThereIsAGame) {
    EXPECT_EQ(session().getServerToken(), std::optional<std::string>("token-42"));
    // Without an own profile the token has to come from the stored player object, which is written
    // next.
    ProfileService::instance().onLogOut();
    fakes.storage->storeObject("myobject72.file",
                               Value::object({{"id", ME}, {"login", "sam"}, {"email", "s@x.y"}, {"token", "stored-token"}}));
    EXPECT_EQ(session().getServerToken(), std::optional<std::string>("stored-token"));
    // The stored token is still there, but with no game host installed it is not used and no token
    // is returned.
    IGameHost::install(nullptr);
    EXPECT_EQ(session().getServerToken(), std::nullopt);
}

// --- Log-out confirmation

TEST_F(SessionControllerOpponentsTest, TheLogOutPopupLogsOutWithoutReasonOnYesAndOnlyClosesOtherwise) {
    session().askConfirmationForLogout();
    // The record lists title, body, both button labels and the popup's name, so a swapped button
    // would show here.
    const std::string popup = "twoButtonPopup:LOG_OUT_POPUP_TITLE/LOG_OUT_POPUP_BODY/YES_BTN/NO_BTN/logOut";
    EXPECT_EQ(host.calls, Calls{popup});
    // Closing without an answer must only remove the popup; no log-out may be recorded.
    host.closePopup();
    EXPECT_EQ(host.calls, (Calls{popup, "removePopup"}));

    host.calls.clear();
    session().askConfirmationForLogout();
    host.confirmPopup();
    // The log-out is passed on with no reason given, which the fake host records as a marker text.
    EXPECT_EQ(host.calls, (Calls{popup, "logout:<none>"}));
    // Covers both runs: neither closing nor confirming sends a client error.
    EXPECT_TRUE(clientLogs.entries.empty());
}

}  // namespace
}  // namespace qx
