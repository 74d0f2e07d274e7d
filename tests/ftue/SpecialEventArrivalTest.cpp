#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtil.h"
#include "ftue/FTUEMachine.h"
#include "ftue/SpecialEventScreenController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "settings/popups/ConsentPopUpsFixture.h"
#include "settings/popups/AgeGenderPopUp.h"
#include "settings/popups/GDPRConsentPopUp.h"
#include "app/experiments/ExperimentManager.h"
#include "support/ClassNameStandIns.h"
#include "support/FakeInterstitialController.h"
#include "support/FakePackSaleController.h"
#include "support/FakePartyManager.h"
#include "support/FakeVipTimeUIManager.h"
#include "ui/navigation/ISpecialEventScreen.h"
#include "ui/navigation/ScreenManagerEvent.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// The screens that arrival events open, as the manager builds them by name.
class ArrivalScreen : public test::NamedPageScreen, public ISpecialEventScreen {
public:
    explicit ArrivalScreen(std::string name) : NamedPageScreen(std::move(name)) {}
};
class DailyBonusStandIn : public ArrivalScreen {
public:
    DailyBonusStandIn() : ArrivalScreen("daily bonus") {}
};
class WeeklyResultsStandIn : public ArrivalScreen {
public:
    WeeklyResultsStandIn() : ArrivalScreen("weekly results") {}
};
// A screen that blocks arrival events (a round, a shop).
class BlockingStandIn : public test::NamedPageScreen, public ISpecialEventBlockingScreen {
public:
    BlockingStandIn() : NamedPageScreen("quiz") {}
};
class OtherHome : public test::NamedPageScreen {
public:
    OtherHome() : NamedPageScreen("home") {}
};

// The arrival events of a veteran player "42" over the screen manager, the consent popups, the
// fakes of the interstitials, parties, sales and the VIP clock; a seeded randomness.
class SpecialEventArrivalTest : public test::ConsentPopUpsFixture {
protected:
    // Sets up a player for whom the onboarding is over, with the privacy consent still open for
    // the location FR. Tests that want neither the notice nor the privacy popup switch them off
    // with setQx2OfferShown(true) and an accepted "GDPRPrivacy".
    SpecialEventArrivalTest() {
        names.add<DailyBonusStandIn>("DailyBonusScreen", "dailyBonus");
        names.add<WeeklyResultsStandIn>("ResetWeeklyScoreAnimation", "results");
        names.add<GDPRConsentPopUp>("GDPRConsentPopUp", "settings.popups");
        signInPlayer();
        user()->setFlag("ftueCompleted", Value(1000));
        user()->setFlag("veteran", Value(1000));
        TimeUtil::setServerTime(1797400000);  // ISO week 202651
        consent.location = "FR";
        showPage("home");
    }
    std::shared_ptr<User> user() { return SessionProxy::instance().currentUser(); }
    // The bonus needs both parts: a calendar on the user and a session timestamp that has passed,
    // here by 10 seconds.
    void pendDailyBonus() {
        user()->updateWithObject(Value::object({{"dailyBonus", Value::object({{"calendar", Value::list({Value::object(
                                     {{"type", "coins"}, {"amount", 10}})})}, {"lastUpdateDate", 100}})}}), false);
        SessionProxy::instance().dailyBonusTimestamp = TimeUtil::serverTime() - 10;
    }
    // Week 202650 is one before the fixture's server week 202651, so by default the reset is due.
    void pendWeeklyReset(int week = 202650) {
        user()->processWeeklyResetData(Value::object({{"lastResetWeekId", week}, {"nextClaimDate", 1797500000}}));
    }
    // Goes back to a plain home screen; its completed transition lets the next event come.
    void backHome() {
        manager->setCurrentScreen(std::make_shared<OtherHome>());
        // The frames are needed for the transition to finish; setting the screen alone does not
        // bring the next event.
        runFrames(40);
    }
    // Lets 40 frames run before it looks, so calling it can itself finish a transition and bring
    // up an event. A popup hides the screen below: its class name is returned first, and the
    // screen's tracking name only when no popup is open.
    std::string current() {
        runFrames(40);
        if (auto popup = manager->getCurrentPopUp()) return ClassName::shortName(*popup);
        auto screen = std::dynamic_pointer_cast<IPageTracking>(manager->getCurrentScreen());
        return screen ? screen->getTrackingName() : "?";
    }
    Strings shownInterstitials() const {
        Strings out;
        for (const auto& call : interstitials.calls)
            if (call.rfind("InterstitialController.show", 0) == 0) out.push_back(call.substr(27));
        return out;
    }

