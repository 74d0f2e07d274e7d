/*
 * Checks how FacebookUserService turns Facebook's replies into friends, keeps the session's
 * friends list and links friends to the player's challenges. Two routes fill that list: the fetch,
 * which may ask for the friend permission, show popups and update the friends list screen, and the
 * silent refresh, whose failure at most leaves a warning in the log. The fake Facebook answers at
 * once from preset replies, or later through answerFriends when holdFriends is set. Results come
 * back as futures, and a delayed read or a timeout happens when the test advances the loop.
 */
#include "opponents/FacebookUserService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "support/FakeCurrencyManager.h"
#include "pvp/PvPControllerFixture.h"
#include "server/ProfileService.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// The price book as the Facebook player data reaches it: records the currency objects.
using RecordingPriceBook = test::FakeCurrencyManager;

// Builds a graph friend with the picture address nested as picture.data.url. The default last name
// matters to the full-name search, where "Sam" becomes "Sam Lee".
Value friendObject(const std::string& id, const std::string& firstName, const std::string& lastName = "Lee") {
    return Value::object({{"id", id}, {"first_name", firstName}, {"last_name", lastName},
                          {"picture", Value::object({{"data", Value::object({{"url", "https://pic/" + id}})}})}});
}

Value replyOf(std::initializer_list<Value> friends) { return Value::object({{"data", Value::list(friends)}}); }

// The service over the fake Facebook service (logged in with the friend permission) for a
// player whose profile has a Facebook id, with the real challenge controller, screen manager
// and a friends list screen standing in.
class FacebookUserServiceTest : public test::PvPControllerFixture {
protected:
    // Sets up a player who meets the conditions of the silent refresh: a Facebook id, a login and
    // the friend permission. A test that needs a refusal takes one away. The host's calls are
    // cleared last so that those made during the set-up do not count as popups.
    FacebookUserServiceTest() {
        screens.screen("FriendsListScreen");
        ProfileService::me()->setFacebookId(std::string("fb-me"));
        facebook().loggedIn = true;
        facebook().permissions = {"user_friends"};
        texts.table = {{"FB_ERROR_POPUP_TITLE", "Facebook error"}, {"FB_ERROR_POPUP_BODY", "Try again later."}};
        service.friendsListRefreshed().add([this] { ++refreshed; });
        host.calls.clear();
    }

    test::FakeFacebook& facebook() { return *fakes.facebook; }
    // The first names of the session's friends list, in order; "<null>" before any.
    Strings listedNames() const {
        const Value& friends = SessionProxy::instance().getFriendsArray();
        if (friends.isNull()) return {"<null>"};
        Strings out;
        for (const Value& item : *friends.asList()) out.push_back(item.as<FacebookFriend>()->getFirstName());
        return out;
    }
    // The popups the game host was asked for.
    Strings hostPopups() const { return test::SessionFixture::popups(); }
    // The friends list screen's updates.
    Strings screenUpdates() {
        Strings out;
        if (auto screen = recordedScreen())
            for (const std::string& call : screen->calls)
                if (call.rfind("update(", 0) == 0) out.push_back(call);
        return out;
    }
    void openFriendsScreen() {
        manager->showFriendListScreen();
        runFrames(30);
    }

    FacebookUserService service;
    int refreshed = 0;
};

