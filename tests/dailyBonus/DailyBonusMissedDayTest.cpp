/*
 * Takes the daily bonus screen through a broken streak, checking which ways out it offers, where
 * they lead and what is sent and tracked. openMissed() prepares the calendar and opens the screen;
 * a test then clicks, answers the pending request itself and lets frames or seconds pass so that
 * the screen can react. The table tests run several cases on one fixture, so leave() goes back and
 * empties the records between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dailyBonus/DailyBonusClaimFixture.h"
#include "dailyBonus/DailyBonusController.h"
#include "dailyBonus/DailyBonusTimerExpiredV2.h"
#include "dailyBonus/screen/DailyBonusScreen.h"
#include "quiz/SoundBundler.h"

namespace qx::test {
namespace {

// A bare JSON member without braces, meant to be set into a larger object.
constexpr const char* STREAK = R"("baseReward":{"masteryBonusTier":1})";

class DailyBonusMissedDayTest : public DailyBonusClaimFixture {
protected:
    // A broken streak at day `today` of the month; without a free revive the arrival's refresh
    // is answered with the same calendar.
    std::shared_ptr<DailyBonusScreen> openMissed(int today, int month, bool free) {
        // The text starts with a comma because it is appended to members already written.
        const std::string fields = R"(,"hasBrokenStreak":true,"canReviveForFree":)" + std::string(free ? "true" : "false") +
                                   R"(,"currentMonthIndex":)" + std::to_string(month);
        const std::string calendar = holdToday(today, STREAK, fields);
        auto screen = open();
        // The request is pending only when the arrival refreshes the calendar, so the free case
        // skips this block. The few frames let the screen take in the answer before the entry is
        // given its second.
        if (auto* get = pending(DailyBonusController::GET_PATH)) {
            get->respond(R"({"dailyBonus":)" + calendar + "}");
            runFrames(3);
        }
        seconds(1);
        return screen;
    }
    // Both faces are checked, so a card showing both or neither does not count as face down.
    static bool faceDown(const IDailyBonusItemViewPtr& view) {
        return view->clip()->getChildByName("facedown")->visible() && !view->clip()->getChildByName("reward")->visible();
    }
    // The records are emptied after the 40 frames of the way back, so whatever is sent or tracked
    // while leaving does not count towards the next case.
    void leave() {
        manager->showPreviousScreen();
        runFrames(40);
        http.sent.clear();
        trackingServer->calls.clear();
    }
};

TEST_F(DailyBonusMissedDayTest, TheCalendarDecidesBetweenTheVideoReviveTheResetAndTheFreeRevive) {
    struct Case {
        const char* name;
        int today, month;
        bool free;
        bool footer, videoRevive, largeRevive;
        const char* promoRef;  // the revive's display label, none when not sent
    };
    // Days count from zero here: index 13 is day 14 and still offers the video, index 14 is day 15
    // and does not. The month matters as well, since index 4 of month 1 gets no video. A free
    // revive is offered whatever these limits say, as with index 14 of month 1.
    const Case cases[] = {
        {"day 14 of the first month", 13, 0, false, true, true, false, "rewardedVideo"},
        {"day 15 of the first month", 14, 0, false, true, false, false, nullptr},
        {"a later month", 4, 1, false, true, false, false, nullptr},
        {"a free revive", 14, 1, true, false, false, true, "free"},
    };
    for (const Case& c : cases) {
        auto screen = openMissed(c.today, c.month, c.free);
        EXPECT_EQ(part(screen, "reviveFooter")->visible(), c.footer) << c.name;
        // The button inside a hidden footer has a visible flag of its own, so the footer is tested
        // first.
        EXPECT_EQ(c.footer && part(screen, "reviveFooter.freeRevive")->visible(), c.videoRevive) << c.name;
        EXPECT_EQ(screen->collectButton()->visible(), c.largeRevive) << c.name;
        if (c.largeRevive) { EXPECT_EQ(screen->collectButtonMode(), DailyBonusScreen::COLLECT_BUTTON_REVIVE) << c.name; }
        if (c.footer && !c.videoRevive) { EXPECT_EQ(text(screen, "reviveFooter.dontRevive.text"), "DONT_REVIVE") << c.name; }
        EXPECT_TRUE(screen->missedDayOverlay()) << c.name;
        EXPECT_TRUE(screen->expiredClock()->isRunning()) << c.name;
        // The text shows the day from one, so index 13 gives dayNum=14.
        EXPECT_EQ(text(screen, "bonusTime"), "DAILYBONUS_YOU_MISSED{dayNum=" + std::to_string(c.today + 1) + "}") << c.name;
        EXPECT_EQ(text(screen, "subtitleBold"), "DAILY_BONUS_EXPIRED") << c.name;
        const auto displays = tracked("promoDisplay", {"promoType", "promoName"});
        // A display is tracked for a revive that is offered; where the footer leaves just the
        // reset, the list must be empty.
        EXPECT_EQ(displays, c.promoRef ? std::vector<std::string>{std::string("revive/") + c.promoRef} : std::vector<std::string>{})
            << c.name;
        leave();
    }
}

TEST_F(DailyBonusMissedDayTest, TheReviveFlagAndTheGrantFollowTheWayOfTheRevive) {
    struct Case {
        const char* name;
        bool free;
        std::function<void(const std::shared_ptr<DailyBonusScreen>&)> revive;
        bool rewardedRevive, grant;
    };
    // The two results are independent. rewardedRevive marks a revive begun from the video offer,
    // even if the load or the video failed. The grant is tracked when the revive was given without
    // a watched video, so both failures have the two together and the free revive has the grant
    // alone.
    const Case cases[] = {
        {"a watched video", false,
         [this](const std::shared_ptr<DailyBonusScreen>& screen) {
             videos().loaded(true);
             videos().outcome = "success";
             click(screen, "reviveFooter.freeRevive");
         },
         true, false},
        {"the free fallback of a failed load", false,
         [this](const std::shared_ptr<DailyBonusScreen>& screen) {
             // A failed load turns the same footer button into a free revive, so the click goes to
             // the same place as for a video.
             videos().loaded(false);
             EXPECT_EQ(text(screen, "reviveFooter.freeRevive.text"), "DAILYBONUS_FREE_REVIVE");
             click(screen, "reviveFooter.freeRevive");
         },
         true, true},
        {"a failed video", false,
         [this](const std::shared_ptr<DailyBonusScreen>& screen) {
             videos().loaded(true);
             videos().outcome = "failure";
             click(screen, "reviveFooter.freeRevive");
             // After the failure the large button takes over in revive mode, and it gets a second
             // before it is clicked.
             runFrames(3);
             EXPECT_EQ(screen->collectButtonMode(), DailyBonusScreen::COLLECT_BUTTON_REVIVE);
             seconds(1);
             click(screen->collectButton());
         },
         true, true},
        {"the free revive", true, [](const std::shared_ptr<DailyBonusScreen>& screen) { click(screen->collectButton()); },
         false, true},
    };
    for (const Case& c : cases) {
        // The previous case leaves its outcome behind, so the video settings are put back before
        // the screen opens.
        videos().fill = false;
        videos().outcome = "pending";
        auto screen = openMissed(4, 0, c.free);
        c.revive(screen);
        runFrames(3);
        EXPECT_EQ(screen->rewardedRevive(), c.rewardedRevive) << c.name;
        // The revive needs time to play out. The same button then changes from revive to collect,
        // and the mode is asserted before the click so that the click is known to claim.
        seconds(3);
        EXPECT_FALSE(screen->missedDayOverlay()) << c.name << ": the mark went with the revive";
        ASSERT_EQ(screen->collectButtonMode(), DailyBonusScreen::COLLECT_BUTTON_COLLECT) << c.name;
        click(screen->collectButton());
        ASSERT_EQ(claims(), 1) << c.name;
        // Without the video offer the field is left out of the claim instead of being sent as
        // false.
        EXPECT_EQ(fieldOf(DailyBonusController::CLAIM_PATH, "rewardedRevive").has_value(), c.rewardedRevive) << c.name;
        EXPECT_EQ(trackedWith("economicTransaction", "grant revive"), c.grant ? 1 : 0) << c.name;
        leave();
    }
}

TEST_F(DailyBonusMissedDayTest, AResetTurnsTheGivenCardsBackFromTheLastAndRebuildsOnTheNewCalendar) {
    auto screen = openMissed(5, 1, false);
    // A copy of the list keeps the old views alive through the rebuild. Their addresses cannot be
    // reused meanwhile, so comparing the front pointers later is meaningful.
    const auto views = screen->itemViews();
    sounds.played.clear();
    click(screen, "reviveFooter.dontRevive");
    runFrames(3);
    EXPECT_TRUE(manager->isLoadingScreenDisplayed());
    auto* reset = pending(DailyBonusController::RESET_PATH);
    ASSERT_TRUE(reset);
    // The answer carries 28 unclaimed cards and no broken-streak field, which is what the checks
    // after the rebuild rely on.
    reset->respond(R"({"user":{"masteryBonusTier":0,"dailyBonus":{"lastUpdateDate":1699999999,"nextRewardDate":1700003600,)"
                   R"("deadline":1700090000,"calendar":[)" +
                   [] {
                       std::string cards;
                       for (int i = 0; i < 28; ++i) cards += std::string(i ? "," : "") + R"({"baseReward":{"powerups":1}})";
                       return cards;
                   }() +
                   "]}}}");
    runFrames(1);
    EXPECT_FALSE(manager->isLoadingScreenDisplayed());
    std::vector<int> down;
    // Index 5 is today, so cards 0 to 4 were given and have to turn, one per 0.1 s. After two
    // steps turned is 2, and just indices 3 and 4 may be face down; a lower one means the wrong
    // order.
    for (int step = 0; step < 5; ++step) {
        seconds(0.1);
        int turned = 0;
        for (int i = 0; i < 5; ++i) turned += faceDown(views[i]) ? 1 : 0;
        down.push_back(turned);
        for (int i = 0; i < 5; ++i)
            if (faceDown(views[i]) && i < 5 - turned) ADD_FAILURE() << "card " << i + 1 << " turned before the later ones";
    }
    EXPECT_EQ(down, (std::vector<int>{1, 2, 3, 4, 5}));
    // Five cards turn but two revert sounds are expected, so the sound does not go with each card.
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), SoundBundler::ResetRevertCard), 2);
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), SoundBundler::ResetFlipStart), 1);
    seconds(1);
    EXPECT_EQ(proxy().getUser()->masteryBonusTier(), 0);
    ASSERT_TRUE(screen->data());
    EXPECT_FALSE(screen->data()->hasBrokenStreak());
    EXPECT_EQ(screen->itemViews().size(), 28u);
    EXPECT_NE(screen->itemViews().front(), views.front()) << "the screen was built again";
    EXPECT_EQ(screen->bonusToCollect()->dayIndex(), 0) << "the new calendar's first card";
    EXPECT_FALSE(screen->missedDayOverlay());
}

TEST_F(DailyBonusMissedDayTest, AFailedResetGoesBack) {
    auto screen = openMissed(5, 1, false);
    click(screen, "reviveFooter.dontRevive");
    runFrames(3);
    auto* reset = pending(DailyBonusController::RESET_PATH);
    ASSERT_TRUE(reset);
    // An error in the body counts as a failed reset. The 40 frames cover the way back to the home
    // screen, and the loading screen must be gone by then, or it would cover it.
    reset->respond(R"({"error":"INVALID_STATE"})");
    runFrames(40);
    EXPECT_EQ(manager->getCurrentScreen(), home);
    EXPECT_FALSE(manager->isLoadingScreenDisplayed());
}

}  // namespace
}  // namespace qx::test
