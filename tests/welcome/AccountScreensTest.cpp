/*
 * Runs the username, password and opponent search screens as a player would, through taps, typed
 * text and the back key, and checks what reaches the controllers. The fixtures push a screen onto
 * a history that already holds a first screen, so going back can be seen as a return to that one.
 * Controllers are mostly recording fakes whose futures or callbacks the test completes by hand,
 * which allows checks while an update is still pending. One password test uses the real settings
 * controller and account service over a scripted transport. Frames have to be run after most
 * actions, because transitions and popups finish over time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/sdk/Vono.h"
#include "core/sdk/VonoServiceHooks.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/DeviceProfile.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "server/AccountService.h"
#include "settings/SettingsController.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeProfileController.h"
#include "tracking/sdk/TrackingService.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/helpers/StateTextInputHelper.h"
#include "ui/popups/OneButtonPopup.h"
#include "welcome/AccountScreenParts.h"
#include "welcome/AccountScreensFixture.h"
#include "welcome/ChangePasswordScreen.h"
#include "welcome/ChangeUsernameScreen.h"
#include "welcome/ConfirmUsernamePopUp.h"
#include "welcome/EmailUsernameInputScreen.h"

namespace qx {
namespace {

using test::FakeStageText;

class ChangeUsernameScreenTest : public test::AccountScreensFixture {
protected:
    ChangeUsernameScreenTest() {
        // An unusual colour set before the push, so that a test can tell the screen's own white
        // from the earlier colour and see the latter restored on leaving.
        stage->setColor(0x123456);
        push(screen);
        // The input is looked up only after the push, as it is found in the registry of native
        // texts under the screen's identifier. It stays null if the screen registered none.
        field = input(ChangeUsernameScreen::INPUT_ID);
    }
    DisplayObjectPtr saveButton() const { return screen->view()->getChildByName("okButton"); }
    // Reads the state through the helper, so the tests do not depend on the exact alpha; one test
    // pins that value separately.
    bool dimmed() const { return AccountScreenParts::isDimmed(*saveButton()); }
    std::shared_ptr<MovieClip> outline() const { return screen->view()->getDescendantAs<MovieClip>("username"); }

    std::shared_ptr<ChangeUsernameScreen> screen = std::make_shared<ChangeUsernameScreen>();
    std::shared_ptr<FakeStageText> field;
};

TEST_F(ChangeUsernameScreenTest, OpensWithTheCurrentNameOnAWhiteStageAndTheSaveButtonDimmed) {
    ASSERT_TRUE(field);
    EXPECT_EQ(field->currentText, "ann");
    EXPECT_EQ(field->returnKey, "next");
    EXPECT_EQ(field->keyboardType, "default");
    EXPECT_GE(field->focusRequests, 1);
    EXPECT_TRUE(dimmed());
    EXPECT_DOUBLE_EQ(saveButton()->alpha(), 0.3);
    EXPECT_EQ(stage->color(), 0xFFFFFFu);
    EXPECT_EQ(screen->getTrackingName(), "change username");
}

TEST_F(ChangeUsernameScreenTest, TheSaveButtonFollowsTheUsernameRule) {
    ASSERT_TRUE(field);
    // 1 + 23 + 1 characters make 25, the longest name accepted; the case with one more "c" has 26
    // and is refused.
    const std::string valid25 = "a" + std::string(23, 'b') + ".";
    struct Case {
        std::string typed;
        bool enabled;
    };
    // The cases cover the edges: two characters pass and one does not, capitals, hyphens and a
    // leading digit fail, and surrounding spaces are ignored. The prefixed names show that
    // "vono_7" is refused while "vono_42" passes.
    const std::vector<Case> cases = {
        {"ab", true},           {"a", false},           {"1abc", false},          {"Abc", false},
        {"ab-c", false},        {valid25, true},        {valid25 + "c", false},   {"tovak_x", false},
        {"  ab  ", true},       {"vono_7", false},      {"vono_42", true},        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.typed + "'");
        retype(*field, c.typed);
        EXPECT_EQ(!dimmed(), c.enabled);
        // Frame 2 is the outline of an accepted name, frame 3 that of a refused one.
        EXPECT_EQ(outline()->currentFrame(), c.enabled ? 2 : 3);
        auto criteria = screen->view()->getDescendantAs<TextField>("criteriaText");
        // The rule's text is the same in both states; only its colour changes.
        EXPECT_EQ(criteria->text(), "USRNAME_RESTRICTION");
        EXPECT_EQ(criteria->textColor(), c.enabled ? StateTextInputHelper::NORMAL_HEADER_COLOR
                                                   : StateTextInputHelper::WRONG_HEADER_COLOR);
    }
}

TEST_F(ChangeUsernameScreenTest, ConfirmingSavesTheTrimmedNameAndGoesBack) {
    // Creating the fake is enough for it to receive the name updates; nothing has to be handed to
    // the screen.
    test::FakeProfileController fake;
    retype(*field, "  bob ");
    // Cleared after typing, so the single sound counted below belongs to the tap.
    sounds.played.clear();
    tap(saveButton());
    EXPECT_EQ(sounds.played.size(), 1u);
    auto confirm = popup<ConfirmUsernamePopUp>();
    ASSERT_TRUE(confirm);
    // The typed text was "  bob ", so the name is already trimmed when the popup gets it.
    EXPECT_EQ(confirm->username(), "bob");
    runFrames(40);
    EXPECT_EQ(textOf(confirm->clip(), "email"), "bob");
    EXPECT_EQ(textOf(confirm->clip(), "title"), "CONFIRM_USERNAME_TITLE");
    tap(confirm->clip()->getChildByName("yesButton"));
    runFrames(40);
    ASSERT_EQ(fake.updates.size(), 1u);
    EXPECT_EQ(fake.updates[0].name, "bob");
    EXPECT_EQ(manager->getCurrentScreen(), screen) << "the screen waits for the update";
    // The pending update is completed by hand. Only then may the screen go back, which the check
    // just before this relies on.
    fake.updates[0].future->complete();
    runFrames(60);
    EXPECT_EQ(manager->getCurrentScreen(), first);
    // Confirming leaves the last part of the record empty, whereas declining writes "cancel"
    // there.
    EXPECT_EQ(promos(), (std::vector<std::string>{"promoDisplay:confirm username", "promoAction:click:"}));
    EXPECT_EQ(stage->color(), 0x123456u);
    // Leaving must also unregister the native input, or a later lookup would still find the old
    // one.
    EXPECT_FALSE(Game::getNativeTextById(ChangeUsernameScreen::INPUT_ID));
}

TEST_F(ChangeUsernameScreenTest, DecliningOrAFailedUpdateLeavesTheScreenAsItWas) {
    test::FakeProfileController fake;
    retype(*field, "bob");
    tap(saveButton());
    runFrames(40);
    // Declining closes the popup without any update, and the screen stays usable for the second
    // attempt below.
    tap(popup<ConfirmUsernamePopUp>()->clip()->getChildByName("noButton"));
    runFrames(40);
    EXPECT_TRUE(fake.updates.empty());
    EXPECT_EQ(promos(), (std::vector<std::string>{"promoDisplay:confirm username", "promoAction:click:cancel"}));

    // The return key saves too; a refused name keeps the screen.
    field->type("\n");
    runFrames(40);
    tap(popup<ConfirmUsernamePopUp>()->clip()->getChildByName("yesButton"));
    runFrames(40);
    ASSERT_EQ(fake.updates.size(), 1u);
    // A refused update arrives as a failed future; the screen stays and keeps the typed name so
    // that it can be corrected.
    fake.updates[0].future->fail(Value("ALREADY_TAKEN"));
    runFrames(60);
    EXPECT_EQ(manager->getCurrentScreen(), screen);
    EXPECT_EQ(field->currentText, "bob");
}

TEST_F(ChangeUsernameScreenTest, AnEmptyNameSavesNothing) {
    // Spaces alone trim to nothing, so the return key opens no popup and plays no sound.
    retype(*field, "   ");
    sounds.played.clear();
    field->type("\n");
    EXPECT_FALSE(popup<ConfirmUsernamePopUp>());
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(ChangeUsernameScreenTest, TheConfirmationFailsOnEveryCloseButYes) {
    DeviceProfileScope android("android");
    // The back key case needs the handler set up under the android profile before any popup is
    // shown.
    NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
    enum class Close { Yes, No, Overlay, BackKey };
    struct Case {
        const char* name;
        Close close;
        const char* outcome;
        std::vector<std::string> promos;
    };
    // Tapping the overlay gives two records, the close and then the cancel that follows from
    // failing; the back key gives only the cancel.
    const std::vector<Case> cases = {
        {"yes", Close::Yes, "completed", {"promoDisplay:confirm username", "promoAction:click:"}},
        {"no", Close::No, "failed", {"promoDisplay:confirm username", "promoAction:click:cancel"}},
        {"overlay", Close::Overlay, "failed",
         {"promoDisplay:confirm username", "promoAction:close:", "promoAction:click:cancel"}},
        {"back key", Close::BackKey, "failed", {"promoDisplay:confirm username", "promoAction:click:cancel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Records pile up over the cases, so the count taken here marks where this case's own
        // records begin.
        const std::size_t before = promos().size();
        // The future is the popup's answer: completed for yes, failed for every other way out in
        // the table.
        FuturePtr answer = manager->showPopUpWithFuture("ConfirmUsernamePopUp", {Value("bob")});
        runFrames(40);
        auto confirm = popup<ConfirmUsernamePopUp>();
        ASSERT_TRUE(confirm);
        switch (c.close) {
            case Close::Yes: tap(confirm->clip()->getChildByName("yesButton")); break;
            case Close::No: tap(confirm->clip()->getChildByName("noButton")); break;
            case Close::Overlay: tap(manager->getOverlay()); break;
            case Close::BackKey:
                NativeApplicationBackButtonUtil::onKeyDown(
                    std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK));
                // Checked before any frame runs, unlike the other closes, whose answer is read
                // only after the frames below.
                EXPECT_TRUE(answer->isComplete()) << "at once, without the slide-out";
                break;
        }
        runFrames(40);
        ASSERT_TRUE(answer->isComplete());
        EXPECT_EQ(answer->isSuccess() ? "completed" : "failed", std::string(c.outcome));
        const auto all = promos();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.promos);
        EXPECT_FALSE(manager->getCurrentPopUp());
    }
}

TEST(ChangeUsernameRestriction, ExemptAreAmazonModelsAndOSVersionsAbove13AsNumbers) {
    struct Case {
        std::string model, version;
        bool exempt;
    };
    // The versions are chosen to separate numeric from text comparison: as text "9.3" would sort
    // above "13". "13.0" equals 13 and is not exempt, "13.1" is; an empty version counts as not
    // exempt, and the Amazon model is exempt even at 4.4.
    const std::vector<Case> cases = {
        {"iPhone12,1", "13.1", true}, {"iPhone12,1", "14", true},    {"iPhone12,1", "13", false},
        {"iPhone12,1", "13.0", false}, {"iPhone12,1", "9.3", false}, {"iPhone12,1", "12.4", false},
        {"iPhone12,1", "10", false},  {"iPhone12,1", "", false},     {"Amazon KFTT", "4.4", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model + " " + c.version);
        EXPECT_EQ(ChangeUsernameScreen::isRestrictionExempt(c.model, c.version), c.exempt);
    }
}

class ChangePasswordScreenTest : public test::AccountScreensFixture {
protected:
    // Both inputs exist only once the screen has been pushed, so they are fetched after it.
    ChangePasswordScreenTest() {
        push(screen);
        firstInput = input(ChangePasswordScreen::PASSWORD_ID);
        secondInput = input(ChangePasswordScreen::CONFIRMATION_ID);
    }
    DisplayObjectPtr saveButton() const { return screen->view()->getChildByName("okButton"); }

    std::shared_ptr<ChangePasswordScreen> screen = std::make_shared<ChangePasswordScreen>();
    std::shared_ptr<FakeStageText> firstInput, secondInput;
};

TEST_F(ChangePasswordScreenTest, BothInputsAreMaskedAndTheFirstChangeEnablesSaveForGood) {
    ASSERT_TRUE(firstInput && secondInput);
    for (const auto& f : {firstInput, secondInput}) {
        EXPECT_TRUE(f->password);
        EXPECT_EQ(f->returnKey, "go");
        EXPECT_EQ(f->currentText, "");
        EXPECT_EQ(f->size, 30);
    }
    EXPECT_TRUE(AccountScreenParts::isDimmed(*saveButton()));
    retype(*firstInput, "x");
    // Emptying the field again does not dim the button: any first change enables it, whatever the
    // text is now.
    retype(*firstInput, "");
    EXPECT_FALSE(AccountScreenParts::isDimmed(*saveButton()));
    // The first input's return key moves on to the second.
    const int before = secondInput->focusRequests;
    firstInput->type("\n");
    EXPECT_EQ(secondInput->focusRequests, before + 1);
}

TEST_F(ChangePasswordScreenTest, DifferentTextsAreRefusedAndTwoEmptyOnesDoNothing) {
    struct Case {
        std::string password, confirmation;
        std::string popupTitle;  // empty: none
        std::vector<std::string> stored;
        std::size_t sounds;
    };
    // The texts are compared exactly: case and a trailing space both count as a difference, and "
    // a b " is stored with its spaces. Two empty texts are equal but give neither a popup, nor a
    // stored password, nor a sound.
    const std::vector<Case> cases = {
        {"secret", "secreT", "PWD_DIFFERENCE_POPUP_TITLE", {}, 1},
        {"", "secret", "PWD_DIFFERENCE_POPUP_TITLE", {}, 1},
        {"secret ", "secret", "PWD_DIFFERENCE_POPUP_TITLE", {}, 1},
        {"", "", "", {}, 0},
        {" a b ", " a b ", "", {" a b "}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.password + "'/'" + c.confirmation + "'");
        // A mismatch popup from the case before would otherwise still be found by popup() and be
        // taken for this case's result.
        manager->removePopup();
        settings.passwords.clear();
        sounds.played.clear();
        retype(*firstInput, c.password);
        retype(*secondInput, c.confirmation);
        secondInput->type("\n");
        runFrames(2);
        auto shown = popup<OneButtonPopup>();
        // No popup is mapped to an empty title, which lets one comparison cover both outcomes.
        EXPECT_EQ(shown ? textOf(shown->clip(), "title") : std::string(), c.popupTitle);
        EXPECT_EQ(settings.passwords, c.stored);
        EXPECT_EQ(sounds.played.size(), c.sounds);
    }
}

TEST_F(ChangePasswordScreenTest, AfterTheSuccessPopupTheScreenGoesBack) {
    retype(*firstInput, "n3w");
    retype(*secondInput, "n3w");
    tap(saveButton());
    ASSERT_EQ(settings.passwords, (std::vector<std::string>{"n3w"}));
    // Storing the password alone does not leave the screen; it waits for the success callback,
    // which the test calls by hand next.
    EXPECT_EQ(manager->getCurrentScreen(), screen);
    settings.passwordSuccess();
    runFrames(60);
    EXPECT_EQ(manager->getCurrentScreen(), first);
    EXPECT_FALSE(Game::getNativeTextById(ChangePasswordScreen::PASSWORD_ID));
    EXPECT_FALSE(Game::getNativeTextById(ChangePasswordScreen::CONFIRMATION_ID));
}

// The screen over the real settings controller and account service, the server scripted.
TEST_F(ChangePasswordScreenTest, OnlyTheHashTravelsAndTheSuccessPopupLeadsBack) {
    // The singletons are reset first so that hooks and state from earlier tests do not take part.
    TrackingService::resetInstance();
    Vono::resetInstance();
    Vono::setStorage(storage);
    VonoServiceHooks hooks;
    TrackingService::installVonoHooks(hooks, server);
    AccountService::installVonoHooks(hooks);
    // The hooks are moved away here, so both services must have added theirs before this point.
    Vono::setServiceHooks(std::move(hooks));
    configure();
    test::FakeHttpTransport http;
    // Replaces the fixture's recording fake with the real controller, so the save goes through the
    // account service down to the scripted transport.
    UIUtils::setSettingsController(&SettingsController::instance());

    const std::string password = "Pa55 w0rd!";
    retype(*firstInput, password);
    retype(*secondInput, password);
    tap(saveButton());
    ASSERT_FALSE(http.sent.empty());
    const auto& request = http.last().request;
    EXPECT_NE(request.url.find("api/v3/account/password/update"), std::string::npos);
    // A missing field becomes an empty string, which then fails the length check below instead of
    // stopping the test with an exception.
    const std::string hash = test::FakeHttpTransport::field(request, "newPasswordHash").value_or("");
    // 64 lower-case hex digits stand for 32 bytes; the length does not depend on the password's 10
    // characters.
    EXPECT_EQ(hash.size(), 64u);
    EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos) << hash;
    // Looks for the plain password in every field of the request, not just in the one that carries
    // the hash.
    for (const auto& [name, value] : request.fields) EXPECT_EQ(value.find(password), std::string::npos) << name;
    // Only "Pa55" is searched for in the address: the space in the full password would be escaped
    // there and a search for the whole text could miss it.
    EXPECT_EQ(request.url.find("Pa55"), std::string::npos);

    http.last().respond(R"({"success":true})");
    runFrames(40);
    auto done = popup<OneButtonPopup>();
    ASSERT_TRUE(done);
    EXPECT_EQ(textOf(done->clip(), "title"), "PWD_UPDATED_POPUP_TITLE");
    // The server's success only opens the popup; the screen goes back when its button is tapped.
    EXPECT_EQ(manager->getCurrentScreen(), screen);
    tap(done->clip()->getChildByName("button"));
    runFrames(60);
    EXPECT_EQ(manager->getCurrentScreen(), first);
    for (const std::string& line : console) EXPECT_EQ(line.find("Pa55"), std::string::npos) << line;
    // The fixture's fake is put back, so the real controller is not left in use for the teardown.
    UIUtils::setSettingsController(&settings);
}

class EmailUsernameInputScreenTest : public test::AccountScreensFixture {
protected:
    // Kept out of a constructor because some tests must first set the prompt's text or the back
    // key handling, which have to be in place before the screen is shown.
    void open() {
        push(screen);
        field = input(EmailUsernameInputScreen::INPUT_ID);
    }
    std::shared_ptr<EmailUsernameInputScreen> screen = std::make_shared<EmailUsernameInputScreen>();
    std::shared_ptr<FakeStageText> field;
};

TEST_F(EmailUsernameInputScreenTest, TheTextGoesLowerCasedAndUntrimmed) {
    open();
    ASSERT_TRUE(field);
    EXPECT_EQ(screen->getTrackingName(), "email username search");
    // Surrounding spaces stay and only the case changes; an empty text is sent as a search too.
    for (const std::string typed : {"  Ann@X.io ", "A@B", ""}) {
        retype(*field, typed);
        tap(screen->view()->getChildByName("goButton"));
    }
    // A line break searches instead of being typed.
    retype(*field, "Zed");
    field->type("\n");
    EXPECT_EQ(field->currentText, "Zed");
    EXPECT_EQ(pvp.searches, (std::vector<std::string>{"  ann@x.io ", "a@b", "", "zed"}));
    // Three taps and one return key make four searches and four sounds; this is checked before the
    // back button is tapped.
    EXPECT_EQ(sounds.played.size(), 4u);

    tap(screen->header()->backButton());
    runFrames(60);
    EXPECT_EQ(manager->getCurrentScreen(), first);
    EXPECT_FALSE(Game::getNativeTextById(EmailUsernameInputScreen::INPUT_ID));
}

TEST_F(EmailUsernameInputScreenTest, TheBackKeyGoesBackAndIsGivenUpOnLeaving) {
    DeviceProfileScope android("android");
    // Done before open(), so that the handling is ready when the screen takes the back key.
    NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
    open();
    sounds.played.clear();
    NativeApplicationBackButtonUtil::onKeyDown(
        std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK));
    runFrames(60);
    EXPECT_EQ(manager->getCurrentScreen(), first);
    EXPECT_EQ(sounds.played.size(), 1u);
    // The callback must be gone once the screen has left, or the key would still act on a screen
    // that is no longer shown.
    EXPECT_FALSE(NativeApplicationBackButtonUtil::hasBackCallback());
}

TEST_F(EmailUsernameInputScreenTest, ALongPromptPushesTheInputAndButtonDownAShortOneLeavesThem) {
    // A fresh clip from the library gives the positions as drawn, against which both screens are
    // compared.
    auto designed = ClipLibrary::instance().create(EmailUsernameInputScreen::LINKAGE_NAME);
    const double inputY = designed->getChildByName("inputTextField")->y();
    const double buttonY = designed->getChildByName("goButton")->y();

    translations.texts["FIND_OPPONENT_EMAIL_USERNAME"] = "Hi";
    open();
    ASSERT_TRUE(screen->view());
    EXPECT_DOUBLE_EQ(screen->view()->getChildByName("inputTextField")->y(), inputY);
    EXPECT_DOUBLE_EQ(screen->view()->getChildByName("goButton")->y(), buttonY);

    // Created before the text changes and still expected to grow, so the prompt is read when the
    // screen is shown, not when it is constructed.
    auto longer = std::make_shared<EmailUsernameInputScreen>();
    translations.texts["FIND_OPPONENT_EMAIL_USERNAME"] =
        "Type the e-mail address or the username of the player you would like to challenge, then tap search "
        "to find them and start a new game together right away";
    // Returns to the first screen before the push; the new screen is pushed directly because
    // open() would show the short one again.
    manager->showPreviousScreen();
    runFrames(60);
    push(longer);
    ASSERT_TRUE(longer->view());
    const double growth = longer->view()->getChildByName("inputTextField")->y() - inputY;
    EXPECT_GT(growth, 0);
    // The button moves by the same amount as the input, which keeps the gap between them: if the
    // input sits 40 lower, so does the button.
    EXPECT_DOUBLE_EQ(longer->view()->getChildByName("goButton")->y(), buttonY + growth);
}

}  // namespace
}  // namespace qx