TEST_F(FacebookUserServiceTest, AFriendIsFilledFromItsGraphObjectAndItsChallenge) {
    // The friend and the challenge meet through opponentFuid, here fb-7. The quiz was created by
    // the player and now stands at the second player's turn, so the player is waiting for the
    // friend.
    auto waiting = challengeWith("p1", "7", {{"opponentFuid", "fb-7"},
                                             {"quiz", Value::object({{"createdBy", ME}, {"currentState", "secondPlayerTurn"}})}});
    setList({waiting});
    const auto friends = FacebookUserService::processFriendData(
        Value::list({friendObject("fb-7", "ann"), Value::object({{"id", "fb-8"}, {"first_name", "bo"}, {"picture", "https://p/8"}}),
                     Value::object({{"first_name", "\xC3\xA9mile"}})}),
        true);
    ASSERT_EQ(friends.size(), 3u);
    const FacebookFriend& ann = *friends[0];
    EXPECT_EQ(ann.getFacebookId(), "fb-7");
    EXPECT_EQ(ann.getFirstName(), "Ann");
    // The playing name is the capitalised first name and the last name's initial: "ann" and "Lee"
    // give "Ann L.".
    EXPECT_EQ(ann.getPlayingName(), "Ann L.");
    EXPECT_EQ(ann.getPictureURL(), "https://pic/fb-7");
    EXPECT_TRUE(ann.getIsPlaying());
    EXPECT_TRUE(ann.getIsPlayingAgainstUser());
    EXPECT_TRUE(ann.getIsUserWaitingForHisTurn());
    EXPECT_EQ(ann.getOpponentId(), "7");
    EXPECT_TRUE(waiting->isOpponentAFriend());
    // Both sides hold the same object, so a later change to the friend is seen through the
    // challenge too.
    EXPECT_EQ(waiting->getFriend(), friends[0]);
    EXPECT_EQ(friends[1]->getPictureURL(), "https://p/8") << "a plain text picture is the address";
    EXPECT_EQ(friends[1]->getLastName(), "") << "absent fields stay unset";
    EXPECT_FALSE(friends[1]->getIsPlayingAgainstUser());
    // Capitalising works on the character, not the byte: e with an acute accent, C3 A9, becomes C3
    // 89.
    EXPECT_EQ(friends[2]->getFirstName(), "\xC3\x89mile");
    EXPECT_EQ(friends[2]->getId(), "");

    // The challenge goes: a silent refresh links again and keeps what the challenge had said.
    setList({});
    SessionProxy::instance().setFriendsArray(Value::list({Value(friends[0])}));
    // Holding the read shows that linking runs at the start of a refresh, before a reply: the
    // friend loses its challenge flag while the request is still open.
    facebook().holdFriends = true;
    service.refreshFriendsList(nullptr);
    EXPECT_FALSE(ann.getIsPlayingAgainstUser());
    EXPECT_TRUE(ann.getIsUserWaitingForHisTurn());
    EXPECT_EQ(ann.getOpponentId(), "7");
}

TEST_F(FacebookUserServiceTest, TheListIsSortedByCharacterCodeAfterAnEnglishLetterAndTheRestKeepsReplyOrder) {
    // Names are capitalised before sorting, so "bob" and "Bob" come out equal. Those that begin
    // with A to Z are sorted and come first; the accented names, "2pac" and the empty name follow
    // in the order of the reply, ids 1, 5, 8 and 9.
    facebook().friends = replyOf({friendObject("1", "\xC3\xA9lodie"), friendObject("2", "Zoe"), friendObject("3", "bob"),
                                  friendObject("4", "Anna"), friendObject("5", "\xC3\x89mile"), friendObject("6", "Bob"),
                                  friendObject("7", "de la Cruz"), friendObject("8", "2pac"), friendObject("9", "")});
    int notices = 0;
    auto listener = SessionProxy::instance().listen(SessionProxy::onUpdateFriendsArray, [&] { ++notices; });
    ASSERT_TRUE(service.refreshFriendsList(nullptr)->isSuccess());
    EXPECT_EQ(listedNames(), (Strings{"Anna", "Bob", "Bob", "De la Cruz", "Zoe", "\xC3\x89lodie", "\xC3\x89mile", "2pac", ""}));
    EXPECT_EQ(notices, 2) << "emptied, then set";
    EXPECT_EQ(refreshed, 1);
}

