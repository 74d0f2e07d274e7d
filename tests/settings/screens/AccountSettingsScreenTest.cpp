/*
 * Runs the account settings screen against fake services and checks the frame its e-mail state
 * selects, its texts and buttons, the life of its native text input and the requests it sends.
 * profile() feeds the profile service, addPendingEmail() the account service, and open() then
 * builds the screen, which reads both. The input is found through a global registry, so a test
 * that opens the screen again first replaces it with a plain sprite and runs frames until the
 * input is disposed. Profile and reminders live in shared services and outlast a screen, so tests
 * set or clear them between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/native/OrientationChangeListener.h"
#include "core/log/ErrorType.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "server/MyProfileSummary.h"
#include "core/sdk/Store.h"
#include "server/ProfileService.h"
#include "server/VonoReminder.h"
#include "settings/screens/AccountSettingsScreen.h"
#include "settings/screens/SettingsScreensFixture.h"
#include "support/FakeStageText.h"
#include "ui/INativeText.h"
#include "ui/INativeTextRegistry.h"
#include "ui/IStageTextFactory.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/popups/OneButtonPopup.h"
#include "welcome/ChangePrimaryEmailPopup.h"

namespace qx::test {
namespace {

using Addresses = std::vector<std::string>;

// The account screen over the settings screens' world: the player's own profile made from a
// fixture, pending reminders held by the SDK's account service, and native inputs made by a
// scripted factory.
class AccountSettingsScreenTest : public SettingsScreensFixture {
protected:
    // The factory is installed as a pointer to the member inputs, so the destructor has to take it
    // out again. A null device name is passed on to the base fixture as it is.
    explicit AccountSettingsScreenTest(const char* deviceName = nullptr) : SettingsScreensFixture(deviceName) {
        IStageTextFactory::install(&inputs);
        // As the game installs it: popups and the loading overlay freeze the inputs through it.
        Game::installNativeTextRegistry();
    }
    // The screen is replaced first and given two frames, so it lets go of its input while the
    // registry and factory are still installed. Both are then cleared, because inputs is destroyed
    // right after this body and a global pointer to it would dangle.
    ~AccountSettingsScreenTest() override {
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(2);
        INativeTextRegistry::install(nullptr);
        IStageTextFactory::install(nullptr);
    }

    // The player's own profile: its verified addresses, whether the username may change, and
    // a Facebook id when given.
    void profile(const Addresses& emails, bool canEditUsername = true, const std::string& facebookId = "") {
        // Order counts: the screen shows the first address as the primary one and the second as
        // the other verified one.
        std::vector<Value> list;
        for (const auto& e : emails) list.emplace_back(e);
        Value data = Value::object({{"userId", ME}, {"username", "sam"}, {"emails", Value::list(list)},
                                    {"canEditUsername", canEditUsername}});
        // "none": an empty id, which counts as none.
        if (!facebookId.empty()) data.set("facebookId", facebookId == "none" ? "" : facebookId);
        ProfileService::instance().processMeData(data, false);
    }
    // The id is built from the address, so different addresses make different reminders. The
    // deadline lies 100 past NOW, so the reminder has not run out at that time.
    void addPendingEmail(const std::string& address) {
        Vono::accountService()->processReminderData(
            vono_sdk, Value::object({{"id", "r-" + address}, {"content", address}, {"type", "email"}, {"deadline", NOW + 100}}));
    }
    // Set the profile and reminders before calling this. It also fills screen, which the helpers
    // below use without a null check.
    std::shared_ptr<AccountSettingsScreen> open() {
        screen = std::make_shared<AccountSettingsScreen>(Value(player));
        screens->setCurrentScreen(screen, true, 1);
        frames(60);
        return screen;
    }
    std::string frame() const { return screen->view()->currentLabel(); }
    std::string textOf(const std::string& path) const {
        auto field = screen->view()->getDescendantAs<TextField>(path);
        return field ? field->text() : "<none>";
    }
    // True only for a part that exists and is visible, so false covers both a hidden and an absent
    // part.
    bool shows(const std::string& path) const {
        auto part = screen->view()->getDescendant(path);
        return part && part->visible();
    }
    static std::string english(const std::string& key) { return TranslationManager::instance().getText(key); }
    // Null once no input is registered under the screen's id; the tests read that as the input
    // having been disposed.
    std::shared_ptr<FakeStageText> field() const {
        auto input = Game::getNativeTextById(AccountSettingsScreen::ACCOUNT_SETTINGS_EMAIL_EDITABLE);
        return input ? std::dynamic_pointer_cast<FakeStageText>(input->stageText()) : nullptr;
    }
    // Text and caret are set before the change is fired, so a listener sees the finished edit. The
    // caret goes to the end, counted in bytes, which equals characters for the ASCII texts used
    // here.
    static void retype(FakeStageText& input, const std::string& text) {
        input.currentText = text;
        input.anchor = input.active = static_cast<int>(text.size());
        input.fireChange();
    }
    DisplayObjectPtr sendButton() const { return screen->view()->getDescendant("sendBtn"); }
    int outlineFrame() const { return screen->view()->getDescendantAs<MovieClip>("emailTextFieldEditable")->currentFrame(); }

    FakeStageTextFactory inputs;
    std::shared_ptr<AccountSettingsScreen> screen;
};

TEST_F(AccountSettingsScreenTest, TheEmailStateFollowsTheProfileAndThePendingReminder) {
    struct Case {
        const char* name;
        Addresses verified;
        std::string pending;
        std::string frame;
        // path -> text expected there
        std::vector<std::pair<std::string, std::string>> texts;
        bool input;
    };
    // The number of verified addresses decides first. None gives emailNotValidated, with a waiting
    // address typed into the input; two give newEmailValidated whether or not one waits. With
    // exactly one, a waiting address makes the difference between newEmailNotValidated and
    // emailValidated. Only the state without a verified address has the native input.
    const std::vector<Case> cases = {
        {"none", {}, "", "emailNotValidated",
         {{"validateEmailTitle", english("VALIDATE_EMAIL")}, {"sendBtn.textfield", english("SEND_ACTIVATION_LINK")}}, true},
        {"none, one waiting", {}, "wait@b.fr", "emailNotValidated", {{"validateEmailTitle", english("VALIDATE_EMAIL")}}, true},
        {"two verified", {"first@b.fr", "second@b.fr"}, "", "newEmailValidated",
         {{"primaryEmail.emailText", "first@b.fr"},
          {"primaryEmail.emailLabel", english("PRIMARY_EMAIL_LABEL")},
          {"validatedEmail.emailText", "second@b.fr"},
          {"validatedEmail.emailLabel", english("VALIDATED_LABEL")},
          {"changePassword.textfield", english("PASSWORD_BTN")}},
         false},
        {"two verified, one waiting", {"first@b.fr", "second@b.fr"}, "wait@b.fr", "newEmailValidated",
         {{"validatedEmail.emailText", "second@b.fr"}}, false},
        {"one verified, one waiting", {"first@b.fr"}, "wait@b.fr", "newEmailNotValidated",
         {{"language", "first@b.fr"},
          {"validateEmailTitle", english("VALIDATE_SECOND_EMAIL")},
          {"notValidatedEmail.emailText", "wait@b.fr"},
          {"changePassword.textfield", english("PASSWORD_BTN")}},
         false},
        {"one verified", {"first@b.fr"}, "", "emailValidated",
         {{"changeEmail.emailText", "first@b.fr"}, {"changeEmail.textfield", english("EMAIL")},
          {"changePassword.textfield", english("PASSWORD_BTN")}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        profile(c.verified);
        if (!c.pending.empty()) addPendingEmail(c.pending);
        open();
        EXPECT_EQ(frame(), c.frame);
        for (const auto& [path, text] : c.texts) EXPECT_EQ(textOf(path), text) << path;
        // Fatal on a mismatch, because the branch below uses field() without checking it.
        ASSERT_EQ(field() != nullptr, c.input);
        if (c.input) {
            EXPECT_EQ(field()->currentText, c.pending) << "the waiting address is typed in";
            EXPECT_EQ(ButtonHelper::getDisabled(sendButton().get()), c.pending.empty());
            EXPECT_FALSE(shows("changeUsername.arrow")) << "the username takes no taps without an address";
            EXPECT_FALSE(shows("changePassword"));
        } else {
            EXPECT_TRUE(shows("changeUsername.arrow"));
            EXPECT_TRUE(shows("changePassword") && shows("lastDivider"));
        }
        EXPECT_EQ(textOf("changeUsername.username"), "sam");
        // When the clip exists it must stand on frame 2; the states without it fall back to 2 and
        // pass.
        EXPECT_EQ(screen->view()->getDescendantAs<MovieClip>("validatedEmail") ? screen->view()->getDescendantAs<MovieClip>("validatedEmail")->currentFrame() : 2, 2);
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(30);
        EXPECT_FALSE(field()) << "leaving disposes the input";
        // The reminder would otherwise reach the next case: the one waiting in "one verified, one
        // waiting" would turn "one verified" into newEmailNotValidated.
        Vono::store().flagGarbage(typeid(VonoReminder));
        Vono::store().takeOut(typeid(VonoReminder));
    }
}

TEST_F(AccountSettingsScreenTest, TheDeleteButtonSpeaksThePlayersLanguage) {
    // The German texts are loaded before the screen is opened, so its labels are built from them.
    TranslationManager::instance().importTextForLocale("de");
    profile({"first@b.fr"});
    open();
    EXPECT_EQ(textOf("deleteAccountBtn.textfield"), TranslationManager::instance().getText("DELETE_ACCOUNT_BTN"));
    // The check above would also pass with English on both sides; the literal pins the German
    // text. The two escaped bytes are the UTF-8 form of the o with umlaut.
    EXPECT_EQ(textOf("deleteAccountBtn.textfield"), "Mein Konto l\xC3\xB6schen");
}

TEST_F(AccountSettingsScreenTest, TheUnverifiedStateFollowsProfileUpdatesAndReturnsToTheForeground) {
    profile({});
    open();
    ASSERT_EQ(frame(), "emailNotValidated");
    // The screen is already open, so the change of frame comes from the profile update and not
    // from building the screen.
    profile({"first@b.fr"});
    frames(2);
    EXPECT_EQ(frame(), "emailValidated");
    EXPECT_EQ(textOf("changeEmail.emailText"), "first@b.fr");
    // A reminder that arrives meanwhile shows with the next return to the foreground.
    addPendingEmail("wait@b.fr");
    fakes.application->init();
    fakes.application->activate();
    frames(2);
    // One verified address plus the waiting one now select this frame, though the profile itself
    // has not changed since the last check.
    EXPECT_EQ(frame(), "newEmailNotValidated");
    EXPECT_TRUE(field()) << "the input stays until the screen is left";
}

TEST_F(AccountSettingsScreenTest, AFacebookLoginHidesThePasswordEntryAndTheConnectButton) {
    struct Case {
        const char* name;
        std::string profileFacebookId;
        bool session;
        bool userHasFacebookId;
        bool hidden;
        const char* connectText;
    };
    // The entries are hidden only when the session and the id are both there. Otherwise the user's
    // id picks the text: with one the button speaks of tickets, without one of coins and tickets.
    const std::vector<Case> cases = {
        {"logged in", "fb-7", true, true, true, ""},
        {"id without a session", "fb-7", false, true, false, "TO_SEND_AND_RECEIVE_TICKETS"},
        {"session without an id", "", true, false, false, "GET_COINS_AND_TICKETS"},
        {"neither", "", false, false, false, "GET_COINS_AND_TICKETS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // profile() leaves the key out for an empty argument; "none" sends an empty id instead, so
        // that the "fb-7" of an earlier case is overwritten explicitly.
        profile({"first@b.fr"}, true, c.profileFacebookId.empty() ? "none" : c.profileFacebookId);
        fakes.facebook->loggedIn = c.session;
        player->updateWithObject(Value::object({{"fuid", c.userHasFacebookId ? "fb-7" : ""}}), false);
        open();
        EXPECT_EQ(shows("connectFbBtn"), !c.hidden);
        EXPECT_EQ(shows("changePassword"), !c.hidden);
        EXPECT_EQ(shows("lastDivider"), !c.hidden);
        if (!c.hidden) {
            EXPECT_EQ(textOf("connectFbBtn.connectFbText"), english(c.connectText));
            EXPECT_EQ(textOf("connectFbBtn.facebookConnect"), english("CONNECT_WITH_FB"));
        }
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(30);
    }
}

TEST_F(AccountSettingsScreenTest, TheSendButtonFollowsTheInputAndARejectedAddressShowsTheWrongOutline) {
    profile({});
    open();
    auto input = field();
    ASSERT_TRUE(input);
    EXPECT_TRUE(ButtonHelper::getDisabled(sendButton().get()));
    // One character is enough to enable the button; whether it is an address is judged when the
    // button is tapped.
    retype(*input, "a");
    EXPECT_FALSE(ButtonHelper::getDisabled(sendButton().get()));
    retype(*input, "");
    EXPECT_TRUE(ButtonHelper::getDisabled(sendButton().get()));

    retype(*input, "not an address");
    sounds.played.clear();
    tap(sendButton());
    frames(2);
    EXPECT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(outlineFrame(), 3) << "INVALID_EMAIL";
    // A malformed address is turned down on the device, so the server's check is not asked. This
    // has to be read before the good address below sends that request.
    EXPECT_FALSE(requestsTo("api/v3/account/email/check") > 0);

    // A good address, trimmed, goes to the server's check and then to the confirmation.
    retype(*input, "  new@b.fr ");
    tap(sendButton());
    frames(2);
    ASSERT_TRUE(requestsTo("api/v3/account/email/check") > 0);
    EXPECT_EQ(fieldOf("api/v3/account/email/check", "email").value_or(""), "new@b.fr");
}

TEST_F(AccountSettingsScreenTest, TheInputRestrictionHoldsUnlessTheDeviceIsExempt) {
    struct Case {
        const char* model;
        const char* osVersion;
        std::string restriction;
    };
    // An empty restriction marks an exempt device. Version 13 on the first model still keeps the
    // restriction, while 13.1 on the newer one drops it.
    const std::vector<Case> cases = {
        {"iPhone8,1", "9.3", AccountSettingsScreen::EMAIL_RESTRICTION},
        {"iPhone8,1", "13", AccountSettingsScreen::EMAIL_RESTRICTION},
        {"iPhone12,1", "13.1", ""},
        {"Amazon KFTT", "4.4", ""},
    };
    profile({});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.osVersion);
        // Model and version are set before open(), since the input is made and configured while
        // the screen opens.
        fakes.deviceCapabilities->model = c.model;
        fakes.deviceCapabilities->osVersion = c.osVersion;
        open();
        ASSERT_TRUE(field());
        EXPECT_EQ(field()->restriction, c.restriction);
        EXPECT_EQ(field()->keyboardType, "email");
        EXPECT_EQ(field()->returnKey, "default");
        EXPECT_GE(field()->focusRequests, 1);
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(30);
    }
}

TEST_F(AccountSettingsScreenTest, TheInputIsDrawnLiveOnlyWhileTheScrollingRests) {
    profile({});
    open();
    auto input = Game::getNativeTextById(AccountSettingsScreen::ACCOUNT_SETTINGS_EMAIL_EDITABLE);
    ASSERT_TRUE(input && screen->scrollController());
    EXPECT_FALSE(input->isFrozen());
    const auto box = screen->view()->getBounds(stage.get());
    // The touch starts at the middle of the view, 600 below its top, and then moves up by 80,
    // enough to count as scrolling.
    const Point from{box.x + box.width / 2, box.y + 600};
    stage->pointerDown(from);
    frames(2);
    stage->pointerMove({from.x, from.y - 80});
    frames(2);
    EXPECT_TRUE(input->isFrozen()) << "touching";
    stage->pointerUp({from.x, from.y - 80});
    // 120 frames give the scrolling time to come to rest after the finger lifts; only then may the
    // input be live again.
    frames(120);
    EXPECT_FALSE(input->isFrozen()) << "at rest";
    // A popup's freeze holds while the scrolling rests.
    screens->setCurrentPopUp(std::make_shared<Sprite>());
    frames(30);
    EXPECT_TRUE(input->isFrozen()) << "under a popup";
    screens->removePopup();
    frames(2);
    EXPECT_FALSE(input->isFrozen());
}

TEST_F(AccountSettingsScreenTest, BackAndLeavingTheStageDisposeTheInput) {
    profile({});
    open();
    // Holding the fake keeps it alive after the registry drops it, so its disposed flag can still
    // be read.
    auto made = field();
    ASSERT_TRUE(made);
    sounds.played.clear();
    tap(screen->header()->backButton());
    EXPECT_EQ(sounds.played.size(), 1u);
    // No frames run after the tap: back disposes the input at once, without waiting for the screen
    // to leave the stage.
    EXPECT_FALSE(field());
    EXPECT_TRUE(made->disposed);
    EXPECT_EQ(host.calls.back(), "previousScreen");
    screens->setCurrentScreen(std::make_shared<Sprite>());
    frames(30);

    // The second way out skips the back button: replacing the screen must dispose the input too.
    open();
    made = field();
    ASSERT_TRUE(made);
    screens->setCurrentScreen(std::make_shared<Sprite>());
    frames(30);
    EXPECT_FALSE(field());
    EXPECT_TRUE(made->disposed);
}

TEST_F(AccountSettingsScreenTest, YesOnThePrimaryAddressPopupSwapsOrWithOneAddressLogsAndChangesNothing) {
    profile({"first@b.fr", "second@b.fr"});
    open();
    tap(screen->view()->getDescendant("validatedEmail"));
    auto popup = std::dynamic_pointer_cast<ChangePrimaryEmailPopup>(screens->getCurrentPopUp());
    ASSERT_TRUE(popup);
    frames(40);
    // The second address went elsewhere meanwhile.
    profile({"first@b.fr"});
    clientLogs.entries.clear();
    // Yes works on the profile as it is now, not as it was when the popup opened. With one address
    // left there is nothing to swap, so it logs one error and sends no update.
    tap(popup->sprite()->getChildByName("yesButton"));
    frames(30);
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].message, AccountSettingsScreen::SWAP_WITH_ONE_ADDRESS_ERROR);
    EXPECT_EQ(clientLogs.entries[0].errorId, ErrorType::ERROR_GAME_STATE_GENERAL.id());
    EXPECT_FALSE(requestsTo("api/v3/account/update") > 0);

    profile({"first@b.fr", "second@b.fr"});
    frames(2);
    // The screen is left and opened again, so the second half starts from a fresh screen with two
    // verified addresses.
    screens->setCurrentScreen(std::make_shared<Sprite>());
    frames(30);
    open();
    ASSERT_EQ(frame(), "newEmailValidated");
    tap(screen->view()->getDescendant("validatedEmail"));
    popup = std::dynamic_pointer_cast<ChangePrimaryEmailPopup>(screens->getCurrentPopUp());
    ASSERT_TRUE(popup);
    frames(40);
    tap(popup->sprite()->getChildByName("yesButton"));
    frames(30);
    // The swap takes two requests, answered in turn: the update names the new primary address,
    // then the pairing delete returns the user with that address alone.
    ASSERT_TRUE(respond("api/v3/account/update", Value::object({{"success", true}})));
    EXPECT_EQ(fieldOf("api/v3/account/update", "primaryEmail").value_or(""), "second@b.fr");
    ASSERT_TRUE(respond("api/v3/account/pairing/delete",
                        Value::object({{"user", Value::object({{"userId", ME}, {"emails", Value::list({"second@b.fr"})}})}})));
    frames(30);
    auto notice = std::dynamic_pointer_cast<OneButtonPopup>(screens->getCurrentPopUp());
    ASSERT_TRUE(notice);
    ASSERT_TRUE(notice->clip());
    EXPECT_EQ(notice->clip()->getDescendantAs<TextField>("title")->text(), english("NEW_EMAIL_POPUP_TITLE"));
    EXPECT_EQ(notice->clip()->getDescendantAs<TextField>("text")->text(), "second@b.fr is now your primary email address.");
    // The second answer leaves one verified address, so the open screen moves from
    // newEmailValidated to emailValidated without being reopened.
    EXPECT_EQ(frame(), "emailValidated") << "the e-mail state runs again";
    EXPECT_EQ(textOf("changeEmail.emailText"), "second@b.fr");
}

// On a tablet: the content centred, the back button at the stage's left edge and the delete
// button two of its heights above the stage's bottom, in both orientations.
class AccountSettingsTabletTest : public AccountSettingsScreenTest {
protected:
    AccountSettingsTabletTest() : AccountSettingsScreenTest("ipad") {}
};

TEST_F(AccountSettingsTabletTest, TheLayoutFollowsTheTurnOfTheTablet) {
    profile({"first@b.fr"});
    open();
    // Portrait has to come first: it checks the layout as opened, and the second pass turns that
    // same screen instead of opening a new one.
    for (const char* orientation : {"portrait", "landscape"}) {
        SCOPED_TRACE(orientation);
        if (std::string(orientation) == "landscape") {
            // Both sides are read before setSize() changes them; width takes the old height and
            // height the old width.
            const int width = static_cast<int>(stage->stageHeight()), height = static_cast<int>(stage->stageWidth());
            stage->setSize(width, height);
            UIUtils::setStageWidth(width);
            UIUtils::setStageHeight(height);
            UIUtils::scaleRatio = std::nan("");
            UIUtils::computeScaleRatios();
            // Announced only after the stage size and scale ratios are in place, so that whoever
            // lays out on this signal measures with the new values.
            OrientationChangeListener::orientationChanged().dispatch();
            frames(2);
        }
        const auto view = screen->view()->getBounds(stage.get());
        EXPECT_NEAR(view.x + view.width / 2, stage->stageWidth() / 2, 2);
        EXPECT_NEAR(screen->header()->backButton()->getBounds(stage.get()).x, 0, 40);
        const auto remove = screen->view()->getDescendant("deleteAccountBtn")->getBounds(stage.get());
        // The button's top lies two button heights above the bottom, which leaves one height free
        // beneath it. On a stage 1000 high, a button of 50 would start at 900 and end at 950.
        EXPECT_NEAR(remove.y, stage->stageHeight() - 2 * remove.height, 2);
    }
}

}  // namespace
}  // namespace qx::test
