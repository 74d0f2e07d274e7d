/*
 * Shows seven content screens through the shared fixture and checks their texts, what taps set off
 * and in which order. A typical test shows a screen, clears the recorded calls, taps a control and
 * compares the calls, device actions and promo actions with the expected ones. Order within one
 * tap is seen through the quiz.onCloseInterstitial hook, which copies the state at the moment the
 * flow is told to go on. Further tests fit long texts into their fields, start the Facebook
 * connection and step a character animation frame by frame. Tests that loop over cases call
 * leave() after each one, so the next begins from another screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/config/GameConstants.h"
#include "interstitials/screens/ConnectFacebookInterstitial.h"
#include "interstitials/screens/ContentClipInterstitial.h"
#include "interstitials/screens/FastGameplayInterstitial.h"
#include "interstitials/screens/FollowUsInterstitial.h"
#include "interstitials/screens/InterstitialScreensFixture.h"
#include "interstitials/screens/InviteFriendInterstitial.h"
#include "interstitials/screens/LikeUsInterstitial.h"
#include "interstitials/screens/TipRemoveTwoInterstitial.h"
#include "interstitials/screens/TwitterInterstitial.h"
#include "platform/clips/ClipLibrary.h"
#include "server/User.h"
#include "server/UserStatusService.h"
#include "support/FakeGameHost.h"

namespace qx::test {
namespace {

// One content screen: its record and the label every named text field shows.
struct ContentCase {
    // Also the suffix of the recorded onDisplayed call and the part before "/click" in the promo
    // actions, so one value ties the screen to both records.
    const char* id;
    const char* displayClass;
    // A dot in a path steps into a child: "followButton.text" is the field text inside
    // followButton. The key is turned into the expected wording with text(key), so the table holds
    // no translated strings.
    std::vector<std::pair<const char*, const char*>> labels;  // path, translation key
    const char* button;
};

// The table is built on the first call and lives until the program ends, so callers may keep
// references into it.
const std::vector<ContentCase>& contentCases() {
    static const std::vector<ContentCase> cases = {
        {"followus", "FollowUsInterstitial",
         {{"title", "FOLLOW_US_MOBILE_INTERSTITIAL_TITLE"}, {"description", "FOLLOW_US_INTERSTITIAL_DESCRIPTION"}, {"followButton.text", "FOLLOW_US"}},
         "followButton"},
        {"likeus", "LikeUsInterstitial",
         {{"title", "LIKE_US_MOBILE_INTERSTITIAL_TITLE"}, {"description", "LIKE_US_INTERSTITIAL_DESCRIPTION"}, {"likeUsButton.text", "LIKE_US_INTERSTITIAL_TITLE"}},
         "likeUsButton"},
        {"twitter", "TwitterInterstitial", {{"title", "TWITTER_INTERSTITIAL_TITLE"}, {"button.text", "TWITTER_INTERSTITIAL_BUTTON"}}, "button"},
        {"inviteFriends", "InviteFriendInterstitial",
         {{"title", "INVITE_FRIEND_INTERSTITIAL_TITLE"}, {"description", "INVITE_FRIEND_INTERSTITIAL_DESCRIPTION"}, {"button.text", "INVITE_FRIEND_INTERSTITIAL_BUTTON"}},
         "button"},
        {"fastGameplay", "FastGameplayInterstitial",
         {{"title", "INTERSTITIAL_FAST_GAMEPLAY_TITLE"}, {"description", "INTERSTITIAL_FAST_GAMEPLAY_DESCRIPTION"}, {"button.textfield", "GOT_IT_BTN"}},
         "button"},
        {"tipRemoveTwo", "TipRemoveTwoInterstitial",
         {{"title", "TIP_REMOVE_TWO_INTERSTITIAL_TITLE"}, {"description", "TIP_REMOVE_TWO_INTERSTITIAL_DESCRIPTION"}, {"button.text", "OK_BTN"}, {"removeText", "DELETE_SONGS"}},
         "button"},
        {"connectFacebook", "ConnectFacebookInterstitial",
         {{"title", "FACEBOOK_INTERSTITIAL_TITLE"}, {"description", "FACEBOOK_INTERSTITIAL_DESCRIPTION"}, {"likeUsButton.text", "CONNECT"}},
         "likeUsButton"},
    };
    return cases;
}

class ContentInterstitialsTest : public InterstitialScreensFixture {
protected:
    // Declaring show here hides the fixture's template of the same name, so the call below has to
    // name the base class, as do the tests that want a more specific screen type.
    std::shared_ptr<ContentClipInterstitial> show(const ContentCase& c) {
        return InterstitialScreensFixture::show<ContentClipInterstitial>(c.id, c.displayClass);
    }
    // Puts a different screen in place and runs 30 frames for the change to play out, so that the
    // next show() is a new showing and not a repeat of the current screen.
    void leave() {
        manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>());
        runFrames(30);
    }
};

// Runs through the table twice per screen: the second showing proves that texts are written again
// and that a repeat is recorded as a display of its own.
TEST_F(ContentInterstitialsTest, EachShowingWritesItsTextsAndRecordsOneDisplay) {
    // The screens are built by name: naming their classes links them into this binary.
    for (const std::type_info* type : {&typeid(FollowUsInterstitial), &typeid(LikeUsInterstitial), &typeid(TwitterInterstitial),
                                       &typeid(InviteFriendInterstitial), &typeid(FastGameplayInterstitial),
                                       &typeid(TipRemoveTwoInterstitial), &typeid(ConnectFacebookInterstitial)})
        ASSERT_NE(type->name(), nullptr);
    for (const ContentCase& c : contentCases()) {
        SCOPED_TRACE(c.displayClass);
        // Cleared once per screen and not once per showing, because the count checked below adds
        // up over both.
        calls.clear();
        for (int showing = 1; showing <= 2; ++showing) {
            auto screen = show(c);
            // Both the screen and its clip are dereferenced below, so a failed lookup has to end
            // the test here.
            ASSERT_TRUE(screen && screen->content());
            for (const auto& [path, key] : c.labels) {
                auto field = screen->content()->getDescendantAs<TextField>(path);
                ASSERT_TRUE(field) << path;
                EXPECT_EQ(field->text(), text(key)) << path;
            }
            ASSERT_TRUE(screen->content()->getDescendant(c.button));
            ASSERT_TRUE(screen->getChildByName("closeButton"));
            EXPECT_EQ(stage->color(), InterstitialScreen::STAGE_COLOR);
            // The count follows the loop variable: 1 after the first showing, 2 after the second.
            // A display recorded twice in one showing would already give 2 in the first pass.
            EXPECT_EQ(count(std::string("InterstitialManager.onDisplayed:") + c.id), showing);
            leave();
        }
    }
}

// Checks the order device action, close, tracked click. The final lists alone could not show it,
// so the hook takes a snapshot in the middle of the tap.
TEST_F(ContentInterstitialsTest, ButtonsActInOrderAndTrackTheClickLast) {
    struct Case {
        const char* id;
        const char* displayClass;
        const char* button;
        // The device records an action name followed by its argument, so "twitter twitter message"
        // is the action twitter with the text "twitter message". Empty means that the device must
        // not be asked at all.
        std::string deviceAction;  // what the device is asked, if anything
        bool closes;
    };
    const Case cases[] = {
        {"followus", "FollowUsInterstitial", "followButton", "twitterAccount " + std::string(GameConstants::TWITTER_ACCOUNT), true},
        {"likeus", "LikeUsInterstitial", "likeUsButton", "page " + std::string(GameConstants::FB_PAGE_ID), true},
        {"twitter", "TwitterInterstitial", "button", "twitter twitter message", true},
        {"twitter", "TwitterInterstitial", "description", "twitter twitter message", true},
        {"tipRemoveTwo", "TipRemoveTwoInterstitial", "button", "", true},
        {"inviteFriends", "InviteFriendInterstitial", "button", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.displayClass) + " " + c.button);
        auto screen = InterstitialScreensFixture::show<ContentClipInterstitial>(c.id, c.displayClass);
        ASSERT_TRUE(screen);
        // Promo actions pile up over the cases, so the list before the tap is kept and the tap
        // must add exactly one entry to it.
        const Strings tracked = promoActions();
        // Cleared after the screen is shown, so that the counts below hold nothing but what the
        // tap caused.
        calls.clear();
        fakes.deviceCapabilities->actions.clear();
        // What had happened when the flow was told to go on.
        Strings actionsAtClose;
        std::size_t trackedAtClose = 0;
        // The hook captures locals of this pass by reference, so it must be taken off before they
        // go out of scope.
        quiz.onCloseInterstitial = [&] {
            actionsAtClose = fakes.deviceCapabilities->actions;
            trackedAtClose = promoActions().size();
        };
        tap(screen->content()->getDescendant(c.button));
        quiz.onCloseInterstitial = nullptr;
        // An empty action has to become an empty list; a list holding one empty string would not
        // equal the device's empty record.
        const Strings device = c.deviceAction.empty() ? Strings{} : Strings{c.deviceAction};
        EXPECT_EQ(fakes.deviceCapabilities->actions, device);
        EXPECT_EQ(count("QuizController.closeInterstitial"), c.closes ? 1 : 0);
        // A screen that stays open never runs the hook, so its snapshots keep their initial values
        // and say nothing about order.
        if (c.closes) {
            EXPECT_EQ(actionsAtClose, device) << "the other app first";
            // The size at the close still equals the size before the tap, so the click had not
            // been tracked yet. The full list below shows that it was tracked afterwards.
            EXPECT_EQ(trackedAtClose, tracked.size()) << "the click after the close";
        }
        Strings expected = tracked;
        expected.push_back(std::string(c.id) + "/click");
        EXPECT_EQ(promoActions(), expected);
        leave();
    }
}

// The invite button opens a popup and leaves the screen current, so it can be tapped again: two
// taps give two popups and two clicks. Closing is left to the back key.
TEST_F(ContentInterstitialsTest, InviteStaysUnderItsPopupAndCountsEveryTap) {
    auto screen = InterstitialScreensFixture::show<InviteFriendInterstitial>("inviteFriends", "InviteFriendInterstitial");
    ASSERT_TRUE(screen);
    calls.clear();
    tap(screen->content()->getChildByName("button"));
    tap(screen->content()->getChildByName("button"));
    // Comparing the whole list also proves that neither tap told the flow to close.
    EXPECT_EQ(calls, (Strings{"ShareController.showInviteFriendPopUp", "ShareController.showInviteFriendPopUp"}));
    EXPECT_EQ(manager->getCurrentScreen(), screen);
    EXPECT_EQ(promoActions(), (Strings{"inviteFriends/click", "inviteFriends/click"}));
    pressBackKey();
    EXPECT_EQ(calls.back(), "QuizController.closeInterstitial");
}

// The message is far longer than the field's three lines, so the text has to shrink while its
// wording stays whole. The read counter shows that the screen asks for the message once and keeps
// it.
TEST_F(ContentInterstitialsTest, TheTweetIsTakenOnceAndShrinksToThreeLines) {
    share.twitterMessage = "Think you know music? Challenge ann_the_longest_login_of_all on the game and see who wins: "
                           "https://www.quavix.invalid/profile/1234567890 ... and bring your friends along for more rounds!";
    auto screen = InterstitialScreensFixture::show<TwitterInterstitial>("twitter", "TwitterInterstitial");
    ASSERT_TRUE(screen);
    auto description = screen->content()->getDescendantAs<TextField>("description");
    // The full text is compared, so cutting the message to make it fit would fail here.
    EXPECT_EQ(description->text(), share.twitterMessage);
    EXPECT_LE(description->numLines(), TwitterInterstitial::MESSAGE_LINES);
    EXPECT_EQ(share.twitterMessageReads, 1);
    manager->showPreviousScreen();
    // The source changes while the screen is away; a second read would bring in this text and
    // raise the counter to 2.
    share.twitterMessage = "changed";
    // Shown again as the same screen: the message it took stays.
    manager->setCurrentScreen(screen);
    runFrames(30);
    EXPECT_EQ(share.twitterMessageReads, 1);
    tap(description);
    EXPECT_EQ(fakes.deviceCapabilities->actions.back(), "twitter " + screen->message());
    // The line above compares the action with the screen's own message and would hold for a
    // changed one too, so the old wording needs this check.
    EXPECT_NE(screen->message(), "changed");
}

// Calls fitButtonText directly with limits around the measured width, since the English label fits
// the real limit and would never reach the shrinking path.
TEST_F(ContentInterstitialsTest, ALikeLabelUpToTheLimitKeepsItsLookAndAWiderOneShrinksRightAligned) {
    auto screen = InterstitialScreensFixture::show<LikeUsInterstitial>("likeus", "LikeUsInterstitial");
    ASSERT_TRUE(screen);
    auto label = screen->content()->getDescendantAs<TextField>("likeUsButton.text");
    ASSERT_GT(label->boxWidth(), LikeUsInterstitial::MAX_BUTTON_TEXT_WIDTH) << "the art leaves room past the limit";
    ASSERT_LE(label->textWidth(), LikeUsInterstitial::MAX_BUTTON_TEXT_WIDTH) << "the English label fits";
    // Kept so that each case can start from the look the screen gave the label.
    const TextFormat original = label->getTextFormat();
    // The label measured, then fitted to its own width (kept) or to one unit less (shrunk).
    struct Case {
        double limitBelowWidth;
        bool shrinks;
    };
    // The number is subtracted from the width: 0 puts the limit exactly at the text, -40 puts it
    // 40 above, and both keep the label. With 1 or 60 the limit falls below the text and the label
    // shrinks.
    for (const Case c : {Case{0, false}, Case{-40, false}, Case{1, true}, Case{60, true}}) {
        SCOPED_TRACE(c.limitBelowWidth);
        // Without this reset, a label shrunk by one case would be measured as the start of the
        // next.
        label->setTextFormat(original);
        const double width = label->textWidth();
        LikeUsInterstitial::fitButtonText(label, width - c.limitBelowWidth);
        if (c.shrinks) {
            EXPECT_EQ(label->getTextFormat().align, TextAlign::Right);
            EXPECT_LT(*label->getTextFormat().size, *original.size);
            // The drop in size must be even: 2, 4 or 6 points pass, 3 would not.
            EXPECT_EQ((*original.size - *label->getTextFormat().size) % 2, 0) << "2 points at a time";
            EXPECT_LE(label->textWidth(), width - c.limitBelowWidth);
        } else {
            EXPECT_EQ(label->getTextFormat().align, original.align);
            EXPECT_EQ(label->getTextFormat().size, original.size);
        }
    }
}

// Three ways out have to leave the same mark: the flag that keeps the notice from coming back is
// set before the flow moves on, not after it.
TEST_F(ContentInterstitialsTest, EveryCloseOfTheFastGameplayNoticeRecordsItFirst) {
    const std::vector<std::pair<const char*, std::function<void(FastGameplayInterstitial&)>>> closes = {
        {"its button", [this](FastGameplayInterstitial& s) { tap(s.content()->getChildByName("button")); }},
        {"the close button", [this](FastGameplayInterstitial& s) { tap(s.getChildByName("closeButton")); }},
        {"the back key", [this](FastGameplayInterstitial&) { pressBackKey(); }},
    };
    for (const auto& [how, close] : closes) {
        SCOPED_TRACE(how);
        auto user = SessionProxy::instance().getUser();
        // The flag outlives a pass, so it is deleted first; otherwise the second and third way
        // would find it set by the one before.
        user->deleteFlag(UserStatusService::FLAG_DONT_SHOW_FAST_GAMEPLAY_INTERSTITIAL);
        calls.clear();
        auto screen = InterstitialScreensFixture::show<FastGameplayInterstitial>("fastGameplay", "FastGameplayInterstitial");
        ASSERT_TRUE(screen);
        bool flaggedAtClose = false;
        quiz.onCloseInterstitial = [&] {
            // Read inside the close call: a flag set just after it would leave this false, though
            // a check at the end of the test would find it set.
            flaggedAtClose = user->getFlagValue(UserStatusService::FLAG_DONT_SHOW_FAST_GAMEPLAY_INTERSTITIAL).isSet();
        };
        close(*screen);
        quiz.onCloseInterstitial = nullptr;
        // One close per way out, so recording the flag must not tell the flow to go on a second
        // time.
        EXPECT_EQ(count("QuizController.closeInterstitial"), 1);
        EXPECT_TRUE(flaggedAtClose);
        leave();
    }
}

// Connecting cancels the quiz and leaves for the main screen, where the other buttons that leave
// tell the flow to continue.
TEST_F(ContentInterstitialsTest, ConnectGoesHomeAndStartsTheConnection) {
    // Created before the screen is shown so that it is in place when the tap asks for the main and
    // loading screens.
    FakeGameHost host;
    auto screen = InterstitialScreensFixture::show<ConnectFacebookInterstitial>("connectFacebook", "ConnectFacebookInterstitial");
    ASSERT_TRUE(screen);
    calls.clear();
    tap(screen->content()->getChildByName("likeUsButton"));
    EXPECT_EQ(count("QuizController.cancelQuiz"), 1);
    EXPECT_EQ(count("QuizController.closeInterstitial"), 0) << "not where the flow would have gone";
    // Home first, then the connection with its loading overlay.
    ASSERT_GE(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0], "mainScreen");
    EXPECT_EQ(host.calls[1], "loadingScreen");
    EXPECT_EQ(promoActions(), Strings{"connectFacebook/click"});
}

// The head is a clip inside the character with a timeline of its own; frame 21 of the character
// sends it to the labelled frame.
TEST_F(ContentInterstitialsTest, TheCharacterBlowsItsBangsEachTimeItsLoopReachesFrame21) {
    auto character = ClipLibrary::instance().create("LumetteFlirtyAnimation_144");
    stage->addChild(character);
    auto head = character->getDescendantAs<MovieClip>("head");
    ASSERT_TRUE(head);
    ASSERT_TRUE(head->frameOfLabel("blowBangs"));
    const int blow = *head->frameOfLabel("blowBangs");
    // The second round starts on frame 21, so getting to frame 20 again takes a full turn of the
    // loop. That proves the trigger works on each turn and not just once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // To the frame before 21, then onto it.
        while (character->currentFrame() != 20) loop().advance(17);
        // Rules out a head that was already on the labelled frame before the character got to 21.
        EXPECT_NE(head->currentFrame(), blow);
        // One advance of 17 ms moves the character on by a single frame, here from 20 to 21.
        loop().advance(17);
        EXPECT_EQ(character->currentFrame(), 21);
        EXPECT_EQ(head->currentFrame(), blow);
        EXPECT_TRUE(head->isPlaying());
    }
    EXPECT_TRUE(character->isPlaying()) << "it never stops by itself";
}

}  // namespace
}  // namespace qx::test
