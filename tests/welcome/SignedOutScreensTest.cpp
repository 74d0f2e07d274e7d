/*
 * Taps and calls the welcome, password, sign-up and welcome-back screens and checks where they
 * lead, what they display and what they record. Accounts go through MobileAuthController into a
 * static store, which the fixture empties around each test, and texts come from the fake
 * translations, which a test fills before it builds the screen that reads them. Screens change
 * through the fixture's ScreenManager with a duration of 0, and time passes as frames of 17 ms.
 * Results are read from the manager's current screen and history, the text fields, the tracking
 * records and the actions of the fake device.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "platform/DeviceProfile.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "ui/FontManager.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/text/Utf8.h"
#include "server/MobileAuthController.h"
#include "support/FakeSpecialEventScreenController.h"
#include "welcome/PasswordScreen.h"
#include "welcome/SignUpScreen.h"
#include "welcome/WelcomeBackScreen.h"
#include "welcome/WelcomeFixture.h"
#include "welcome/WelcomeScreen.h"

namespace qx {
namespace {

class SignedOutScreensTest : public test::WelcomeFixture {
protected:
    // The store is static and outlives a test, so it is emptied before and after: an account left
    // behind would change how many the welcome-back screen offers.
    SignedOutScreensTest() { Vono::store().purgeStore(vono_sdk); }
    ~SignedOutScreensTest() override { Vono::store().purgeStore(vono_sdk); }

    // The assert on a missing target ends this helper, not the test that called it, so the checks
    // after the tap still run.
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // Three frames, about 51 ms, let the new screen settle; a test that waits on something longer
    // runs more frames itself.
    void show(const std::shared_ptr<DisplayObjectContainer>& screen, bool keep = false) {
        manager->setCurrentScreen(screen, keep, 0);
        runFrames(3);
    }
    // The last name is always L, so the first name Newest is displayed as "Newest L". The account
    // has neither a Facebook id nor a token.
    static void addAccount(const std::string& id, const std::string& first, double lastConnection,
                           const std::string& email = "") {
        MobileAuthController::instance().processPotentialAccountData(
            vono_sdk, Value::object({{"userId", id},
                                     {"firstName", first},
                                     {"lastName", "L"},
                                     {"email", email},
                                     {"lastConnectionTime", lastConnection}}));
    }
    static std::string textOf(const std::shared_ptr<MovieClip>& view, const std::string& path) {
        auto field = view->getDescendantAs<TextField>(path);
        return field ? field->text() : "<none>";
    }

    test::FakeSpecialEventScreenController specialEvents;
};

TEST_F(SignedOutScreensTest, BackFromThePasswordScreenReturnsToTheKeptWelcomeElseToANewOne) {
    // Opened from the welcome screen: back to that same screen, the history emptied.
    auto welcome = std::make_shared<WelcomeScreen>();
    // The test keeps its own pointer to this screen, which also makes the later check for a
    // different one sound: its address cannot be reused meanwhile.
    show(welcome);
    auto password = std::make_shared<PasswordScreen>("a@b.fr", true);
    show(password, true);
    ASSERT_EQ(manager->historySize(), 1u);
    tap(password->backButton());
    // About one second of loop time for the way back to finish.
    runFrames(60);
    EXPECT_EQ(manager->getCurrentScreen(), welcome);
    EXPECT_EQ(manager->historySize(), 0u);

    // Opened from the welcome-back screen: a new welcome screen, the welcome-back one dropped.
    addAccount("1", "Ann", 10);
    auto welcomeBack = std::make_shared<WelcomeBackScreen>();
    // Replaces the welcome screen without keeping it, so the welcome-back screen is the one in the
    // history when the password screen opens next.
    show(welcomeBack);
    auto again = std::make_shared<PasswordScreen>("a@b.fr", true);
    show(again, true);
    runFrames(70);  // past the tap guard
    tap(again->backButton());
    runFrames(60);
    auto current = manager->getCurrentScreen();
    EXPECT_TRUE(std::dynamic_pointer_cast<WelcomeScreen>(current));
    EXPECT_NE(current, welcome);
    EXPECT_EQ(manager->historySize(), 0u);
    // One record for each of the two taps, both sent under the password page's name, whichever
    // screen follows.
    EXPECT_EQ(pageActions(), (std::vector<std::string>{"enter password/click/back", "enter password/click/back"}));
}

// The sign-up's question, centred above the address, wraps onto even lines: as many as at the
// field's full width, the last never one short word alone, and it stays centred on the screen.
TEST_F(SignedOutScreensTest, TheSignUpsQuestionWrapsOntoEvenLines) {
    // The count is that of the text at the field's full width; the balanced field must reach the
    // same count with narrower lines.
    const struct {
        const char* text;
        int lines;
    } cases[] = {
        {"Create a new account with", 1},
        {"Would you like to create a new account with", 1},
        {"Would you like to create a new account of your own with", 2},
        {"Would you like to create a new account for yourself with the address", 2},
        {"Would you like to create a brand new account for yourself with", 2},
        {"Would you like to create a new account of your very own on this device and then go on with", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        translations.texts["WOULD_YOU_LIKE_TO_CREATE_A_NEW_ACCOUNT_WITH"] = c.text;
        auto screen = std::make_shared<SignUpScreen>("new@example.com");
        show(screen);
        screen->prepareForTransitionIn();
        ASSERT_TRUE(screen->view());
        auto action = screen->view()->getDescendantAs<TextField>("actionText");
        ASSERT_TRUE(action);
        // The same text at the field's full width, for its number of lines.
        auto full = ClipLibrary::instance().create(SignUpScreen::LINKAGE_NAME)->getDescendantAs<TextField>("actionText");
        FontManager::setFormatedText(full, c.text);
        // Checks the table itself first: if the font's measures changed, a case could stop
        // wrapping as intended and prove nothing.
        ASSERT_EQ(full->numLines(), c.lines) << "the case's lines at the full width";
        EXPECT_EQ(action->numLines(), full->numLines());
        const double widest = action->textWidth();
        for (int line = 0; line < action->numLines(); ++line) {
            const auto metrics = action->getLineMetrics(line);
            ASSERT_TRUE(metrics);
            // With several lines each must reach 60% of the widest: if that is 300, none may be
            // under 180. A single line must be as wide as the whole text.
            EXPECT_GE(metrics->width, (action->numLines() > 1 ? 0.6 : 1.0) * widest) << "line " << line;
        }
        // A narrowed field must also move: if the full one is at 20 with width 600, its centre is
        // 320, so a width of 400 needs x at 120, give or take 1.
        EXPECT_NEAR(action->x() + action->width() / 2, full->x() + full->width() / 2, 1) << "centred";
    }
}

TEST_F(SignedOutScreensTest, WelcomeBackOffersTheTwoNewestAccountsOrTheOnlyOne) {
    // Added neither oldest first nor newest first, so the order of adding cannot pass for the
    // order by last connection: 300 and 200 are offered, 100 is left out.
    addAccount("1", "Old", 100);
    addAccount("3", "Newest", 300);
    addAccount("2", "Middle", 200);
    auto screen = std::make_shared<WelcomeBackScreen>();
    show(screen);
    EXPECT_EQ(screen->view()->currentLabel(), "2players");
    // No text is set for this key, so the fake translations show the key itself.
    EXPECT_EQ(textOf(screen->view(), "title"), "WELCOME_BACK_CHOOSE_ACCOUNT");
    EXPECT_EQ(textOf(screen->view(), "account1Button.nameText.textfield"), "Newest L");
    EXPECT_EQ(textOf(screen->view(), "account2Button.nameText.textfield"), "Middle L");
    EXPECT_EQ(textOf(screen->view(), "notMeText"), "NOT_ME_LOGIN");
    EXPECT_TRUE(screen->view()->getDescendantAs<MovieClip>("account1Button")->isPlaying());

    // Leaves Solo as the single stored account; the three from above would otherwise still count.
    Vono::store().purgeStore(vono_sdk);
    addAccount("9", "Solo", 5);
    auto one = std::make_shared<WelcomeBackScreen>();
    manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
    show(one);
    EXPECT_EQ(one->view()->currentLabel(), "1player");
    EXPECT_EQ(textOf(one->view(), "title"), "WELCOME_BACK_TAP_TO_ENTER");
    EXPECT_EQ(textOf(one->view(), "account1Button.nameText.textfield"), "Solo L");
}

TEST_F(SignedOutScreensTest, AnAccountWithoutFacebookOrTokenOpensThePasswordScreenForASecondEditionAccount) {
    addAccount("7", "Pat", 50, "pat@b.fr");
    auto screen = std::make_shared<WelcomeBackScreen>();
    show(screen);
    tap(screen->view()->getDescendant("account1Button"));
    // Read without running a frame: the manager already gives the password screen as current right
    // after the tap.
    auto password = std::dynamic_pointer_cast<PasswordScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(password);
    EXPECT_EQ(password->email(), "pat@b.fr");
    EXPECT_TRUE(password->isQx2User());
    // The welcome-back screen was kept in the history, and its button, which plays while it waits
    // for a choice, has stopped.
    EXPECT_EQ(manager->getPreviousScreen(), screen);
    EXPECT_FALSE(screen->view()->getDescendantAs<MovieClip>("account1Button")->isPlaying());
}

TEST_F(SignedOutScreensTest, TwoQuickTapsOnAnAccountStartOneSignInAndSendThePotentialActionTwice) {
    // The Facebook id is what sets this account apart from those of addAccount, and it sends the
    // tap to a Facebook login instead of the password screen.
    MobileAuthController::instance().processPotentialAccountData(
        vono_sdk, Value::object({{"userId", "8"}, {"firstName", "Fb"}, {"facebookId", "fb8"}, {"lastConnectionTime", 9}}));
    auto screen = std::make_shared<WelcomeBackScreen>();
    show(screen);
    auto button = screen->view()->getDescendant("account1Button");
    tap(button);
    tap(button);
    EXPECT_EQ(manager->getCurrentScreen(), screen);  // the Facebook login runs under the overlay
    EXPECT_EQ(sounds.played.size(), 1u);
    // The first tap sends "potential" and then "potential account"; the second sends "potential"
    // alone. The single sound confirms that the sign-in was not started again.
    EXPECT_EQ(pageActions(), (std::vector<std::string>{"welcome back/click/potential", "welcome back/click/potential account",
                                                       "welcome back/click/potential"}));
}

TEST_F(SignedOutScreensTest, TheFirstEditionNoticeIsAskedForOnlyWhileNotShown) {
    specialEvents.qx2OfferShown = false;
    show(std::make_shared<WelcomeScreen>());
    show(std::make_shared<WelcomeBackScreen>());
    // Two screens are shown but one call is expected, so a second request would fail here.
    EXPECT_EQ(specialEvents.calls, (std::vector<std::string>{"SpecialEventScreenController.showQX2Offer"}));
}

// The terms at the foot of a tablet's stage take the stage's width less their drawn margins, so a
// line the stage holds is not wrapped in the view's column; a phone keeps the column as drawn.
TEST_F(SignedOutScreensTest, OnATabletTheTermsTakeTheStagesWidthAtItsFoot) {
    translations.texts["TERMS_AND_PRIVACY_POPUP_BODY"] =
        "By signing in you accept our {termsLink}Terms of Use{/termsLink} and our {privacyLink}Privacy Policy{/privacyLink}.";
    // The last column tells the two layouts apart: the same sentence needs two lines in the
    // phone's column and one across the tablet's stage.
    const struct {
        const char* profile;
        double stageWidth, stageHeight, scale;
        int lines;
    } cases[] = {{"iphone", 640, 1136, 1, 2}, {"ipad", 1536, 2048, 1.2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        // Lasts for one turn of the loop. The sizes and the ratio beside it are static and must be
        // set before the screen is built.
        DeviceProfileScope device(c.profile);
        UIUtils::setStageWidth(static_cast<int>(c.stageWidth));
        UIUtils::setStageHeight(static_cast<int>(c.stageHeight));
        UIUtils::scaleRatio = c.scale;
        auto screen = std::make_shared<WelcomeScreen>();
        show(screen);
        auto field = screen->view()->getDescendantAs<TextField>("disclaimerText");
        ASSERT_TRUE(field);
        EXPECT_EQ(field->numLines(), c.lines);
        const Rectangle box = field->getBounds(stage.get());
        // The margin grows with the ratio: 40 on the phone and 40 * 1.2 = 48 on the tablet, with
        // centres at 320 and 768.
        EXPECT_NEAR(box.x, 40 * c.scale, 1) << "the drawn margin at the stage's edge";
        EXPECT_NEAR(box.x + box.width / 2, c.stageWidth / 2, 1) << "centred on the stage";
    }
    // The ratio is static and would otherwise stay at the tablet's 1.2.
    UIUtils::scaleRatio = 1;
}

TEST_F(SignedOutScreensTest, ALinkOpensFromItsFirstCharacterToTheOneJustAfterItsLabel) {
    translations.texts["TERMS_AND_PRIVACY_POPUP_BODY"] = "See {termsLink}Terms{/termsLink} and {privacyLink}Privacy{/privacyLink}.";
    auto screen = std::make_shared<WelcomeScreen>();
    show(screen);
    EXPECT_EQ(textOf(screen->view(), "disclaimerText"), "See Terms and Privacy.");
    // Each pair holds the first index and the one just after the last letter: "Terms" fills 4 to
    // 8, and 9 is the space behind it.
    EXPECT_EQ(screen->termsRange(), (std::pair<int, int>{4, 9}));
    EXPECT_EQ(screen->privacyRange(), (std::pair<int, int>{14, 21}));
    // Tries both edges of each label. Index 9 is the space after "Terms" and 21 the full stop
    // after "Privacy", and both still open the link; 22 is the length of the text and opens
    // nothing.
    const struct {
        int index;
        const char* opened;
    } cases[] = {{3, nullptr}, {4, "terms"}, {9, "terms"}, {11, nullptr}, {14, "privacy"}, {21, "privacy"}, {22, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Emptied for each index, so an address opened by an earlier case cannot satisfy this one.
        fakes.deviceCapabilities->actions.clear();
        screen->openLinkAt(c.index);
        std::vector<std::string> expected;
        if (c.opened) expected.push_back("openURL " + (std::string(c.opened) == "terms" ? Game::TOS_URL() : Game::PRIVACY_POLICY_URL()));
        EXPECT_EQ(fakes.deviceCapabilities->actions, expected);
    }
}

TEST_F(SignedOutScreensTest, TheLinksAreColouredOnTheirOwnLettersWhateverComesBefore) {
    // Two-byte letters before and inside the labels (German, Russian).
    const struct {
        const char* body;
        const char* terms;
        const char* privacy;
    } cases[] = {
        {"Mit der Anmeldung akzeptierst du unsere {termsLink}Nutzungsbedingungen{/termsLink} und "
         "{privacyLink}Datenschutzerkl\xC3\xA4rung{/privacyLink}.",
         "Nutzungsbedingungen", "Datenschutzerkl\xC3\xA4rung"},
        {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBD\xD0\xB8\xD0\xBC\xD0\xB0\xD1\x8E {termsLink}\xD0\xA3\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xB8\xD1\x8F{/termsLink} \xD0\xB8 "
         "{privacyLink}\xD0\x9F\xD0\xBE\xD0\xBB\xD0\xB8\xD1\x82\xD0\xB8\xD0\xBA\xD1\x83{/privacyLink}",
         "\xD0\xA3\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xB8\xD1\x8F", "\xD0\x9F\xD0\xBE\xD0\xBB\xD0\xB8\xD1\x82\xD0\xB8\xD0\xBA\xD1\x83"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        translations.texts["TERMS_AND_PRIVACY_POPUP_BODY"] = c.body;
        show(std::make_shared<Sprite>());  // a welcome screen comes after another screen
        auto screen = std::make_shared<WelcomeScreen>();
        show(screen);
        auto field = screen->view()->getDescendantAs<TextField>("disclaimerText");
        ASSERT_TRUE(field);
        const std::string& shown = field->text();
        // The first character stands outside both labels in each case, so its colour serves as the
        // plain one.
        const std::uint32_t plain = field->getTextFormat(0).color.value_or(0);
        // The colour of every character of the text, '+' where it is not the plain one.
        std::string marks, expected;
        // Steps by whole characters but passes byte positions, so a two-byte letter gives one
        // mark. A colour range counted in letters would show up as shifted marks.
        for (std::size_t i = 0; i < shown.size(); i = Utf8::characterEnd(shown, i))
            marks += field->getTextFormat(static_cast<int>(i)).color.value_or(0) == plain ? '.' : '+';
        for (std::size_t i = 0; i < shown.size(); i = Utf8::characterEnd(shown, i)) {
            const auto inside = [&](const char* label) {
                // Byte positions, like i, so the two can be compared directly. A label that is not
                // in the text gives npos, which no i reaches, so nothing is marked for it.
                const std::size_t at = shown.find(label);
                return i >= at && i < at + std::string(label).size();
            };
            expected += inside(c.terms) || inside(c.privacy) ? '+' : '.';
        }
        EXPECT_EQ(marks, expected);
        // A tap on the last letter of a label opens it; one just before it does not.
        fakes.deviceCapabilities->actions.clear();
        // The label's last byte may be the second half of a letter, so it is moved back to the
        // letter's start: the Russian privacy label has 16 bytes, its last byte is at offset 15
        // and its last letter starts at 14.
        screen->openLinkAt(static_cast<int>(Utf8::characterStart(shown, shown.find(c.privacy) + std::string(c.privacy).size() - 1)));
        // The space before the terms label must add nothing, which is why the list below holds the
        // privacy address alone.
        screen->openLinkAt(static_cast<int>(shown.find(c.terms)) - 1);
        EXPECT_EQ(fakes.deviceCapabilities->actions, (std::vector<std::string>{"openURL " + Game::PRIVACY_POLICY_URL()}));
    }
}

}  // namespace
}  // namespace qx
