/*
 * Checks which ways to share the two invite popups offer, what a tap sets off, how they close and
 * whether they fit a phone and a tablet. A test puts a popup on the real screen manager,
 * dispatches clicks at its children and reads the results from shared records of share calls,
 * device actions, sounds and tracked promotions. These records grow during a test, so a loop over
 * cases clears them or notes their length first. The picture tests swap in a stage of the device's
 * size before a popup is shown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "opponents/InviteFacebookPopUp.h"
#include "opponents/InviteFriendPopUp.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakeNativeServices.h"
#include "support/FakeShareController.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/TranslationManager.h"
#include "welcome/WelcomeFixture.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// The share controller, noting what the e-mail invitation found when it ran.
class NotingShareController : public test::FakeShareController {
public:
    void sendShareInfoEmail(const std::string& email) override {
        // The call is recorded before the hook runs, and the hook runs inside the call. It
        // therefore sees the popup, sounds and tracking just as they are when the mail composer
        // would open.
        FakeShareController::sendShareInfoEmail(email);
        if (onEmail) onEmail();
    }
    // Empty unless a test sets it, and skipped while empty.
    std::function<void()> onEmail;
};

// The two invite popups over the real screen manager on a phone, with a player, the device's
// capabilities and the share controller standing in; the sounds, the share controller's
// actions and the tracking go into one log.
class InvitePopupsTest : public test::WelcomeFixture {
protected:
    // setPlayer reaches the user through SessionProxy::instance(), so the session has to be
    // created before a test body runs.
    InvitePopupsTest() { SessionProxy::create(); }

    void setPlayer(bool facebookId, bool twitter, bool sms) {
        // The missing Facebook id is passed as an explicit null and not left out, so that it
        // clears the id set by an earlier case. "texts only" relies on this, as it follows
        // "Facebook only".
        SessionProxy::instance().getUser()->updateWithObject(
            Value::object({{"id", "42"}, {"fuid", facebookId ? Value("fb-42") : Value()}}), false);
        fakes.deviceCapabilities->twitter = twitter;
        fakes.deviceCapabilities->sms = sms;
    }
    template <class P>
    std::shared_ptr<P> show() {
        // What comes back is the manager's current popup and not the object passed in, so null
        // shows that the manager did not put it up.
        manager->setCurrentPopUp(std::make_shared<P>());
        runFrames(40);
        return std::dynamic_pointer_cast<P>(manager->getCurrentPopUp());
    }
    static void tap(const DisplayObjectPtr& target) {
        // A failed ASSERT leaves this helper and not the test that called it, so the test carries
        // on after a missing button.
        ASSERT_TRUE(target);
        // The click goes straight to the target without passing through the stage. It therefore
        // still reaches a button whose popup has been taken down, which the repeat taps below
        // depend on.
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // The promotions tracked so far: "display", "close" and "click:<ref>".
    Strings promos() {
        // Lets pending work on the loop finish first, so that events still on their way are in the
        // records when they are read.
        loop().flush();
        Strings out;
        for (const Value& r : allRecords()) {
            const std::string name = r["eventName"].text();
            if (name == "promoDisplay") out.push_back("display:" + r["promoName"].text() + ":" + r["promoType"].text());
            // A click without a reference becomes a bare "click:", which keeps it apart from
            // "close" and from a named one such as "click:email".
            if (name == "promoAction" && r["promoInteraction"].text() == "click")
                out.push_back("click:" + r["promoRef"].text());
            if (name == "promoAction" && r["promoInteraction"].text() == "close") out.push_back("close");
        }
        return out;
    }
    // Reports which buttons exist, in a fixed order of names. It says nothing of their places on
    // the view; the picture tests compare those.
    static Strings buttonsOf(const MovieClipPtr& view) {
        Strings out;
        for (const char* name : {"Facebook", "Twitter", "Email", "Text"})
            if (view->getChildByName(name)) out.push_back(name);
        return out;
    }

    // Must stay ahead of registry, which is made from it: members are initialised in the order of
    // their declaration.
    test::FakeNativeServices fakes;
    NativeServiceRegistryPtr registry = fakes.registry();
    NotingShareController share;
};

TEST_F(InvitePopupsTest, TheShareButtonsAreTheWaysThisPlayerAndDeviceHave) {
    struct Case {
        const char* name;
        bool facebookId, twitter, sms;
        Strings buttons;
    };
    // Mail is in each of the cases, since it depends on none of the three switches.
    const Case cases[] = {
        {"nothing but mail", false, false, false, {"Email"}},
        {"everything", true, true, true, {"Facebook", "Twitter", "Email", "Text"}},
        {"Facebook only", true, false, false, {"Facebook", "Email"}},
        {"texts only", false, false, true, {"Email", "Text"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPlayer(c.facebookId, c.twitter, c.sms);
        // The computed list and the finished view are compared with the same expectation, so a
        // button that is offered but not built, or built but not offered, shows up.
        EXPECT_EQ(InviteFriendPopUp::availableButtons(), c.buttons);
        auto popup = show<InviteFriendPopUp>();
        ASSERT_TRUE(popup);
        EXPECT_EQ(buttonsOf(popup->clip()), c.buttons);
        EXPECT_FALSE(popup->clip()->getChildByName("button")) << "the single button is replaced";
        EXPECT_EQ(popup->clip()->getDescendantAs<MovieClip>("topGraphic")->currentLabel(), "speaker");
        EXPECT_EQ(popup->clip()->getDescendantAs<TextField>("title")->text(), "SHARE_INFO_BTN");
        EXPECT_EQ(popup->clip()->getDescendantAs<TextField>("text")->text(), "SPEAK_UP_MORE_CHALLENGES");
        manager->removePopup();
    }
}

TEST_F(InvitePopupsTest, AShareTapSoundsDismissesActsAndTracksItsButton) {
    struct Case {
        const char* button;
        Strings actions;
        const char* reference;
    };
    // Mail and the wall post go through the share controller, Twitter and text through the
    // device's capabilities. The two keep separate records, which are joined below before
    // comparing.
    const Case cases[] = {
        {"Email", {"ShareController.sendShareInfoEmail:%20"}, "email"},
        {"Facebook", {"ShareController.shareToWall"}, "facebook"},
        {"Twitter", {"twitter twitter message"}, "twitter"},
        {"Text", {"sms text message"}, "text"},
    };
    setPlayer(true, true, true);
    // The mail composer opens once the popup is gone and its own click is tracked.
    share.onEmail = [this] {
        EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
        EXPECT_EQ(sounds.played.size(), 2u);
        // The last event at this point is the dismissal's empty click. The full list checked below
        // ends with "click:email", so the button's own click is tracked after the composer has
        // been called.
        EXPECT_EQ(promos().back(), "click:");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        share.calls.clear();
        fakes.deviceCapabilities->actions.clear();
        sounds.played.clear();
        // The tracked records are not cleared between cases, so the length marks where this case
        // begins. The three events of the first case, for instance, make the second one start at
        // index 3.
        const std::size_t before = promos().size();
        auto popup = show<InviteFriendPopUp>();
        ASSERT_TRUE(popup);
        tap(popup->clip()->getChildByName(c.button));
        Strings actions = share.calls;
        for (const auto& a : fakes.deviceCapabilities->actions) actions.push_back(a);
        EXPECT_EQ(actions, c.actions);
        // No frames have run since the tap, so the popup has to be gone without waiting for an
        // animation.
        EXPECT_EQ(manager->getCurrentPopUp(), nullptr) << "dismissed at once";
        EXPECT_EQ(sounds.played.size(), 2u) << "the tap's click and the dismissal's";
        const Strings all = promos();
        EXPECT_EQ(Strings(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                  (Strings{"display:invite friend:overlay", "click:", std::string("click:") + c.reference}));
        // Nothing more comes of the popup.
        tap(popup->clip()->getChildByName(c.button));
        // The local pointer keeps the old view alive, so its button could be clicked again. A
        // total still at one shows that the click no longer leads anywhere.
        EXPECT_EQ(share.calls.size() + fakes.deviceCapabilities->actions.size(), 1u);
    }
}

TEST_F(InvitePopupsTest, TheOverlayClosesTheShareChoiceWithACloseAndAnEmptyClick) {
    setPlayer(false, false, false);
    auto popup = show<InviteFriendPopUp>();
    ASSERT_TRUE(popup);
    tap(manager->getOverlay());
    // Closing by the overlay is checked after these frames, unlike a tap on a share button, which
    // is checked at once.
    runFrames(30);
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    EXPECT_EQ(promos(), (Strings{"display:invite friend:overlay", "close", "click:"}));
    EXPECT_TRUE(share.calls.empty());
}

TEST_F(InvitePopupsTest, TheFacebookInviteOpensTheDialogForFriendsWhoDoNotPlay) {
    auto popup = show<InviteFacebookPopUp>();
    ASSERT_TRUE(popup);
    // popup keeps the view alive past the dismissal, and the second tap at the end needs that.
    const MovieClipPtr& view = popup->clip();
    EXPECT_EQ(view->getDescendantAs<MovieClip>("topGraphic")->currentLabel(), "inviteFriend");
    // The texts here are the bare translation keys. The title and the button share a key, and the
    // title adds an exclamation mark.
    EXPECT_EQ(view->getDescendantAs<TextField>("title")->text(), "INVITE_TOOLTIP_TITLE!");
    EXPECT_EQ(view->getDescendantAs<TextField>("text")->text(), "YOU_DONT_HAVE_FRIENDS_PLAYING_QUAVIX");
    EXPECT_EQ(view->getDescendantAs<TextField>("tagline")->text(), "YOU_DONT_HAVE_FRIENDS_PLAYING_QUAVIX2");
    EXPECT_EQ(view->getDescendantAs<TextField>("button.text")->text(), "INVITE_TOOLTIP_TITLE");
    tap(view->getChildByName("button"));
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    EXPECT_EQ(fakes.facebook->calls, Strings{"inviteFacebookFriends"});
    EXPECT_TRUE(sounds.played.empty()) << "no sound";
    EXPECT_EQ(promos(), (Strings{"display:invite facebook popup:overlay", "click:"}));
    tap(view->getChildByName("button"));
    EXPECT_EQ(fakes.facebook->calls.size(), 1u) << "the listener went with the popup";
}

TEST_F(InvitePopupsTest, BothAreBuiltByNameAndTheBackKeyClosesThemAtOnce) {
    // Stays in force until the end of the test, and so covers both popups.
    DeviceProfileScope android("android");
    NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
    const auto backKey = [this] {
        fakes.application->onKeyDown().dispatch(
            std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK));
    };
    manager->showInviteFriendPopUp();
    EXPECT_TRUE(std::dynamic_pointer_cast<InviteFriendPopUp>(manager->getCurrentPopUp()));
    runFrames(40);
    backKey();
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    // The back key tracks the empty click but no "close", whereas a tap on the overlay tracks
    // both.
    EXPECT_EQ(promos(), (Strings{"display:invite friend:overlay", "click:"}));
    EXPECT_EQ(sounds.played.size(), 1u);

    manager->showInviteFacebookPopUp();
    EXPECT_TRUE(std::dynamic_pointer_cast<InviteFacebookPopUp>(manager->getCurrentPopUp()));
    runFrames(40);
    backKey();
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    // The display is still the newest event, so closing this popup by the back key added none.
    EXPECT_EQ(promos().back(), "display:invite facebook popup:overlay") << "nothing tracked";
    // Still the one sound from the first popup; this one closes silently.
    EXPECT_EQ(sounds.played.size(), 1u);
    EXPECT_TRUE(fakes.facebook->calls.empty());
}

// Both popups drawn headless with the English texts on a phone and a tablet; with
// QX_SCREENSHOT_DIR set the pictures are written there for review.
class InvitePopupsPictureTest : public InvitePopupsTest, public ::testing::WithParamInterface<const char*> {
protected:
    InvitePopupsPictureTest() {
        // device is a member with an initialiser, so the profile is already switched when this
        // body runs. The base class was built before that, which is why the stage and the manager
        // are made anew here.
        const DeviceProfile& p = DeviceProfile::current();
        // The old manager works on the old stage, so it goes before the stage is replaced.
        manager.reset();
        stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        // Replaces the ratio left from the earlier stage. The new width and height have to be set
        // before the ratios are computed from them.
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
        FontManager::initFonts();
        // Loads the real texts, so that the boxes are measured with words and not with keys. It
        // precedes the manager and its first screen.
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        manager = std::make_unique<ScreenManager>(stage);
        manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
        runFrames(40);
    }

    // Draws the stage over a white screen; the view must fit the screen, its texts their boxes
    // and its buttons the background.
    void picture(const MovieClipPtr& view, const Strings& buttons, const Strings& fields, const std::string& name) {
        runFrames(60);
        const DeviceProfile& p = DeviceProfile::current();
        auto bitmap = test::stagePicture(*stage, 0xFFFFFFFFu);
        ASSERT_TRUE(view);
        // Bounds are taken in stage coordinates, so the view's own scale and position are included
        // when they are compared with the screen.
        const auto box = view->getChildByName("background")->getBounds(stage.get());
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.width, p.screenWidth);
        EXPECT_GE(box.y, 0) << "the view has slid in";
        EXPECT_LE(box.y + box.height, p.screenHeight);
        double lastBottom = 0;
        for (const std::string& button : buttons) {
            const auto b = view->getChildByName(button)->getBounds(stage.get());
            // Each button must start at or below the bottom of the one before, so the names have
            // to be passed from top to bottom.
            EXPECT_GE(b.y, lastBottom) << button << " below the one before";
            // One pixel is allowed for rounding: a background ending at 500 accepts a button that
            // ends at 501.
            EXPECT_LE(b.y + b.height, box.y + box.height + 1) << button << " inside the background";
            lastBottom = b.y + b.height;
        }
        // A popup that failed to draw would leave little but the background's colours; six or
        // fewer count as a failure.
        EXPECT_GT(test::countColours(*bitmap, 8, box), 6u) << name << " shows little but its background";
        for (const std::string& field : fields) {
            auto f = view->getDescendantAs<TextField>(field);
            ASSERT_TRUE(f) << field;
            EXPECT_FALSE(f->text().empty()) << field;
            EXPECT_LE(f->textHeight(), f->height() + 1) << field << " fits its box";
        }
        test::savePicture(*bitmap, std::string("opponents_") + GetParam() + "_" + name + ".png");
    }

    DeviceProfileScope device{GetParam()};
};

TEST_P(InvitePopupsPictureTest, ThePopupsFitTheScreenWithOneAndFourButtons) {
    // The two extremes are drawn: mail alone gives the fewest buttons, everything gives four. The
    // player has to be set before the popup is built, because the buttons follow from it.
    setPlayer(false, false, false);
    manager->showInviteFriendPopUp();
    auto one = std::dynamic_pointer_cast<InviteFriendPopUp>(manager->getCurrentPopUp());
    ASSERT_TRUE(one);
    picture(one->clip(), {"Email"}, {"title", "text", "Email.text"}, "invite-friend-one-button");

    setPlayer(true, true, true);
    manager->showInviteFriendPopUp();
    auto four = std::dynamic_pointer_cast<InviteFriendPopUp>(manager->getCurrentPopUp());
    ASSERT_TRUE(four);
    picture(four->clip(), {"Facebook", "Twitter", "Email", "Text"}, {"title", "text", "Email.text", "Text.text"},
            "invite-friend-four-buttons");
    EXPECT_TRUE(four->clip()->getChildByName("text")) << "the body text stays with four buttons";

    manager->showInviteFacebookPopUp();
    auto facebookInvite = std::dynamic_pointer_cast<InviteFacebookPopUp>(manager->getCurrentPopUp());
    ASSERT_TRUE(facebookInvite);
    picture(facebookInvite->clip(), {"button"}, {"title", "text", "tagline", "button.text"}, "invite-facebook");
    const std::string title = facebookInvite->clip()->getDescendantAs<TextField>("title")->text();
    // The English text stands here in place of the key, with the title's exclamation mark at its
    // end.
    EXPECT_EQ(title, "Invite friends!");
}

// The parameter selects the device profile and also goes into the picture's file name, so the two
// runs do not overwrite each other.
INSTANTIATE_TEST_SUITE_P(Devices, InvitePopupsPictureTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx
