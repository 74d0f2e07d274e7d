#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "dailyBonus/DailyBonus.h"
#include "dailyBonus/DailyBonusController.h"
#include "dailyBonus/DailyBonusTimerCountdownV2.h"
#include "dailyBonus/DailyBonusTimerExpiredV2.h"
#include "dailyBonus/screen/DailyBonusScreen.h"
#include "dailyBonus/views/IDailyBonusItemView.h"
#include "core/util/TimeUtil.h"
#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/StagePicture.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

// The daily-bonus screen in the app against the local game server.
class DailyBonusScreenFlowTest : public LocalServerFixture {
protected:
    // Signs a new player in whose calendar has `claimed` cards given, the next one due later
    // (extra: more of the player's daily-bonus state), and waits for the home screen.
    void signInWithCalendar(int claimed, const localserver::Json& extra = localserver::Json::object()) {
        const std::string userId = createAccount();
        const auto now = static_cast<std::int64_t>(serverClock.nowMs() / 1000);
        localserver::Json claims = localserver::Json::array();
        for (int i = 0; i < claimed; ++i) claims.push_back({{"cash", 100}});
        editServerState([&](localserver::Json& state) {
            localserver::Json calendar = {{"month", 0},
                                          {"claimed", claims},
                                          {"nextRewardDate", now + 3600},
                                          {"deadline", now + 3600 + 86400},
                                          {"hasBrokenStreak", false},
                                          {"lastUpdateDate", now}};
            for (const auto& [key, value] : extra.items()) calendar[key] = value;
            state["dailyBonus"][userId] = calendar;
        });
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        ASSERT_TRUE(until([] {
            const auto user = SessionProxy::instance().currentUser();
            return user && user->getDailyBonus();
        }));
        // A card due now is the arrival event; otherwise home, once the arrival events are over.
        if (calendarDue(extra, now))
            ASSERT_TRUE(until([&] { return current<DailyBonusScreen>() != nullptr; })) << currentScreenName();
        else
            ASSERT_TRUE(arriveHome()) << currentScreenName();
    }
    // Home past the arrival interstitials, then the bonus screen again: nothing more to claim
    // today, and no claim beyond the one made.
    void expectNothingMoreToday() {
        ASSERT_TRUE(arriveHome()) << currentScreenName();
        run(3000);
        EXPECT_EQ(currentScreenName(), "HomeScreen");
        auto again = openScreen();
        ASSERT_TRUE(again) << currentScreenName();
        run(2000);
        EXPECT_EQ(again->collectButtonMode(), DailyBonusScreen::COLLECT_BUTTON_CONTINUE) << "nothing more to claim today";
        EXPECT_TRUE(again->countdown()->isRunning());
        EXPECT_EQ(asked("api/v3/daily-bonus/claim"), 1) << "no claim the server would refuse";
    }
    static bool calendarDue(const localserver::Json& extra, std::int64_t now) {
        return extra.contains("nextRewardDate") && extra["nextRewardDate"].get<std::int64_t>() <= now;
    }
    std::shared_ptr<DailyBonusScreen> openScreen() {
        ScreenManager* screens = currentScreenManager();
        if (!screens || !screens->showDailyBonusScreen()) return nullptr;
        std::shared_ptr<DailyBonusScreen> screen;
        until([&] {
            screen = current<DailyBonusScreen>();
            return screen && screen->mainClip()->visible() && screen->collectButton()->visible();
        });
        return screen;
    }
};

TEST_F(DailyBonusScreenFlowTest, TheMonthShowsWithItsClockACardsDetailsAndContinueLeadsBack) {
    ASSERT_NO_FATAL_FAILURE(signInWithCalendar(4));
    auto screen = openScreen();
    ASSERT_TRUE(screen) << currentScreenName();
    EXPECT_EQ(screen->itemViews().size(), 28u);
    ASSERT_TRUE(screen->bonusToCollect());
    EXPECT_EQ(screen->bonusToCollect()->dayIndex(), 3) << "the last card given";
    EXPECT_TRUE(screen->countdown()->visible());
    EXPECT_TRUE(screen->countdown()->isRunning());
    run(1500);

    ASSERT_TRUE(tap("fullMonth.card10"));
    EXPECT_EQ(screen->selectedItemView(), screen->itemViews()[9]);
    run(1500);
    EXPECT_NEAR(screen->collectButton()->alpha(), 0.2, 1e-6) << "the details dim the button";
    UIUtils::stage()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    run(2500);
    EXPECT_TRUE(screen->calendarTapsOn()) << "the month again";

    ASSERT_TRUE(tap("collectButton"));
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    EXPECT_FALSE(screen->countdown()->isRunning());
}

