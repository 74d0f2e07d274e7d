/*
 * Exercises the account service and the profile objects around it with scripted replies in place
 * of a network. A call returns a future and leaves its request in the transport's list; the test
 * inspects that request, answers it, and then reads the future, the cached reminders and the
 * current profile. Replies take effect as soon as they are given, except for changes sent through
 * Vono's signal queue, which wait for its release. Logins are read back from the events that
 * reached the fake tracking server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoServiceHooks.h"
#include "core/sdk/VonoSignalQueue.h"
#include "core/value/Json.h"
#include "server/AccountService.h"
#include "server/ClientService.h"
#include "server/ProfileService.h"
#include "server/VonoAccount.h"
#include "server/VonoEditableProfile.h"
#include "server/VonoPotentialAccount.h"
#include "server/VonoReminder.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeTrackingServerAccess.h"
#include "support/ServerFixture.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {
namespace {

using test::FakeHttpTransport;

// Takes the success side directly, so the text must be valid JSON.
Value parse(const std::string& json) { return Json::parse(json).getRight(); }

// The account service as Vono::config makes it, over the scripted transport, with the login
// events recorded by the analytics sink's server side.
class AccountServiceTest : public test::ServerFixture {
protected:
    // The members declared further down are already built when this body runs, so trackingServer
    // can be passed on here. The tracking service and the tests share that one object, which is
    // how the tests get to see the events.
    AccountServiceTest() {
        VonoServiceHooks hooks;
        TrackingService::installVonoHooks(hooks, trackingServer);
        AccountService::installVonoHooks(hooks);
        ClientService::installVonoHooks(hooks);
        Vono::setServiceHooks(std::move(hooks));
        Vono::config("qx2_dev", "2.1.0", "prod", registry);
    }

    AccountService& account() { return *Vono::accountService(); }
    static std::string path(const FakeHttpTransport::Connection& c) {
        // Cuts off the server root by its length. The URL must be at least that long, since substr
        // throws for a start past the end.
        return c.request.url.substr(GameConfig::SERVER_URL().size());
    }
    static std::string field(const FakeHttpTransport::Connection& c, std::string_view name) {
        return FakeHttpTransport::field(c.request, name).value_or("<absent>");
    }
    // The stored reminders as "content:type", sorted.
    std::vector<std::string> reminders() {
        std::vector<std::string> out;
        for (const auto& r : account().getCachedReminders()) out.push_back(r->content() + ":" + r->type());
        // Sorting keeps the comparisons independent of the order in which the service returns its
        // reminders.
        std::sort(out.begin(), out.end());
        return out;
    }
    void storeReminders(const std::string& pendingReminders) {
        const Value list = parse(pendingReminders);
        // Feeds each reminder to the service as the SDK would, without any request, so a test can
        // start from a known set.
        for (const Value& r : *list.asList()) account().processReminderData(vono_sdk, r);
    }
    // The login events tracked so far, as "name:loginMethod[:message]".
    std::vector<std::string> loginEvents() const {
        std::vector<std::string> out;
        for (const auto& call : trackingServer->calls) {
            const Value records = call.events();
            // One call to the tracking server may carry several records, and those whose name does
            // not start with "login" are skipped.
            for (std::size_t i = 0; i < records.size(); ++i) {
                const Value& r = records[i];
                if (!r["eventName"].text().starts_with("login")) continue;
                std::string line = r["eventName"].text() + ":" + r["loginMethod"].text();
                if (r.has("loginErrorMessage")) line += ":" + r["loginErrorMessage"].text();
                // A success also gets the user id, giving for example "loginSuccess:email:u1",
                // which shows whom the login was counted for.
                if (r["eventName"].text() == "loginSuccess") line += ":" + r["userId"].toText();
                out.push_back(line);
            }
        }
        return out;
    }

    std::shared_ptr<test::FakeTrackingServerAccess> trackingServer = std::make_shared<test::FakeTrackingServerAccess>();
    FakeHttpTransport http;
};

TEST_F(AccountServiceTest, Usernames) {
    // 1 + 24 characters make 25, the longest name accepted; one more gives usernameTooLong.
    const std::string valid25 = "a" + std::string(24, 'b');
    // A bad first character is reported ahead of other faults: "Abc" fails on its capital there,
    // while "aBc" fails the general format. The name with the hyphen is 11 + 12 + 2 = 25 long, so
    // the hyphen alone can be its fault. The prefix "vono_" is refused only when the name is meant
    // for the player.
    const struct {
        std::string name;
        bool forMe;
        const char* feedback;
    } cases[] = {
        {"", true, "noFeedback"},
        {"a", true, "usernameTooShort"},
        {"1abc", true, "usernameFirstCharacterError"},
        {"Abc", true, "usernameFirstCharacterError"},
        {"aBc", true, "usernameDefaultFormatError"},
        {"ab", true, "success"},
        {"a1_.z", true, "success"},
        {valid25, true, "success"},
        {valid25 + "c", true, "usernameTooLong"},
        {"a" + std::string(11, 'b') + "-" + std::string(12, 'c'), true, "usernameDefaultFormatError"},
        {"vono_42", true, "usernameVono_ReservedError"},
        {"vono_42", false, "success"},
        {"vono_", true, "usernameVono_ReservedError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AccountService::validateUsername(c.name, c.forMe), c.feedback);
    }
    // The reserved form is open to the user whose id it carries: "vono_42" is refused to user 7
    // and accepted for user 42.
    signIn("7", "t");
    EXPECT_EQ(AccountService::validateUsername("vono_42"), "usernameVono_ReservedError");
    signIn("42", "t");
    EXPECT_EQ(AccountService::validateUsername("vono_42"), "success");
    // The whole id has to match; 42 being the start of 421 is not enough.
    EXPECT_EQ(AccountService::validateUsername("vono_421"), "usernameVono_ReservedError");
}

TEST_F(AccountServiceTest, TheAvailabilityCheckAsksTheServerOnlyForANewValidName) {
    signIn("u1", "t");
    // Makes "ann" the current name, so asking for it again is answered at once without a request.
    ProfileService::instance().processMeData(parse(R"({"userId":"u1","username":"ann"})"));
    FuturePtr same = account().validateUsernameAndCheckAvailability("ann");
    ASSERT_TRUE(same->isSuccess());
    EXPECT_EQ(same->result()->getRight().text(), "success");
    // A name that breaks the rules fails the future with the feedback code, also without a
    // request.
    FuturePtr invalid = account().validateUsernameAndCheckAvailability("Ann");
    ASSERT_TRUE(invalid->isFailure());
    EXPECT_EQ(invalid->result()->getLeft().text(), "usernameFirstCharacterError");
    EXPECT_TRUE(http.sent.empty());

    FuturePtr fresh = account().validateUsernameAndCheckAvailability("bob");
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(path(http.last()), "api/v3/account/username/check");
    EXPECT_EQ(field(http.last(), "username"), "bob");
    http.last().respond(R"({"available":true})");
    ASSERT_TRUE(fresh->isSuccess());
    // After a request the result is the server's reply object, not the text "success" that the
    // unchanged name gave. A caller has to expect both.
    EXPECT_TRUE(fresh->result()->getRight().get("available").toBool());
}

TEST_F(AccountServiceTest, APairingReplyReplacesTheStoredReminders) {
    storeReminders(R"([{"content":"a@x.io","type":"email"},{"content":"b@x.io","type":"email"}])");
    FuturePtr paired = account().pairEmail("c@x.io");
    EXPECT_EQ(path(http.last()), "api/v3/account/pairing/add");
    EXPECT_EQ(field(http.last(), "email"), "c@x.io");
    // Here the reminders come as an object keyed by address; other replies in these tests send a
    // list. Both forms are understood, and the two stored reminders give way to the one in the
    // reply.
    http.last().respond(R"({"pendingReminders":{"c@x.io":{"content":"c@x.io","type":"email","deadline":99}}})");
    ASSERT_TRUE(paired->isSuccess());
    EXPECT_EQ(reminders(), (std::vector<std::string>{"c@x.io:email"}));
    EXPECT_EQ(account().getCachedReminders().front()->deadline(), 99.0);

    FuturePtr again = account().pairEmail("d@x.io");
    // A successful reply that mentions no reminders empties the store just as an empty list would.
    http.last().respond(R"({"success":true})");
    ASSERT_TRUE(again->isSuccess());
    EXPECT_TRUE(reminders().empty());

    // A failed pairing changes nothing.
    storeReminders(R"([{"content":"e@x.io","type":"email"}])");
    FuturePtr failed = account().pairEmail("f@x.io");
    // The "error" entry in the reply is what turns it into a failure.
    http.last().respond(R"({"error":"TOO_MANY_EMAILS"})");
    EXPECT_TRUE(failed->isFailure());
    EXPECT_EQ(reminders(), (std::vector<std::string>{"e@x.io:email"}));
}

TEST_F(AccountServiceTest, PairingWithReplaceCompletesWhateverTheUnpairingDoes) {
    for (const bool unpairSucceeds : {true, false}) {
        SCOPED_TRACE(unpairSucceeds);
        FuturePtr paired = account().pairEmail("new@x.io", std::string("old@x.io"));
        // Answering the pairing makes the service send the deletion of the old address at once, so
        // from here on http.last() is that second request.
        http.last().respond(R"({"pendingReminders":[{"content":"new@x.io","type":"email"}]})");
        // The future is complete although the deletion has not been answered yet; its outcome
        // cannot change what the caller was told.
        ASSERT_TRUE(paired->isSuccess());
        EXPECT_EQ(reminders(), (std::vector<std::string>{"new@x.io:email"}));
        EXPECT_EQ(path(http.last()), "api/v3/account/pairing/delete");
        EXPECT_EQ(field(http.last(), "email"), "old@x.io");
        if (unpairSucceeds)
            http.last().respond(R"({"user":{"userId":"u1","emails":["new@x.io"]},"pendingReminders":[]})");
        else
            http.last().respond(R"({"error":"SERVER_ERROR"})");
        // A successful deletion brings its own empty reminder list, which is applied. A failed one
        // leaves the reminder from the pairing in place.
        EXPECT_EQ(reminders().empty(), unpairSucceeds);
    }
    ASSERT_TRUE(ProfileService::me());
    // The addresses come from the user data in the first round's reply, and the failed deletion of
    // the second round leaves them as they were.
    EXPECT_EQ(ProfileService::me()->emails(), (std::vector<std::string>{"new@x.io"}));
}

TEST_F(AccountServiceTest, PairingsAreTrackedAsLogins) {
    signIn("u1", "t");
    FuturePtr ok = account().pairEmail("a@x.io");
    // An empty object has no error in it and counts as a success.
    http.last().respond("{}");
    FuturePtr refused = account().pairEmail("b@x.io");
    http.last().respond(R"({"error":"LINKED_TO_ANOTHER_ACCOUNT"})");
    // The cancelled login ends the pairing without any server reply. Its text reaches the tracking
    // event, whereas the server's refusal above is tracked as "unknown error".
    fakes.facebook->loginOutcome = test::FakeFacebook::Outcome::Cancelled;
    FuturePtr cancelled = account().pairFacebook();
    ASSERT_TRUE(cancelled->isFailure());
    EXPECT_EQ(cancelled->result()->getLeft().text(), "CANCELLED_BY_USER");
    EXPECT_EQ(loginEvents(), (std::vector<std::string>{"loginAttempt:email", "loginSuccess:email:u1",
                                                       "loginAttempt:email", "loginError:email:unknown error",
                                                       "loginAttempt:facebook",
                                                       "loginError:facebook:CANCELLED_BY_USER"}));
}

TEST_F(AccountServiceTest, PairingFacebookSetsTheSocialIdOnceItsDataHasArrived) {
    signIn("u1", "t");
    fakes.facebook->token = "fb-access";
    // The reply below names no user, so the id "fb-9" that ends up in the profile can only have
    // come from this data.
    fakes.facebook->userInfo = parse(R"({"id":"fb-9","name":"Ann"})");
    storeReminders(R"([{"content":"a@x.io","type":"email"}])");
    FuturePtr paired = account().pairFacebook();
    EXPECT_EQ(path(http.last()), "api/v3/account/pairing/add");
    EXPECT_EQ(field(http.last(), "fbToken"), "fb-access");
    // The address field is left out altogether, not sent empty.
    EXPECT_EQ(field(http.last(), "email"), "<absent>");
    http.last().respond(R"({"success":true})");
    ASSERT_TRUE(paired->isSuccess());
    // The caller receives the current profile object itself, not the server's reply.
    EXPECT_EQ(paired->result()->getRight().as<MyProfileSummary>(), ProfileService::me());
    EXPECT_EQ(ProfileService::me()->facebookId(), "fb-9");
    // The reply lists no reminders, so the stored one goes, as it does after pairing an address.
    EXPECT_TRUE(reminders().empty());

    // An error inside the Facebook login is passed on with its own text.
    fakes.facebook->loginOutcome = test::FakeFacebook::Outcome::Error;
    fakes.facebook->loginError = "boom";
    FuturePtr failed = account().pairFacebook();
    ASSERT_TRUE(failed->isFailure());
    EXPECT_EQ(failed->result()->getLeft().text(), "boom");
}

TEST_F(AccountServiceTest, TheMainAddressGoesFirstOnlyWhenTheServerSaysSo) {
    signIn("u1", "t");
    ProfileService::instance().processMeData(parse(R"({"userId":"u1","emails":["a@x.io","b@x.io"]})"));
    FuturePtr refused = account().selectMainEmail("b@x.io");
    EXPECT_EQ(path(http.last()), "api/v3/account/update");
    EXPECT_EQ(field(http.last(), "primaryEmail"), "b@x.io");
    http.last().respond(R"({"success":false})");
    // The future reports that the request went through, not that the change was accepted, so it
    // succeeds even for "success":false. The order of the addresses is the sign of acceptance.
    EXPECT_TRUE(refused->isSuccess());
    EXPECT_EQ(ProfileService::me()->emails(), (std::vector<std::string>{"a@x.io", "b@x.io"}));
    FuturePtr done = account().selectMainEmail("b@x.io");
    http.last().respond(R"({"success":true})");
    EXPECT_TRUE(done->isSuccess());
    // The chosen address moves to the front and the other one stays in the list.
    EXPECT_EQ(ProfileService::me()->emails(), (std::vector<std::string>{"b@x.io", "a@x.io"}));
}

TEST_F(AccountServiceTest, ThePasswordTravelsOnlyAsItsHash) {
    account().updatePassword("secret");
    EXPECT_EQ(path(http.last()), "api/v3/account/password/update");
    EXPECT_EQ(field(http.last(), "newPasswordHash"), "2959a8aec4953151d11c1bc27a95231c5e046f8eca5402b1f9a0c6972eed4ca0");
    // Goes through every field of the request, so the plain text is noticed under whatever name it
    // might be sent.
    for (const auto& [name, value] : http.last().request.fields) EXPECT_NE(value, "secret") << name;
}

TEST_F(AccountServiceTest, APendingEmailReplyKeepsUpdatesAndRemovesReminders) {
    // The first reminder is in the reply with a new error and must be updated; the second is
    // missing there and must be removed.
    storeReminders(R"([{"content":"a@x.io","type":"email","error":""},{"content":"b@x.io","type":"email"}])");
    int willTakeOut = 0;
    // Counts the store's signal, which has to fire once for the reply and not once for each
    // reminder.
    Vono::store().willTakeOut.add([&] { ++willTakeOut; });
    FuturePtr fetched = Vono::fetchPendingEmails();
    EXPECT_EQ(path(http.last()), "api/v3/account/email/pending");
    EXPECT_EQ(field(http.last(), "appBuildKind"), "qx2_dev");
    EXPECT_NE(field(http.last(), "timezoneOffset"), "<absent>");
    EXPECT_NE(field(http.last(), "deviceIds"), "<absent>");
    // "success" stands beside the reminder in the same object and must not be taken for one.
    http.last().respond(R"({"a@x.io":{"content":"a@x.io","type":"email","error":"BOUNCED"},"success":true})");
    ASSERT_TRUE(fetched->isSuccess());
    EXPECT_EQ(willTakeOut, 1);
    EXPECT_EQ(reminders(), (std::vector<std::string>{"a@x.io:email"}));
    EXPECT_EQ(account().getCachedReminders().front()->error(), "BOUNCED");
    // The fetch also completes the SDK's initialisation. The next test completes that future by
    // hand to separate the time before it from the time after.
    EXPECT_TRUE(Vono::initialize()->isSuccess());
}

TEST_F(AccountServiceTest, AChangedAddressListRemovesTheValidatedRemindersOnlyOnceTheSdkIsInitialised) {
    std::vector<std::string> validated;
    account().validatedEmail.add([&](const VonoAccountPtr& a) { validated.push_back(a->id()); });
    storeReminders(R"([{"content":"a@x.io","type":"email"},{"content":"b@x.io","type":"email"},{"content":"c@x.io","type":"push"}])");
    // Lets out whatever is already queued, so the later releases concern the account data alone.
    Vono::signalQueue().releaseSignalDispatchQueue();

    // "id" names the user here and "userId" does so further down; both are accepted.
    VonoAccountPtr before = account().processAccountData(vono_sdk, parse(R"({"id":"u1","emails":["a@x.io"]})"));
    ASSERT_TRUE(before);
    EXPECT_EQ(before->id(), "u1");
    Vono::signalQueue().releaseSignalDispatchQueue();
    EXPECT_TRUE(validated.empty());
    EXPECT_EQ(reminders().size(), 3u);

    // From here on a changed address list counts as a validation.
    Vono::initialize()->complete();
    VonoAccountPtr after = account().processAccountData(
        vono_sdk, parse(R"({"userId":"u1","emails":["a@x.io","b@x.io","c@x.io"],"canEditUsername":false,)"
                        R"("locale":"fr","privacySettings":{"showLocation":true},"authToken":"t"})"));
    // Data for a known user updates the existing account object, so references held elsewhere see
    // the new values.
    EXPECT_EQ(after, before);
    EXPECT_FALSE(after->canEditUserName());
    EXPECT_EQ(after->locale(), "fr");
    EXPECT_TRUE(after->showLocation());
    EXPECT_EQ(reminders().size(), 3u);  // not before the release
    Vono::signalQueue().releaseSignalDispatchQueue();
    EXPECT_EQ(validated, (std::vector<std::string>{"u1"}));
    EXPECT_EQ(reminders(), (std::vector<std::string>{"c@x.io:push"}));

    // The same list is no change; data naming no user is ignored.
    account().processAccountData(vono_sdk, parse(R"({"userId":"u1","emails":["a@x.io","b@x.io","c@x.io"]})"));
    Vono::signalQueue().releaseSignalDispatchQueue();
    EXPECT_EQ(validated.size(), 1u);
    EXPECT_FALSE(account().processAccountData(vono_sdk, parse(R"({"emails":[]})")));
    // A reminder without content is refused in the same way as an account without an id.
    EXPECT_FALSE(account().processReminderData(vono_sdk, parse(R"({"type":"email"})")));
}

TEST_F(AccountServiceTest, TheSdkResetDeletesTheStoredUserData) {
    // The content does not matter; the file just has to exist for its deletion to be seen.
    fakes.storage->storeText("vonoMyUserData.amf", "x");
    Vono::reset(vono_sdk);
    EXPECT_FALSE(fakes.storage->exists("vonoMyUserData.amf"));
}

TEST_F(AccountServiceTest, AnEditableProfileRecordsOnlyWhatChanged) {
    signIn("u1", "t");
    MyProfileSummaryPtr me = ProfileService::instance().processMeData(
        parse(R"({"userId":"u1","username":"ann","firstName":"Ann","gender":"f","canEditUsername":false})"));
    VonoEditableProfile profile(me);
    EXPECT_EQ(profile.username(), "ann");
    // Setting a value equal to the profile's own records nothing, so an unchanged form would
    // produce an empty update.
    profile.setFirstName("Ann");
    profile.setGender("f");
    EXPECT_EQ(Json::stringify(profile.updateMap()), "{}");
    profile.setFirstName("Anna");
    profile.setLocation("Oslo");
    // Keeping the current name is allowed even though the profile may not change it, and it adds
    // no entry. A different name is refused, leaving both the name and the update map alone.
    EXPECT_TRUE(profile.setUserName("ann"));
    EXPECT_FALSE(profile.setUserName("anna"));
    EXPECT_EQ(profile.username(), "ann");
    EXPECT_EQ(Json::stringify(profile.updateMap()), R"({"firstName":"Anna","location":"Oslo"})");
    // Edits stay in the editable copy; the profile behind it is not written to.
    EXPECT_EQ(me->firstName(), "Ann");

    // An invalid current name may be replaced, though the profile may not change it.
    me->update(parse(R"({"username":"Bad Name"})"));
    // A new editable profile starts with an empty update map, so the comparison below shows just
    // this one change.
    VonoEditableProfile fixing(me);
    // The result is false although the name is recorded in the map, so false alone does not mean
    // that nothing will be sent.
    EXPECT_FALSE(fixing.setUserName("good"));
    EXPECT_EQ(Json::stringify(fixing.updateMap()), R"({"username":"good"})");
    me->update(parse(R"({"canEditUsername":true})"));
    VonoEditableProfile free(me);
    EXPECT_TRUE(free.setUserName("other"));
    EXPECT_EQ(free.username(), "other");
}

TEST_F(AccountServiceTest, PotentialAccounts) {
    auto withToken = std::make_shared<VonoPotentialAccount>("u1");
    // The properties are set by their underscored names, and the getters below derive their
    // answers from them.
    withToken->changeProperty("_authToken", "t");
    withToken->changeProperty("_facebookId", "123");
    EXPECT_TRUE(withToken->canLoginWithSSO());
    // Without a picture of its own, the account gets an address built from its Facebook id; an
    // explicit picture takes precedence, as the next change shows.
    EXPECT_TRUE(withToken->pictureURL().ends_with("/123/picture"));
    // With no name at all a question mark is shown.
    EXPECT_EQ(withToken->displayName(), "?");
    withToken->changeProperty("_pictureURL", "http://pics/1.png");
    EXPECT_EQ(withToken->pictureURL(), "http://pics/1.png");

    auto named = std::make_shared<VonoPotentialAccount>("u2");
    named->changeProperty("_firstName", "Ann");
    // The token is what allows the login; an account with a name but no token cannot use it.
    EXPECT_FALSE(named->canLoginWithSSO());
    EXPECT_EQ(named->pictureURL(), "");
    EXPECT_EQ(named->displayName(), "Ann");
    named->changeProperty("_lastName", "Lee");
    EXPECT_EQ(named->displayName(), "Ann Lee");
    // The short name stays the first name once a last name is known, while the display name joins
    // the two.
    EXPECT_EQ(named->shortName(), "Ann");
}

}  // namespace
}  // namespace qx
