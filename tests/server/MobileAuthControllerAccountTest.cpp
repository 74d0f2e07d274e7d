/*
 * Exercises the login controller's account operations (sign-up, address linking, primary swap,
 * Facebook linking, logout, validation prompt) against fakes for the server, the screens and
 * Facebook. A test starts an operation, then plays the server with respond() and the player by
 * completing, confirming or closing pop-ups, and checks between these steps what the controller
 * has asked for. Replies have to be given in the order of the flow, because a follow-up request is
 * sent only once the reply it depends on has arrived. The future an operation returns stands for
 * the whole flow, so its state shows which reply ends it. The profile and the text provider are
 * global, so tests that change them set up their own state first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/config/GameConstants.h"
#include "app/experiments/ExperimentManager.h"
#include "core/native/VonoTools.h"
#include "core/sdk/Vono.h"
#include "core/value/Json.h"
#include "server/MobileAuthController.h"
#include "server/PopUpController.h"
#include "server/ServerCallEvent.h"
#include "server/ServerError.h"
#include "server/User.h"
#include "support/FakeTextProvider.h"
#include "support/FakeTrackedModels.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

using Calls = std::vector<std::string>;

// The login controller's account operations over the session's fakes; player "42" is signed in
// with the address "me@b.fr".
class MobileAuthControllerAccountTest : public test::SessionFixture {
protected:
    // The signed-in profile goes into the ProfileService singleton, so a test that needs a
    // stranger has to call onLogOut() itself. The host keeps only a pointer to the attribution
    // fake, which is a member here and so lives through the test body.
    MobileAuthControllerAccountTest() {
        host.attribution = &attribution;
        ProfileService::instance().processMeData(
            Value::object({{"userId", ME}, {"authToken", "token-42"}, {"emails", Value::list({"me@b.fr"})}}));
    }

    static MobileAuthController& auth() { return MobileAuthController::instance(); }

    bool hostWasAsked(const std::string& call) const {
        return std::find(host.calls.begin(), host.calls.end(), call) != host.calls.end();
    }
    // The oldest open request to path fails at the transport twice (the request layer retries
    // once).
    void failTransport(const std::string& path) {
        // Each pass uses up one attempt. With a single pass the retry would still be open and the
        // caller's future would not have failed yet.
        for (int attempt = 0; attempt < 2; ++attempt) {
            for (auto& connection : http.sent)
                if (connection->isOpen() && endsWith(connection->request.url, path)) {
                    // Leaving the loop right after the failure keeps it to one connection per
                    // pass, and http.sent is not walked any further once handlers of the error may
                    // have added to it.
                    connection->ioError();
                    break;
                }
            // Gives the request layer time to send its retry, which the second pass then finds as
            // the open connection.
            loop().advance(1000);
        }
    }
    // The id has to agree in "meData" and "user", so both are built from the one argument. The
    // name is derived from it too: id "88" gives the username "u88".
    static Value startReply(const std::string& id, const std::string& token) {
        Value r = reply({{"meData", Value::object({{"userId", id}, {"authToken", token}, {"username", "u" + id}})}});
        r.set("user", Value::object({{"userId", id}}));
        return r;
    }
    void addPendingEmail(const std::string& address) {
        Vono::accountService()->processReminderData(
            vono_sdk, Value::object({{"id", "r-" + address}, {"content", address}, {"type", "email"}, {"deadline", NOW}}));
    }

    // Keeps each registration as a text such as "new_email" or "new_facebook", which tells how the
    // account came about.
    test::FakeAttributionDataProvider attribution;
    // The provider that is put back after a test has used texts of its own.
    test::FakeTextProvider texts;
};

// --- Sign-up

TEST_F(MobileAuthControllerAccountTest, AnEmailSignUpCreatesTheAccountWithTheAddressAloneAndNeverAsksForAToken) {
    // The fixture has signed in player 42, while this sign-up is meant to come from nobody.
    ProfileService::instance().onLogOut();
    FuturePtr signup = auth().signupWithEmail("new@b.fr");
    EXPECT_EQ(paths(), Calls{"api/v3/account/email/check"});
    ASSERT_TRUE(respond("api/v3/account/email/check", Value::object()));
    // An empty reply to the check means the address is free, and only then is the account created.
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(paths(), (Calls{"api/v3/account/email/check", "api/v3/account/create"}));
    EXPECT_EQ(fieldOf("api/v3/account/create", "email"), "new@b.fr");
    // The field is absent, not empty: nullopt stands for a field that was not sent.
    EXPECT_EQ(fieldOf("api/v3/account/create", "passwordHash"), std::nullopt);
    EXPECT_TRUE(fieldOf("api/v3/account/create", "locale").has_value());

    ASSERT_TRUE(respond("api/v3/account/create", startReply("88", "tok-88")));
    ASSERT_TRUE(respond("api/v3/me/campaigns", Value::object()));
    // The create and campaigns replies are not enough. The sign-up waits for the pending addresses
    // as well, and an empty list of them completes it.
    EXPECT_FALSE(signup->isComplete());
    ASSERT_TRUE(respond("api/v3/account/email/pending", Value::object({{"pendingReminders", Value::list()}})));
    EXPECT_TRUE(signup->isSuccess());
    EXPECT_TRUE(Vono::initialize()->isSuccess());
    // The create reply already carried the token "tok-88", so the session starts from that one.
    EXPECT_EQ(requestsTo("api/v3/account/token"), 0);
    EXPECT_EQ(attribution.registrations, Calls{"new_email"});
}

TEST_F(MobileAuthControllerAccountTest, AnEmailSignUpWithATakenAddressFailsWithItAndCreatesNothing) {
    FuturePtr signup = auth().signupWithEmail("taken@b.fr");
    // The refusal travels in the body of a delivered reply, so it comes out as a server error text
    // and not as a transport failure.
    ASSERT_TRUE(respond("api/v3/account/email/check", Value::object({{"error", "EMAIL_TAKEN"}})));
    EXPECT_EQ(ServerError::textOf(signup->result()->getLeft()), "EMAIL_TAKEN");
    EXPECT_EQ(requestsTo("api/v3/account/create"), 0);
    EXPECT_TRUE(attribution.registrations.empty());
}

TEST_F(MobileAuthControllerAccountTest, AFacebookSignUpUnderTheAgeAndGenderExperimentAsksFirstAndSendsTheAnswers) {
    ExperimentManager::instance().init();
    ExperimentManager::instance().processFullExperimentsData(Value::object(
        {{"exp", Value::object({{"variationId", "on"}, {"featureValue", "on"}, {"featureTarget", "feature/new-user-age-gender"}})}}));
    IExperimentManager::install(&experiments);
    // Drops what was sent so far, so that the empty check below and the exact list of paths after
    // it count the sign-up alone.
    http.sent.clear();
    ProfileService::instance().onLogOut();
    fakes.facebook->loggedIn = true;

    FuturePtr signup = auth().signupWithFacebook();
    ASSERT_TRUE(hostWasAsked("ageGenderPopUp"));
    // Nothing may go out while the question is open, since the answers are part of the create
    // request.
    EXPECT_TRUE(http.sent.empty());

    // The answers must be in place before the pop-up's future completes: completing it runs the
    // rest of the sign-up at once, and the create request is already there on the next lines.
    host.ageGenderAccepted = true;
    host.ageGenderData = Value::object({{"askedBirthYear", 1990}, {"askedGender", Value()}});
    host.popupFutures.back()->complete();
    EXPECT_TRUE(hostWasAsked("showScreen:NewUserLoadingScreen/keepHistory"));
    EXPECT_EQ(paths(), Calls{"api/v3/account/create"});
    // Fields are read back as text, so the number 1990 comes out as "1990". The unanswered gender
    // is null and is left out of the request.
    EXPECT_EQ(fieldOf("api/v3/account/create", "askedBirthYear"), "1990");
    EXPECT_EQ(fieldOf("api/v3/account/create", "askedGender"), std::nullopt);
    EXPECT_EQ(fieldOf("api/v3/account/create", "fbToken"), "fake-token");
    // The answers are used once and then cleared on the host, so they cannot slip into a later
    // sign-up.
    EXPECT_TRUE(host.ageGenderData.isNull());

    ASSERT_TRUE(respond("api/v3/account/create", startReply("88", "tok-88")));
    ASSERT_TRUE(respond("api/v3/me/campaigns", Value::object()));
    // A reply without any "pendingReminders" completes the flow just as an empty list does.
    ASSERT_TRUE(respond("api/v3/account/email/pending", Value::object()));
    EXPECT_TRUE(signup->isSuccess());
    EXPECT_EQ(host.calls.back(), "removeLoadingScreen");
    EXPECT_EQ(attribution.registrations, Calls{"new_facebook"});
}

// --- E-mail linking

TEST_F(MobileAuthControllerAccountTest, AnAddressAlreadyLinkedStillGetsItsVerificationMailAndTheSentPopup) {
    FuturePtr linked = auth().pairEmail("new@b.fr");
    ASSERT_TRUE(respond("api/v3/account/email/check", Value::object()));
    // The check alone links nothing. The host is asked to confirm the address first, and the
    // address that this pop-up's future delivers is the one that goes on.
    EXPECT_TRUE(hostWasAsked("popUpWithFuture:ConfirmEmailPopUp/new@b.fr"));
    host.popupFutures.back()->complete(Value("new@b.fr"));
    // This error counts as success: the address is already where it should be, so the flow
    // continues with the mail.
    ASSERT_TRUE(respond("api/v3/account/pairing/add", Value::object({{"error", "ALREADY_LINKED"}})));
    EXPECT_EQ(fieldOf("api/v3/account/email/verify", "email"), "new@b.fr");
    EXPECT_EQ(fieldOf("api/v3/account/email/verify", "mailType"), "verify");
    EXPECT_EQ(fieldOf("api/v3/account/email/verify", "userId"), ME);
    ASSERT_TRUE(respond("api/v3/account/email/verify", Value::object()));
    EXPECT_TRUE(linked->isSuccess());
    EXPECT_EQ(popups(), Calls{"oneButtonPopup:EMAIL_SENT_POPUP_TITLE/EMAIL_SENT_POPUP_MSG/OK_BTN"});
    // Comparing the last call as well shows that the pop-up comes after everything else, so no
    // later removal of the loading screen follows it.
    EXPECT_EQ(host.calls.back(), "oneButtonPopup:EMAIL_SENT_POPUP_TITLE/EMAIL_SENT_POPUP_MSG/OK_BTN");
}

TEST_F(MobileAuthControllerAccountTest, ANewAddressIsLinkedBeforeThePendingOneIsUnlinked) {
    addPendingEmail("old@b.fr");
    FuturePtr linked = auth().pairEmail("new@b.fr", false);
    ASSERT_TRUE(respond("api/v3/account/email/check", Value::object()));
    host.popupFutures.back()->complete(Value("new@b.fr"));
    // The add request is still unanswered here, and the old address has not been touched.
    EXPECT_EQ(requestsTo("api/v3/account/pairing/delete"), 0);
    ASSERT_TRUE(respond("api/v3/account/pairing/add", Value::object()));
    EXPECT_EQ(fieldOf("api/v3/account/pairing/add", "email"), "new@b.fr");
    EXPECT_EQ(fieldOf("api/v3/account/pairing/delete", "email"), "old@b.fr");
    // The request that unlinks the old address never gets a reply in this test, yet the linking
    // succeeds, so the flow does not wait for it.
    ASSERT_TRUE(respond("api/v3/account/email/verify", Value::object()));
    EXPECT_TRUE(linked->isSuccess());
    // With false as the second argument the "sent" pop-up is left out, while the mail itself still
    // goes out.
    EXPECT_TRUE(popups().empty());
}

TEST_F(MobileAuthControllerAccountTest, LinkingThePendingAddressAgainDoesNotUnlinkIt) {
    addPendingEmail("old@b.fr");
    // The address differs from the pending one only in the case of its domain. The two must count
    // as the same, or the address just linked would be unlinked again.
    auth().pairEmail("old@B.FR", false);
    ASSERT_TRUE(respond("api/v3/account/email/check", Value::object()));
    host.popupFutures.back()->complete(Value("old@B.FR"));
    ASSERT_TRUE(respond("api/v3/account/pairing/add", Value::object()));
    EXPECT_EQ(requestsTo("api/v3/account/pairing/delete"), 0);
    EXPECT_EQ(requestsTo("api/v3/account/email/verify"), 1);
}

TEST_F(MobileAuthControllerAccountTest, ADeclinedAddressFailsWithItAndSendsNothing) {
    FuturePtr linked = auth().pairEmail("new@b.fr");
    ASSERT_TRUE(respond("api/v3/account/email/check", Value::object()));
    // Forgets the calls that led up to the pop-up, so the empty check at the end covers only what
    // declining causes.
    host.calls.clear();
    // Declining is a failure that carries the address, and the linking future passes the same
    // value on.
    host.popupFutures.back()->fail(Value("new@b.fr"));
    EXPECT_EQ(linked->result()->getLeft().toText(), "new@b.fr");
    EXPECT_EQ(paths(), Calls{"api/v3/account/email/check"});
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(MobileAuthControllerAccountTest, TheLinkingTableReactsToTheServersErrors) {
    // A null pop-up means the error is passed on without one, and then taking down the loading
    // screen is the last thing that happens.
    const struct {
        const char* error;
        const char* popup;
    } cases[] = {
        {"LINKED_TO_ANOTHER_ACCOUNT", "errorPopup:EMAIL_ALREADY_EXIST_ERROR_POPUP_TITLE/EMAIL_ALREADY_EXIST_ERROR_POPUP_BODY"},
        {"TOO_MANY_EMAILS", "errorPopup:TOO_MANY_EMAILS_ERROR_POPUP_TITLE/TOO_MANY_EMAILS_ERROR_POPUP_BODY"},
        {"SOMETHING_ELSE", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // The pop-up check compares the full list, so entries of the previous row would break it.
        host.calls.clear();
        FuturePtr linked = auth().pairEmail("new@b.fr");
        ASSERT_TRUE(respond("api/v3/account/email/check", Value::object()));
        host.popupFutures.back()->complete(Value("new@b.fr"));
        ASSERT_TRUE(respond("api/v3/account/pairing/add", Value::object({{"error", c.error}})));
        EXPECT_EQ(ServerError::textOf(linked->result()->getLeft()), c.error);
        EXPECT_EQ(popups(), c.popup ? Calls{c.popup} : Calls{});
        EXPECT_EQ(host.calls.back(), c.popup ? c.popup : "removeLoadingScreen");
    }
    // Sent requests are kept from row to row, so this single count covers all three errors.
    EXPECT_EQ(requestsTo("api/v3/account/email/verify"), 0);
}

TEST_F(MobileAuthControllerAccountTest, ATransportFailureOfTheMailFailsTheLinkingAfterTheServerErrorPopup) {
    FuturePtr linked = auth().pairEmail("new@b.fr");
    ASSERT_TRUE(respond("api/v3/account/email/check", Value::object()));
    host.popupFutures.back()->complete(Value("new@b.fr"));
    ASSERT_TRUE(respond("api/v3/account/pairing/add", Value::object()));
    failTransport("api/v3/account/email/verify");
    ASSERT_TRUE(linked->isFailure());
    // A transport failure keeps its event as the error, unlike a refusal by the server, which can
    // be read as text.
    EXPECT_TRUE(linked->result()->getLeft().as<ServerCallEvent>());
    ASSERT_EQ(popups().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix and leaves the body of the message open.
    EXPECT_EQ(popups()[0].rfind("errorPopup:SERVER_ERROR_POPUP_TITLE/", 0), 0u) << popups()[0];
}

// --- Verification mail

TEST_F(MobileAuthControllerAccountTest, TheVerificationMailReadsTheRepliesError) {
    struct Texts : ITextProvider {
        std::string getText(const std::string& key, const Value&) const override {
            return key == "VERIFICATION_SENDING_FAILED_ERROR_POPUP_BODY" ? "to {email}, {email}" : key;
        }
    } mailTexts;
    // The global provider now points to a local object, so the fixture's provider is put back
    // before the test ends.
    Translations::setProvider(&mailTexts);
    // Replies are raw text because the last one is no JSON at all. Such a reply gets the general
    // error, while a readable one supplies its own.
    const struct {
        const char* reply;
        const char* error;  // null: success
    } cases[] = {
        {"{}", nullptr},
        {R"({"error":"BOUNCED"})", "BOUNCED"},
        {"not json", "VERIFICATION_SENDING_FAILED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        host.calls.clear();
        FuturePtr sent = auth().sendValidationEmail("me@b.fr", true);
        // The flag true selects the "welcome" mail; the linking flow sends "verify" through the
        // same path.
        EXPECT_EQ(fieldOf("api/v3/account/email/verify", "mailType"), "welcome");
        // Connections of earlier rows have been answered and are closed, so just the new request
        // gets this reply.
        for (auto& connection : http.sent)
            if (connection->isOpen()) connection->respond(c.reply);
        ASSERT_TRUE(sent->isComplete());
        if (!c.error) {
            EXPECT_TRUE(sent->isSuccess());
            // Success carries null, not the server's reply.
            EXPECT_TRUE(sent->result()->getRight().isNull());
            EXPECT_TRUE(popups().empty());
            continue;
        }
        EXPECT_EQ(ServerError::textOf(sent->result()->getLeft()), c.error);
        EXPECT_EQ(popups(), Calls{"errorPopup:VERIFICATION_SENDING_FAILED_ERROR_POPUP_TITLE/to me@b.fr, {email}"});
    }
    Translations::setProvider(&texts);
}

// --- Primary address

TEST_F(MobileAuthControllerAccountTest, APrimarySwapThatCannotBeMadeFailsAtOnceWithoutARequest) {
    // Each row fails for its own reason: the address is already the primary one in another letter
    // case, it is malformed, or the player has no address that could be replaced.
    const struct {
        const char* address;
        bool withEmails;
    } cases[] = {{"me@B.FR", true}, {"bad@", true}, {"other@b.fr", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The profile outlives a row, so it is loaded again with the addresses this row needs.
        ProfileService::instance().processMeData(
            Value::object({{"userId", ME}, {"emails", c.withEmails ? Value::list({"me@b.fr"}) : Value::list()}}));
        FuturePtr swap = auth().swapPrimaryEmail(c.address);
        ASSERT_TRUE(swap->isFailure());
        // The error is null, so a caller has no text to show. The host is not asked for anything
        // either, not even a loading screen.
        EXPECT_TRUE(swap->result()->getLeft().isNull());
    }
    EXPECT_TRUE(http.sent.empty());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(MobileAuthControllerAccountTest, APrimarySwapSelectsTheNewAddressThenUnlinksTheOldOne) {
    FuturePtr swap = auth().swapPrimaryEmail("other@b.fr");
    EXPECT_EQ(paths(), Calls{"api/v3/account/update"});
    EXPECT_EQ(fieldOf("api/v3/account/update", "primaryEmail"), "other@b.fr");
    ASSERT_TRUE(respond("api/v3/account/update", Value::object()));
    // The old address is removed only after the server has accepted the new one, so the account is
    // not left without a primary address in between.
    EXPECT_EQ(fieldOf("api/v3/account/pairing/delete", "email"), "me@b.fr");
    ASSERT_TRUE(respond("api/v3/account/pairing/delete", Value::object()));
    EXPECT_TRUE(swap->isSuccess());
    // One loading screen spans both requests and is not taken down between them.
    EXPECT_EQ(host.calls, (Calls{"loadingScreen", "removeLoadingScreen"}));
}

// --- Facebook linking

TEST_F(MobileAuthControllerAccountTest, AFacebookAccountOfAnotherPlayerOffersTheSwitchAndNoGoesBack) {
    fakes.facebook->loggedIn = true;
    FuturePtr linked = auth().pairWithFacebook();
    ASSERT_TRUE(respond("api/v3/account/pairing/add", Value::object({{"error", "LINKED_TO_ANOTHER_ACCOUNT"}})));
    EXPECT_EQ(popups().back(),
              "twoButtonPopup:TWO_ACCOUNT_USER_ERROR_POPUP_TITLE/TWO_ACCOUNT_USER_ERROR_POPUP_BODY/YES_BTN/NO_BTN/brokenRecord");
    // The error alone does not end the linking; it stays open until the player has answered the
    // pop-up.
    EXPECT_FALSE(linked->isComplete());
    host.calls.clear();
    // Closing the pop-up stands for "No". It ends the linking with a null error and drops the
    // Facebook session, but the player stays logged in to the game.
    host.closePopup();
    ASSERT_TRUE(linked->isFailure());
    EXPECT_TRUE(linked->result()->getLeft().isNull());
    EXPECT_FALSE(fakes.facebook->loggedIn);
    EXPECT_EQ(host.calls, Calls{"previousScreen"});
    EXPECT_EQ(requestsTo("api/v3/account/logout"), 0);
}

TEST_F(MobileAuthControllerAccountTest, YesToTheSwitchLogsOutThenSignsInWithFacebook) {
    fakes.facebook->loggedIn = true;
    FuturePtr linked = auth().pairWithFacebook();
    ASSERT_TRUE(respond("api/v3/account/pairing/add", Value::object({{"error", "LINKED_TO_ANOTHER_ACCOUNT"}})));
    host.calls.clear();
    host.confirmPopup();
    EXPECT_EQ(paths().back(), "api/v3/account/logout");
    // The data is purged and the profile forgotten as soon as the player agrees, without waiting
    // for the server's reply to the logout.
    EXPECT_EQ(host.calls, (Calls{"loadingScreen", "purgeDataOnLogout"}));
    EXPECT_FALSE(ProfileService::me());
    // The new login has to wait for that reply, or the two accounts' requests would overlap.
    EXPECT_EQ(requestsTo("api/v3/account/token"), 0);

    ASSERT_TRUE(respond("api/v3/account/logout", Value::object()));
    // The Facebook session survives this logout, unlike after "No", and its token is what signs
    // the other player in.
    EXPECT_EQ(fieldOf("api/v3/account/token", "fbToken"), "fake-token");
    ASSERT_TRUE(respond("api/v3/account/token", Value::object({{"userId", "77"}, {"authToken", "tok-77"}})));
    ASSERT_TRUE(respond("api/v3/account/start", startReply("77", "tok-77")));
    ASSERT_TRUE(respond("api/v3/me/campaigns", Value::object()));
    EXPECT_TRUE(linked->isSuccess());
    EXPECT_EQ(ProfileService::me()->id(), "77");
}

TEST_F(MobileAuthControllerAccountTest, ALinkedFacebookAccountFetchesThePlayerAfresh) {
    fakes.facebook->loggedIn = true;
    FuturePtr linked = auth().pairWithFacebook();
    ASSERT_TRUE(respond("api/v3/account/pairing/add", Value::object({{"user", Value::object({{"userId", ME}, {"facebookId", "fb-1"}})}})));
    // The pairing reply already holds a "user", but the session is started again all the same, and
    // the linking completes with the reply to that.
    EXPECT_EQ(requestsTo("api/v3/account/start"), 1);
    ASSERT_TRUE(respond("api/v3/account/start", startReply(ME, "token-42")));
    EXPECT_TRUE(linked->isSuccess());
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(host.calls.front(), "loadingScreen");
}

// --- Logout

TEST_F(MobileAuthControllerAccountTest, LogoutForgetsTheProfileFirstThenPostsTheStoredPlayersIdsAndResetsTheSdk) {
    // Something has to be stored beforehand, or the check that the logout empties it would prove
    // nothing.
    fakes.sharedData->stored = "{}v3";
    // The logout request is built when the profile is already gone, so its ids come from the
    // proxy's user, which is filled here.
    proxy().getUser()->updateWithObject(Value::object({{"id", ME}, {"token", "token-42"}}), false);
    Calls order;
    // The entry would read "loggingOut:me" if the profile were still there when the signal fires.
    auth().loggingOut.add([&] { order.push_back(ProfileService::me() ? "loggingOut:me" : "loggingOut"); });
    auth().loggedOut.add([&](bool deleted) { order.push_back(deleted ? "loggedOut:deleted" : "loggedOut"); });
    FuturePtr done = auth().logOut(true);
    EXPECT_EQ(order, Calls{"loggingOut"});
    EXPECT_EQ(paths(), Calls{"api/v3/account/logout"});
    EXPECT_EQ(fieldOf("api/v3/account/logout", "userId"), ME);
    EXPECT_EQ(fieldOf("api/v3/account/logout", "authToken"), "token-42");
    EXPECT_EQ(fieldOf("api/v3/account/logout", "deviceType"), Vono::tools()->deviceType());
    EXPECT_TRUE(fieldOf("api/v3/account/logout", "deviceIds").has_value());
    EXPECT_TRUE(fakes.sharedData->stored.empty());
    // The SDK's initialization future is pending again, so code that waits for it now waits for
    // the next session.
    EXPECT_FALSE(Vono::initialize()->isComplete());

    ASSERT_TRUE(respond("api/v3/account/logout", Value::object()));
    EXPECT_TRUE(done->isSuccess());
    EXPECT_EQ(order, (Calls{"loggingOut", "loggedOut:deleted"}));
}

TEST_F(MobileAuthControllerAccountTest, AFailedLogoutRequestStillDispatchesLoggedOut) {
    int loggedOut = 0;
    // The weights tell the cases apart in one number: a single plain logout gives 1, a second one
    // would give 2, and one flagged as deleted gives 10.
    auth().loggedOut.add([&](bool deleted) { loggedOut += deleted ? 10 : 1; });
    FuturePtr done = auth().logOut();
    ASSERT_TRUE(respond("api/v3/account/logout", Value::object({{"error", "SERVER_ERROR"}})));
    EXPECT_TRUE(done->isFailure());
    EXPECT_EQ(loggedOut, 1);
}

// --- Validation prompt

TEST_F(MobileAuthControllerAccountTest, TheValidationPromptShowsOnlyAtExactlyTheLimitForAPlayerWithoutAValidatedAddress) {
    // One row meets all conditions and the others each break one. The count has to match exactly:
    // 9 is too early, and 11 no longer shows the prompt.
    const struct {
        const char* name;
        int games;
        bool validated;
        bool hasEmail;
        bool facebookSession;
        bool shown;
    } cases[] = {
        {"due", 10, false, true, false, true},
        {"before", 9, false, true, false, false},
        {"past", 11, false, true, false, false},
        {"validated", 10, true, true, false, false},
        {"dummy", 10, false, false, false, false},
        {"facebook", 10, false, true, true, false},
    };
    // The rows are written around the limit 10, so a changed constant stops the test here instead
    // of failing row by row.
    ASSERT_EQ(GameConstants::gamesBetweenValidateEmailPopUp, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        ProfileService::instance().processMeData(
            Value::object({{"userId", ME}, {"emails", c.hasEmail ? Value::list({"me@b.fr"}) : Value::list()}}));
        std::shared_ptr<User> user = proxy().getUser();
        // The user object is shared by the rows, so both the flag and the count are set each time.
        user->updateWithObject(Value::object({{"validatedEmail", c.validated}}), false);
        user->setGamesSinceValidateEmailPopUp(c.games);
        fakes.facebook->loggedIn = c.facebookSession;
        PopUpController::showEmailValidationPopUp();
        EXPECT_EQ(hostWasAsked("validateEmailPopUp"), c.shown);
        // Showing the prompt starts the count again at 0. Otherwise it is left as it was, so 9
        // stays 9.
        EXPECT_EQ(user->getGamesSinceValidateEmailPopUp(), c.shown ? 0 : c.games);
    }
}

}  // namespace
}  // namespace qx