TEST_F(FacebookUserServiceTest, TwoScreensShareOneFetchAndTheScreenGetsTheNewList) {
    openFriendsScreen();
    // With the reply held, the second call arrives while the first read is open and gets the same
    // future instead of a read of its own.
    facebook().holdFriends = true;
    std::vector<std::string> order;
    FuturePtr first = service.fetchFacebookFriendsDataIfNeeeded([](const Value&) {}, [] {});
    FuturePtr second = service.fetchFacebookFriendsDataIfNeeeded(nullptr, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(facebook().friendsReads, 1);
    EXPECT_TRUE(facebook().permissionRequests.empty()) << "the permission is there";
    facebook().answerFriends(replyOf({friendObject("1", "Zed"), friendObject("2", "Amy")}));
    EXPECT_TRUE(first->isSuccess());
    EXPECT_EQ(listedNames(), (Strings{"Amy", "Zed"}));
    EXPECT_EQ(screenUpdates(), Strings{"update(" + test::describeValue(SessionProxy::instance().getFriendsArray()) + ")"});
    // Once it has ended, the next call reads again.
    service.fetchFacebookFriendsDataIfNeeeded(nullptr, nullptr);
    EXPECT_EQ(facebook().friendsReads, 2);
}

TEST_F(FacebookUserServiceTest, AReplyAfterFiveSecondsComesTooLateButStillMarksTheChallenges) {
    openFriendsScreen();
    // A friend known just by its id has no first name, so the old list shows as one empty text and
    // cannot be mistaken for "Sam".
    SessionProxy::instance().setFriendsArray(Value::list({Value(std::make_shared<FacebookFriend>("fb-old"))}));
    auto challenge = challengeWith("p1", "7", {{"opponentFuid", "fb-7"}});
    setList({challenge});
    facebook().holdFriends = true;
    FuturePtr fetch = service.fetchFacebookFriendsDataIfNeeeded(nullptr, nullptr);
    // The limit is exactly 5000 milliseconds: at 4999 the fetch is still open, and one more ends
    // it.
    loop().advance(4999);
    EXPECT_FALSE(fetch->isComplete());
    loop().advance(1);
    EXPECT_TRUE(fetch->isSuccess()) << "a failed read still ends the fetch";
    EXPECT_EQ(hostPopups(), Strings{"errorPopup:Facebook error/Try again later."});
    ASSERT_FALSE(clientLogs.entries.empty());
    EXPECT_EQ(clientLogs.entries.back().message, "Facebook Error :: ");
    EXPECT_EQ(screenUpdates().size(), 1u) << "the screen gets the list as it was";

    loop().advance(1000);
    // The late reply is still turned into friends, which links fb-7 to its challenge, but it no
    // longer replaces the list, signals a refresh or opens a second popup.
    facebook().answerFriends(replyOf({friendObject("fb-7", "Sam")}));
    EXPECT_EQ(listedNames(), Strings{""}) << "the earlier list stays";
    EXPECT_EQ(refreshed, 0);
    EXPECT_TRUE(challenge->isOpponentAFriend());
    EXPECT_EQ(hostPopups().size(), 1u);
}

TEST_F(FacebookUserServiceTest, TheFriendPermissionIsAskedFirstAndItsRefusalEndsTheFetch) {
    struct Case {
        const char* name;
        test::FakeFacebook::Outcome outcome;
        bool fetched;
        Strings popups;
        Value error;
    };
    // Both refusals fail the future and skip the read. A player's own cancel stays quiet, while an
    // error is told in a popup.
    const Case cases[] = {
        {"granted", test::FakeFacebook::Outcome::Success, true, {}, Value()},
        {"cancelled", test::FakeFacebook::Outcome::Cancelled, false, {}, Value()},
        {"an error", test::FakeFacebook::Outcome::Error, false, {"errorPopup:Facebook error/Try again later."}, Value()},
    };
    openFriendsScreen();
    facebook().friends = replyOf({friendObject("1", "Amy")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        facebook().permissions.clear();
        facebook().permissionRequests.clear();
        facebook().friendsReads = 0;
        host.calls.clear();
        facebook().loginOutcome = c.outcome;
        const std::size_t updatesBefore = screenUpdates().size();
        FuturePtr fetch = service.fetchFacebookFriendsDataIfNeeeded(nullptr, nullptr);
        EXPECT_EQ(facebook().permissionRequests, std::vector<Strings>{{"user_friends"}});
        EXPECT_EQ(fetch->isSuccess(), c.fetched);
        EXPECT_EQ(facebook().friendsReads, c.fetched ? 1 : 0);
        EXPECT_EQ(hostPopups(), c.popups);
        EXPECT_EQ(screenUpdates().size(), updatesBefore + (c.fetched ? 1 : 0));
    }
}

TEST_F(FacebookUserServiceTest, TheSilentRefreshNeedsAFacebookPlayerWithTheFriendPermission) {
    struct Case {
        const char* name;
        bool facebookId;
        bool loggedIn;
        bool permission;
        bool reads;
    };
    // The first row meets the three conditions; the others take one away at a time, so a refusal
    // points to that condition.
    const Case cases[] = {
        {"a Facebook player", true, true, true, true},
        {"no Facebook id", false, true, true, false},
        {"logged out", true, false, true, false},
        {"no friend permission", true, true, false, false},
    };
    facebook().friends = replyOf({friendObject("1", "Amy")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileService::me()->setFacebookId(c.facebookId ? std::optional<std::string>("fb-me") : std::nullopt);
        facebook().loggedIn = c.loggedIn;
        facebook().permissions = c.permission ? Strings{"user_friends"} : Strings{};
        facebook().friendsReads = 0;
        facebook().permissionRequests.clear();
        int called = 0;
        FuturePtr read = service.refreshFriendsList([&] { ++called; });
        EXPECT_EQ(read->isFailure(), !c.reads);
        EXPECT_EQ(facebook().friendsReads, c.reads ? 1 : 0);
        EXPECT_EQ(called, c.reads ? 1 : 0);
        EXPECT_TRUE(facebook().permissionRequests.empty()) << "the silent refresh never asks";
    }
}

TEST_F(FacebookUserServiceTest, AFailedSilentRefreshOnlyWarns) {
    SessionProxy::instance().setFriendsArray(Value::list({Value(std::make_shared<FacebookFriend>("fb-old"))}));
    facebook().friends = Value::object({{"error", "expired"}});
    Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
    console.clear();
    EXPECT_TRUE(service.refreshFriendsList(nullptr)->isFailure());
    EXPECT_EQ(listedNames(), Strings{""});
    EXPECT_EQ(refreshed, 0);
    // The failure is kept from the player: the host gets no call, and the log alone shows it.
    EXPECT_TRUE(host.calls.empty());
    bool warned = false;
    for (const std::string& line : console) warned = warned || line.find("SessionController.onFacebookFriendRefreshError") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(FacebookUserServiceTest, TheInvitableFriendIsTheFirstOfThatFullNameATenthOfASecondLater) {
    // This challenge has no opponent id, so it can be linked by the opponent's full name alone.
    auto invited = challengeWith("p1", "", {{"opponentFbName", "Sam Lee"}});
    setList({invited});
    // "sam" is capitalised and joined with the last name before comparing, so b and c both read
    // "Sam Lee" and b wins by coming first.
    facebook().invitable = replyOf({friendObject("a", "Max"), friendObject("b", "sam"), friendObject("c", "Sam")});
    FuturePtr found = service.getInvitableFacebookFriend("Sam Lee");
    // The read waits 100 milliseconds: there is none at 99, and it has happened one later.
    loop().advance(99);
    EXPECT_EQ(facebook().invitableReads, 0);
    loop().advance(1);
    ASSERT_TRUE(found->isSuccess());
    auto sam = found->result()->getRight().as<FacebookFriend>();
    ASSERT_TRUE(sam);
    EXPECT_EQ(sam->getId(), "b") << "the first in reply order";
    EXPECT_FALSE(sam->getIsPlaying());
    EXPECT_TRUE(invited->isOpponentAFriend());

    FuturePtr nobody = service.getInvitableFacebookFriend("Nobody Here");
    // The reply changes before the first search has read, so both searches meet the error. Here
    // the search for an unknown name therefore fails on the reply, not on the missing name.
    facebook().invitable = Value::object({{"error", "boom"}});
    FuturePtr failed = service.getInvitableFacebookFriend("Sam Lee");
    loop().advance(100);
    EXPECT_TRUE(nobody->isFailure()) << "read after the reply changed";
    EXPECT_TRUE(failed->isFailure());
    EXPECT_EQ(failed->result()->getLeft(), Value("boom"));
}

TEST_F(FacebookUserServiceTest, ThePlayersOwnDataKeepsItsThirdPartyIdAndHandsOnItsCurrency) {
    RecordingPriceBook prices;
    struct Case {
        const char* name;
        Value reply;
        std::optional<Value> error;
        Strings setups;
    };
    // An error field wins even when the id is there, and its value is handed on as it came. A
    // reply without an id, or no reply, becomes GENERIC_ERROR. Currency reaches the price book
    // from the one reply that carries it.
    const Case cases[] = {
        {"with currency", Value::object({{"id", "fb-me"}, {"third_party_id", "tp-1"}, {"currency", Value::object({{"usd_exchange", 1}})}}),
         std::nullopt, {"{\"usd_exchange\":1}"}},
        {"without currency", Value::object({{"id", "fb-me"}}), std::nullopt, {}},
        {"an error", Value::object({{"id", "fb-me"}, {"error", Value::object({{"code", 190}})}}), Value::object({{"code", 190}}), {}},
        {"no id", Value::object({{"first_name", "Me"}}), Value("GENERIC_ERROR"), {}},
        {"no reply", Value(), Value("GENERIC_ERROR"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prices.setups.clear();
        facebook().userInfo = c.reply;
        FuturePtr info = service.fetchCurrentUserInfo();
        EXPECT_EQ(facebook().userInfoFields,
                  (Strings{"first_name", "last_name", "email", "third_party_id", "currency", "permissions"}));
        ASSERT_TRUE(info->isComplete());
        // A failure sits on the left of the result, a success on the right with the whole reply
        // unchanged.
        if (c.error)
            EXPECT_EQ(info->result()->getLeft(), *c.error);
        else
            EXPECT_EQ(info->result()->getRight(), c.reply);
        EXPECT_EQ(prices.setups, c.setups);
    }
    // Set by the first case and still there after four replies without the field, so a missing
    // third_party_id does not erase it.
    EXPECT_EQ(proxy().getUser()->thirdPartyId(), "tp-1");
}

}  // namespace
}  // namespace qx
