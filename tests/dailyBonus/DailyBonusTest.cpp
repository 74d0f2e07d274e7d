/*
 * Builds daily bonus cards and calendars from JSON text and checks what they report about rewards,
 * claims, trades, dates and the card due today. Three inputs outside the JSON steer the answers:
 * the VIP flag of the fake host, the bonus time kept in the session, and the server's time. The
 * fixture fixes the clocks and creates the session first, then each test sets the input it is
 * about and reads the cards. The last test goes through a user update instead, where an incoming
 * calendar has to replace the stored one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/util/TimeUtil.h"
#include "core/value/Date.h"
#include "core/value/Json.h"
#include "dailyBonus/DailyBonus.h"
#include "dailyBonus/DailyBonusItem.h"
#include "quiz/Genre.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/CoreFixture.h"
#include "support/FakeDailyBonusController.h"
#include "support/FakeGameHost.h"

namespace qx::test {
namespace {

// In seconds, like the dates in the JSON. As a double it can be multiplied by 1000 for the
// millisecond clock without integer overflow.
constexpr double DAILY_BONUS_NOW = 1700000000;

class DailyBonusTest : public CoreFixture {
protected:
    DailyBonusTest() {
        // The device clock and the server's time start at the same moment, so a test that needs
        // them apart has to move one itself.
        loop().setEpochMs(DAILY_BONUS_NOW * 1000);
        TimeUtil::setServerTime(DAILY_BONUS_NOW);
        session = SessionProxy::create();
    }
    static Value parse(const std::string& json) { return Json::parse(json).getRight(); }
    static DailyBonusItemPtr card(const std::string& json) { return DailyBonusItem::getFromObject(parse(json)); }

    // Cards ask for the VIP state when they are read, so changing currentUserVip on this host
    // changes the answer of a card that already exists.
    FakeGameHost host;
    std::shared_ptr<SessionProxy> session;
};

TEST_F(DailyBonusTest, CardsReadTheirRewardsClaimsAndTrades) {
    // One card and all it should report. An open card expects given, traded and doubled to be
    // false; type and amount are what a player without VIP sees.
    struct Case {
        const char* name;
        const char* json;
        bool given;
        bool traded;
        bool doubled;
        const char* type;
        int amount;
        int tradeValue;
    };
    // Doubling compares the claim with the base or the VIP reward: 200 is twice the base of 100,
    // and 300 is twice the VIP reward of 150 although the base is 100, while 150 against 100 is
    // neither. A claim of another type than the card offered, cash for vipDays, is what makes it
    // traded.
    const Case cases[] = {
        {"a trade value reads as open, the claim ignored",
         R"({"baseReward":{"cash":100},"tradeValue":{"cash":300},"claimedReward":{"cash":300}})", false, false, false,
         "cash", 100, 300},
        {"twice the base reads as doubled", R"({"baseReward":{"cash":100},"claimedReward":{"cash":200}})", true, false,
         true, "cash", 200, 0},
        {"another amount of the same type is neither doubled nor traded",
         R"({"baseReward":{"cash":100},"claimedReward":{"cash":150}})", true, false, false, "cash", 150, 0},
        {"VIP days claimed as coins are traded, coins for everyone",
         R"({"baseReward":{"vipDays":1},"vipReward":{"vipDays":2},"claimedReward":{"cash":500}})", true, true, false,
         "cash", 500, 0},
        {"twice the VIP reward reads as doubled",
         R"({"baseReward":{"cash":100},"vipReward":{"cash":150},"claimedReward":{"cash":300}})", true, false, true,
         "cash", 300, 0},
        {"a claimed card with extra cards is never doubled",
         R"({"baseReward":{"cash":100},"extraCards":[{"cash":50}],"claimedReward":{"cash":200}})", true, false, false,
         "cash", 200, 0},
        {"a playlist not named reads as one playlist", R"({"baseReward":{"freePlaylist":true}})", false, false, false,
         "playlist", 1, 0},
        {"a reward without a known key has no type", R"({"baseReward":{"stars":4}})", false, false, false, "", 0, 0},
        {"a card without a base reward is open and empty", R"({})", false, false, false, "", 0, 0},
        {"an amount that is not a number reads 0", R"({"baseReward":{"cash":"lots"}})", false, false, false, "cash", 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The block for claimed cards below leaves the flag true, so each case has to start by
        // clearing it.
        host.currentUserVip = false;
        const DailyBonusItemPtr item = card(c.json);
        EXPECT_EQ(item->hasBeenGiven(), c.given);
        EXPECT_EQ(item->hasBeenTraded(), c.traded);
        EXPECT_EQ(item->reward()->isDouble(), c.doubled);
        EXPECT_EQ(item->reward()->type(), c.type);
        EXPECT_EQ(item->reward()->amount(), c.amount);
        EXPECT_EQ(item->tradeValue(), c.tradeValue);
        // A claimed reward shows the same to a VIP.
        if (c.given) {
            // Limited to claimed cards, because an open card with a VIP reward would rightly
            // change its type and amount here.
            host.currentUserVip = true;
            EXPECT_EQ(item->reward()->type(), c.type);
            EXPECT_EQ(item->reward()->amount(), c.amount);
        }
    }
}

TEST_F(DailyBonusTest, PlaylistRewardsNameTheirPlaylistAndAreNeverDoubled) {
    // The genreId inside freePlaylist does not give the card a genre; the playlist key on the next
    // card does.
    const DailyBonusItemPtr free = card(R"({"baseReward":{"freePlaylist":{"genreId":"g1"}}})");
    EXPECT_EQ(free->genre(), nullptr);
    const DailyBonusItemPtr claimed = card(
        R"({"baseReward":{"playlist":{"genreId":"g1","genreName":"Rock"}},"claimedReward":{"playlist":{"genreId":"g1","genreName":"Rock"}}})");
    // Stops the test on a null genre, since the next line dereferences it.
    ASSERT_TRUE(claimed->genre());
    EXPECT_EQ(claimed->genre()->getId(), "g1");
    EXPECT_EQ(claimed->reward()->type(), "playlist");
    EXPECT_EQ(claimed->reward()->amount(), 1);
    // The claim equals the base, one playlist each, so it counts neither as doubled nor as traded.
    EXPECT_FALSE(claimed->reward()->isDouble());
    EXPECT_FALSE(claimed->hasBeenTraded());
}

TEST_F(DailyBonusTest, AnOpenVipRewardFollowsTheVipStateUntilItsTypeIsWritten) {
    const DailyBonusItemPtr item = card(R"({"baseReward":{"cash":100},"vipReward":{"powerups":5},"tradeValue":{"cash":400}})");
    // Asks the item for its reward on every call, so each check sees the VIP state of that moment
    // and not a saved copy.
    const auto shown = [&] { return item->reward()->type() + ":" + std::to_string(item->reward()->amount()); };
    EXPECT_EQ(shown(), "cash:100");
    host.currentUserVip = true;
    EXPECT_EQ(shown(), "powerups:5");
    // Writing the type read freezes it; the amount still follows until it is written too.
    item->reward()->setType(item->reward()->type());
    host.currentUserVip = false;
    // The type stays powerups because it was written, while the unwritten amount falls back to the
    // base reward's 100 once VIP is off.
    EXPECT_EQ(shown(), "powerups:100");
    item->setAsTraded();
    host.currentUserVip = true;
    // Trading writes both type and amount from the trade value, cash 400, so turning VIP on again
    // no longer brings back powerups:5.
    EXPECT_EQ(shown(), "cash:400");
    EXPECT_TRUE(item->hasBeenGiven());
    EXPECT_TRUE(item->hasBeenTraded());
}

TEST_F(DailyBonusTest, SecondPicksAndExtraCardsKeepTheirRewardsInOrder) {
    const DailyBonusItemPtr item =
        card(R"({"baseReward":{"cash":100},"redoPick":{"tickets":3},"extraCards":[{"powerups":2},{"goldRush":30}]})");
    ASSERT_TRUE(item->redoReward());
    EXPECT_EQ(item->redoReward()->type(), "tickets");
    EXPECT_EQ(item->redoReward()->amount(), 3);
    ASSERT_TRUE(item->extraCards());
    // The size is asserted before at(1) is read. The second card is the one checked, which also
    // proves that the order of the list is kept.
    ASSERT_EQ(item->extraCards()->size(), 2u);
    EXPECT_EQ(item->extraCards()->at(1)->type(), "goldRush");
    EXPECT_EQ(item->extraCards()->at(1)->amount(), 30);
}

TEST_F(DailyBonusTest, CardsArePlacedInTheirMonth) {
    const DailyBonusPtr bonus = DailyBonus::getFromObject(parse(
        R"({"currentMonthIndex":2,"calendar":[{"baseReward":{"cash":1}},{"baseReward":{"cash":2}},{"baseReward":{"cash":3}},{"baseReward":{"cash":4}}],"nextRewardDate":1700003600,"deadline":1700090000,"lastUpdateDate":1699990000,"hasBrokenStreak":true})"));
    ASSERT_EQ(bonus->calendar().size(), 4u);
    EXPECT_EQ(bonus->calendar()[3]->dayIndex(), 3);
    // Months count 28 days and both indexes start at 0: month 2 and card 3 give 2 * 28 + 3 = 59.
    EXPECT_EQ(bonus->calendar()[3]->fullDayIndex(), 59);
    EXPECT_EQ(bonus->nextRewardTimestamp(), 1700003600);
    // The Date holds milliseconds, whereas the timestamps around it are in seconds.
    EXPECT_EQ(bonus->nextRewardDate()->time(), 1700003600000.0);
    EXPECT_EQ(bonus->rewardDeadlineTimestamp(), 1700090000);
    EXPECT_EQ(bonus->lastUpdateTimestamp(), 1699990000);
    EXPECT_TRUE(bonus->hasBrokenStreak());
    // The JSON has no entry for a free revive, and that reads as false.
    EXPECT_FALSE(bonus->canReviveForFree());
}

TEST_F(DailyBonusTest, EmptyAndCompleteCalendarsHaveNoCurrentCard) {
    const DailyBonusPtr empty = DailyBonus::getFromObject(parse(R"({"calendar":[]})"));
    // With no cards the current day is 28, one past the last index of a full month, and the
    // calendar counts as complete.
    EXPECT_EQ(empty->currentDayIndex(), 28);
    EXPECT_TRUE(empty->isComplete());
    // The session time is already reached, so the null reward below comes from the lack of a card
    // and not from waiting.
    session->dailyBonusTimestamp = DAILY_BONUS_NOW - 10;
    EXPECT_EQ(empty->getRewardToGrant(), nullptr);
    EXPECT_EQ(empty->getLastGivenReward(), nullptr);
    // Missing times read 0.
    EXPECT_EQ(empty->nextRewardTimestamp(), 0);
    EXPECT_EQ(empty->rewardDeadlineTimestamp(), 0);

    Value cards = Value::list();
    // All 28 cards are claimed, so no index from 0 to 27 is current. The last given reward is null
    // here too, although every card was given.
    for (int i = 0; i < 28; ++i) cards.push(parse(R"({"baseReward":{"cash":10},"claimedReward":{"cash":10}})"));
    const DailyBonusPtr full = DailyBonus::getFromObject(Value::object({{"calendar", cards}}));
    EXPECT_EQ(full->currentDayIndex(), 28);
    EXPECT_TRUE(full->isComplete());
    EXPECT_EQ(full->getLastGivenReward(), nullptr);
    EXPECT_EQ(full->getRewardToGrant(), nullptr);
}

TEST_F(DailyBonusTest, TodaysCardIsDueBySessionTimeAlone) {
    // The nextRewardDate lies far in the past on purpose: if it counted, a card would be due in
    // the first two cases as well. The first card is claimed, which makes index 1 the current one.
    const std::string json =
        R"({"nextRewardDate":1600000000,"calendar":[{"baseReward":{"cash":1},"claimedReward":{"cash":1}},{"baseReward":{"cash":2}},{"baseReward":{"cash":3}}]})";
    struct Case {
        const char* name;
        double sessionTime;
        // Index of the card due, or nullopt when none is.
        std::optional<int> today;
    };
    const Case cases[] = {
        {"unknown", 0, std::nullopt},
        {"still ahead", DAILY_BONUS_NOW + 60, std::nullopt},
        {"reached", DAILY_BONUS_NOW, 1},
        {"long past", DAILY_BONUS_NOW - 86400, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session->dailyBonusTimestamp = c.sessionTime;
        const DailyBonusPtr bonus = DailyBonus::getFromObject(parse(json));
        const DailyBonusItemPtr due = bonus->getRewardToGrant();
        // A null card is turned into nullopt, so that one comparison covers both outcomes.
        EXPECT_EQ(due ? std::optional<int>(due->dayIndex()) : std::nullopt, c.today);
        for (const DailyBonusItemPtr& item : bonus->calendar())
            EXPECT_EQ(item->isTodaysItem(), c.today && item->dayIndex() == *c.today);
        // The current day, the last given card and the distance to a card depend on the claims, so
        // they are the same in all four cases. From current card 1 to card 2 is one day.
        EXPECT_EQ(bonus->currentDayIndex(), 1);
        ASSERT_TRUE(bonus->getLastGivenReward());
        EXPECT_EQ(bonus->getLastGivenReward()->dayIndex(), 0);
        EXPECT_EQ(bonus->getDaysBeforeItem(*bonus->calendar()[2]), 1);
    }
}

TEST_F(DailyBonusTest, ReminderIconsFollowTheRewardType) {
    struct Case {
        const char* type;
        int amount;
        std::optional<std::string> icon;
    };
    // The amount enters the icon name for a mastery tier, where 3 gives streak3, but not for 100
    // cash or 30 VIP minutes. Types without an icon return nullopt, not an empty path.
    const Case cases[] = {
        {"cash", 100, "qx2_daily_bonus_cash"},
        {"vipMinutes", 30, "qx2_daily_bonus_vip_minutes"},
        {"masteryBonusTier", 3, "qx2_daily_bonus_streak3"},
        {"thankYouBadge", 1, "qx2_daily_bonus_thank_you_badge"},
        {"playlist", 1, std::nullopt},
        {"", 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyBonusItem::getPushNotificationIconPath(DailyBonusItemReward(c.type, c.amount)), c.icon) << c.type;
}

// A calendar without its own time counts as made at the server's time: read with the device
// clock an hour ahead, it would stand above the server's next calendar and hide it.
TEST_F(DailyBonusTest, ACalendarWithoutItsTimeDoesNotBlockANewerOne) {
    // Stands in for the controller that receives the next reward time; it has to live while the
    // users are updated.
    FakeDailyBonusController controller;
    loop().setEpochMs((DAILY_BONUS_NOW + 3600) * 1000);
    for (const char* first : {R"({"calendar":[{"baseReward":{"cash":1}}]})",
                              R"({"calendar":[{"baseReward":{"cash":1}}],"lastUpdateDate":0})"}) {
        SCOPED_TRACE(first);
        // A new user for each form of missing time, absent or 0, so the calendar of the first
        // round cannot affect the second.
        auto user = std::make_shared<User>();
        user->updateWithObject(Value::object({{"dailyBonus", parse(first)}}), false);
        ASSERT_TRUE(user->getDailyBonus());
        EXPECT_EQ(user->getDailyBonus()->lastUpdateTimestamp(), DAILY_BONUS_NOW);
        user->updateWithObject(
            parse(R"({"dailyBonus":{"calendar":[{"baseReward":{"cash":2}}],"lastUpdateDate":1700000060,"nextRewardDate":1700086400}})"),
            false);
        // The second calendar is dated 60 s after the server's time. Dated by the device clock,
        // the first would carry 1700003600 against 1700000060 and would win.
        ASSERT_EQ(user->getDailyBonus()->calendar().size(), 1u);
        EXPECT_EQ(user->getDailyBonus()->calendar()[0]->reward()->amount(), 2);
        EXPECT_EQ(controller.next, 1700086400);
    }
}

}  // namespace
}  // namespace qx::test
