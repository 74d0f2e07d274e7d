/*
 * Walks the crafting popup through an upgrade of the rock badge. The player's records are set
 * first, show() opens the popup from a level, a tap on its button posts a craft request, and the
 * test answers that request by hand. An error reply ends in an error popup, while a success leads
 * to a result animation with a share and an awesome button. Animations advance by the number of
 * frames a test runs, so checks on positions and clips depend on those counts. Sent requests and
 * recorded host calls outlive one popup, and the looping tests clear what they count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "party/badges/BadgeScreensFixture.h"
#include "party/badges/PartyBadgeCraftingPopup.h"
#include "platform/clips/ClipLibrary.h"
#include "quiz/SoundBundler.h"

namespace qx {
namespace {

// Tells two endings apart: crafted counts successful crafts, while closed completes once the popup
// is gone, whatever the outcome.
class PartyBadgeCraftingPopupTest : public test::BadgeScreensFixture {
protected:
    // The popup shown for a craft from that level with the player's records, slid in.
    std::shared_ptr<PartyBadgeCraftingPopup> show(int fromLevel) {
        // The records are read here as an argument, so holdRock() has to run before show().
        closed = screens->showPartyBadgeCraftingPopup(Value("Rock"), Value("rock"), proxy().currentUser()->badges(),
                                                      fromLevel, [this] { ++crafted; });
        frames(40);
        // The cast yields null when the current popup is missing or of another type, which is why
        // callers assert the result before using it.
        return std::dynamic_pointer_cast<PartyBadgeCraftingPopup>(screens->getCurrentPopUp());
    }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves just this helper; the
    // calling test carries on.
    static void tapOverlay(ScreenManager& manager) {
        auto overlay = manager.getOverlay();
        ASSERT_TRUE(overlay);
        overlay->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // Builds the badge records of a craft reply, with levels keyed by their number as text. Used
    // alone as a reply it carries no cash, which makes it a failure case below.
    Value rockAfterCraft(std::initializer_list<ValueObject::Entry> levels) {
        Value byLevel = Value::object();
        for (const auto& [level, value] : levels) byLevel.set(level, value);
        return Value::object({{"rock", Value::object({{"levels", byLevel}, {"timesEarned", 3}})}});
    }

    // Replaced by each show(), so it speaks for the latest popup.
    FuturePtr closed;
    // Not reset by show(): it adds up over a test, so a 0 in a loop covers the earlier cases too.
    int crafted = 0;
};

// Two badges of a level are needed. Three are as good as two, and below that the text names the
// shortfall: 2 - 1 gives YOU_NEED_1_BADGE, 2 - 0 gives YOU_NEED_2_BADGES.
TEST_F(PartyBadgeCraftingPopupTest, TheCountOfTheLevelChoosesTheStatePriceAndGrowth) {
    struct Case {
        int from;
        int count;
        bool ready;
        std::string text;
        std::string price;
        // Added to both the background's height and the button's y, so the button keeps its place
        // relative to the bottom edge.
        double growth;
        // Children expected at alpha 0.3. With one badge held, badge1 stays opaque and the two
        // others fade.
        std::set<std::string> dimmed;
    };
    // Level 7 is ready at a price of 25000 though the player has 1,000 coins: readiness follows
    // the badge count, and the popup sends the request without checking the balance.
    const std::vector<Case> cases = {
        {1, 2, true, "YOU_HAVE", "100", 0, {}},
        {7, 3, true, "YOU_HAVE", "25000", 75, {}},
        {4, 1, false, "YOU_NEED_1_BADGE", "1500", 40, {"collectButton", "badge2", "badge3"}},
        {3, 0, false, "YOU_NEED_2_BADGES", "625", 20, {"collectButton", "badge1", "badge2", "badge3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " with " + std::to_string(c.count));
        // A count of zero is set up as a record without the level, not as an entry of 0.
        holdRock(c.count > 0 ? Value::object({{std::to_string(c.from), c.count}}) : Value::object());
        // An untouched clip of the same linkage gives the baseline, so the growth is checked
        // without fixing the drawn sizes.
        auto plain = ClipLibrary::instance().create(PartyBadgeCraftingPopup::PANEL_LINKAGE);
        auto popup = show(c.from);
        ASSERT_TRUE(popup);
        const auto& panel = popup->panel();
        EXPECT_EQ(popup->isReady(), c.ready);
        EXPECT_EQ(panel->currentFrameLabel(), c.ready ? "upgradeReady" : "notReady");
        EXPECT_EQ(textOf(panel, "title"), c.ready ? "READY_TO_UPGRADE" : "UPGRADE_TO_NEXT_BADGE");
        EXPECT_EQ(textOf(panel, "text"), c.text);
        EXPECT_EQ(textOf(panel, "collectButton.textCoin"), c.price);
        if (c.ready) {
            EXPECT_EQ(textOf(panel, "coinAmount"), "1,000");  // in the language's number format
        }
        EXPECT_NEAR(panel->getChildByName("background")->height(), plain->getChildByName("background")->height() + c.growth, 0.01);
        EXPECT_NEAR(panel->getChildByName("collectButton")->y(), plain->getChildByName("collectButton")->y() + c.growth, 0.01);
        for (const char* name : {"collectButton", "badge1", "badge2", "badge3"})
            EXPECT_EQ(panel->getChildByName(name)->alpha(), c.dimmed.count(name) ? 0.3 : 1.0) << name;
        EXPECT_EQ(textOf(panel, "collectButton.text"), "UPGRADE_FOR");
        EXPECT_EQ(panel->getDescendantAs<MovieClip>("topGraphic")->currentFrameLabel(), "upgradeBadge");
        // Not ready, the button does nothing; the overlay closes the popup either way.
        tap(panel->getChildByName("collectButton"));
        EXPECT_EQ(requestsTo("api/v3/me/badges/craft"), c.ready ? 1 : 0);
        // The tap has left a craft in flight in the ready cases; an error reply settles it before
        // the popup is removed.
        if (c.ready) respond("api/v3/me/badges/craft", Value::object({{"error", "INVALID_LEVEL"}}));
        screens->removePopup();
        frames(2);
        // The request count above is exactly 0 or 1 for one case, so nothing may carry over.
        http.sent.clear();
    }
}

// Each reply must end the crafting state, show exactly one error popup, and leave the balance and
// the craft counter alone.
TEST_F(PartyBadgeCraftingPopupTest, EachCraftFailureShowsItsErrorPopupInItsPlace) {
    struct Case {
        Value reply;
        std::string popup;
    };
    // The first three codes serve as the popup body themselves, missing coins get their own title,
    // and a code with no text of its own, such as SERVER_DOWN, falls back to the try-again
    // message.
    const std::vector<Case> cases = {
        {Value::object({{"error", "NOT_ENOUGH_BADGES"}}), "BADGE_CRAFTING_ERROR/NOT_ENOUGH_BADGES"},
        {Value::object({{"error", "INVALID_LEVEL"}}), "BADGE_CRAFTING_ERROR/INVALID_LEVEL"},
        {Value::object({{"error", "BADGE_UNKNOWN"}}), "BADGE_CRAFTING_ERROR/BADGE_UNKNOWN"},
        {Value::object({{"error", "NOT_ENOUGH_COINS"}}), "NOT_ENOUGH_COIN_POPUP_TITLE/BADGE_CRAFTING_TOO_EXPENSIVE_POPUP_BODY"},
        {Value::object({{"error", "UNKNOWN_USER"}}), "BADGE_CRAFTING_ERROR/UNKNOWN_USER_POPUP_BODY"},
        {Value::object({{"error", "SERVER_DOWN"}}), "BADGE_CRAFTING_ERROR/TRY_AGAIN_LATER_ERROR_POPUP_BODY"},
        // A reply without the new balance is a failure too, not a craft left hanging.
        {rockAfterCraft({{"2", 1}}), "BADGE_CRAFTING_ERROR/TRY_AGAIN_LATER_ERROR_POPUP_BODY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Json::stringify(c.reply));
        holdRock(Value::object({{"1", 2}}));
        // The popup list is compared whole below, so an earlier case's error would break the
        // match.
        host.calls.clear();
        auto popup = show(1);
        ASSERT_TRUE(popup);
        tap(popup->panel()->getChildByName("collectButton"));
        EXPECT_TRUE(popup->isCrafting());
        ASSERT_TRUE(respond("api/v3/me/badges/craft", c.reply));
        EXPECT_FALSE(popup->isCrafting());
        EXPECT_EQ(popups(), std::vector<std::string>{"errorPopup:" + c.popup});
        EXPECT_EQ(crafted, 0);
        EXPECT_EQ(proxy().currentUser()->cash(), 1000);
        screens->removePopup();
        frames(2);
        EXPECT_TRUE(closed->isComplete()) << "the caller hears of the closed popup";
    }
    // An unreadable reply reads as the generic error.
    holdRock(Value::object({{"1", 2}}));
    host.calls.clear();
    auto popup = show(1);
    tap(popup->panel()->getChildByName("collectButton"));
    // Calling back() on an empty list would be undefined, so the test stops here if the tap sent
    // nothing.
    ASSERT_FALSE(http.sent.empty());
    // Answers with a raw body, because respond() takes a Value and could not express text that is
    // not JSON.
    http.sent.back()->respond("<html>busy</html>");
    EXPECT_EQ(popups(), std::vector<std::string>{"errorPopup:BADGE_CRAFTING_ERROR/TRY_AGAIN_LATER_ERROR_POPUP_BODY"});
}

// The overlay must be ignored both while the request is open and while the result plays, since
// closing then would hide the outcome of a craft.
TEST_F(PartyBadgeCraftingPopupTest, OverlayTapsCloseTheReadyPopupButNotACraftInFlight) {
    holdRock(Value::object({{"2", 2}}));
    auto popup = show(2);
    ASSERT_TRUE(popup);
    tap(popup->panel()->getChildByName("collectButton"));
    tapOverlay(*screens);
    frames(40);
    EXPECT_EQ(screens->getCurrentPopUp(), popup) << "crafting";
    EXPECT_FALSE(closed->isComplete());
    ASSERT_TRUE(respond("api/v3/me/badges/craft", Value::object({{"cash", 750}, {"badges", rockAfterCraft({{"3", 1}})}})));
    tapOverlay(*screens);
    frames(40);
    EXPECT_EQ(screens->getCurrentPopUp(), popup) << "showing the result";

    // The manager can still remove the popup during the result, where an overlay tap could not.
    screens->removePopup();
    frames(2);
    auto ready = show(2);
    ASSERT_TRUE(ready);
    tapOverlay(*screens);
    frames(40);
    EXPECT_NE(screens->getCurrentPopUp(), ready);
    // The one request is the craft above; closing by the overlay sends none.
    EXPECT_EQ(requestsTo("api/v3/me/badges/craft"), 1);
}

TEST_F(PartyBadgeCraftingPopupTest, ASuccessPlaysTheResultWithTheNewBadgeAtFrame50ThenAwesomeCloses) {
    holdRock(Value::object({{"5", 2}}));
    auto popup = show(5);
    ASSERT_TRUE(popup);
    tap(popup->panel()->getChildByName("collectButton"));
    EXPECT_EQ(fieldOf("api/v3/me/badges/craft", "badgeLevel"), "5");
    // Drops the art requested while the popup opened, so the list below holds just what the reply
    // causes.
    badges->requests.clear();
    ASSERT_TRUE(respond("api/v3/me/badges/craft", Value::object({{"cash", 600}, {"badges", rockAfterCraft({{"5", 0}, {"6", 1}})}})));

    // The caller is told as soon as the reply arrives, not when the animation ends.
    EXPECT_EQ(crafted, 1);
    // The crafting state outlasts the reply and ends with the awesome tap, which keeps the overlay
    // from closing the result.
    EXPECT_TRUE(popup->isCrafting());
    EXPECT_EQ(proxy().currentUser()->cash(), 600);
    ASSERT_TRUE(popup->result());
    EXPECT_EQ(sounds.played.back(), SoundBundler::SoundBadgeCraftingSuccess);
    EXPECT_EQ(textOf(popup->result(), "upgradeText.descriptionTextfield"), "BADGE_UPGRADED{badgeName=Rock} WHY_NOT_SHOW_OFF");
    EXPECT_EQ(badges->requests, (std::vector<std::string>{"rock:5", "rock:5"})) << "the two badges crafted";
    ASSERT_TRUE(popup->awesomeButton());
    EXPECT_EQ(textOf(popup->awesomeButton(), "text"), "BONUS_POPUP_BUTTON");
    EXPECT_EQ(popup->awesomeButton()->parent(), popup.get());
    EXPECT_GE(popup->awesomeButton()->y(), 1136) << "below the stage until the fireworks";
    EXPECT_FALSE(popup->fireworks());

    while (popup->result()->currentFrame() < PartyBadgeCraftingPopup::NEW_BADGE_FRAME - 1) frames(1);
    // The loop stops at frame 49, where the two old badges are still the last art requested; one
    // more frame brings the new one.
    EXPECT_EQ(badges->requests.size(), 2u);
    frames(1);
    EXPECT_EQ(badges->requests.back(), "rock:6") << "the new badge at frame 50";
    ASSERT_TRUE(popup->fireworks()) << "startFireworks";
    frames(60);
    // The button comes to rest 10 above the stage's bottom edge: a height of 100 would put it at
    // 1136 - 100 - 10 = 1026.
    EXPECT_NEAR(popup->awesomeButton()->y(), 1136 - popup->awesomeButton()->height() - 10, 1);
    EXPECT_NEAR(popup->shareButton()->y(), popup->awesomeButton()->y(), 1);
    EXPECT_LT(popup->panel()->y(), 0) << "the panel left upwards";

    tap(popup->awesomeButton());
    EXPECT_FALSE(popup->isCrafting());
    frames(2);
    EXPECT_TRUE(closed->isComplete());
    EXPECT_EQ(screens->getCurrentPopUp(), nullptr);
}

// The clip number is the level reached, capped at 6: from 3 gives 4, while from 6 would give 7 and
// stays at 6.
TEST_F(PartyBadgeCraftingPopupTest, TheFireworksGrowWithTheLevelUpToLevelSix) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "FireworksLevel2Animation"}, {2, "FireworksLevel3Animation"}, {3, "FireworksLevel4Animation"},
        {4, "FireworksLevel5Animation"}, {5, "FireworksLevel6Animation"}, {6, "FireworksLevel6Animation"},
        {7, "FireworksLevel6Animation"},
    };
    for (const auto& [from, clip] : cases) {
        EXPECT_EQ(PartyBadgeCraftingPopup::fireworksFor(from), clip) << from;
        // Creating the clip catches a name that matches the table but has no artwork in the
        // library.
        EXPECT_TRUE(ClipLibrary::instance().create(clip)) << clip;
    }
}

TEST_F(PartyBadgeCraftingPopupTest, TheShareSendsThePictureWithTheUpgradeText) {
    holdRock(Value::object({{"1", 2}}));
    auto popup = show(1);
    tap(popup->panel()->getChildByName("collectButton"));
    ASSERT_TRUE(respond("api/v3/me/badges/craft", Value::object({{"cash", 900}, {"badges", rockAfterCraft({{"2", 1}})}})));
    // Runs past frame 50 of the result, so the buttons have been brought in before the share is
    // tapped.
    frames(70);
    ASSERT_TRUE(popup->shareButton());
    EXPECT_TRUE(std::dynamic_pointer_cast<DisplayObjectContainer>(popup->shareButton())->getChildByName("androidShare")->visible());
    tap(popup->shareButton());
    frames(120);
    // The shared text is the upgrade line alone, without the WHY_NOT_SHOW_OFF prompt that the
    // result adds for the player.
    EXPECT_EQ(fakes.shareManager->calls, std::vector<std::string>{"shareScreenshot:newLeaguePopUp:BADGE_UPGRADED{badgeName=Rock}"});
    ASSERT_TRUE(fakes.shareManager->lastScreenshot);
    EXPECT_TRUE(fakes.shareManager->lastScreenshot->screenshot);
    EXPECT_EQ(fakes.shareManager->lastScreenshot->twitterDefaultText, "BADGE_UPGRADED{badgeName=Rock}");
}

}  // namespace
}  // namespace qx
