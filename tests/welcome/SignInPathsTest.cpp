/*
 * Drives the signed-out screens with scripted server replies and checks which screen, popup,
 * request or host call comes out. Most steps follow one pattern: show a screen, fill its field,
 * trigger the button, answer the waiting request by its path with respond, then run frames where a
 * scene or transition needs time. Three fixtures build on each other: the first resets login and
 * consent state, the second adds the steps of a password login, and the third switches to an
 * iPhone profile and sends keyboard notices. They share the screen manager, the recorded requests,
 * the host calls and the device fakes, so tests that loop over cases take relative counts or clear
 * that state between passes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "platform/DeviceProfile.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "core/native/ScreenRect.h"
#include "support/FakeSharedCredentials.h"
#include "support/FakeGameHost.h"
#include "support/RecordingPopup.h"
#include "support/SessionFixture.h"
#include "ui/UIColor.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/popups/OneButtonPopup.h"
#include "ui/popups/TwoButtonPopup.h"
#include "welcome/ExistingUserLoadingScreen.h"
#include "welcome/NewUserLoadingScreen.h"
#include "welcome/PasswordScreen.h"
#include "welcome/ReturningUserLoadingScreen.h"
#include "welcome/SignUpScreen.h"
#include "welcome/WelcomeBackScreen.h"
#include "welcome/WelcomeFixture.h"
#include "welcome/WelcomeScreen.h"

namespace qx {
namespace {

// The signed-out screens over the login controller and a scripted server, nobody signed in.
class SignInPathsTest : public test::WelcomeFixtureOn<test::SessionFixture> {
protected:
    // Runs before each test body. ProfileService is a singleton that outlives the fixture, so a
    // login completed by an earlier test has to be undone here. Consent starts outside the EU with
    // both privacy notices accepted, which lets a sign-in go straight to its request; tests about
    // consent overwrite these three fields.
    SignInPathsTest() {
        ProfileService::instance().onLogOut();
        consent.inEU = false;
        consent.location = "FR";
        consent.accepted = {"GDPRPrivacy", "USAPrivacy"};
    }
    // Returns the screen so that a test can later compare it by identity with the manager's
    // current or previous screen.
    std::shared_ptr<WelcomeScreen> showWelcome() {
        auto welcome = std::make_shared<WelcomeScreen>();
        manager->setCurrentScreen(welcome);
        runFrames(3);
        return welcome;
    }
    template <class T>
    std::shared_ptr<T> current() {
        // Gives null when the screen on display has another type, so the result doubles as the
        // check for which screen is shown.
        return std::dynamic_pointer_cast<T>(manager->getCurrentScreen());
    }

    // The native input form of the credential fields.
    DeviceProfileScope android{"android"};
};

TEST_F(SignInPathsTest, AnEmptyOrMalformedAddressShowsTheInvalidStateWithoutARequest) {
    auto welcome = showWelcome();
    for (const char* typed : {"", "not-an-address"}) {
        SCOPED_TRACE(typed);
        // The empty string skips showText and leaves the field as the new screen made it. The
        // second pass types over the error text that the first one left in the same field.
        if (*typed) welcome->emailField()->showText(typed);
        const auto before = http.sent.size();
        welcome->_onClickEmailLoginButton();
        EXPECT_EQ(http.sent.size(), before);
        // The expected string is a translation key, as this test sets no translations. A test that
        // fills translations.texts expects the translated text instead.
        EXPECT_EQ(welcome->emailField()->rawText(), "INVALID_EMAIL_ERROR_POPUP_TITLE");
        EXPECT_EQ(manager->getCurrentScreen(), welcome);
        EXPECT_FALSE(manager->isLoadingScreenDisplayed());
        EXPECT_EQ(welcome->view()->getDescendantAs<TextField>("emailLoginButton.textfield")->text(), "SIGN_IN");
    }
}

TEST_F(SignInPathsTest, TheAddressCheckLeadsToThePasswordOrTheSignUpScreen) {
    // password tells which screen must follow the reply. isQx2User is compared only on the
    // password branch, so its value in the row for a free address has no effect.
    struct Case {
        Value reply;
        bool password;
        bool isQx2User;
    };
    // A taken address leads to the password screen, and stillOnQX1 inverts into isQx2User: present
    // and true gives false, absent gives true. A free address leads to the sign-up screen.
    const std::vector<Case> cases = {
        {Value::object({{"error", "EMAIL_TAKEN"}, {"stillOnQX1", true}}), true, false},
        {Value::object({{"error", "EMAIL_TAKEN"}}), true, true},
        {Value::object({{"free", true}}), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Json::stringify(c.reply));
        auto welcome = showWelcome();
        welcome->emailField()->showText("a@b.fr");
        welcome->_onClickEmailLoginButton();
        EXPECT_TRUE(manager->isLoadingScreenDisplayed());
        // respond tells whether a request to that path was waiting, so this also proves that the
        // click sent the address check.
        ASSERT_TRUE(respond("api/v3/account/email/check", c.reply));
        runFrames(3);
        if (c.password) {
            auto password = current<PasswordScreen>();
            ASSERT_TRUE(password);
            EXPECT_EQ(password->email(), "a@b.fr");
            EXPECT_EQ(password->isQx2User(), c.isQx2User);
        } else {
            auto signUp = current<SignUpScreen>();
            ASSERT_TRUE(signUp);
            EXPECT_EQ(signUp->email(), "a@b.fr");
        }
        EXPECT_EQ(manager->getPreviousScreen(), welcome);
        // Clears the history and puts a bare sprite on display, so the next case's check of the
        // previous screen cannot be met by a screen left over from this one.
        manager->emptyPreviousScreens();
        manager->setCurrentScreen(std::make_shared<Sprite>());
    }
}

TEST_F(SignInPathsTest, AWrongPasswordBringsThePasswordScreenBackAtOnceInItsInvalidState) {
    auto welcome = showWelcome();
    // The second argument picks the loading sequence after the login is sent: false leads to
    // ReturningUserLoadingScreen, true to ExistingUserLoadingScreen.
    auto password = std::make_shared<PasswordScreen>("a@b.fr", false);
    // The true keeps the welcome screen in the history instead of dropping it. The check of the
    // previous screen after the failed login depends on it.
    manager->setCurrentScreen(password, true);
    runFrames(3);
    password->passwordField()->showText("wrong");
    password->_onClickConfirmButton();
    ASSERT_TRUE(current<ReturningUserLoadingScreen>());
    runFrames(20);  // mid-scene
    ASSERT_TRUE(respond("api/v3/account/token", Value::object({{"error", "INVALID_PASSWORD"}})));
    // No frame runs between the reply and these checks, so the return has to happen while the
    // reply is handled, not when the scene has played out.
    EXPECT_EQ(manager->getCurrentScreen(), password);
    EXPECT_EQ(manager->getPreviousScreen(), welcome);
    EXPECT_EQ(password->passwordField()->rawText(), "PASSWORD_INCORRECT");
    EXPECT_EQ(password->view()->getDescendantAs<TextField>("confirmButton.textfield")->text(), "LOGIN");
    // The alpha is compared with exactly 1, so the error text must have appeared completely within
    // these 30 frames.
    runFrames(30);
    EXPECT_DOUBLE_EQ(password->view()->getChildByName("invalidPasswordText")->alpha(), 1);
    EXPECT_TRUE(password->view()->getChildByName("invalidPasswordText")->visible());
    // LOGIN works again: the existing or returning sequence comes once more.
    runFrames(70);
    // Sends a click event to the button instead of calling _onClickConfirmButton, which also
    // proves that the button still reacts after the screen was taken away and brought back.
    password->view()->getChildByName("confirmButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_TRUE(current<ReturningUserLoadingScreen>());
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

// A game host whose error popups open on the screen manager, as the game's do.
class PopupOpeningHost : public test::FakeGameHost {
public:
    // Holds the manager by reference, so the host must not outlive it. The tests declare it as a
    // local, which is destroyed before the fixture's members are.
    explicit PopupOpeningHost(ScreenManager& manager) : _manager(manager) {}
    void showErrorPopup(const std::string& title, const std::string& message, std::function<void()> callback) override {
        // The base class records the call as "errorPopup:title/message", which tests read from
        // calls. The line after it opens a real popup, so a test can also see whether the popup
        // survives a screen change.
        test::FakeGameHost::showErrorPopup(title, message, callback);
        _manager.showErrorPopup(title, message, callback);
    }

private:
    ScreenManager& _manager;
};

// Everything sent to the server, as text.
std::string everythingSent(const test::FakeHttpTransport& http) {
    // Puts each URL and each form field as name=value on a line of its own. Searching the result
    // for a plain password therefore covers both places at once.
    std::string all;
    for (const auto& connection : http.sent) {
        all += connection->request.url + "\n";
        for (const auto& [name, value] : connection->request.fields) all += name + "=" + value + "\n";
    }
    return all;
}

// Adds the steps of a whole login: sending it from the password screen, answering the requests
// that follow, and reading back what was sent or logged.
class SignInPathsFlowTest : public SignInPathsTest {
protected:
    // A password screen over the kept welcome screen, its login sent with that password.
    std::shared_ptr<PasswordScreen> logInOnPasswordScreen(const std::string& password, bool isQx2User = true) {
        // The welcome screen goes up first only to become the kept previous screen; its pointer is
        // not needed here.
        showWelcome();
        auto screen = std::make_shared<PasswordScreen>("a@b.fr", isQx2User);
        manager->setCurrentScreen(screen, true);
        runFrames(3);
        screen->passwordField()->showText(password);
        screen->_onClickConfirmButton();
        return screen;
    }
    // Builds a session start reply whose parts agree on one user. The id "77" gives the token
    // "tok-77", the same one completeLogin answers with, the username "u77", and the user id 77 in
    // both meData and user.
    static Value startReply(const std::string& id) {
        Value r = reply({{"meData", Value::object({{"userId", id}, {"authToken", "tok-" + id}, {"username", "u" + id}})}});
        r.set("user", Value::object({{"userId", id}}));
        return r;
    }
    // Answers the token, session start and client configuration requests of a login.
    void completeLogin(const std::string& id = "77") {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on and its later expectations may fail as well.
        ASSERT_TRUE(respond("api/v3/account/token", Value::object({{"userId", id}, {"authToken", "tok-" + id}})));
        ASSERT_TRUE(respond("api/v3/account/start", startReply(id)));
        respond("api/v3/me/campaigns", Value::object());  // none once the configuration is cached
    }
    // A form field of the newest request to a path ending in path.
    std::optional<std::string> fieldOf(const std::string& path, const std::string& name) const {
        // Searches from the newest request backwards, because earlier passes of a loop may have
        // sent requests to the same path. The first match decides, even if it lacks the field.
        for (auto it = http.sent.rbegin(); it != http.sent.rend(); ++it)
            if ((*it)->request.url.ends_with(path)) return test::FakeHttpTransport::field((*it)->request, name);
        // An empty optional equals no string, so a comparison in a test fails cleanly when the
        // request was never sent.
        return std::nullopt;
    }
    std::string everythingLogged() const {
        // Joins the console lines and the client log messages, the two places where a password
        // could show up in plain text.
        std::string all;
        for (const std::string& line : console) all += line + "\n";
        for (const auto& entry : clientLogs.entries) all += entry.message + "\n";
        return all;
    }
};

TEST_F(SignInPathsFlowTest, ADeviceWithoutConsentShowsTheConsentPopupFirstAndChecksTheAddressOnceItIsRemoved) {
    struct Case {
        bool inEU;
        std::string location;
        std::set<std::string> accepted;
        std::string popup;
    };
    // Each row leaves exactly one notice open. In the EU with only USAPrivacy accepted, the GDPR
    // popup is due; in the US with only GDPRPrivacy accepted, the USA popup is due.
    const std::vector<Case> cases = {{true, "FR", {"USAPrivacy"}, "GDPRConsentPopUp"},
                                     {false, "US", {"GDPRPrivacy"}, "USAConsentPopUp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        test::PopupStandIns popups;
        popups.popup("GDPRConsentPopUp");
        popups.popup("USAConsentPopUp");
        consent.inEU = c.inEU;
        consent.location = c.location;
        consent.accepted = c.accepted;
        auto welcome = showWelcome();
        welcome->emailField()->showText("a@b.fr");
        // Both passes share one transport, and the first has already sent a check when the second
        // begins. Only the difference from this count is meaningful.
        const int checksBefore = requestsTo("api/v3/account/email/check");
        welcome->_onClickEmailLoginButton();
        auto popup = std::dynamic_pointer_cast<test::RecordingPopup>(manager->getCurrentPopUp());
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->className, c.popup);
        EXPECT_EQ(requestsTo("api/v3/account/email/check"), checksBefore);
        EXPECT_FALSE(manager->isLoadingScreenDisplayed());
        // The consent has to be recorded before the popup closes, because the request is expected
        // during close() itself, with no frame in between. Closing is what resumes the interrupted
        // sign-in.
        consent.accepted = {"GDPRPrivacy", "USAPrivacy"};
        popup->close();
        EXPECT_EQ(requestsTo("api/v3/account/email/check"), checksBefore + 1);
        EXPECT_EQ(fieldOf("api/v3/account/email/check", "email"), "a@b.fr");
        EXPECT_TRUE(manager->isLoadingScreenDisplayed());
        ASSERT_TRUE(respond("api/v3/account/email/check", Value::object({{"free", true}})));
        EXPECT_TRUE(current<SignUpScreen>());
        manager->emptyPreviousScreens();
        manager->setCurrentScreen(std::make_shared<Sprite>());
    }
}

TEST_F(SignInPathsFlowTest, AnAccountThatNeedsAVerifiedAddressOffersToResendTheMailAfterTheReturn) {
    // With real texts set, the expectations on the popups prove that their titles and the button
    // label went through the translations.
    translations.texts["VERIFIED_EMAIL_REQUIRED_ERROR_POPUP_TITLE"] = "Verify first";
    translations.texts["RESEND_BTN"] = "Resend";
    translations.texts["EMAIL_SENT_POPUP_TITLE"] = "Sent";
    auto password = logInOnPasswordScreen("pw");
    ASSERT_TRUE(respond("api/v3/account/token", Value::object({{"error", "REQUIRE_VERIFIED_EMAIL"}})));
    EXPECT_EQ(manager->getCurrentScreen(), password);
    // The password screen returns in the same invalid state as after a wrong password, although
    // the server gave another reason. The popup on top tells the user what is really needed.
    EXPECT_EQ(password->passwordField()->rawText(), "PASSWORD_INCORRECT");
    auto resend = std::dynamic_pointer_cast<TwoButtonPopup>(manager->getCurrentPopUp());
    ASSERT_TRUE(resend);
    // The popup opens together with the change back to the password screen. These frames let that
    // change finish and show that it does not remove the popup.
    runFrames(30);
    EXPECT_EQ(manager->getCurrentPopUp(), resend);
    EXPECT_EQ(resend->clip()->getDescendantAs<TextField>("title")->text(), "Verify first");
    EXPECT_EQ(resend->clip()->getDescendantAs<TextField>("yesButton.text")->text(), "Resend");

    resend->clip()->getChildByName("yesButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    runFrames(30);
    // The click must send exactly one request. Its answer then opens the confirmation while the
    // reply is handled, so no frames are run before the next popup is checked.
    ASSERT_EQ(requestsTo("api/v3/account/email/verify"), 1);
    EXPECT_EQ(fieldOf("api/v3/account/email/verify", "email"), "a@b.fr");
    EXPECT_EQ(fieldOf("api/v3/account/email/verify", "mailType"), "verify");
    ASSERT_TRUE(respond("api/v3/account/email/verify", Value::object({{"success", true}})));
    auto sent = std::dynamic_pointer_cast<OneButtonPopup>(manager->getCurrentPopUp());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->clip()->getDescendantAs<TextField>("title")->text(), "Sent");
}

TEST_F(SignInPathsFlowTest, APopupOfAFailedLoginOpensOverThePasswordScreenAndStays) {
    // Declared before the login is sent, so that it is already in place when the failure reports
    // its popup.
    PopupOpeningHost popupHost(*manager);
    auto password = logInOnPasswordScreen("pw");
    ASSERT_TRUE(current<ExistingUserLoadingScreen>());
    runFrames(20);
    ASSERT_TRUE(respond("api/v3/account/token", Value::object({{"error", "TOO_FREQUENT_ATTEMPTS"}})));
    EXPECT_EQ(manager->getCurrentScreen(), password);
    EXPECT_TRUE(std::dynamic_pointer_cast<OneButtonPopup>(manager->getCurrentPopUp()));
    // Far more frames than the scene had run when the reply came. A sequence that was still going
    // would use them to change the screen or take the popup down.
    runFrames(120);
    EXPECT_EQ(manager->getCurrentScreen(), password);
    EXPECT_TRUE(std::dynamic_pointer_cast<OneButtonPopup>(manager->getCurrentPopUp()));
    // Guards the front() below, which is undefined on an empty vector.
    ASSERT_FALSE(popupHost.calls.empty());
    EXPECT_EQ(popupHost.calls.front(),
              "errorPopup:LOGIN_TOO_FREQUENT_ATTEMPTS_ERROR_POP_TITLE/LOGIN_TOO_FREQUENT_ATTEMPTS_ERROR_POP_BODY");
}

TEST_F(SignInPathsFlowTest, AFailedSingleSignOnBringsTheSignUpScreensBackBeforeItsPopups) {
    // The account is handed to the controller first, and the screen built after it offers that
    // account on account1Button.
    MobileAuthController::instance().processPotentialAccountData(
        vono_sdk, Value::object({{"userId", "7"}, {"firstName", "Sam"}, {"authToken", "tok-7"}, {"email", "sam@b.fr"},
                                 {"lastConnectionTime", 5}}));
    auto screen = std::make_shared<WelcomeBackScreen>();
    manager->setCurrentScreen(screen);
    runFrames(3);
    screen->view()->getDescendant("account1Button")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // Drops the calls made while the screen was set up and clicked, so the list below begins with
    // the reaction to the reply.
    host.calls.clear();
    ASSERT_TRUE(respond("api/v3/account/token", Value::object({{"error", "SERVER_ERROR"}})));
    // The session's own handling may open the popup before; the last one opens after the change.
    std::vector<std::string> afterChange;
    // Starts at the first "signupScreen" and keeps only screen changes and error popups. The calls
    // {errorPopup:A, signupScreen, other, errorPopup:B} would give {signupScreen, errorPopup:B}.
    // Without a "signupScreen" the result stays empty and the comparison below fails.
    for (auto it = std::find(host.calls.begin(), host.calls.end(), "signupScreen"); it != host.calls.end(); ++it)
        if (it->starts_with("errorPopup:") || *it == "signupScreen") afterChange.push_back(*it);
    EXPECT_EQ(afterChange, (std::vector<std::string>{"signupScreen",
                                                     "errorPopup:SERVER_ERROR_POPUP_TITLE/SERVER_ERROR_POPUP_BODY"}));
    // The address of the chosen account is carried over as the current email input, so it is at
    // hand when the sign-up screens come back.
    EXPECT_EQ(MobileAuthController::instance().currentEmailInput, std::optional<std::string>("sam@b.fr"));
}

TEST_F(SignInPathsFlowTest, ASignUpFailureWithoutAPopupLeavesTheSequenceForTheSignUpScreenWithTheServerErrorPopup) {
    showWelcome();
    auto signUp = std::make_shared<SignUpScreen>("a@b.fr");
    manager->setCurrentScreen(signUp, true);
    runFrames(70);
    signUp->view()->getChildByName("confirmButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(current<NewUserLoadingScreen>());
    runFrames(20);
    // Taken between the welcome screen's check and this one: no popup of the login controller.
    ASSERT_TRUE(respond("api/v3/account/email/check", Value::object({{"error", "EMAIL_TAKEN"}})));
    // Unlike a failed password login, which returns during the reply, a refused sign-up keeps its
    // failure until the scene is over.
    EXPECT_TRUE(current<NewUserLoadingScreen>()) << "the scene plays to its end";
    // Cleared after the reply, so only the calls made from here to the return are compared. The
    // exact match below then allows one server error popup and nothing else.
    host.calls.clear();
    ASSERT_TRUE(runFramesUntil([&] { return manager->getCurrentScreen() == signUp; }));
    EXPECT_EQ(host.calls, std::vector<std::string>{"serverErrorPopup:"});
    // The sign-up can be tried again.
    runFrames(70);
    signUp->view()->getChildByName("confirmButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_TRUE(current<NewUserLoadingScreen>());
}

TEST_F(SignInPathsFlowTest, ASignUpRefusedForAnOldClientVersionLeavesItToTheUpdateHandling) {
    showWelcome();
    auto signUp = std::make_shared<SignUpScreen>("a@b.fr");
    manager->setCurrentScreen(signUp, true);
    runFrames(70);
    signUp->view()->getChildByName("confirmButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(current<NewUserLoadingScreen>());
    runFrames(20);
    // Cleared before the reply this time, so a popup opened while the reply is handled would be
    // counted too.
    host.calls.clear();
    ASSERT_TRUE(respond("api/v3/account/email/check", Value::object({{"error", "DeprecatedVersion"}})));
    runFrames(200);
    // Counts one kind of call instead of comparing the whole list, because the update handling may
    // make host calls of its own.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "serverErrorPopup:"), 0)
        << "the sign-up screen adds no server-error popup of its own";
}

TEST_F(SignInPathsFlowTest, OnlyIOSSavesTheCredentialsOfASuccessfulPasswordLogin) {
    for (const char* device : {"android", "iphone"}) {
        SCOPED_TRACE(device);
        DeviceProfileScope profile{device};
        // The pass before this one ended with a completed login, so the user has to be logged out
        // again. The recorded inputs and saved entries are cleared for the same reason.
        ProfileService::instance().onLogOut();
        fakes.sharedCredentials->saved.clear();
        fakes.sharedCredentials->inputs.clear();
        auto screen = logInOnPasswordScreen("s3cret!");
        // Wrapped in std::string because comparing two const char pointers would compare
        // addresses, not text.
        if (std::string(device) == "iphone") {
            // On iOS the password is the shared-credentials input's text; it is gone with the screen.
            const auto& inputs = fakes.sharedCredentials->inputs;
            ASSERT_FALSE(inputs.empty());
            // The welcome screen under the password screen makes inputs of its own on iOS, so the
            // newest one is the password field's.
            const auto& input = inputs.back();
            EXPECT_EQ(input->created->placeholder, "ENTER_PASSWORD");
            EXPECT_EQ(input->created->contentType, "UITextContentTypePassword");
            EXPECT_EQ(input->created->keyboardType, std::optional<std::string>("UIKeyboardTypeDefault"));
            EXPECT_TRUE(input->destroyed);
        } else {
            EXPECT_TRUE(fakes.sharedCredentials->inputs.empty());
        }
        // The password typed on either device must reach the server as this hash; the searches
        // further down check that the plain text appears neither in a request nor in a log.
        EXPECT_EQ(fieldOf("api/v3/account/token", "passwordHash"), MobileAuthController::hash("s3cret!"));
        completeLogin();
        // An entry of saved is the address and the site joined by a space. The password itself is
        // recorded separately in savedPasswords.
        EXPECT_EQ(fakes.sharedCredentials->saved,
                  std::string(device) == "iphone"
                      ? std::vector<std::string>{"a@b.fr " + std::string(GameConfig::SHARED_CREDENTIALS_SITE)}
                      : std::vector<std::string>{});
        EXPECT_EQ(everythingSent(http).find("s3cret!"), std::string::npos);
        EXPECT_EQ(everythingLogged().find("s3cret!"), std::string::npos);
        // The screens are replaced and three frames run while this pass's device profile still
        // holds, since the profile ends with the loop body.
        manager->emptyPreviousScreens();
        manager->setCurrentScreen(std::make_shared<Sprite>());
        runFrames(3);
    }
}

// On an iPhone: the shared-credentials inputs and the keyboard service's notices.
class IOSSignInPathsTest : public SignInPathsFlowTest {
protected:
    // Downcasts the field's native input to the fake, so tests can read what it was created with
    // and whether it is visible, focused or destroyed. The result is null when the field has no
    // such input.
    std::shared_ptr<test::FakeSharedCredentialsTextInput> emailInput(const WelcomeScreen& welcome) const {
        return std::dynamic_pointer_cast<test::FakeSharedCredentialsTextInput>(welcome.emailField()->sharedInput());
    }
    std::shared_ptr<test::FakeSharedCredentialsTextInput> hiddenPassword(const WelcomeScreen& welcome) const {
        return std::dynamic_pointer_cast<test::FakeSharedCredentialsTextInput>(welcome.hiddenPasswordInput());
    }
    // Sends the notice with the fixture's own rectangle. Its top at 700 plus its height of 436
    // gives 1136, the stage height that the layout test calculates with.
    void keyboardShown() { fakes.keyboard->didShow.dispatch(keyboard); }

    // A member of the derived class is constructed after the base class's android scope and
    // destroyed before it, so the iPhone profile is the one in force during the test.
    DeviceProfileScope iphone{"iphone"};
    // A keyboard over the lower 436 pixels of the 640-wide stage.
    ScreenRect keyboard{0, 700, 640, 436};
};

TEST_F(IOSSignInPathsTest, TheWelcomeScreenLaysTheAutofillInputsOverAndAboveItsField) {
    auto welcome = showWelcome();
    auto email = emailInput(*welcome);
    auto hidden = hiddenPassword(*welcome);
    ASSERT_TRUE(email && email->created && hidden && hidden->created);
    EXPECT_EQ(email->created->placeholder, "EMAIL_ADDRESS");
    EXPECT_EQ(email->created->fontName, "MuseoSansRounded-500");
    EXPECT_EQ(email->created->fontSize, 18);
    EXPECT_EQ(email->created->contentType, "UITextContentTypeUsername");
    EXPECT_EQ(email->created->keyboardType, std::optional<std::string>("UIKeyboardTypeEmailAddress"));
    // The drawn text field gives way to the native input lying over it; otherwise both would show
    // their text in the same place.
    EXPECT_FALSE(welcome->emailField()->clip()->getChildByName("textfield")->visible());
    EXPECT_EQ(hidden->created->placeholder, "password");
    EXPECT_EQ(hidden->created->contentType, "UITextContentTypePassword");
    EXPECT_EQ(hidden->created->keyboardType, std::nullopt);
    EXPECT_FALSE(hidden->created->hasIcon);
    EXPECT_LE(hidden->created->frame.bottom(), 0) << "above the stage's top edge";
    EXPECT_EQ(fakes.sharedCredentials->inputs.size(), 2u);

    // The keyboard over the field moves the screen and the input up, and back when it goes.
    const Rectangle frame = email->frame();
    // Makes sure that a keyboard top 50 pixels above the input's bottom still lies well inside the
    // stage.
    ASSERT_GT(frame.bottom(), 100);
    // A keyboard whose top lies 50 pixels above the input's bottom, in a device twice as wide.
    fakes.keyboard->didShow.dispatch(ScreenRect{0, 0, 1280, (1136 - (frame.bottom() - 50)) * 2});
    // Take an input bottom of 500: the height is (1136 - 450) * 2 = 1372 in a 1280-wide device,
    // which is 686 on the 640-wide stage. The keyboard's top is then at 450, so 50 pixels are
    // covered and the screen moves to -50. The rectangle's y is 0, so the top must come from the
    // height.
    EXPECT_DOUBLE_EQ(welcome->y(), -50);
    EXPECT_DOUBLE_EQ(email->frame().y, frame.y - 50);
    // One that leaves the input free puts everything back.
    fakes.keyboard->didShow.dispatch(ScreenRect{0, 0, 640, 1136 - frame.bottom() - 1});
    // With the same bottom of 500 the height is 635 and the keyboard's top is at 501, one pixel
    // below the input. The shift is worked out anew for each notice and returns to 0.
    EXPECT_DOUBLE_EQ(welcome->y(), 0);
    EXPECT_DOUBLE_EQ(email->frame().y, frame.y);
    fakes.keyboard->didShow.dispatch(ScreenRect{0, 0, 1280, (1136 - (frame.bottom() - 50)) * 2});
    // The notice before this one covered the input again, so that hiding the keyboard has a shift
    // to undo.
    fakes.keyboard->didHide.dispatch();
    EXPECT_DOUBLE_EQ(welcome->y(), 0);
    EXPECT_DOUBLE_EQ(email->frame().y, frame.y);

    // Leaving destroys both; the kept screen makes them anew when it comes back.
    auto password = std::make_shared<PasswordScreen>("a@b.fr", true);
    manager->setCurrentScreen(password, true);
    runFrames(3);
    EXPECT_TRUE(email->destroyed);
    EXPECT_TRUE(hidden->destroyed);
    manager->showPreviousScreen();
    runFrames(60);
    ASSERT_EQ(manager->getCurrentScreen(), welcome);
    EXPECT_TRUE(emailInput(*welcome) && !emailInput(*welcome)->destroyed);
    // The test still holds the old input, so its address cannot be reused and a different pointer
    // proves a new object.
    EXPECT_NE(emailInput(*welcome), email);
}

TEST_F(IOSSignInPathsTest, TheSecondKeyboardShownWithBothInputsFilledSignsInOnceAndSuccessSavesTheCredentials) {
    auto welcome = showWelcome();
    auto email = emailInput(*welcome);
    auto hidden = hiddenPassword(*welcome);
    ASSERT_TRUE(email && hidden);
    email->setText("a@b.fr");
    keyboardShown();  // the password is not filled yet: not counted
    hidden->setText("s3cret!");
    keyboardShown();
    // The counter rises only when both inputs hold text. The first notice came with an empty
    // password and did not count, the second makes it 1, and the third one below sends the address
    // check.
    EXPECT_EQ(welcome->autoFillCounter(), 1);
    EXPECT_EQ(requestsTo("api/v3/account/email/check"), 0);
    email->assignFocus();
    keyboardShown();
    EXPECT_EQ(requestsTo("api/v3/account/email/check"), 1);
    // Signing in also takes the focus from the input that was given it just before.
    EXPECT_FALSE(email->focused);
    keyboardShown();
    keyboardShown();
    EXPECT_EQ(requestsTo("api/v3/account/email/check"), 1) << "it signs in once";

    ASSERT_TRUE(respond("api/v3/account/email/check", Value::object({{"error", "EMAIL_TAKEN"}})));
    EXPECT_TRUE(current<ExistingUserLoadingScreen>()) << "straight to the sequence, no password screen";
    EXPECT_EQ(manager->getPreviousScreen(), welcome);
    EXPECT_EQ(fieldOf("api/v3/account/token", "passwordHash"), MobileAuthController::hash("s3cret!"));
    completeLogin();
    EXPECT_EQ(fakes.sharedCredentials->saved,
              std::vector<std::string>{"a@b.fr " + std::string(GameConfig::SHARED_CREDENTIALS_SITE)});
    EXPECT_EQ(fakes.sharedCredentials->savedPasswords, std::vector<std::string>{"s3cret!"});
    EXPECT_EQ(everythingSent(http).find("s3cret!"), std::string::npos);
    EXPECT_EQ(everythingLogged().find("s3cret!"), std::string::npos);
}

TEST_F(IOSSignInPathsTest, AFailedAutofillLoginOpensThePasswordScreenOverTheWelcomeScreenWithItsPopup) {
    PopupOpeningHost popupHost(*manager);
    auto welcome = showWelcome();
    emailInput(*welcome)->setText("a@b.fr");
    hiddenPassword(*welcome)->setText("old");
    // Both inputs are already filled here, so two notices are enough: the first is counted, the
    // second signs in.
    keyboardShown();
    keyboardShown();
    ASSERT_TRUE(respond("api/v3/account/email/check", Value::object({{"error", "EMAIL_TAKEN"}, {"stillOnQX1", true}})));
    ASSERT_TRUE(current<ReturningUserLoadingScreen>());
    runFrames(20);
    ASSERT_TRUE(respond("api/v3/account/token", Value::object({{"error", "TOO_FREQUENT_ATTEMPTS"}})));
    // No password screen existed in this test before. The failure has to create it with the
    // autofilled address and with the isQx2User value that follows from stillOnQX1, here false.
    auto password = current<PasswordScreen>();
    ASSERT_TRUE(password);
    EXPECT_EQ(password->email(), "a@b.fr");
    EXPECT_FALSE(password->isQx2User());
    EXPECT_EQ(manager->getPreviousScreen(), welcome) << "the sequence is not kept";
    runFrames(60);
    EXPECT_TRUE(std::dynamic_pointer_cast<OneButtonPopup>(manager->getCurrentPopUp()));
    EXPECT_TRUE(fakes.sharedCredentials->saved.empty());
}

TEST_F(IOSSignInPathsTest, EveryEndOfASignInAttemptShowsTheEmailInputAgain) {
    test::PopupStandIns popups;
    popups.popup("GDPRConsentPopUp");
    consent.inEU = true;
    consent.accepted = {"USAPrivacy"};
    auto welcome = showWelcome();
    auto email = emailInput(*welcome);
    email->setText("a@b.fr");
    welcome->_onClickEmailLoginButton();
    auto popup = std::dynamic_pointer_cast<test::RecordingPopup>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup);
    EXPECT_FALSE(email->visible) << "hidden under the consent popup";
    consent.accepted = {"GDPRPrivacy", "USAPrivacy"};
    popup->close();
    // Closing the popup sends the address check, and the input stays hidden while that request is
    // waiting for its answer.
    EXPECT_FALSE(email->visible);
    // A failed check other than a taken or malformed address ends the attempt too.
    ASSERT_TRUE(respond("api/v3/account/email/check", Value::object({{"error", "SOMETHING_ELSE"}})));
    EXPECT_EQ(manager->getCurrentScreen(), welcome);
    EXPECT_TRUE(email->visible);

    // A malformed address: the editor field shows the error until tapped, then the input again.
    email->setText("nope");
    welcome->_onClickEmailLoginButton();
    EXPECT_FALSE(email->visible);
    auto field = welcome->emailField()->clip()->getDescendantAs<TextField>("textfield");
    EXPECT_TRUE(field->visible());
    EXPECT_EQ(field->text(), "INVALID_EMAIL_ERROR_POPUP_TITLE");
    EXPECT_EQ(field->textColor(), UIColor::RED);
    welcome->emailField()->clip()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_FALSE(field->visible());
    EXPECT_TRUE(email->visible);
    EXPECT_TRUE(email->focused);
    // The tap that brings the input back also empties it, so the malformed "nope" has to be typed
    // anew.
    EXPECT_EQ(email->text(), "");
}

TEST_F(IOSSignInPathsTest, AFailedFacebookSignInShowsTheEmailInputAgainOnceItsPopupIsGone) {
    PopupOpeningHost popupHost(*manager);
    test::PopupStandIns popups;
    popups.popup("GDPRConsentPopUp");
    consent.inEU = true;
    consent.accepted = {"USAPrivacy"};
    auto welcome = showWelcome();
    auto email = emailInput(*welcome);

    // The device's own sign-in fails without a popup: the input comes back at once.
    fakes.facebook->loginOutcome = test::FakeFacebook::Outcome::Error;
    welcome->_onClickFacebookLoginButton();
    auto consentPopup = std::dynamic_pointer_cast<test::RecordingPopup>(manager->getCurrentPopUp());
    ASSERT_TRUE(consentPopup);
    // The click only opens the consent popup. The device's sign-in runs once that is closed, so
    // its failure shows up right after close().
    EXPECT_FALSE(email->visible);
    consent.accepted = {"GDPRPrivacy", "USAPrivacy"};
    consentPopup->close();
    EXPECT_TRUE(email->visible);
    EXPECT_FALSE(manager->isLoadingScreenDisplayed());

    // The server refuses with a popup: the input stays hidden until the popup is removed.
    fakes.facebook->loggedIn = true;
    // Consent is now given and Facebook counts as logged in, so this attempt gets as far as the
    // token request, although the fake's login outcome is still an error.
    welcome->_onClickFacebookLoginButton();
    ASSERT_TRUE(respond("api/v3/account/token", Value::object({{"error", "ACCOUNT_CONFLICT"}})));
    ASSERT_TRUE(manager->getCurrentPopUp());
    EXPECT_FALSE(email->visible);
    manager->removePopup();
    EXPECT_TRUE(email->visible);
    EXPECT_FALSE(manager->isLoadingScreenDisplayed());
}

TEST_F(IOSSignInPathsTest, TheScreenKeepsTheDeviceAwakeAndBlinksOnlyWhileItIsShown) {
    auto welcome = showWelcome();
    // Samples the number of children three times, one second apart. A pixel that is added in one
    // second and removed in the next gives counts such as 8, 9, 8, while a screen that does not
    // blink gives equal ones.
    auto childrenEachSecond = [&] {
        std::vector<int> counts;
        for (int i = 0; i < 3; ++i) {
            loop().advance(1000);
            counts.push_back(welcome->numChildren());
        }
        return counts;
    };
    EXPECT_TRUE(fakes.application->keepAwake);
    auto shown = childrenEachSecond();
    EXPECT_NE(shown[0], shown[1]) << "the redraw pixel comes and goes";
    manager->setCurrentScreen(std::make_shared<PasswordScreen>("a@b.fr", true), true);
    // Lets the transition finish before sampling, so that the counts show only what the kept
    // screen does by itself.
    runFrames(60);
    EXPECT_TRUE(fakes.application->keepAwake) << "the password screen keeps it awake too";
    auto kept = childrenEachSecond();
    EXPECT_EQ(kept[0], kept[1]) << "no blink while kept in the history";
    EXPECT_EQ(kept[1], kept[2]);
    manager->showPreviousScreen();
    runFrames(60);
    ASSERT_EQ(manager->getCurrentScreen(), welcome);
    auto back = childrenEachSecond();
    EXPECT_NE(back[0], back[1]) << "it blinks again once back";
    // Leaves without keeping the welcome screen, for a screen that does not ask for the device to
    // stay awake, so the setting has to be switched off. The new welcome screen after it must
    // switch it on again.
    manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
    runFrames(60);
    EXPECT_FALSE(fakes.application->keepAwake);
    manager->setCurrentScreen(std::make_shared<WelcomeScreen>());
    runFrames(3);
    EXPECT_TRUE(fakes.application->keepAwake);
}

}  // namespace
}  // namespace qx