TEST_F(DailyBonusScreenFlowTest, ABrokenStreakWithoutFreeReviveIsRefreshedOnArrival) {
    const auto now = static_cast<std::int64_t>(serverClock.nowMs() / 1000);
    ASSERT_NO_FATAL_FAILURE(signInWithCalendar(4, {{"deadline", now - 60}, {"canReviveForFree", false}}));
    ASSERT_TRUE(SessionProxy::instance().currentUser()->getDailyBonus()->hasBrokenStreak());
    const int gets = answered("api/v3/daily-bonus/get");
    auto screen = openScreen();
    ASSERT_TRUE(until([&] { return answered("api/v3/daily-bonus/get") > gets; }));
    ASSERT_TRUE(until([&] { return screen && screen->expiredClock()->isRunning(); })) << "the missed day, refreshed";
    EXPECT_EQ(screen->itemViews().size(), 28u);
}

TEST_F(DailyBonusScreenFlowTest, AnEmptyCalendarShowsTheCountdownAndContinueWithoutCards) {
    ASSERT_NO_FATAL_FAILURE(signInWithCalendar(0, {{"emptyCalendar", true}}));
    auto screen = openScreen();
    ASSERT_TRUE(screen) << currentScreenName();
    EXPECT_TRUE(screen->itemViews().empty());
    EXPECT_TRUE(screen->countdown()->isRunning());
    EXPECT_EQ(screen->collectButtonMode(), DailyBonusScreen::COLLECT_BUTTON_CONTINUE);
    ASSERT_TRUE(tap("collectButton"));
    EXPECT_TRUE(arriveHome()) << currentScreenName();
}

TEST_F(DailyBonusScreenFlowTest, CollectingTodaysCardCountsItsCoinsAndTheSameDayOffersNothingMore) {
    const auto now = static_cast<std::int64_t>(serverClock.nowMs() / 1000);
    // Four cards given and the fifth (150 coins) due.
    ASSERT_NO_FATAL_FAILURE(signInWithCalendar(4, {{"nextRewardDate", now - 60}, {"deadline", now + 86400}}));
    const int cash = SessionProxy::instance().currentUser()->cash();
    std::shared_ptr<DailyBonusScreen> screen;
    if (!until([&] { return (screen = current<DailyBonusScreen>()) != nullptr; }, 5000)) {
        ScreenManager* screens = currentScreenManager();
        ASSERT_TRUE(screens && screens->showDailyBonusScreen());
        ASSERT_TRUE(until([&] { return (screen = current<DailyBonusScreen>()) != nullptr; }));
    }
    ASSERT_TRUE(until([&] { return screen->mainClip()->getChildByName("claim2xFooter")->visible(); })) << "the double offer";
    ASSERT_TRUE(screen->bonusToCollect());
    EXPECT_EQ(screen->bonusToCollect()->dayIndex(), 4);
    ASSERT_TRUE(tap("claim2xFooter.collectButton"));
    ASSERT_TRUE(until([&] { return screen->awarded(); }));
    EXPECT_EQ(answered("api/v3/daily-bonus/claim"), 1);
    run(2500);
    EXPECT_EQ(SessionProxy::instance().currentUser()->cash(), cash + 150);
    auto counter = screen->mainClip()->getDescendantAs<TextField>("coins.cashValue");
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->text(), UIUtils::getFormattedNumber(cash + 150)) << "the counter ends on the new balance";
    ASSERT_TRUE(until([&] { return screen->collectButtonMode() == DailyBonusScreen::COLLECT_BUTTON_CONTINUE; }));
    run(1000);
    ASSERT_TRUE(tap("collectButton"));
    ASSERT_TRUE(arriveHome()) << currentScreenName();

    auto again = openScreen();
    ASSERT_TRUE(again) << currentScreenName();
    run(2000);
    EXPECT_EQ(again->collectButtonMode(), DailyBonusScreen::COLLECT_BUTTON_CONTINUE) << "nothing more to claim";
    EXPECT_TRUE(again->countdown()->isRunning());
    for (const char* footer : {"claim2xFooter", "footerButtons", "reviveFooter"})
        EXPECT_FALSE(again->mainClip()->getChildByName(footer)->visible()) << footer;
    EXPECT_EQ(answered("api/v3/daily-bonus/claim"), 1);
}

TEST_F(DailyBonusScreenFlowTest, TheCardJustClaimedKeepsItsClaimedLookInTheMonth) {
    const auto now = static_cast<std::int64_t>(serverClock.nowMs() / 1000);
    // A new month: the first card (100 coins) due now.
    ASSERT_NO_FATAL_FAILURE(signInWithCalendar(0, {{"nextRewardDate", now - 60}, {"deadline", now + 86400}}));
    std::shared_ptr<DailyBonusScreen> screen;
    ASSERT_TRUE(until([&] { return (screen = current<DailyBonusScreen>()) != nullptr; })) << currentScreenName();
    ASSERT_TRUE(until([&] { return screen->mainClip()->getChildByName("claim2xFooter")->visible(); })) << "the double offer";
    ASSERT_TRUE(tap("claim2xFooter.collectButton"));
    ASSERT_TRUE(until([&] { return screen->collectButtonMode() == DailyBonusScreen::COLLECT_BUTTON_CONTINUE; }));
    // Back in its place in the month, and a while after.
    ASSERT_TRUE(until([&] { return screen->calendarTapsOn(); }));
    const IDailyBonusItemViewPtr card = screen->itemViews().front();
    for (const double ms : {0.0, 5000.0}) {
        run(ms);
        SCOPED_TRACE(std::to_string(ms) + " ms after the card came back");
        ASSERT_TRUE(card->item()->hasBeenGiven());
        const auto face = std::dynamic_pointer_cast<DisplayObjectContainer>(card->clip()->getChildByName("reward"));
        ASSERT_TRUE(face && face->visible());
        EXPECT_FALSE(card->clip()->getChildByName("facedown")->visible());
        EXPECT_EQ(face->getChildByName("checkmark")->alpha(), 1) << "the claimed mark";
        EXPECT_NEAR(card->clip()->scaleX(), card->clip()->parent()->getChildByName("card2")->scaleX(), 1e-9)
            << "the size of the other cards";
        // Drawn on the stage with its reward and its mark, not hidden under the month's panel.
        const auto picture = stagePicture(*stage);
        ASSERT_TRUE(picture);
        const double ratio = picture->width() / static_cast<double>(stage->stageWidth());
        const auto colourAt = [&](const char* part) {
            const Rectangle box = face->getChildByName(part)->getBounds(stage.get());
            return picture->getPixel(static_cast<int>((box.x + box.width / 2) * ratio),
                                     static_cast<int>((box.y + box.height / 2) * ratio)) & 0xFFFFFF;
        };
        // Under the month's panel both would be the panel's one colour.
        EXPECT_NE(colourAt("checkmark"), colourAt("icon")) << "the mark and the reward show";
        screenshot("daily-bonus-claimed-card-after-" + std::to_string(static_cast<int>(ms)));
    }
}

TEST_F(DailyBonusScreenFlowTest, AFreeReviveClaimsTheMissedCardAndTheRestOfTheDayOffersNoOther) {
    const auto now = static_cast<std::int64_t>(serverClock.nowMs() / 1000);
    // Four cards given and the fifth missed days ago: a broken streak that may be revived for free.
    ASSERT_NO_FATAL_FAILURE(signInWithCalendar(4, {{"nextRewardDate", now - 3 * 86400}, {"deadline", now - 2 * 86400}}));
    ASSERT_TRUE(SessionProxy::instance().currentUser()->getDailyBonus()->hasBrokenStreak());
    ASSERT_NO_FATAL_FAILURE(collectDailyBonus());
    EXPECT_EQ(asked("api/v3/daily-bonus/claim"), 1);

    // Home past the arrival interstitials, and the bonus screen does not come back with a next card.
    ASSERT_NO_FATAL_FAILURE(expectNothingMoreToday());
}

