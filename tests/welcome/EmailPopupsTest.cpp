/*
 * Checks how the e-mail popups lay themselves out, settle their futures, track themselves and
 * leave, with a real screen manager driving them. A test fills the translation table if it needs
 * texts of its own, opens a popup through the manager or the screen factory, runs frames and
 * closes it by a button, the overlay or the back key. The outcome is read from the future or
 * callbacks, the manager's current popup, the sounds and the promo records. Records pile up over a
 * test, so a test that wants only one turn's records notes the count before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/util/TextUtil.h"
#include "core/value/ClassName.h"
#include "server/ProfileService.h"
#include "platform/DeviceProfile.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "support/RecordingScreen.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/ScreenCallback.h"
#include "ui/navigation/ScreenFactory.h"
#include "welcome/ChangePrimaryEmailPopup.h"
#include "welcome/ConfirmEmailPopUp.h"
#include "welcome/EmailSentPopUp.h"
#include "welcome/PopUpValidateEmailResendEmailButton.h"
#include "welcome/ValidateEmailPopUp.h"
#include "welcome/WelcomeFixture.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// Translations from a table that also fill the placeholders in braces.
class FillingTranslations : public test::FakeTranslationManager {
public:
    // Looks the key up without values, then fills each passed name in turn, at every place it
    // occurs: "{n} coins" with n set to 250 becomes "250 coins". A placeholder whose name was not
    // passed stays as it stands.
    std::string getText(const std::string& key, const Value& values = {}) override {
        std::string text = FakeTranslationManager::getText(key);
        for (const std::string& name : values.keys())
            text = TextUtil::replaceAll(text, "{" + name + "}", values.get(name).toText());
        return text;
    }
};

// The e-mail popups over the real screen manager on an Android phone (back key on).
class EmailPopupsTest : public test::WelcomeFixture {
protected:
    // The members are built before this body runs, so the Android profile is already in force and
    // filling can be pointed to. UIUtils and FontManager each take their own translation pointer,
    // so both have to be moved to it.
    EmailPopupsTest() {
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
        UIUtils::setTranslationManager(&filling);
        FontManager::setTranslationManager(&filling);
        manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
    }

    template <class P>
    std::shared_ptr<P> current() const {
        // Null without a popup and also when the current one is of another type, so asserting the
        // result checks both.
        return std::dynamic_pointer_cast<P>(manager->getCurrentPopUp());
    }
    static void tap(const DisplayObjectPtr& target) {
        // A failed assertion leaves only this helper, not the calling test, which runs on without
        // the click.
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    void tapOverlay() { tap(manager->getOverlay()); }
    static void backKey() {
        NativeApplicationBackButtonUtil::onKeyDown(std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, 16777238));
    }
    // "promoDisplay:name" and "promoAction:interaction:ref" of the records after the first skip.
    Strings promos(std::size_t skip = 0) {
        // Lets queued work run first, so that records still on their way are counted too.
        loop().flush();
        Strings out;
        for (const Value& r : allRecords()) {
            const std::string name = r["eventName"].text();
            if (name == "promoDisplay") out.push_back("promoDisplay:" + r["promoName"].text() + ":" + r["promoType"].text());
            if (name == "promoAction")
                out.push_back("promoAction:" + r["promoInteraction"].text() + ":" + r["promoRef"].text());
        }
        // The skip counts the strings built above, not the raw records. It is capped at their
        // number, so a skip of 5 with 3 strings gives an empty list instead of an iterator past
        // the end.
        return Strings(out.begin() + static_cast<std::ptrdiff_t>(std::min(skip, out.size())), out.end());
    }
    // A missing view or field gives a marker rather than an empty string, so a check against ""
    // still demands that the field exists.
    static std::string text(const MovieClipPtr& view, const std::string& path) {
        auto field = view ? view->getDescendantAs<TextField>(path) : nullptr;
        return field ? field->text() : "<none>";
    }

    DeviceProfileScope android{"android"};
    FillingTranslations filling;
    // The very table that filling reads. Tests set their entries before they open a popup; a key
    // without an entry shows as itself, such as "YES_BTN".
    std::map<std::string, std::string>& texts = filling.texts;
};

TEST_F(EmailPopupsTest, ConfirmEmailSettlesOnceByHowItClosesAndTracksOneActionForIt) {
    struct Case {
        const char* way;
        bool confirmed;
        bool atOnce;  // settled without the slide-out
        // The actions expected after the display record, which is the same for each way.
        Strings tracked;
    };
    // The overlay is the one way that tracks two actions: the close itself, then the cancel that
    // comes with declining. The back key tracks just the cancel.
    const std::vector<Case> cases = {
        {"yes", true, false, {"promoAction:click:"}},
        {"no", false, false, {"promoAction:click:cancel"}},
        {"overlay", false, false, {"promoAction:close:", "promoAction:click:cancel"}},
        {"back", false, true, {"promoAction:click:cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        const std::size_t before = promos().size();
        FuturePtr answer = manager->showPopUpWithFuture("ConfirmEmailPopUp", {Value("a@b.fr")});
        auto popup = current<ConfirmEmailPopUp>();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->email(), "a@b.fr");
        runFrames(40);
        const std::string way = c.way;
        if (way == "yes") tap(popup->clip()->getChildByName("yesButton"));
        if (way == "no") tap(popup->clip()->getChildByName("noButton"));
        if (way == "overlay") tapOverlay();
        if (way == "back") backKey();
        // No frame has run since the input, so this tells the back key's immediate answer from the
        // others, which settle during the 30 frames below.
        EXPECT_EQ(answer->isComplete(), c.atOnce);
        runFrames(30);
        ASSERT_TRUE(answer->isComplete());
        EXPECT_EQ(answer->isSuccess(), c.confirmed);
        // The address is on the right side of the result after a yes and on the left after a
        // decline, so a caller gets it either way.
        EXPECT_EQ(c.confirmed ? answer->result()->getRight() : answer->result()->getLeft(), Value("a@b.fr"));
        EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
        Strings expected{"promoDisplay:confirm email:overlay"};
        expected.insert(expected.end(), c.tracked.begin(), c.tracked.end());
        EXPECT_EQ(promos(before), expected);
        // Only the two buttons make a sound. The list is emptied afterwards because this count is
        // not taken relative to an earlier one.
        EXPECT_EQ(sounds.played.size(), way == "yes" || way == "no" ? 1u : 0u);
        sounds.played.clear();
    }
}

TEST_F(EmailPopupsTest, ConfirmEmailTracksItsCloseEvenWhenItsAnswerOpensAnotherPopup) {
    // As the linking flow does: a decline leads to the screen's error popup, a yes to the
    // loading screen, both of which take the current popup away.
    for (const char* way : {"back", "yes"}) {
        SCOPED_TRACE(way);
        const std::size_t before = promos().size();
        FuturePtr answer = manager->showPopUpWithFuture("ConfirmEmailPopUp", {Value("a@b.fr")});
        // Attached before any input, so they run when the answer settles and replace the popup
        // during its close. An action tracked only at the end of an undisturbed close would be
        // missing from the records below.
        answer->onError([this] { manager->showErrorPopup("T", "M"); });
        answer->onSuccess([this] { manager->showLoadingScreen(); });
        auto popup = current<ConfirmEmailPopUp>();
        ASSERT_TRUE(popup);
        runFrames(40);
        if (std::string(way) == "back")
            backKey();
        else
            tap(popup->clip()->getChildByName("yesButton"));
        runFrames(30);
        EXPECT_TRUE(answer->isComplete());
        // The extra parentheses keep the macro from splitting the braced list at its comma.
        EXPECT_EQ(promos(before), (Strings{"promoDisplay:confirm email:overlay",
                                           std::string(way) == "back" ? "promoAction:click:cancel" : "promoAction:click:"}));
        // Each turn leaves one of the two up: the error popup after the back key, the loading
        // screen after a yes. Clearing both lets the next turn start from the bare screen.
        manager->removePopup();
        manager->removeLoadingScreen();
    }
}

TEST_F(EmailPopupsTest, ConfirmEmailShowsTheAddressBelowTheGrownBodyWithTheButtonsAtTheBottom) {
    // Long enough to wrap, so the body grows and the address has to move down with it.
    texts["SIGNUP_CHECK_EMAIL_POPUP_BODY"] =
        "A much longer body that needs several lines to be read in full by the player, and then some more.";
    manager->showPopUpWithFuture("ConfirmEmailPopUp", {Value("long.address@example.com")});
    auto popup = current<ConfirmEmailPopUp>();
    ASSERT_TRUE(popup);
    const MovieClipPtr view = popup->clip();
    EXPECT_EQ(view->currentLabel(), "elementBelow");
    EXPECT_EQ(view->getDescendantAs<MovieClip>("topGraphic")->currentLabel(), "email");
    auto body = view->getDescendantAs<TextField>("text");
    auto address = view->getDescendantAs<TextField>("additionalElement2");
    ASSERT_TRUE(body && address);
    EXPECT_EQ(address->text(), "long.address@example.com");
    // Up to one pixel of overlap passes: a body at 100 with a height of 80 wants the address at
    // 179 or further down.
    EXPECT_GE(address->y(), body->y() + body->height() - 1);
    const auto background = view->getChildByName("background");
    for (const char* name : {"yesButton", "noButton"}) {
        auto button = view->getChildByName(name);
        ASSERT_TRUE(button) << name;
        // The buttons are tied to the background, not to the text above them: with a background
        // 400 high, their bottom edge must lie between 389.5 and 390.5.
        EXPECT_NEAR(button->y() + button->height(), background->height() - 10, 0.5) << name;
        EXPECT_GT(button->y(), address->y() + address->height() - 1) << name;
    }
    EXPECT_EQ(text(view, "yesButton.text"), "YES_BTN");
    EXPECT_EQ(text(view, "noButton.text"), "NO_BTN");
}

TEST_F(EmailPopupsTest, EmailSentCompletesOnEveryCloseAndStylesOnlyTheFirstPlaceholder) {
    // The table holds a backslash and an n as two characters, which the popup turns into a line
    // break. The second placeholder has to survive, so the popup cannot pass the address to
    // getText as a value: that would fill both.
    texts["EMAIL_SENT_TO"] = "Sent to {email}\\nNot {email}";
    for (const char* way : {"button", "overlay", "back"}) {
        SCOPED_TRACE(way);
        FuturePtr closed = manager->showPopUpWithFuture("EmailSentPopUp", {Value("me@b.fr")});
        auto popup = current<EmailSentPopUp>();
        ASSERT_TRUE(popup);
        runFrames(40);
        auto body = popup->clip()->getDescendantAs<TextField>("text");
        // This field stays hidden and only lends its default colour to the address inside the
        // body.
        auto style = popup->clip()->getDescendantAs<TextField>("email");
        ASSERT_TRUE(body && style);
        EXPECT_EQ(body->text(), "Sent to me@b.fr\nNot {email}");
        EXPECT_FALSE(style->visible());
        // In the filled text the address takes characters 8 to 14, so the range ends at 15, one
        // past it. The line break is character 15 and the last line runs from 16 to 26.
        EXPECT_EQ(body->getTextFormat(8, 15).color, style->defaultTextFormat().color);
        EXPECT_NE(body->getTextFormat(0, 7).color, style->defaultTextFormat().color);
        EXPECT_NE(body->getTextFormat(16, 27).color, style->defaultTextFormat().color);
        const std::string w = way;
        if (w == "button") tap(popup->clip()->getChildByName("button"));
        if (w == "overlay") tapOverlay();
        if (w == "back") backKey();
        runFrames(30);
        EXPECT_TRUE(closed->isSuccess());
        EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    }
    EXPECT_TRUE(promos().empty()) << "the sent popup is not tracked";

    // Replaced before it closes: the future stays pending.
    FuturePtr replaced = manager->showPopUpWithFuture("EmailSentPopUp", {Value("me@b.fr")});
    runFrames(5);
    // Code that waits on the popup's future must not count on an answer once another popup has
    // taken its place.
    manager->showErrorPopup("T", "M");
    runFrames(40);
    EXPECT_FALSE(replaced->isComplete());
}

TEST_F(EmailPopupsTest, EmailSentWithoutThePlaceholderAppendsTheAddress) {
    // The space at the end belongs to the translation; the address is joined on with nothing added
    // between.
    texts["EMAIL_SENT_TO"] = "Check your inbox: ";
    manager->showPopUpWithFuture("EmailSentPopUp", {Value("me@b.fr")});
    auto popup = current<EmailSentPopUp>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(text(popup->clip(), "text"), "Check your inbox: me@b.fr");
    EXPECT_EQ(text(popup->clip(), "button.text"), "GREAT_BTN");
    EXPECT_EQ(popup->clip()->getDescendantAs<MovieClip>("topGraphic")->currentLabel(), "email");
}

TEST_F(EmailPopupsTest, ValidateEmailShowsTheRewardOnlyAndItsResendButtonOpensTheAccountSettings) {
    test::ScreenStandIns standIns;
    // Makes the name open a recording screen, whose className later shows where the resend button
    // led.
    standIns.screen("AccountSettingsScreen");
    texts["N_COINS"] = "{n} coins";
    manager->showValidateEmailPopUp();
    auto popup = current<ValidateEmailPopUp>();
    ASSERT_TRUE(popup);
    const MovieClipPtr view = popup->clip();
    EXPECT_EQ(text(view, "title"), "VALIDATE_EMAIL_TITLE");
    // The amount is not set by the test: the popup itself passes 250 as n.
    EXPECT_EQ(text(view, "getFreeCoinsText"), "250 coins");
    EXPECT_EQ(text(view, "emailAddress"), "") << "no reminder pending";
    EXPECT_GT(popup->topGraphicHeight(), 0);
    runFrames(40);

    // The resend button's looks follow the touch.
    auto* resend = popup->resendButton();
    ASSERT_TRUE(resend);
    EXPECT_EQ(resend->textField()->text(), "POPUP_VALIDATE_RESEND");
    EXPECT_EQ(resend->textField()->textColor(), PopUpValidateEmailResendEmailButton::NORMAL_COLOR);
    resend->clip()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_DOWN));
    EXPECT_EQ(resend->clip()->currentFrame(), 2);
    EXPECT_EQ(resend->textField()->textColor(), PopUpValidateEmailResendEmailButton::PRESSED_COLOR);
    // Sliding off the button has to undo both the frame and the text colour, or it would keep its
    // pressed look without a click.
    resend->clip()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_OUT));
    EXPECT_EQ(resend->clip()->currentFrame(), 1);
    EXPECT_EQ(resend->textField()->textColor(), PopUpValidateEmailResendEmailButton::NORMAL_COLOR);

    // No frame runs after this click, so the removal and the change of screen both have to happen
    // within the event.
    tap(resend->clip());
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr) << "removed at once";
    auto settings = std::dynamic_pointer_cast<test::RecordingScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->className, "AccountSettingsScreen");
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(promos(), (Strings{"promoDisplay:validate email:overlay", "promoAction:click:"}));
}

TEST_F(EmailPopupsTest, ValidateEmailSlidesOutOnTheOverlayAndGoesAtOnceOnTheBackKey) {
    manager->showValidateEmailPopUp();
    runFrames(40);
    tapOverlay();
    EXPECT_TRUE(manager->getCurrentPopUp()) << "sliding out";
    runFrames(30);
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);

    manager->showValidateEmailPopUp();
    runFrames(40);
    backKey();
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    // The second display has no action after it: the back key removes this popup untracked, while
    // the confirm popup tracks a cancel for the same key.
    EXPECT_EQ(promos(), (Strings{"promoDisplay:validate email:overlay", "promoAction:close:",
                                 "promoDisplay:validate email:overlay"}));
}

TEST_F(EmailPopupsTest, ChangePrimaryEmailRunsYesAfterItsRemovalAndNoOnEveryOtherClose) {
    // The popup takes both addresses from the profile, not from its arguments: the second in the
    // list is offered as the new primary one, the first is named as the one that goes.
    ProfileService::instance().processMeData(
        Value::object({{"userId", "42"}, {"emails", Value::list({"first@b.fr", "second@b.fr"})}}));
    texts["CHOOSE_PRIMARY_EMAIL"] = "Make {emailAddress} primary?";
    texts["EMAIL_WILL_BE_DELETED"] = "{emailAddress} goes.";
    for (const char* way : {"yes", "no", "overlay", "back"}) {
        SCOPED_TRACE(way);
        // Declared inside the loop so that each turn starts empty. The callbacks hold it by
        // reference, so the close has to finish within the turn.
        Strings ran;
        // The yes callback notes whether a popup is still current; "yes-shown" would mean that it
        // ran before the removal.
        auto popup = std::dynamic_pointer_cast<ChangePrimaryEmailPopup>(ScreenFactory::create(
            "ChangePrimaryEmailPopup", {ScreenCallback::wrap([&] { ran.push_back(manager->getCurrentPopUp() ? "yes-shown" : "yes"); }),
                                        ScreenCallback::wrap([&] { ran.push_back("no"); })}));
        ASSERT_TRUE(popup);
        manager->setCurrentPopUp(popup);
        runFrames(40);
        EXPECT_EQ(popup->sprite()->getDescendantAs<MovieClip>("topGraphic")->currentLabel(), "email");
        EXPECT_EQ(text(popup->sprite(), "title"), "CHANGE_EMAIL");
        EXPECT_EQ(text(popup->sprite(), "text"), "Make second@b.fr primary?");
        EXPECT_EQ(text(popup->sprite(), "note"), "first@b.fr goes.");
        EXPECT_EQ(text(popup->sprite(), "yesButton.text"), "YES_BTN");
        const std::string w = way;
        if (w == "yes") tap(popup->sprite()->getChildByName("yesButton"));
        if (w == "no") tap(popup->sprite()->getChildByName("noButton"));
        if (w == "overlay") tapOverlay();
        if (w == "back") backKey();
        runFrames(30);
        // A list of exactly one entry rules out a callback that ran twice, and a yes followed by
        // the no of the close.
        EXPECT_EQ(ran, Strings{w == "yes" ? "yes" : "no"});
    }
    EXPECT_TRUE(promos().empty());
}

}  // namespace
}  // namespace qx