    test::ClassNameStandIns names;
    test::FakeInterstitialController interstitials;
    test::FakePartyManager parties;
    test::FakePackSaleController sales;
    test::FakeVipTimeUIManager vipClock;
    // Declared last, so it is constructed after the fakes and destroyed before them.
    SpecialEventScreenController controller;
};

TEST_F(SpecialEventArrivalTest, TheNoticeComesFirstThenDailyBonusWeeklyResetAndPrivacy) {
    pendDailyBonus();
    pendWeeklyReset();
    // The only direct call in this test; each later event is brought by the transition that
    // backHome completes.
    controller.displaySpecialEventIfNecessary();
    EXPECT_EQ(shownInterstitials(), Strings{"QX1Interstitial"});
    EXPECT_TRUE(controller.isQx2OfferShown());
    backHome();  // the notice's try button
    EXPECT_EQ(current(), "daily bonus");
    // The daily bonus comes before the weekly results, so it has to be cleared before they get
    // their turn.
    user()->clearDailyBonus();
    backHome();
    EXPECT_EQ(current(), "weekly results");
    EXPECT_TRUE(user()->getFlagValue("shouldShowWeeklyVipUpsell").toBool());
    user()->processWeeklyResetData();
    backHome();
    EXPECT_EQ(current(), "GDPRConsentPopUp");
}

TEST_F(SpecialEventArrivalTest, APartyOrASaleComesOnlyWithoutASingleCandidateChosenBySeed) {
    // Takes the notice and, with the next line, the privacy popup out of the running, which leaves
    // the weekly reset as the only single candidate.
    controller.setQx2OfferShown(true);
    consent.accepted.insert("GDPRPrivacy");
    parties.specialPartyDue = true;
    sales.interstitialDue = true;
    pendWeeklyReset();
    controller.displaySpecialEventIfNecessary();
    EXPECT_EQ(current(), "weekly results") << "a single candidate wins";
    EXPECT_EQ(parties.specialPartiesShown, 0);
    user()->processWeeklyResetData();
    int party = 0, sale = 0;
    // With no single candidate left, each round picks between the party and the sale. Twenty
    // rounds with a seeded randomness let both turn up in a repeatable way. The counts are running
    // totals, so they are assigned and not added up.
    for (int run = 0; run < 20; ++run) {
        backHome();
        controller.displaySpecialEventIfNecessary();
        party = parties.specialPartiesShown;
        sale = static_cast<int>(std::count(sales.calls.begin(), sales.calls.end(), "PackSaleController.displayInterstitialIfNeeded"));
    }
    EXPECT_GT(party, 0);
    EXPECT_GT(sale, 0);
}

TEST_F(SpecialEventArrivalTest, ABlockingScreenShowsNothingAndTheCheckComesAgainAfterTheNextTransition) {
    controller.setQx2OfferShown(true);
    consent.accepted.insert("GDPRPrivacy");
    pendWeeklyReset();
    manager->setCurrentScreen(std::make_shared<BlockingStandIn>());
    runFrames(40);
    for (int call = 0; call < 3; ++call) controller.displaySpecialEventIfNecessary();
    EXPECT_EQ(current(), "quiz");
    // Taken after three blocked calls, when the waiting listener is already registered. Three
    // further calls must leave the number as it is, or the same check would run several times at
    // the next transition.
    const std::size_t listeners = manager->transitionComplete.numListeners();
    for (int call = 0; call < 3; ++call) controller.displaySpecialEventIfNecessary();
    EXPECT_EQ(manager->transitionComplete.numListeners(), listeners) << "one re-run waits, whatever the calls";
    backHome();
    EXPECT_EQ(current(), "weekly results") << "the re-run at the transition";
}

TEST_F(SpecialEventArrivalTest, TheWeeklyResetIsDueAcrossTheYearsEnd) {
    TimeUtil::setServerTime(1767657600);  // 6 January 2026, ISO week 202602
    const struct {
        int lastWeek;
        bool due;
    } cases[] = {{202552, true}, {202601, true}, {202602, false}};
    // Week ids are the year followed by the week, so 202552 is below 202602 and counts as past
    // even though its week number is higher. The current week itself is not due.
    for (const auto& c : cases) {
        pendWeeklyReset(c.lastWeek);
        EXPECT_EQ(SpecialEventScreenController::isWeeklyResetPending(), c.due) << c.lastWeek;
    }
}

