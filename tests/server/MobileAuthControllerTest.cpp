/*
 * Covers the login side of the controller: the password hash, the address rule, and the logins by
 * e-mail, Facebook, emailed link and known account. A login normally takes two requests, one that
 * fetches a token and one that starts the session with it; a token already held skips the first.
 * Tests answer these in turn and check the signals, stored credentials, tracking events and
 * pop-ups that appear between them. Errors go through a table for each kind of login, whose
 * handlers report whether they have dealt with the error. The controller is a singleton, so the
 * fixture signs out and attaches its listeners before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "server/DeepLinkLogIn.h"
#include "server/MobileAuthController.h"
#include "server/ServerError.h"
#include "support/FakeTextProvider.h"
#include "support/FakeTrackedModels.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

using Calls = std::vector<std::string>;

TEST(MobileAuthControllerTest, ThePasswordHashIsTheSaltedSha256InLowercaseHex) {
    // The expected hashes are written out because the same text is sent to the server as
    // "passwordHash": any change of salt, encoding or letter case would send something else for
    // the same password.
    const struct {
        const char* password;
        const char* hash;
    } cases[] = {
        {"secret", "2959a8aec4953151d11c1bc27a95231c5e046f8eca5402b1f9a0c6972eed4ca0"},
        // The salt alone.
        {"", "8228f24e255f3c6630c5c81d2b0901bac500a6a98f8ae0b747b4e7fb2767c4b2"},
        // Characters beyond ASCII are hashed as their UTF-8 bytes.
        {"caf\xC3\xA9", "ccd6451b1b6b84fc5ce583e8adabd0b6b2143a6d0ee17be008562f9a6b851213"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        EXPECT_EQ(MobileAuthController::hash(c.password), c.hash);
    }
}

TEST(MobileAuthControllerTest, TheAddressRuleWantsALetterFirstOneAfterTheAtSignAndAShortLastPart) {
    // The last part may be two letters ("fr") or four ("info"), but not one or six. The rows with
    // a line break and with a trailing space show that the whole text must match, not just a piece
    // of it.
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"a@b.fr", true},          {"x.y@mail.co.uk", true}, {"a_1@b.info", true},  {"a@b.abcdef", false},
        {"a@b.c", false},          {"@b.fr", false},         {"a@.fr", false},      {"a.b.fr", false},
        {"a@b.fr\nx@y.fr", false}, {".a@b.fr", false},       {"a@b.fr ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(MobileAuthController::isValidEmailAddress(c.address), c.valid);
    }
}

// The login controller over the session's fakes, with nobody signed in.
class MobileAuthControllerLoginTest : public test::SessionFixture {
protected:
    // Signs out before the listeners are attached, so that they record the test's own logins. A
    // null profile would be listed as "?" and one without an id as an empty text, so neither can
    // pass for a real id.
    MobileAuthControllerLoginTest() {
        ProfileService::instance().onLogOut();
        host.attribution = &attribution;
        auth().loggingIn.add([this] { ++loggingIn; });
        auth().loggedIn.add([this](const MyProfileSummaryPtr& me) { loggedInIds.push_back(me ? me->id().value_or("") : "?"); });
    }

    static MobileAuthController& auth() { return MobileAuthController::instance(); }

    // The start reply of player id with its own profile.
    static Value startReply(const std::string& id, const std::string& token) {
        Value r = reply({{"meData", Value::object({{"userId", id}, {"authToken", token}, {"username", "u" + id}})}});
        r.set("user", Value::object({{"userId", id}}));
        return r;
    }
    // The shared credentials as an object, the suffix checked and cut.
    Value sharedRecord() const {
        const std::string& text = fakes.sharedData->stored;
        EXPECT_TRUE(text.ends_with("v3")) << text;
        // The check above does not end the function, and on a text shorter than two characters the
        // subtraction below would wrap around.
        if (text.size() < 2) return Value();
        Either parsed = Json::parse(std::string_view(text).substr(0, text.size() - 2));
        // Unreadable text gives a null value, so the caller's comparisons fail instead of the
        // helper.
        return parsed.isRight() ? parsed.getRight() : Value();
    }
    bool clientErrorSent(int id) const {
        return std::any_of(clientLogs.entries.begin(), clientLogs.entries.end(), [id](const auto& e) { return e.errorId == id; });
    }
    // Everything printed or sent as a client log, in one text.
    std::string everythingLogged() const {
        std::string all;
        for (const std::string& line : console) all += line + "\n";
        for (const auto& entry : clientLogs.entries) all += entry.message + "\n";
        return all;
    }

    // The login events sent so far, as "name:loginMethod[:message or user id]".
    Calls loginEvents() {
        // Events are collected and sent in batches, so the clock has to pass the batch delay
        // before the tracking server has them.
        loop().advance(TrackingService::DEFAULT_BATCH_DELAY);
        Calls out;
        // Goes through each batch received since the test began, so a second call returns the
        // earlier events again.
        for (const auto& call : trackingServer->calls) {
            const Value records = call.events();
            for (std::size_t i = 0; i < records.size(); ++i) {
                const Value& r = records[i];
                // Other events share the batches. An attempt by e-mail becomes
                // "loginAttempt:email", and a success of player 77 becomes
                // "loginSuccess:email:77".
                if (!r["eventName"].text().starts_with("login")) continue;
                std::string line = r["eventName"].text() + ":" + r["loginMethod"].text();
                if (r.has("loginErrorMessage")) line += ":" + r["loginErrorMessage"].text();
                if (r.has("userId")) line += ":" + r["userId"].toText();
                out.push_back(line);
            }
        }
        return out;
    }

    int loggingIn = 0;
    Calls loggedInIds;
    test::FakeAttributionDataProvider attribution;
    test::FakeTextProvider texts;
};

TEST_F(MobileAuthControllerLoginTest, ARefusedAddressFailsWithoutARequestAndAnEmptyOneWithNoFeedback) {
    FuturePtr refused = MobileAuthController::validateEmail("a@b.abcdef");
    EXPECT_EQ(ServerError::textOf(refused->result()->getLeft()), "INVALID_EMAIL");
    // An empty address is told apart from a malformed one, so that a form nobody has filled in yet
    // shows no error.
    EXPECT_EQ(ServerError::textOf(MobileAuthController::validateEmail("")->result()->getLeft()), "noFeedback");
    // With false as the second argument the rule alone decides, and a good address succeeds
    // without asking the server.
    EXPECT_EQ(MobileAuthController::validateEmail("a@b.fr", false)->result()->getRight().toText(), "success");
    EXPECT_TRUE(http.sent.empty());

    FuturePtr checked = MobileAuthController::validateEmail("a@b.fr");
    EXPECT_EQ(fieldOf("api/v3/account/email/check", "email"), "a@b.fr");
    EXPECT_EQ(fieldOf("api/v3/account/email/check", "appBuildKind"), "qx2_dev");
    ASSERT_TRUE(respond("api/v3/account/email/check", Value::object({{"error", "EMAIL_TAKEN"}})));
    EXPECT_EQ(ServerError::textOf(checked->result()->getLeft()), "EMAIL_TAKEN");
}

TEST_F(MobileAuthControllerLoginTest, AnEmailLoginFetchesTheTokenThenStartsTheSessionAndWritesTheCredentials) {
    bool immediate = false;
    // An empty password means a login by address alone: the hash field is left out, although
    // hash("") would give a text.
    FuturePtr login = auth().loginWithEmail("a@b.fr", "", [&] { immediate = true; });
    EXPECT_EQ(paths(), Calls{"api/v3/account/token"});
    EXPECT_EQ(fieldOf("api/v3/account/token", "email"), "a@b.fr");
    EXPECT_EQ(fieldOf("api/v3/account/token", "passwordHash"), std::nullopt);
    EXPECT_EQ(loggingIn, 1);

    ASSERT_TRUE(respond("api/v3/account/token",
                        Value::object({{"userId", "77"}, {"authToken", "tok-77"}, {"username", "seventy"}})));
    // The token reply is enough to put the profile in place; the session start has not been
    // answered yet.
    ASSERT_TRUE(ProfileService::me());
    EXPECT_EQ(ProfileService::me()->id(), "77");
    // The signal fires once for the token step and once more for the session start.
    EXPECT_EQ(loggingIn, 2);
    EXPECT_EQ(paths(), (Calls{"api/v3/account/token", "api/v3/account/start"}));
    EXPECT_EQ(fieldOf("api/v3/account/start", "email"), "a@b.fr");
    EXPECT_EQ(fieldOf("api/v3/account/start", "token"), "tok-77");

    // The credentials are already stored at this point, before the reply to the session start.
    const Value record = sharedRecord();
    EXPECT_EQ(record.get("userId").toText(), "77");
    EXPECT_EQ(record.get("authToken").toText(), "tok-77");
    EXPECT_EQ(record.get("username").toText(), "seventy");
    EXPECT_EQ(record.get("version").toText(), "2.13.05.705");
    // The stored time is finer than NOW by a factor of 1000.
    EXPECT_EQ(record.get("lastConnectionTime").toNumber(), NOW * 1000);
    // The token reply named no address, and the one typed in is not stored in its place.
    EXPECT_FALSE(record.has("email"));

    ASSERT_TRUE(respond("api/v3/account/start", startReply("77", "tok-77")));
    // The login is announced with the start reply, while the future completes only after the
    // campaigns have arrived too.
    EXPECT_EQ(loggedInIds, Calls{"77"});
    ASSERT_TRUE(respond("api/v3/me/campaigns", Value::object()));
    EXPECT_TRUE(login->isSuccess());
    EXPECT_TRUE(immediate);
    EXPECT_EQ(attribution.registrations, Calls{"login_email"});
    EXPECT_EQ(loginEvents(), (Calls{"loginAttempt:email", "loginSuccess:email:77"}));
    // Neither the console nor the client logs may contain the token.
    EXPECT_EQ(everythingLogged().find("tok-77"), std::string::npos);
}

TEST_F(MobileAuthControllerLoginTest, AHeldTokenSkipsTheTokenStepAndWritesTheCredentialsFirst) {
    signIn(ME, "token-42");
    ProfileService::instance().processMeData(Value::object({{"userId", ME}, {"emails", Value::list({"me@b.fr", "other@b.fr"})}}));
    deepLinks.remoteLink = "/challenge/7";
    FuturePtr login = auth().loginWithEmail("me@b.fr", "pw");
    EXPECT_EQ(paths(), Calls{"api/v3/account/start"});
    // One signal instead of two, as there is no token step.
    EXPECT_EQ(loggingIn, 1);
    EXPECT_EQ(fieldOf("api/v3/account/start", "passwordHash"), MobileAuthController::hash("pw"));
    EXPECT_EQ(fieldOf("api/v3/account/start", "fromLink"), "/challenge/7");
    // Written once, and before the start request has been answered. The profile knows its
    // addresses here, so the record has an "email" as well.
    EXPECT_EQ(fakes.sharedData->setCount, 1);
    EXPECT_EQ(sharedRecord().get("email").toText(), "me@b.fr");
    EXPECT_EQ(sharedRecord().get("authToken").toText(), "token-42");
    EXPECT_FALSE(login->isComplete());
}

TEST_F(MobileAuthControllerLoginTest, ABadAddressFailsTheEmailLoginBeforeAnyRequest) {
    FuturePtr login = auth().loginWithEmail("a@.fr", "pw");
    EXPECT_EQ(ServerError::textOf(login->result()->getLeft()), "INVALID_EMAIL");
    EXPECT_TRUE(http.sent.empty());
    // An exact count, so that one removal more or fewer is noticed.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "removeLoadingScreen"), 2);
}

TEST_F(MobileAuthControllerLoginTest, TheEmailLoginTableReactsToEachServerError) {
    // Each error has its own visible effect. The wrong password only clears the loading screen and
    // leaves the message to the caller, who gets the failed future.
    const struct {
        const char* error;
        const char* call;
    } cases[] = {
        {"INVALID_PASSWORD", "removeLoadingScreen"},
        {"TOO_FREQUENT_ATTEMPTS",
         "errorPopup:LOGIN_TOO_FREQUENT_ATTEMPTS_ERROR_POP_TITLE/LOGIN_TOO_FREQUENT_ATTEMPTS_ERROR_POP_BODY"},
        {"USER_NOT_FOUND", "twoButtonPopup:EMAIL_DOESNT_EXIST_ERROR_POPUP_TITLE/EMAIL_DOESNT_EXIST_ERROR_POPUP_BODY///brokenRecord"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        host.calls.clear();
        FuturePtr login = auth().loginWithEmail("a@b.fr", "pw");
        ASSERT_TRUE(respond("api/v3/account/token", Value::object({{"error", c.error}})));
        EXPECT_TRUE(login->isFailure());
        // Looks anywhere in the calls, since the loading screen adds entries around the expected
        // one.
        EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), c.call), host.calls.end());
    }
    // A token step that fails records no session start.
    EXPECT_TRUE(loginEvents().empty());
    // Yes on the unknown address opens the sign-up screens.
    host.calls.clear();
    // Answers the question that the USER_NOT_FOUND row has left open.
    host.confirmPopup();
    EXPECT_EQ(host.calls, Calls{"signupScreen"});
}

TEST_F(MobileAuthControllerLoginTest, AnAccountConflictOffersTheFacebookPathWithTheAddressInTheText) {
    // The text has the placeholder twice and a Korean particle in both its forms. Filling in the
    // address replaces the first placeholder and settles "은(는)" as "는", while the second
    // placeholder stays as it is.
    struct Texts : ITextProvider {
        std::string getText(const std::string& key, const Value&) const override {
            return key == "ACCOUNT_CONFLICT_EMAIL_ERROR_POPUP_BODY" ? "{email}은(는) is linked, {email}?" : key;
        }
    } conflictTexts;
    Translations::setProvider(&conflictTexts);
    auth().loginWithEmail("a@b.fr", "pw");
    ASSERT_TRUE(respond("api/v3/account/token", Value::object({{"error", "ACCOUNT_CONFLICT"}})));
    // The pop-up's text was made while the reply was handled, so the provider can be put back
    // before the text is checked.
    Translations::setProvider(&texts);
    EXPECT_EQ(popups().back(), "twoButtonPopup:ACCOUNT_CONFLICT_EMAIL_ERROR_POPUP_TITLE/a@b.fr는 is linked, {email}?///brokenRecord");
    fakes.facebook->loggedIn = true;
    host.confirmPopup();
    // Agreeing starts a Facebook login, which makes a second request to the token path, now with
    // the Facebook token.
    EXPECT_EQ(fieldOf("api/v3/account/token", "fbToken"), "fake-token");
}

// The three ways to end without a session each give their own error text. Since the error handlers
// are not run, the loading screen comes and goes, no pop-up appears and no client error is logged.
TEST_F(MobileAuthControllerLoginTest, AFacebookSignInThatEndsWithoutASessionFailsWithoutHandlers) {
    const struct {
        test::FakeFacebook::Outcome outcome;
        const char* error;
    } cases[] = {
        {test::FakeFacebook::Outcome::Cancelled, "CANCELLED_BY_USER"},
        {test::FakeFacebook::Outcome::TurnedOff, "CANCELLED_BY_SYSTEM"},
        {test::FakeFacebook::Outcome::Error, "FACEBOOK_ERROR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        host.calls.clear();
        clientLogs.entries.clear();
        fakes.facebook->loginOutcome = c.outcome;
        FuturePtr login = auth().loginWithFacebook();
        EXPECT_EQ(ServerError::textOf(login->result()->getLeft()), c.error);
        EXPECT_EQ(host.calls, (Calls{"loadingScreen", "removeLoadingScreen"}));
        EXPECT_FALSE(clientErrorSent(20301));
    }
    EXPECT_TRUE(http.sent.empty());
}

TEST_F(MobileAuthControllerLoginTest, AFacebookSignInThenLogsInWithTheNewSessionsToken) {
    // Nobody is logged in to Facebook yet, so the login first has to open a session, and its token
    // "fb-1" is used in both requests that follow.
    fakes.facebook->loginOutcome = test::FakeFacebook::Outcome::Success;
    fakes.facebook->token = "fb-1";
    FuturePtr login = auth().loginWithFacebook();
    EXPECT_EQ(fieldOf("api/v3/account/token", "fbToken"), "fb-1");
    ASSERT_TRUE(respond("api/v3/account/token", Value::object({{"userId", "5"}, {"authToken", "tok-5"}})));
    EXPECT_EQ(fieldOf("api/v3/account/start", "fbToken"), "fb-1");
    ASSERT_TRUE(respond("api/v3/account/start", startReply("5", "tok-5")));
    ASSERT_TRUE(respond("api/v3/me/campaigns", Value::object()));
    EXPECT_TRUE(login->isSuccess());
    EXPECT_EQ(logged("FacebookUserService.fetchCurrentUserInfo").size(), 1u);
    EXPECT_EQ(attribution.registrations, Calls{"login_facebook"});
    EXPECT_EQ(host.calls.back(), "removeLoadingScreen");
}

TEST_F(MobileAuthControllerLoginTest, AFacebookLoginOfAnUnknownPlayerTurnsIntoASignUpWithoutAsking) {
    fakes.facebook->loggedIn = true;
    // A token passed in is used as it is, in place of the "fake-token" of the open session.
    auth().loginWithFacebook("existing");
    EXPECT_EQ(fieldOf("api/v3/account/token", "fbToken"), "existing");
    ASSERT_TRUE(respond("api/v3/account/token", Value::object({{"error", "USER_NOT_FOUND"}})));
    EXPECT_EQ(requestsTo("api/v3/account/create"), 1);
    // The unknown player leads straight to the create request; the token request is not repeated.
    EXPECT_EQ(requestsTo("api/v3/account/token"), 1);
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(clientErrorSent(20301));
}

TEST_F(MobileAuthControllerLoginTest, TheFacebookTableShowsItsPopups) {
    // Only the first "{break}" turns into an empty line; the second stays in the text.
    struct Texts : ITextProvider {
        std::string getText(const std::string& key, const Value&) const override {
            return key == "FB_CANCELLED_BY_SYSTEM_POPUP_BODY" ? "Off.{break}Turn it on{break}again." : key;
        }
    } breakTexts;
    Translations::setProvider(&breakTexts);
    EXPECT_TRUE(auth().handleFacebookLoginError(Value("CANCELLED_BY_SYSTEM")));
    Translations::setProvider(&texts);
    EXPECT_EQ(popups(), Calls{"nativeErrorPopup:FB_CANCELLED_BY_SYSTEM_POPUP_TITLE/Off.\n\nTurn it on{break}again."});

    host.calls.clear();
    // True means the error has been dealt with. Three errors are taken here but only two pop-ups
    // are recorded, so one of them passes without any. The unknown error returns false and is left
    // to others.
    EXPECT_TRUE(auth().handleFacebookLoginError(Value("CANCELLED_BY_USER")));
    EXPECT_TRUE(auth().handleFacebookLoginError(Value("INVALID_FB_TOKEN")));
    EXPECT_TRUE(auth().handleFacebookLoginError(Value("ACCOUNT_CONFLICT")));
    EXPECT_FALSE(auth().handleFacebookLoginError(Value("SOMETHING_ELSE")));
    EXPECT_EQ(popups(), (Calls{"twoButtonPopup:FB_ERROR_POPUP_TITLE/FB_ERROR_POPUP_BODY/RETRY_BTN/CANCEL_BTN/brokenRecord",
                               "errorPopup:FB_ERROR_POPUP_TITLE/FB_ERROR_POPUP_BODY"}));
}

TEST_F(MobileAuthControllerLoginTest, AnEmailedLinkWithoutATokenFailsAtOnce) {
    FuturePtr login = auth().loginFromEmailSSO("");
    EXPECT_EQ(ServerError::textOf(login->result()->getLeft()), "INVALID_INPUT");
    // No request is made without a token, so the client log is the only record of the failed link.
    EXPECT_TRUE(clientErrorSent(10006));
    EXPECT_TRUE(http.sent.empty());
}

TEST_F(MobileAuthControllerLoginTest, TheAutoLoginSignalLogsInWithTheLinksTokenAndUser) {
    // The controller has to exist before the signal is sent, or nobody would be listening.
    auth();
    DeepLinkLogIn::LOG_IN_DISPATCHED().dispatch("mail-tok", std::optional<std::string>("42"));
    EXPECT_EQ(fieldOf("api/v3/account/token", "authToken"), "mail-tok");
    EXPECT_EQ(fieldOf("api/v3/account/token", "userId"), "42");
    EXPECT_EQ(host.calls.front(), "showScreen:ExistingUserLoadingScreen");
}

TEST_F(MobileAuthControllerLoginTest, AFailedSsoLoginRemovesTheSharedCredentialsAndLeavesTheErrorToTheNextHandler) {
    signIn(ME, "token-42");
    // The player is signed in with a token, so this login goes directly to the session start.
    FuturePtr login = auth().loginFromEmailSSO("mail-tok", std::string(ME));
    // The credentials remain until the server has refused them.
    EXPECT_FALSE(fakes.sharedData->stored.empty());
    ASSERT_TRUE(respond("api/v3/account/start", Value::object({{"error", "UnknownUser"}})));
    EXPECT_TRUE(login->isFailure());
    // A server failure is no text, so the event carries the fallback message.
    EXPECT_EQ(loginEvents(), (Calls{"loginAttempt:sso_email", "loginError:sso_email:unknown error"}));
    EXPECT_TRUE(fakes.sharedData->stored.empty());

    // The handler never takes the error, so the network handler after it still sees it.
    fakes.sharedData->stored = "{}v3";
    // Called directly with a new record in place, the handler removes it again but returns false.
    EXPECT_FALSE(auth().handleSSOError(Value("2032")));
    EXPECT_TRUE(fakes.sharedData->stored.empty());
}

TEST_F(MobileAuthControllerLoginTest, APotentialAccountPicksItsPath) {
    // Builds an account with just the properties that decide the path. The keys are the model's
    // underscored names.
    auto account = [](const char* id, const char* token, const char* facebookId) {
        auto model = std::make_shared<VonoPotentialAccount>(id);
        model->changeProperty("_authToken", Value(token));
        model->changeProperty("_facebookId", Value(facebookId));
        model->changeProperty("_email", Value("p@b.fr"));
        return model;
    };
    // With neither a token nor a Facebook id there is no way to log in: the call returns false and
    // leaves no trace.
    EXPECT_FALSE(auth().loginWithPotentialAccount(account("1", "", "")));
    EXPECT_TRUE(http.sent.empty());
    EXPECT_TRUE(host.calls.empty());

    EXPECT_TRUE(auth().loginWithPotentialAccount(account("2", "tok-2", "")));
    EXPECT_EQ(fieldOf("api/v3/account/token", "userId"), "2");
    EXPECT_EQ(fieldOf("api/v3/account/token", "authToken"), "tok-2");
    ASSERT_TRUE(respond("api/v3/account/token", Value::object({{"error", "INVALID_INPUT"}})));
    // A refused token leads to the sign-up screen, with the account's address kept as the current
    // input so that the player need not type it again.
    EXPECT_EQ(auth().currentEmailInput, std::optional<std::string>("p@b.fr"));
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "signupScreen"), host.calls.end());

    fakes.facebook->loggedIn = true;
    // This account has both a token and a Facebook id, and the Facebook login takes precedence:
    // the request carries the session's token, not "tok-3".
    EXPECT_TRUE(auth().loginWithPotentialAccount(account("3", "tok-3", "fb3")));
    EXPECT_EQ(fieldOf("api/v3/account/token", "fbToken"), "fake-token");
}

}  // namespace
}  // namespace qx
