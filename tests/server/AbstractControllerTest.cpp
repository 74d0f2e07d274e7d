/*
 * Drives the shared error handling of the controllers with error values and compares what the fake
 * game host was asked to do. An error comes either as a plain text or as a ServerError, and each
 * handler answers whether it took it. The host records popups, screens and logouts as texts in
 * call order. Consequences that wait for the player or for a logout are set off by closePopup or
 * by finishing a recorded logout, so the checks before and after those calls are separate stages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/BuildSettings.h"
#include "server/AbstractController.h"
#include "server/ServerError.h"
#include "server/SessionController.h"
#include "support/FakeGameHost.h"
#include "support/ServerFixture.h"

namespace qx {

// A feature controller, as the game's controllers derive from the base.
class LoginController : public AbstractController {
public:
    using AbstractController::handleEmailValidationError;
    using AbstractController::handleError;
    using AbstractController::handleNetworkIssue;
    using AbstractController::handleUsernameValidationError;
    using AbstractController::ignoreErrors;
};

namespace {

// Gives the code the shape of a server error, with an empty Value as its second part.
Value serverError(const std::string& type) { return Value(std::make_shared<ServerError>(type, Value())); }

class AbstractControllerTest : public test::ServerFixture {
protected:
    // Holds the recorded calls that nearly every check reads. Tests with several cases clear them
    // between rounds, since they would otherwise pile up.
    test::FakeGameHost host;
    LoginController controller;
};

// The app-wide codes, as texts and as server errors: what shows at once, and what closing the
// popup does.
TEST_F(AbstractControllerTest, GenericErrorsShowTheirPopupsAndActWhenTheyClose) {
    struct Case {
        const char* code;
        std::vector<std::string> atOnce;
        std::vector<std::string> onClose;
    };
    // The texts are compared exactly, so the two spaces before the controller's name in the logout
    // reason count. An empty onClose means that closing the popup asks nothing more of the host.
    const Case cases[] = {
        {"DEPRECATED_API_VERSION",
         {"errorPopup:UNSUPPORTED_VERSION_POPUP_TITLE/UNSUPPORTED_VERSION_POPUP_BODY"},
         {"mainScreen"}},
        {"NOT_CONNECTED_ERROR", {"noInternetPopup"}, {}},
        {"AUTHENTICATION_FAILED",
         {"errorPopup:AUTHENTICATION_ERROR_POPUP_TITLE/AUTHENTICATION_ERROR_POPUP_BODY"},
         {"logout:Logging out after auth error in  LoginController"}},
        // As the game server spells it in a reply.
        {"AuthenticationFailed",
         {"errorPopup:AUTHENTICATION_ERROR_POPUP_TITLE/AUTHENTICATION_ERROR_POPUP_BODY"},
         {"logout:Logging out after auth error in  LoginController"}},
        {"SERVER_ERROR", {"errorPopup:SERVER_ERROR_POPUP_TITLE/SERVER_ERROR_POPUP_BODY"}, {"mainScreen"}},
    };
    for (const Case& c : cases) {
        // Each of the five codes runs in both shapes, which makes ten rounds with the same
        // expectations.
        for (const Value& error : {Value(c.code), serverError(c.code)}) {
            SCOPED_TRACE(std::string(c.code) + (error.isText() ? " as text" : " as server error"));
            host.calls.clear();
            EXPECT_TRUE(controller.handleGenericError(error));
            EXPECT_EQ(host.calls, c.atOnce);
            // Cleared again so that the next comparison holds just what closing the popup set off.
            host.calls.clear();
            host.closePopup();
            EXPECT_EQ(host.calls, c.onClose);
        }
    }
    // A feature's own code and a null value are left alone; the false result tells the caller to
    // go on looking for a handler.
    EXPECT_FALSE(controller.handleGenericError(Value("PvpDeleted")));
    EXPECT_FALSE(controller.handleGenericError(Value()));
}

TEST_F(AbstractControllerTest, TheAuthenticationLogoutNamesTheControllerThatMetTheError) {
    SessionController::instance().handleGenericError(Value("AUTHENTICATION_FAILED"));
    // The logout waits for the popup to close, so the last call recorded is the logout and not the
    // popup.
    host.closePopup();
    EXPECT_EQ(host.calls.back(), "logout:Logging out after auth error in  SessionController");
}

TEST_F(AbstractControllerTest, AnUnsupportedVersionLogsOutThenOffersTheUpdateOnce) {
    // Both calls report the error as handled, yet one logout is recorded: the second detection
    // adds nothing while the first is under way.
    EXPECT_TRUE(controller.handleGenericError(serverError("DeprecatedVersion")));
    EXPECT_TRUE(controller.handleGenericError(Value("DeprecatedVersion")));
    EXPECT_EQ(host.calls, std::vector<std::string>{"logout:SessionController.onDeprecatedVersionDetected"});
    // The logout is made to fail on purpose. The update popup must appear all the same, or a
    // player whose logout request fails would not be told to update.
    host.logouts.front()->fail(Value("logout request failed"));
    EXPECT_EQ(host.calls.back(), "oneButtonPopup:UNSUPPORTED_VERSION_POPUP_TITLE/UNSUPPORTED_VERSION_POPUP_BODY/UPDATE_BTN");
    // Closing this popup leads to the store page, unlike the popup for DEPRECATED_API_VERSION,
    // which leads to the main screen.
    host.closePopup();
    EXPECT_EQ(fakes.deviceCapabilities->actions.back(), "openURL " + std::string(BuildSettings::STORE_LINK_IOS));
    // The flag lives on the shared SessionController and must read false once the popup is closed.
    EXPECT_FALSE(SessionController::instance().deprecatedShown());
}

TEST_F(AbstractControllerTest, UsernameAndEmailCodes) {
    struct Case {
        const char* code;
        std::vector<std::string> calls;
    };
    // Both length errors share one body text. The last two codes show no popup: the handler takes
    // the loading screen away and still returns true.
    const Case cases[] = {
        {"usernameTooShort", {"errorPopup:USERNAME_INVALID_POPUP_TITLE/USERNAME_INVALID_LENGTH_ERROR"}},
        {"usernameTooLong", {"errorPopup:USERNAME_INVALID_POPUP_TITLE/USERNAME_INVALID_LENGTH_ERROR"}},
        {"usernameFirstCharacterError", {"errorPopup:USERNAME_INVALID_POPUP_TITLE/USERNAME_LEADING_LETTER_ERROR"}},
        {"usernameDefaultFormatError", {"errorPopup:USERNAME_INVALID_POPUP_TITLE/USERNAME_INVALID_CHARACTERS_ERROR"}},
        {"ALREADY_TAKEN", {"removeLoadingScreen"}},
        {"usernameVono_ReservedError", {"removeLoadingScreen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        host.calls.clear();
        EXPECT_TRUE(controller.handleUsernameValidationError(Value(c.code)));
        EXPECT_EQ(host.calls, c.calls);
    }
    // The username and email handlers do not take each other's codes, so a caller can chain them
    // without one hiding errors meant for the other.
    EXPECT_FALSE(controller.handleUsernameValidationError(Value("INVALID_EMAIL")));

    host.calls.clear();
    EXPECT_TRUE(controller.handleEmailValidationError(serverError("INVALID_EMAIL")));
    EXPECT_EQ(host.calls, std::vector<std::string>{"removeLoadingScreen"});
    EXPECT_FALSE(controller.handleEmailValidationError(Value("usernameTooShort")));
}

TEST_F(AbstractControllerTest, OnlyTheText2032IsANetworkIssue) {
    // The match is on type as well as content: the number 2032 and a ServerError named "2032" are
    // both refused and leave the host untouched.
    EXPECT_FALSE(controller.handleNetworkIssue(Value(2032)));
    EXPECT_FALSE(controller.handleNetworkIssue(serverError("2032")));
    EXPECT_TRUE(host.calls.empty());

    EXPECT_TRUE(controller.handleNetworkIssue(Value("2032")));
    EXPECT_EQ(host.calls, std::vector<std::string>{"logout:Logging out in handleNetworkIssue"});
    // The sign-up screen and the popup follow when the logout completes; until then the logout is
    // the one call recorded.
    host.logouts.front()->complete();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"logout:Logging out in handleNetworkIssue", "signupScreen",
                                                    "serverErrorPopup:"}));
}

TEST_F(AbstractControllerTest, HandleErrorTriesTheGenericCodesFirstThenTheHandlersUpToTheFirstThatActs) {
    std::vector<std::string> tried;
    auto handler = [&](const char* name, bool result) {
        // The inner lambda outlives this call, so it copies name and result, which are parameters,
        // and keeps a reference only to tried, which lives until the test ends.
        return [&tried, name, result](const Value&) {
            tried.push_back(name);
            return result;
        };
    };
    // "a" declines and "b" accepts, so "c" is not asked although it would accept too.
    EXPECT_TRUE(controller.handleError({handler("a", false), handler("b", true), handler("c", true)}, Value("Mine")));
    EXPECT_EQ(tried, (std::vector<std::string>{"a", "b"}));

    tried.clear();
    // A generic code is settled before the list is looked at, so a feature handler cannot override
    // it.
    EXPECT_TRUE(controller.handleError({handler("a", true)}, Value("NOT_CONNECTED_ERROR")));
    EXPECT_TRUE(tried.empty());
    // With no handlers the outcome rests on the generic codes alone: "Mine" is unknown,
    // SERVER_ERROR is known.
    EXPECT_FALSE(controller.handleError({}, Value("Mine")));
    EXPECT_TRUE(controller.handleError({}, Value("SERVER_ERROR")));
}

TEST_F(AbstractControllerTest, IgnoreErrorsTurnsAFailureIntoANullSuccess) {
    // The error itself is lost: a caller sees a success holding null. A value that was already a
    // success passes through unchanged, as the 5 below shows.
    const Either ignored = controller.ignoreErrors(Left(Value("NotUserTurn")));
    EXPECT_TRUE(ignored.isRight());
    EXPECT_TRUE(ignored.getRight().isNull());
    EXPECT_EQ(controller.ignoreErrors(Right(Value(5))).getRight().toInt(), 5);
}

}  // namespace
}  // namespace qx