TEST_F(SpecialEventArrivalTest, TheVipDay15FlagStaysUntilItsInterstitialIsShown) {
    controller.setQx2OfferShown(true);
    consent.accepted.insert("GDPRPrivacy");
    vipClock.vipExpired = true;
    // Puts the award two days before the server clock; together with the expired VIP time this
    // makes the day 15 interstitial due.
    user()->setFlag(UserFlagsController::DAILY_BONUS_VIP_DAY_AWARDED_TIME, Value(1797400000 - 2 * 86400));
    pendWeeklyReset();
    EXPECT_TRUE(controller.hasPendingSpecialEvent());
    controller.displaySpecialEventIfNecessary();
    EXPECT_EQ(current(), "weekly results") << "the weekly reset beats the VIP day 15";
    // Losing to the weekly reset must not use up the flag, or the interstitial would be lost. It
    // goes back to 0 only once the interstitial has been shown.
    EXPECT_NE(user()->getFlagValue(UserFlagsController::DAILY_BONUS_VIP_DAY_AWARDED_TIME).toNumber(), 0);
    user()->processWeeklyResetData();
    backHome();
    EXPECT_EQ(shownInterstitials(), Strings{"VIP15thDayInterstitial"});
    EXPECT_EQ(user()->getFlagValue(UserFlagsController::DAILY_BONUS_VIP_DAY_AWARDED_TIME).toNumber(), 0);
}

TEST_F(SpecialEventArrivalTest, TheAgePopupBeatsTheDailyBonusAndIsNotAPendingEvent) {
    names.add<AgeGenderPopUp>("AgeGenderPopUp", "settings.popups");
    controller.setQx2OfferShown(true);
    ExperimentManager::instance().init();
    // Turns on the age question for existing players. It also holds back the privacy popup, whose
    // consent is still not accepted in this test.
    ExperimentManager::instance().processFullExperimentsData(Value::object({{"exp", Value::object(
        {{"variationId", "on"}, {"featureValue", "on"}, {"featureTarget", "feature/existing-user-age-gender"}})}}));
    EXPECT_FALSE(controller.hasPendingSpecialEvent()) << "the age popup is left out, and no privacy popup under the experiment";
    pendDailyBonus();
    controller.displaySpecialEventIfNecessary();
    EXPECT_EQ(current(), "AgeGenderPopUp");
    controller.displaySpecialEventIfNecessary();
    EXPECT_EQ(current(), "AgeGenderPopUp") << "nothing over the age popup";
    // The answer is stored before the popup goes, because the removal already makes the controller
    // choose the next event.
    user()->setAskedBirthYear(644241600);  // answered
    manager->removePopup();
    EXPECT_EQ(current(), "daily bonus") << "the removed popup brings the next event";
}

TEST_F(SpecialEventArrivalTest, ANewPlayerAfterTheNoticeGetsOnlyTheMachineWhichEndsWithIt) {
    user()->setFlags(Value::object({{"isNewUserQX2", 1000}}));
    ASSERT_TRUE(SpecialEventScreenController::shouldShowFTUE());
    pendDailyBonus();
    // Both events are due, yet neither may show while the onboarding is running, and
    // hasPendingSpecialEvent reports false in spite of them.
    pendWeeklyReset();
    controller.displaySpecialEventIfNecessary();
    EXPECT_EQ(shownInterstitials(), Strings{"QX1Interstitial"}) << "the notice first";
    EXPECT_EQ(controller.ftueMachine, nullptr);
    backHome();
    controller.displaySpecialEventIfNecessary();
    // A weak pointer, so the test does not keep the machine alive itself and can see at the end
    // that the controller has let go of it.
    const std::weak_ptr<FTUEMachine> made = controller.ftueMachine;
    ASSERT_FALSE(made.expired());
    EXPECT_EQ(made.lock()->user(), user());
    controller.displaySpecialEventIfNecessary();
    EXPECT_EQ(controller.ftueMachine, made.lock()) << "one machine, set up on every arrival";
    EXPECT_EQ(current().rfind("ftue intro", 0), 0u) << "the onboarding's first screen and nothing else";
    EXPECT_FALSE(controller.hasPendingSpecialEvent());
    controller.ftueMachine->ftueComplete.dispatch();
    EXPECT_EQ(controller.ftueMachine, nullptr);
    EXPECT_TRUE(made.expired()) << "completion destroys and releases the machine";
}

}  // namespace
}  // namespace qx