TEST_F(DailyBonusScreenFlowTest, AfterAFreeReviveTheNextCardComesWhenTheServerSaid) {
    const auto now = static_cast<std::int64_t>(serverClock.nowMs() / 1000);
    // Four cards given and the fifth due in an hour, when the app signs in.
    ASSERT_NO_FATAL_FAILURE(signInWithCalendar(4, {{"nextRewardDate", now + 3600}, {"deadline", now + 3600 + 86400}}));
    const std::string id = signedInId();
    // The app stays open past that card's day and the next: the streak breaks, the free revive
    // is allowed, and the card due now came due a day after the one the session knew of.
    loop().setEpochMs(loop().epochMs() + (86400.0 + 2 * 3600) * 1000);
    serverClock.set(loop().epochMs());
    // The app's clock as those hours would have run it, and the calendar fetched as the reward
    // timer fetches it when the card comes due.
    TimeUtil::setServerTime(serverClock.nowMs() / 1000.0);
    FuturePtr fetched = DailyBonusController::instance()->refreshDailyBonusData();
    ASSERT_TRUE(until([&] { return fetched->isComplete(); })) << heard();
    ASSERT_TRUE(SessionProxy::instance().currentUser()->getDailyBonus()->hasBrokenStreak());
    const int cash = serverState()["players"][id].value("cash", 0);
    auto screen = openScreen();
    ASSERT_TRUE(screen) << currentScreenName();
    // Revived for free, then collected.
    ASSERT_TRUE(until([&] { return screen->collectButtonMode() == DailyBonusScreen::COLLECT_BUTTON_REVIVE; }))
        << screen->collectButtonMode();
    ASSERT_TRUE(tap("collectButton"));
    std::string collect;
    ASSERT_TRUE(until([&] {
        for (const char* footer : {"claim2xFooter", "footerButtons"})
            if (auto part = screen->mainClip()->getChildByName(footer); part && part->visible())
                collect = std::string(footer) + ".collectButton";
        if (screen->collectButton()->visible() && screen->collectButtonMode() == DailyBonusScreen::COLLECT_BUTTON_COLLECT)
            collect = "collectButton";
        return !collect.empty();
    })) << screen->collectButtonMode();
    run(500);
    ASSERT_TRUE(tap(collect));
    ASSERT_TRUE(until([&] { return screen->awarded(); })) << heard();
    EXPECT_EQ(asked("api/v3/daily-bonus/claim"), 1);
    EXPECT_GT(serverState()["players"][id].value("cash", 0), cash) << "the card's coins, on the server";
    // The next card is due when the server says, a day after the one due now, not a day after
    // the one the session knew of; the reward timer waits for it.
    const double next = static_cast<double>(serverState()["dailyBonus"][id]["nextRewardDate"].get<std::int64_t>());
    EXPECT_EQ(DailyBonusController::instance()->nextRewardTime(), next);
    EXPECT_TRUE(DailyBonusController::instance()->rewardTimerArmed());
    ASSERT_TRUE(until([&] { return screen->collectButtonMode() == DailyBonusScreen::COLLECT_BUTTON_CONTINUE; }));
    run(1000);
    ASSERT_TRUE(tap("collectButton"));
    ASSERT_TRUE(until([&] { return current<DailyBonusScreen>() == nullptr; })) << "the bonus is left";
    EXPECT_EQ(SessionProxy::instance().dailyBonusTimestamp, next) << "the session's next card too";
    screen.reset();

    // The rest of the day offers no other card, and no claim the server would refuse goes.
    ASSERT_NO_FATAL_FAILURE(expectNothingMoreToday());
    EXPECT_EQ(SessionProxy::instance().currentUser()->cash(), serverState()["players"][id].value("cash", 0));
}

}  // namespace
}  // namespace qx::test
