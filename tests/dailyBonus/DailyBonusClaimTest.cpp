/*
 * Drives the daily bonus screen through whole visits: a test puts a card into the calendar, opens
 * the screen, lets time run until the buttons appear, taps them, and then reads texts, visibility,
 * claim requests and tracked events. The test sets the video and consent results itself, and a
 * claim stays pending until the test answers it. Tests with several cases share one fixture
 * object, so a round ends by leaving the screen and running 40 frames before the next one opens.
 * Requests and tracked calls pile up across rounds and are cleared by hand where an exact count or
 * list is expected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dailyBonus/DailyBonusController.h"
#include "dailyBonus/screen/DailyBonusScreen.h"
#include "dailyBonus/views/MasteryOfferOverlay.h"
#include "dailyBonus/views/VipMinutesOverlay.h"
#include "dailyBonus/views/VipOfferOverlay.h"
#include "dailyBonus/DailyBonusClaimFixture.h"
#include "server/ProfileService.h"
#include "support/ClassNameStandIns.h"

namespace qx::test {
namespace {

// Holds the inside of a JSON object without its braces, so that further fields such as a
// tradeValue can be joined to it with a comma.
constexpr const char* CASH = R"("baseReward":{"cash":100})";
// The parts shownFooter looks up, in the order in which it joins their names.
constexpr const char* FOOTERS[] = {"claim2xFooter", "footerButtons", "reviveFooter", "collectButton"};

class DailyBonusClaimTest : public DailyBonusClaimFixture {
protected:
    // The footer (or the large button) shown.
    static std::string shownFooter(const std::shared_ptr<DailyBonusScreen>& screen) {
        // Collects every visible part, not just the first, so two footers showing at once give for
        // example "claim2xFooter,collectButton" and fail a comparison with a single name.
        std::string out;
        for (const char* name : FOOTERS)
            if (part(screen, name)->visible()) out += (out.empty() ? "" : ",") + std::string(name);
        return out.empty() ? "none" : out;
    }
    // An ordinary cash card today, its double offer shown.
    std::shared_ptr<DailyBonusScreen> doubleOffer(const std::string& card = CASH) {
        // Days count from zero: 4 is the fifth card, just as 6 is the seventh and 27 the
        // twenty-eighth in the tests below.
        holdToday(4, card);
        auto screen = open();
        // The buttons come only after the opening sequence, so time has to pass before the footer
        // can be read.
        seconds(4);
        EXPECT_EQ(shownFooter(screen), "claim2xFooter");
        return screen;
    }
};

TEST_F(DailyBonusClaimTest, TheButtonsFollowTheCard) {
    struct Case {
        const char* name;
        int today;
        std::string card;
        const char* shown;
    };
    // The cases go down the order of precedence: the double offer wins even when a trade is
    // possible, the trade footer comes next, and the single large button is left for a card with
    // neither.
    const Case cases[] = {
        {"a doubleable card with a trade value", 4, R"("baseReward":{"cash":100},"tradeValue":{"cash":300})", "claim2xFooter"},
        {"a card that cannot double, with a trade value", 4, R"("baseReward":{"vipDays":1},"tradeValue":{"cash":300})",
         "footerButtons"},
        {"a card that can neither double nor trade", 2, R"("baseReward":{"masteryBonusTier":1})", "collectButton"},
    };
    for (const Case& c : cases) {
        holdToday(c.today, c.card);
        auto screen = open();
        seconds(4);
        EXPECT_EQ(shownFooter(screen), c.shown) << c.name;
        EXPECT_FALSE(screen->overlay()) << c.name;
        manager->showPreviousScreen();
        runFrames(40);
    }
}

TEST_F(DailyBonusClaimTest, ASeventhDayPlaylistShowsNoOverlayNoTurnAndItsButtonAfterASecond) {
    holdToday(6, R"("baseReward":{"freePlaylist":1})");
    auto screen = open();
    // The button is due after one second. 0.9 s stops just short of it, and the further 0.2 s
    // brings the total to 1.1 s, just past it.
    seconds(0.9);
    EXPECT_FALSE(screen->overlay());
    EXPECT_FALSE(screen->collectButton()->visible());
    seconds(0.2);
    EXPECT_TRUE(screen->collectButton()->visible());
    EXPECT_EQ(screen->collectButtonMode(), DailyBonusScreen::COLLECT_BUTTON_COLLECT);
    EXPECT_EQ(screen->startingView()->clip()->rotationY(), 0) << "no turn";
}

// A load that reports failure and one that never reports must end in the same button state; only
// the tracked interaction tells them apart.
TEST_F(DailyBonusClaimTest, AVideoThatCannotLoadTurnsIntoTheNoVideoButtonBesideAWorkingCollect) {
    struct Case {
        const char* name;
        // Brings about the failure once the screen is waiting for the video; the lambdas capture
        // this to reach the fixture's videos and clock.
        std::function<void()> fail;
        const char* tracked;
    };
    // The second case sends no answer at all: the button still reads LOADING_DATA when the 10.1
    // seconds begin and must have given up by their end.
    const Case cases[] = {
        {"a failed load", [this] { videos().loaded(false); }, "load_failed"},
        {"ten seconds without a load", [this] { seconds(10.1); }, "load_timeout"},
    };
    for (const Case& c : cases) {
        // The tracked interactions are compared as a whole list, so those of the previous round
        // have to go first.
        trackingServer->calls.clear();
        auto screen = doubleOffer();
        EXPECT_GE(videos().loads, 1) << c.name;
        EXPECT_EQ(text(screen, "claim2xFooter.videoButton.text"), "LOADING_DATA") << c.name;
        c.fail();
        EXPECT_EQ(text(screen, "claim2xFooter.videoButton.text"), "NO_VIDEO") << c.name;
        // The button is dimmed but still takes taps: the click below opens a popup that explains
        // the lack of videos instead of playing one.
        EXPECT_NEAR(part(screen, "claim2xFooter.videoButton")->alpha(), 0.5, 1e-9) << c.name;
        EXPECT_EQ(tracked("promoAction", {"promoName", "promoInteraction"}), std::vector<std::string>{std::string("double/") + c.tracked})
            << c.name;
        click(screen, "claim2xFooter.videoButton");
        ASSERT_TRUE(currentPopup()) << c.name;
        EXPECT_EQ(currentPopup()->className, "NoVideosAvailablePopUp") << c.name;
        EXPECT_EQ(videos().plays, 0) << c.name;
        currentPopup()->close();
        runFrames(5);
        // The failed video must not use up the visit's claim, so collecting still sends exactly
        // one.
        click(screen, "claim2xFooter.collectButton");
        EXPECT_EQ(claims(), 1) << c.name;
        acceptClaim();
        seconds(3);
        manager->showPreviousScreen();
        runFrames(40);
        // The next round expects exactly one claim again, so the requests of this one are dropped.
        http.sent.clear();
        videos().fill = false;
    }
}

TEST_F(DailyBonusClaimTest, ALoadRefusedAtOnceShowsTheNoVideoButtonAtOnceAndForGood) {
    // The load fails straight away instead of leaving the screen waiting, so LOADING_DATA must not
    // be what the player ends up seeing.
    videos().refusesAtOnce = true;
    auto screen = doubleOffer();
    EXPECT_GE(videos().loads, 1);
    EXPECT_EQ(text(screen, "claim2xFooter.videoButton.text"), "NO_VIDEO") << "never waits for a load that has failed";
    // Runs past the ten-second limit. A timeout still pending after the refusal would add
    // "double/load_timeout" to the list checked below.
    seconds(10.1);
    EXPECT_EQ(text(screen, "claim2xFooter.videoButton.text"), "NO_VIDEO");
    EXPECT_EQ(tracked("promoAction", {"promoName", "promoInteraction"}), std::vector<std::string>{"double/load_failed"});
}

TEST_F(DailyBonusClaimTest, AReadyVideoIsOfferedAndDoublesOnlyOnceItHasClosed) {
    videos().fill = true;
    videos().outcome = "success";
    // Keeps the video open until close() is called, which gives the test a moment between the tap
    // and the closing to look at.
    videos().closesLate = true;
    auto screen = doubleOffer();
    EXPECT_EQ(text(screen, "claim2xFooter.videoButton.text"), "CLAIM_DOUBLE");
    // A video that is already there is offered without asking for another load.
    EXPECT_EQ(videos().loads, 0);
    click(screen, "claim2xFooter.videoButton");
    runFrames(3);
    EXPECT_EQ(claims(), 0) << "the video is still on screen";
    EXPECT_FALSE(screen->doubleAmount());
    videos().close();
    runFrames(3);
    EXPECT_TRUE(screen->doubleAmount());
    // The amount doubles on the client, 100 to 200, before the server has answered the claim.
    EXPECT_EQ(screen->bonusToCollect()->reward()->amount(), 200);
    ASSERT_EQ(claims(), 1);
    EXPECT_EQ(fieldOf(DailyBonusController::CLAIM_PATH, "tradeReward"), "true") << "the double flag";
    EXPECT_EQ(tracked("promoAction", {"promoName", "promoInteraction"}),
              (std::vector<std::string>{"double/displayed", "double/completed"}));
}

TEST_F(DailyBonusClaimTest, AFailedDoubleVideoShowsTheErrorAndThenTheTradeFooter) {
    videos().fill = true;
    videos().outcome = "failure";
    // The card allows both offers. Cash can be doubled, so the double footer comes first and the
    // ticket trade is only reached after the video fails.
    auto screen = doubleOffer(R"("baseReward":{"cash":100},"tradeValue":{"tickets":3})");
    click(screen, "claim2xFooter.videoButton");
    runFrames(40);
    EXPECT_EQ(shownFooter(screen), "footerButtons") << "forced: never a second video offer";
    EXPECT_EQ(text(screen, "footerButtons.tradeButton.text"), "DAILYBONUS_TRADE_FOR");
    EXPECT_EQ(text(screen, "footerButtons.tradeButton.valueText"), "3");
    // The failure itself claims nothing; the player still has to choose between collecting and
    // trading.
    EXPECT_EQ(claims(), 0);
}

TEST_F(DailyBonusClaimTest, InTheEuTheConsentPopupComesBackUntilThePlayerAgreesAndOnlyThenAVideoLoads) {
    consent.inEU = true;
    auto screen = doubleOffer();
    // Each close without agreement brings up a new popup, so the second pass checks the reopened
    // one and a third is open when the loop ends.
    for (int shown = 0; shown < 2; ++shown) {
        ASSERT_TRUE(currentPopup());
        EXPECT_EQ(currentPopup()->className, "GDPRAdConsentPopUp");
        EXPECT_EQ(currentPopup()->arguments.front().toBool(), true) << "agree only";
        EXPECT_EQ(videos().loads, 0);
        // The part passes either when it takes no input at all or when its mouse input is switched
        // off.
        auto video = std::dynamic_pointer_cast<InteractiveObject>(part(screen, "claim2xFooter.videoButton"));
        EXPECT_FALSE(video && video->mouseEnabled()) << "no video before the agreement";
        currentPopup()->close();
        runFrames(5);
    }
    // The agreement is stored before the third popup closes, since the closing is when the screen
    // looks at it: it then starts the load instead of asking again.
    consent.accepted.insert("GDPRAds");
    currentPopup()->close();
    runFrames(5);
    EXPECT_FALSE(currentPopup());
    EXPECT_EQ(videos().loads, 1);
    EXPECT_EQ(text(screen, "claim2xFooter.videoButton.text"), "LOADING_DATA");
}

TEST_F(DailyBonusClaimTest, AConsentPopupThatCannotShowGivesTheNoVideoFormAndOneLeftBehindDoesNothing) {
    consent.inEU = true;
    {
        // The removal lasts only for this block, so the second half of the test can show the popup
        // again.
        ClassNameStandIns none;
        none.remove("GDPRAdConsentPopUp");
        auto screen = doubleOffer();
        EXPECT_FALSE(currentPopup());
        EXPECT_EQ(text(screen, "claim2xFooter.videoButton.text"), "NO_VIDEO");
        manager->showPreviousScreen();
        runFrames(40);
    }
    auto screen = doubleOffer();
    // This pointer keeps the popup alive after its screen has left. Consent is still missing when
    // it closes, so a screen that went on listening would open another.
    auto popup = currentPopup();
    ASSERT_TRUE(popup);
    manager->showPreviousScreen();
    runFrames(40);
    popup->close();
    runFrames(5);
    EXPECT_FALSE(currentPopup()) << "the screen has left: no popup again";
}

TEST_F(DailyBonusClaimTest, OneClaimAVisitWhateverTheTaps) {
    holdToday(4, R"("baseReward":{"cash":100},"tradeValue":{"cash":300})");
    videos().fill = true;
    // The failed video leads from the double footer to the trade footer, so one visit passes
    // through several sets of buttons.
    videos().outcome = "failure";
    auto screen = open();
    seconds(4);
    click(screen, "claim2xFooter.videoButton");
    runFrames(40);
    // The second tap on the same button, the trade and the large button all come while the first
    // claim is unanswered, and none may send another.
    click(screen, "footerButtons.collectButton");
    click(screen, "footerButtons.collectButton");
    click(screen, "footerButtons.tradeButton");
    click(screen->collectButton());
    EXPECT_EQ(claims(), 1);
    acceptClaim(R"("cash":600)");
    // Taps once more after the reply: a finished claim blocks a new one just as a pending claim
    // does.
    click(screen, "footerButtons.tradeButton");
    seconds(3);
    EXPECT_EQ(claims(), 1);
    EXPECT_TRUE(screen->awarded());
    // The award is reported once, after the player has continued, however many taps came before.
    screen->continueClicked();
    runFrames(40);
    EXPECT_EQ(logged("SpecialEventScreenController.dailyBonusAwarded").size(), 1u);
}

TEST_F(DailyBonusClaimTest, ARefusedClaimShowsTheServerErrorThenGoesBackUnawarded) {
    holdToday(2, R"("baseReward":{"masteryBonusTier":1})");
    auto screen = open();
    seconds(4);
    click(screen->collectButton());
    ASSERT_EQ(claims(), 1);
    // The loading screen covers the wait and has to go away on a refusal too, or it would stay
    // over the error popup.
    EXPECT_TRUE(manager->isLoadingScreenDisplayed());
    pending(DailyBonusController::CLAIM_PATH)->respond(R"({"error":"INVALID_STATE"})");
    runFrames(3);
    EXPECT_FALSE(manager->isLoadingScreenDisplayed());
    ASSERT_EQ(popups().back(), "serverErrorPopup:") << "the code is no text for the player";
    EXPECT_EQ(manager->getCurrentScreen(), screen) << "until the popup closes";
    // The end of the popup's future, here a failure, is what sends the player back home.
    host.serverErrorPopup->fail(Value("closed"));
    runFrames(40);
    EXPECT_EQ(manager->getCurrentScreen(), home);
    EXPECT_FALSE(screen->awarded());
    EXPECT_TRUE(logged("SpecialEventScreenController.dailyBonusAwarded").empty());
}

TEST_F(DailyBonusClaimTest, CountersCountFromTheBalanceToTheGainAndFlyAtMostSevenIcons) {
    struct Case {
        const char* name;
        std::string card;
        bool trade;
        const char* counter;
        const char* field;
        const char* after;
        int icons;
    };
    // The icons follow the gain up to the limit: 5 tickets send 5, while 100 and 300 coins both
    // send 7. The trade counts the traded value, so 1000 + 300 gives "1,300", not the VIP day.
    const Case cases[] = {
        {"coins", R"("baseReward":{"cash":100})", false, "coins", "cashValue", "1,100", 7},
        {"a trade into coins", R"("baseReward":{"vipDays":1},"tradeValue":{"cash":300})", true, "coins", "cashValue", "1,300", 7},
        {"tickets", R"("baseReward":{"tickets":5})", false, "tickets", "numTicketsText", "1,005", 5},
    };
    for (const Case& c : cases) {
        // Every round starts again from a balance of 1000 in both currencies.
        proxy().getUser()->updateWithObject(Json::parse(R"({"cash":1000,"tickets":1000})").getRight(), false);
        holdToday(4, c.card);
        videos().fill = false;
        auto screen = open();
        seconds(4);
        if (c.trade)
            click(screen, "footerButtons.tradeButton");
        else
            click(screen, std::string(shownFooter(screen) == "claim2xFooter" ? "claim2xFooter.collectButton" : "collectButton"));
        // The starting balance is taken at the tap, before the reply can change the user.
        EXPECT_EQ(screen->startingAmount(), 1000) << c.name;
        // The reply repeats the old balance of 1000, so the "1,100" below can only come from the
        // starting amount plus the gain.
        acceptClaim(R"("cash":1000,"tickets":1000)");
        EXPECT_TRUE(part(screen, c.counter)->visible()) << c.name;
        seconds(1.05);
        EXPECT_EQ(text(screen, std::string(c.counter) + "." + c.field), c.after) << c.name;
        EXPECT_EQ(screen->flyingIconsSent(), c.icons) << c.name;
        // 1.05 + 0.8 = 1.85 s, still within the 2000 ms; the next 0.3 s reaches 2.15 s, when the
        // counter must be gone.
        seconds(0.8);
        EXPECT_TRUE(part(screen, c.counter)->visible()) << c.name << ": until 2000 ms";
        seconds(0.3);
        EXPECT_FALSE(part(screen, c.counter)->visible()) << c.name;
        EXPECT_EQ(screen->collectButtonMode(), DailyBonusScreen::COLLECT_BUTTON_CONTINUE) << c.name;
        manager->showPreviousScreen();
        runFrames(40);
        http.sent.clear();
    }
}

TEST_F(DailyBonusClaimTest, TheVipCounterTellsANewVipFromOneAlreadyVipInDaysOrMinutes) {
    struct Case {
        const char* name;
        int today;
        std::string card;
        // Time left on the VIP status when the screen opens; an empty `before` below skips the
        // check of the text.
        double vipLeft;  // seconds
        const char* label;
        const char* before;
    };
    // A day has 86400 seconds: 80000 is less and counts as a new VIP, 90000 holds one whole day.
    // 630 seconds are 10.5 minutes, shown as 10, and the half minute to spare absorbs the seconds
    // the test itself runs.
    const Case cases[] = {
        {"under a day of VIP days", 13, R"("baseReward":{"vipDays":1})", 80000, "newVIP", ""},
        {"one whole VIP day", 13, R"("baseReward":{"vipDays":1})", 90000, "alreadyVIP", "VIP_DURATION_ONE_DAY"},
        {"VIP minutes", 20, R"("baseReward":{"vipMinutes":30})", 630, "alreadyVIP", "NB_MINS{nb=10}"},
    };
    for (const Case& c : cases) {
        // Starts from a fresh profile so that the VIP end of the previous case cannot carry over.
        ProfileService::resetInstance();
        // The server gives the end as an absolute time in whole seconds, hence NOW plus the time
        // left, cast to an integer to keep decimals out of the JSON.
        ProfileService::instance().processProfileData(
            Json::parse(R"({"userId":"42","vip":{"isActive":true,"endDate":)" +
                        std::to_string(static_cast<long long>(NOW + c.vipLeft)) + "}}")
                .getRight(),
            true);
        holdToday(c.today, c.card);
        auto screen = open();
        seconds(1.2);
        click(screen, shownFooter(screen) == "claim2xFooter" ? "claim2xFooter.collectButton" : "collectButton");
        acceptClaim();
        seconds(1);
        auto vip = std::dynamic_pointer_cast<MovieClip>(part(screen, "vipAnimation"));
        ASSERT_TRUE(vip && vip->visible()) << c.name;
        EXPECT_EQ(vip->currentLabel(), c.label) << c.name;
        if (*c.before) { EXPECT_EQ(text(screen, "vipAnimation.days.player"), c.before) << c.name; }
        manager->showPreviousScreen();
        runFrames(40);
        http.sent.clear();
    }
}

TEST_F(DailyBonusClaimTest, DayTwentyEightOffersMasteryAtTierSixElseVipAndADeclineLeadsToTheMinutes) {
    struct Case {
        int tier;
        bool vipOffer;
    };
    // Tier 6 gets the mastery offer and tier 3 the VIP offer; both go on to the same minutes
    // overlay once declined.
    for (const Case& c : {Case{6, false}, Case{3, true}}) {
        holdToday(27, R"("baseReward":{"vipMinutes":60})", "", R"("masteryBonusTier":)" + std::to_string(c.tier));
        auto screen = open();
        runFrames(5);
        ASSERT_TRUE(screen->overlay()) << c.tier;
        EXPECT_EQ(std::dynamic_pointer_cast<VipOfferOverlay>(screen->overlay()) != nullptr, c.vipOffer) << c.tier;
        EXPECT_EQ(std::dynamic_pointer_cast<MasteryOfferOverlay>(screen->overlay()) != nullptr, !c.vipOffer) << c.tier;
        // An ordinary reveal would have shown its buttons by now, so an empty footer proves that
        // the overlay holds the sequence back.
        seconds(1.5);
        EXPECT_EQ(shownFooter(screen), "none") << "the offer waits for the player";
        click(screen->overlay()->clip()->getDescendant("declineButton"));
        runFrames(3);
        ASSERT_TRUE(currentPopup());
        EXPECT_EQ(currentPopup()->className, c.vipOffer ? "DeclineVipOfferPopUp" : "DeclineMasteryOfferPopUp");
        // The minutes overlay appears only after the decline popup has closed, and then lets the
        // footer come by itself, without a tap.
        currentPopup()->close();
        runFrames(3);
        EXPECT_TRUE(std::dynamic_pointer_cast<VipMinutesOverlay>(screen->overlay())) << c.tier;
        seconds(1.1);
        EXPECT_EQ(shownFooter(screen), "claim2xFooter") << c.tier;
        manager->showPreviousScreen();
        runFrames(40);
    }
}

TEST_F(DailyBonusClaimTest, AcceptingTheDayTwentyEightOfferOpensTheVipShopAndLeavesTheCardUnclaimed) {
    holdToday(27, R"("baseReward":{"vipMinutes":60})");
    auto screen = open();
    runFrames(5);
    ASSERT_TRUE(screen->overlay());
    click(screen->overlay()->clip()->getDescendant("acceptButton"));
    runFrames(3);
    EXPECT_EQ(logged("ShopController.openVipShop").size(), 1u);
    EXPECT_EQ(logged("ShopController.openVipShop").front(), "ShopController.openVipShop:daily bonus,keepPrevious,disableTabs");
    EXPECT_FALSE(screen->overlay());
    // Accepting removes the overlay without claiming, so the card can still be collected later.
    EXPECT_EQ(claims(), 0);
    EXPECT_FALSE(screen->bonusToCollect()->hasBeenGiven());
}

TEST_F(DailyBonusClaimTest, TheMonthsLastStreakCardEndsOnTheMonthCompleted) {
    // Day 28 with a tier reward in place of VIP minutes: the collect button can be used after
    // about a second, with no offer to decline first.
    holdToday(27, R"("baseReward":{"masteryBonusTier":4})");
    auto screen = open();
    seconds(1.1);
    click(screen->collectButton());
    acceptClaim(R"("masteryBonusTier":4)");
    // Leaves time for the award to play and for the month message to reach full opacity.
    seconds(4);
    ASSERT_TRUE(screen->monthCompleted());
    auto field = screen->monthCompleted()->getDescendantAs<TextField>("textField");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "DAILY_BONUS_MONTH_X_COMPLETED{monthNum=1}");
    EXPECT_NEAR(screen->monthCompleted()->alpha(), 1, 1e-9);
}

}  // namespace
}  // namespace qx::test
