/*
 * Drives the screens for changing and validating an e-mail address against a scripted server, and
 * checks the reminder that opens the validate popup. The main fixture signs the player in, points
 * the shared UI helpers to its fakes and builds a real screen manager; a test then opens a screen,
 * sets the text of the fake native input and sends it. The linking flow goes step by step, each
 * request waiting for the answer before it. Its confirmation goes to the recording host, so tests
 * settle that future themselves, while the sent and error popups appear in the real manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/sdk/Vono.h"
#include "platform/DeviceProfile.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/PopUpController.h"
#include "server/ProfileService.h"
#include "server/User.h"
#include "support/FakeSettingsController.h"
#include "support/FakeSoundManager.h"
#include "support/FakeStageText.h"
#include "support/FakeTranslationManager.h"
#include "support/SessionFixture.h"
#include "support/StagePicture.h"
#include "tracking/IPageTracking.h"
#include "ui/FontManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/ScreenCallback.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/popups/OneButtonPopup.h"
#include "ui/tween/TweenHelper.h"
#include "welcome/ChangeEmailScreen.h"
#include "welcome/ChangePrimaryEmailPopup.h"
#include "welcome/EmailSentPopUp.h"
#include "welcome/ValidateEmailPopUp.h"
#include "welcome/ValidateEmailScreen.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// The screen the e-mail screens were opened from.
class SettingsStandIn : public Sprite, public IPageTracking {
public:
    std::string getTrackingName() const override { return "account settings"; }
};

// The e-mail screens over the login controller and a scripted server: player "42" signed in as
// "me@b.fr" on an Android phone, the account settings screen current.
class EmailScreensTest : public test::SessionFixture {
protected:
    EmailScreensTest() {
        // The profile and the user are filled before any screen exists, because the screens show
        // the account's address.
        ProfileService::instance().processMeData(
            Value::object({{"userId", ME}, {"authToken", "token-42"}, {"emails", Value::list({"me@b.fr"})}}));
        auto user = std::make_shared<User>();
        user->updateWithObject(Value::object({{"id", ME}, {"email", "me@b.fr"}}));
        proxy().setUser(user);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        // With a scale of 1 on a stage of 640 by 1136, layout units equal stage pixels, which the
        // pixel checks on the pictures depend on.
        UIUtils::scaleRatio = 1;
        UIUtils::widthScaleRatio = 1;
        UIUtils::heightScaleRatio = 1;
        UIUtils::setSoundManager(&sounds);
        UIUtils::setTranslationManager(&translations);
        UIUtils::setSettingsController(&settings);
        FontManager::setTranslationManager(&translations);
        TweenHelper::init();
        // The factory has to be in place before a screen opens, since opening is when the native
        // input is made. The registry lets tests look that input up by its id.
        IStageTextFactory::install(&stageTexts);
        Game::installNativeTextRegistry();
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
        manager = std::make_unique<ScreenManager>(stage);
        // Any colour other than white would do: it lets the tests see whether a screen that
        // whitened the stage gives the old colour back.
        stage->setColor(0x20A7FC);
        manager->setCurrentScreen(previous);
        runFrames(3);
    }
    ~EmailScreensTest() override {
        // The manager goes first, while the helpers it may still reach are set. The pointers are
        // cleared next, because the fakes behind them are members and die right after this body.
        manager.reset();
        UIUtils::setSoundManager(nullptr);
        UIUtils::setTranslationManager(nullptr);
        UIUtils::setSettingsController(nullptr);
        FontManager::setTranslationManager(nullptr);
        IStageTextFactory::install(nullptr);
    }

    void runFrames(int n) {
        // Each turn moves the loop on by 17, so 40 frames add up to 680 and 60 frames to 1020.
        for (int i = 0; i < n; ++i) loop().advance(17);
    }
    template <class T>
    std::shared_ptr<T> open() {
        // Chosen at compile time. Any type but ValidateEmailScreen opens the change screen, so for
        // an unrelated type the cast below gives null.
        if constexpr (std::is_same_v<T, ValidateEmailScreen>)
            manager->showValidateEmailScreen();
        else
            manager->showChangeEmailScreen();
        runFrames(60);
        return std::dynamic_pointer_cast<T>(manager->getCurrentScreen());
    }
    // The input made last. A screen that is built again makes a new one, so ask anew after each
    // opening instead of keeping the reference.
    test::FakeStageText& input() { return stageTexts.last(); }
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    static DisplayObjectPtr headerBackButton(const ChangeEmailScreen& screen) {
        // Only direct children are searched. Without a header the result is null, which tap
        // reports as a failure.
        for (int i = 0; i < screen.numChildren(); ++i)
            if (auto header = std::dynamic_pointer_cast<MoreHeader>(screen.getChildAt(i))) return header->backButton();
        return nullptr;
    }
    static void tapSend(const ChangeEmailScreen& screen) { tap(screen.view()->getChildByName("sendButton")); }
    void addPendingEmail(const std::string& address) {
        Vono::accountService()->processReminderData(
            vono_sdk, Value::object({{"id", "r-" + address}, {"content", address}, {"type", "email"}, {"deadline", NOW}}));
    }
    std::optional<std::string> fieldOf(const std::string& path, const std::string& name) const {
        // Goes from the newest request to the oldest, so the last call to a path decides. The path
        // is matched at the end of the URL. Without such a request the result is empty, which
        // never equals an expected text.
        for (auto it = http.sent.rbegin(); it != http.sent.rend(); ++it)
            if (endsWith((*it)->request.url, path)) return test::FakeHttpTransport::field((*it)->request, name);
        return std::nullopt;
    }
    // The linking flow up to the confirmation, answered yes (or no).
    void confirm(const std::string& email, bool yes = true) {
        // An empty object is a reply without an error. It has to come first, because only then
        // does the flow ask the host for the confirmation checked below.
        ASSERT_TRUE(respond("api/v3/account/email/check", Value::object()));
        ASSERT_FALSE(host.popupFutures.empty());
        ASSERT_EQ(host.calls.back(), "popUpWithFuture:ConfirmEmailPopUp/" + email);
        // Both answers carry the address, as those of the real popup do, so a decline also hands
        // it to the error path.
        if (yes)
            host.popupFutures.back()->complete(Value(email));
        else
            host.popupFutures.back()->fail(Value(email));
    }
    // "title/body" of the one-button popup shown by the screen manager; empty without one.
    std::string shownPopup() const {
        auto popup = std::dynamic_pointer_cast<OneButtonPopup>(manager->getCurrentPopUp());
        // Covers no popup, a popup of another kind and one without a clip, so a comparison with an
        // expected text fails cleanly instead of crashing.
        if (!popup || !popup->clip()) return {};
        return popup->clip()->getDescendantAs<TextField>("title")->text() + "/" +
               popup->clip()->getDescendantAs<TextField>("text")->text();
    }
    Strings errorLogs() const {
        Strings out;
        // Entries below level 4 are left out, so tests do not depend on quieter log lines.
        for (const auto& entry : clientLogs.entries)
            if (entry.level >= 4) out.push_back(entry.message);
        return out;
    }

    DeviceProfileScope android{"android"};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
    test::FakeSoundManager sounds;
    test::FakeTranslationManager translations;
    test::FakeSettingsController settings;
    test::FakeStageTextFactory stageTexts;
    std::unique_ptr<ScreenManager> manager;
    // Kept as a member so that tests can compare pointers: being back means that this very object
    // is current again.
    std::shared_ptr<SettingsStandIn> previous = std::make_shared<SettingsStandIn>();
};

TEST_F(EmailScreensTest, TheChangeScreenShowsTheAccountAndAnEmailInputOnAWhiteStage) {
    auto screen = open<ChangeEmailScreen>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getTrackingName(), "change email");
    EXPECT_EQ(screen->headerText(), "CHANGE_EMAIL");
    EXPECT_EQ(stage->color(), 0xFFFFFFu);
    const MovieClipPtr view = screen->view();
    EXPECT_EQ(view->getDescendantAs<TextField>("emailTextField")->text(), "me@b.fr");
    EXPECT_EQ(view->getDescendantAs<TextField>("currentEmailTextfield")->text(), "CURRENT_EMAIL");
    EXPECT_EQ(view->getDescendantAs<TextField>("newEmailTextfield")->text(), "ENTER_NEW_EMAIL");
    EXPECT_EQ(view->getDescendantAs<TextField>("sendButton.textfield")->text(), "SEND_LINK");

    // The native input: an e-mail keyboard without blanks, line breaks and commas, focused.
    ASSERT_TRUE(Game::getNativeTextById(ChangeEmailScreen::NATIVE_TEXT_ID));
    EXPECT_EQ(input().restriction, "^ \r\n,");
    EXPECT_EQ(input().keyboardType, "email");
    EXPECT_EQ(input().returnKey, "default");
    EXPECT_EQ(input().currentText, "");
    EXPECT_GT(input().focusRequests, 0);

    // Away and back: the screen is built again, once, with a new input.
    const int children = screen->numChildren();
    manager->setCurrentScreen(std::make_shared<SettingsStandIn>(), true, 0);
    runFrames(10);
    EXPECT_EQ(stage->color(), 0x20A7FCu);
    // The test still holds the screen here, so the input has to be freed on leaving and not when
    // the screen is destroyed.
    EXPECT_FALSE(Game::getNativeTextById(ChangeEmailScreen::NATIVE_TEXT_ID));
    manager->showPreviousScreen();
    runFrames(60);
    // The same object comes back, so a screen must be able to build its content more than once.
    ASSERT_EQ(manager->getCurrentScreen(), screen);
    EXPECT_EQ(screen->numChildren(), children);
    EXPECT_EQ(stage->color(), 0xFFFFFFu);
    EXPECT_TRUE(Game::getNativeTextById(ChangeEmailScreen::NATIVE_TEXT_ID));

    // Leaving gives the stage its colour back and frees the input.
    screen->goBack();
    runFrames(60);
    EXPECT_EQ(manager->getCurrentScreen(), previous);
    // The return made the stage white a second time. What is restored now must still be the colour
    // from before the screen, not a white remembered on the way.
    EXPECT_EQ(stage->color(), 0x20A7FCu);
    EXPECT_FALSE(Game::getNativeTextById(ChangeEmailScreen::NATIVE_TEXT_ID));
}

TEST_F(EmailScreensTest, AnAddressIsLinkedTrimmedShownInTheSentPopupAndClosingItGoesBack) {
    auto screen = open<ChangeEmailScreen>();
    ASSERT_TRUE(screen);
    input().currentText = "  new@b.fr \t";
    tapSend(*screen);
    EXPECT_EQ(sounds.played, Strings{"SoundButtonClick"});
    EXPECT_EQ(fieldOf("api/v3/account/email/check", "email"), "new@b.fr");
    confirm("new@b.fr");
    // A reply finds its request only if the step before made the flow send it: check,
    // confirmation, pairing, then verify. Answering out of this order fails the assertion.
    ASSERT_TRUE(respond("api/v3/account/pairing/add", Value::object()));
    EXPECT_EQ(fieldOf("api/v3/account/email/verify", "email"), "new@b.fr");
    ASSERT_TRUE(respond("api/v3/account/email/verify", Value::object()));
    runFrames(40);

    // Unlike the confirmation, this popup comes up in the real manager, and the screen stays
    // beneath it until it is closed.
    auto sent = std::dynamic_pointer_cast<EmailSentPopUp>(manager->getCurrentPopUp());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->email(), "new@b.fr");
    EXPECT_EQ(manager->getCurrentScreen(), screen);
    tap(sent->clip()->getChildByName("button"));
    // Long enough for the popup to leave and for the screen change that follows.
    runFrames(80);
    EXPECT_EQ(manager->getCurrentScreen(), previous);
    EXPECT_TRUE(errorLogs().empty());
}

TEST_F(EmailScreensTest, AnEmptyInputDoesNothingAndTheReturnKeySends) {
    auto screen = open<ChangeEmailScreen>();
    ASSERT_TRUE(screen);
    // Not empty as typed, but empty once trimmed; neither a request nor the click sound may
    // follow.
    input().currentText = "  ";
    const std::size_t before = http.sent.size();
    tapSend(*screen);
    EXPECT_EQ(http.sent.size(), before);
    EXPECT_TRUE(sounds.played.empty());

    input().currentText = "new@b.fr";
    // The return key takes the same path as the button, the sound included.
    input().fireKeyDown(13);
    EXPECT_EQ(fieldOf("api/v3/account/email/check", "email"), "new@b.fr");
    EXPECT_EQ(sounds.played, Strings{"SoundButtonClick"});
}

TEST_F(EmailScreensTest, EachFailureShowsItsPopupAndTheWrongStateAndTheLogNeverHoldsTheAddress) {
    struct Case {
        const char* name;
        std::string typed;
        // Plays what follows the tap on send, the server's replies and the player's answer, and is
        // given the typed address.
        std::function<void(const std::string&)> fail;
        std::string popup;
        // The expected lines about a failed link; empty where the failure shows a popup but is not
        // logged.
        Strings logged;
    };
    // The cases fail at different steps. The malformed address gets its popup with no server reply
    // at all, the taken one fails at the check before any confirmation, the declined one at the
    // confirmation, and the other two at the pairing. An address linked elsewhere and a malformed
    // one have titles of their own and log nothing; the rest share one popup and log the reason
    // after a fixed text, such as "cannot pair secondary email :TOO_MANY_EMAILS".
    const std::vector<Case> cases = {
        {"linked elsewhere", "new@b.fr",
         [this](const std::string& email) {
             confirm(email);
             ASSERT_TRUE(respond("api/v3/account/pairing/add", Value::object({{"error", "LINKED_TO_ANOTHER_ACCOUNT"}})));
         },
         "EMAIL_ALREADY_EXIST_ERROR_POPUP_TITLE/EMAIL_ALREADY_EXIST_ERROR_POPUP_BODY", {}},
        {"malformed", "not-an-address", [](const std::string&) {},
         "INVALID_EMAIL_POPUP_TITLE/INVALID_EMAIL_POPUP_BODY", {}},
        {"too many", "new@b.fr",
         [this](const std::string& email) {
             confirm(email);
             ASSERT_TRUE(respond("api/v3/account/pairing/add", Value::object({{"error", "TOO_MANY_EMAILS"}})));
         },
         "EMAIL_ERROR_POPUP_TITLE/INVALID_EMAIL_POPUP_BODY", {"cannot pair secondary email :TOO_MANY_EMAILS"}},
        {"taken", "new@b.fr",
         [this](const std::string&) {
             ASSERT_TRUE(respond("api/v3/account/email/check", Value::object({{"error", "EMAIL_TAKEN"}})));
         },
         "EMAIL_ERROR_POPUP_TITLE/INVALID_EMAIL_POPUP_BODY", {"cannot pair secondary email :EMAIL_TAKEN"}},
        {"declined", "secret@b.fr", [this](const std::string& email) { confirm(email, false); },
         "EMAIL_ERROR_POPUP_TITLE/INVALID_EMAIL_POPUP_BODY", {"cannot pair secondary email :declined"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log checks below read the whole list, so lines from the turn before have to go.
        clientLogs.entries.clear();
        auto screen = open<ChangeEmailScreen>();
        ASSERT_TRUE(screen);
        input().currentText = c.typed;
        tapSend(*screen);
        c.fail(c.typed);
        runFrames(40);
        EXPECT_EQ(shownPopup(), c.popup);
        // Frame 3 of the outline is its wrong state, already set while the popup is still up.
        EXPECT_EQ(screen->emailOutline()->currentFrame(), 3);
        Strings logged;
        // Only the lines about the link are compared exactly; other errors may be logged beside
        // them.
        for (const std::string& line : errorLogs())
            if (line.find("cannot pair") != std::string::npos) logged.push_back(line);
        EXPECT_EQ(logged, c.logged);
        // Covers every error line, not just those about the link. The declined case matters most
        // here, because its future fails with the address as its value and the log has to say
        // "declined" instead.
        for (const std::string& line : errorLogs()) EXPECT_EQ(line.find(c.typed), std::string::npos) << line;
        // The popup and then the screen are taken away, since the next turn has to open from the
        // settings screen again.
        manager->removePopup();
        screen->goBack();
        runFrames(60);
        ASSERT_EQ(manager->getCurrentScreen(), previous);
    }
}

TEST_F(EmailScreensTest, TheValidationScreenMailsThePendingAddressAgainAndShowsNothing) {
    // Added before the screen opens, because the screen fills its input from the pending address.
    addPendingEmail("pending@b.fr");
    auto screen = open<ValidateEmailScreen>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->headerText(), "VALIDATE_EMAIL_HEADER");
    EXPECT_EQ(screen->view()->getDescendantAs<TextField>("newEmailTextfield")->text(), "NEW_EMAIL_LABEL");
    EXPECT_EQ(screen->view()->getDescendantAs<TextField>("sendButton.textfield")->text(), "RESEND_LINK_BTN");
    EXPECT_EQ(input().currentText, "pending@b.fr");

    // Together with the count after the tap this proves that one request went out: an unchanged
    // pending address is mailed again without the check and pairing steps.
    const std::size_t before = http.sent.size();
    tapSend(*screen);
    EXPECT_EQ(requestsTo("api/v3/account/email/verify"), 1);
    EXPECT_EQ(http.sent.size(), before + 1);
    EXPECT_EQ(fieldOf("api/v3/account/email/verify", "email"), "pending@b.fr");
    EXPECT_EQ(fieldOf("api/v3/account/email/verify", "mailType"), "verify");
    ASSERT_TRUE(respond("api/v3/account/email/verify", Value::object()));
    runFrames(40);
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    EXPECT_EQ(manager->getCurrentScreen(), screen);
    // The resend is silent, while linking another address, further down, plays the click.
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_TRUE(host.popupFutures.empty()) << "no confirmation";

    // Another address is linked as on the change screen.
    input().currentText = "other@b.fr";
    // The typed text decides the path: it no longer equals the pending address, so the full
    // linking flow starts with its check request.
    tapSend(*screen);
    EXPECT_EQ(fieldOf("api/v3/account/email/check", "email"), "other@b.fr");
    EXPECT_EQ(sounds.played, Strings{"SoundButtonClick"});
}

TEST_F(EmailScreensTest, BackFromTheValidationScreenRefreshesFirstWhileAddressesAreMissing) {
    // Leaves the player with one validated address and one pending, the state in which going back
    // asks for a refresh.
    addPendingEmail("pending@b.fr");
    for (const char* way : {"header", "back key"}) {
        SCOPED_TRACE(way);
        auto screen = open<ValidateEmailScreen>();
        ASSERT_TRUE(screen);
        // Taken anew each turn, as the count keeps growing over the loop.
        const int refreshes = settings.refreshCount;
        if (std::string(way) == "header")
            tap(headerBackButton(*screen));
        else
            NativeApplicationBackButtonUtil::onKeyDown(
                std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, 16777238));
        EXPECT_EQ(settings.refreshCount, refreshes + 1);
        runFrames(60);
        EXPECT_EQ(manager->getCurrentScreen(), screen) << "waits for the refresh";
        // The refresh is made to fail on purpose: going back has to wait for its end, not for its
        // success, or a player without a connection would be stuck on the screen.
        settings.refreshFuture->fail(Value("offline"));
        runFrames(60);
        EXPECT_EQ(manager->getCurrentScreen(), previous);
    }

    // Two validated addresses: straight back.
    ProfileService::instance().processMeData(
        Value::object({{"userId", ME}, {"authToken", "token-42"}, {"emails", Value::list({"me@b.fr", "two@b.fr"})}}));
    auto screen = open<ValidateEmailScreen>();
    ASSERT_TRUE(screen);
    // Opening a screen could refresh too, so the count is taken after it; only what goBack does is
    // measured.
    const int refreshes = settings.refreshCount;
    screen->goBack();
    runFrames(60);
    EXPECT_EQ(settings.refreshCount, refreshes);
    EXPECT_EQ(manager->getCurrentScreen(), previous);
}

// Pictures of the screens and popups in their main states, in English with the app's fonts
// (written to QX_SCREENSHOT_DIR when it is set).
TEST_F(EmailScreensTest, PicturesOfTheScreensAndPopups) {
    FontManager::initFonts();
    settings.languageSetting = "en";
    TranslationManager::instance().init();
    // Replaces the fake translations for this test; the fixture's destructor clears both pointers
    // again.
    UIUtils::setTranslationManager(&TranslationManager::instance());
    FontManager::setTranslationManager(&TranslationManager::instance());
    // The second address gives the popup for changing the primary one something to offer.
    ProfileService::instance().processMeData(
        Value::object({{"userId", ME}, {"authToken", "token-42"}, {"emails", Value::list({"me@b.fr", "second@b.fr"})}}));
    addPendingEmail("pending@b.fr");
    auto picture = [&](const std::string& name) {
        // Runs first, so that whatever was opened just before has time to settle before it is
        // drawn.
        runFrames(40);
        // The stage's own colour lies under everything, as on the device.
        auto background = std::make_shared<Shape>();
        background->graphics().beginFill(stage->color());
        background->graphics().drawRect(0, 0, 640, 1136);
        background->graphics().endFill();
        // Index 0 puts the shape under everything else. It is on the stage only while the picture
        // is drawn, so it does not add up from one picture to the next.
        stage->addChildAt(background, 0);
        auto bitmap = DisplayRenderer::renderToBitmap(*stage, 640, 1136);
        test::savePicture(bitmap, name + ".png");
        stage->removeChild(background.get());
        return bitmap;
    };

    auto change = open<ChangeEmailScreen>();
    ASSERT_TRUE(change);
    auto shot = picture("changeEmailScreen");
    ASSERT_TRUE(shot);
    // The header has the same blue that the fixture gave the stage, so the white pixel near the
    // bottom is what proves that the stage's colour changed.
    EXPECT_EQ(shot->getPixel(620, 20), 0x20A7FCu) << "header";
    EXPECT_EQ(shot->getPixel(5, 1000), 0xFFFFFFu) << "white stage";

    input().currentText = "new@b.fr";
    tapSend(*change);
    // Declining is the short way to the error popup: it needs one server reply and no pairing.
    confirm("new@b.fr", false);
    shot = picture("changeEmailScreen-error");
    ASSERT_TRUE(shot);
    EXPECT_NE(shot->getPixel(5, 1000), 0xFFFFFFu) << "dimmed by the overlay";
    manager->removePopup();
    // With the popup gone, the wrong state of the input is still there to be drawn.
    picture("changeEmailScreen-wrong");

    // From here each popup is shown without closing the one before, and the futures are dropped,
    // since only the looks matter.
    manager->showPopUpWithFuture("ConfirmEmailPopUp", {Value("new.address@example.com")});
    picture("confirmEmailPopUp");
    manager->showPopUpWithFuture("EmailSentPopUp", {Value("new.address@example.com")});
    picture("emailSentPopUp");
    manager->showValidateEmailPopUp();
    picture("validateEmailPopUp");
    // No button of this popup is tapped here, so it can do without callbacks.
    manager->setCurrentPopUp(std::make_shared<ChangePrimaryEmailPopup>(nullptr, nullptr));
    picture("changePrimaryEmailPopup");
    manager->removePopup();
    // Back to the settings screen first, so that the validation screen opens from the same place
    // as in the other tests.
    change->goBack();
    runFrames(60);

    auto validate = open<ValidateEmailScreen>();
    ASSERT_TRUE(validate);
    shot = picture("validateEmailScreen");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->getPixel(5, 1000), 0xFFFFFFu);
}

// The reminder rule reaches the validate popup through the game object and the screen manager.
class ValidateEmailReminderTest : public test::SessionFixture {
protected:
    ValidateEmailReminderTest() {
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        UIUtils::scaleRatio = 1;
        UIUtils::widthScaleRatio = 1;
    }
    // The stage belongs to this fixture, so the shared pointer to it is cleared before the member
    // goes.
    ~ValidateEmailReminderTest() override { UIUtils::setStage(nullptr); }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
};

TEST_F(ValidateEmailReminderTest, TheTenthGameWithoutAValidatedAddressShowsTheValidatePopup) {
    // Shared, because the game's configuration holds it as well while the test goes on asking it
    // for the current popup.
    auto manager = std::make_shared<ScreenManager>(stage);
    Game::Config config;
    config.appVersion = "2.1.0";
    config.stage = stage;
    config.screenManager = manager;
    // The game has to exist before the reminder is asked for, as the popup is reached through it.
    Game::create(std::move(config));
    ProfileService::instance().processMeData(
        Value::object({{"userId", ME}, {"authToken", "token-42"}, {"emails", Value::list({"me@b.fr"})}}));
    std::shared_ptr<User> user = proxy().getUser();
    ASSERT_TRUE(user);
    user->updateWithObject(Value::object({{"validatedEmail", false}}), false);
    // Sets the counter straight to 10 instead of playing ten games.
    user->setGamesSinceValidateEmailPopUp(10);
    PopUpController::showEmailValidationPopUp();
    EXPECT_TRUE(std::dynamic_pointer_cast<ValidateEmailPopUp>(manager->getCurrentPopUp()));
    // Showing the popup starts the count again from 0, so the reminder does not come back right
    // after the next game.
    EXPECT_EQ(user->getGamesSinceValidateEmailPopUp(), 0);
}

}  // namespace
}  // namespace qx
