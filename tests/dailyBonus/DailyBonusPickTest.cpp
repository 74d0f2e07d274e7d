/*
 * Plays the pick of one card out of nine that a surprise card on the third day starts. A test
 * holds today's bonus with a reward, a redo reward and extra cards, opens the screen and moves
 * time on until the dealt cards take taps. The first pick gives the main reward whatever the
 * tapped card had shown; it can then be collected, or a video watched for a second pick that gives
 * the redo reward. The tests follow this through the card titles, the footers, the tracked
 * selections and the claim sent to the server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "dailyBonus/DailyBonusClaimFixture.h"
#include "dailyBonus/DailyBonusController.h"
#include "dailyBonus/DailyBonusTextUtils.h"
#include "dailyBonus/screen/DailyBonusScreen.h"
#include "platform/Random.h"

namespace qx::test {
namespace {

// A surprise card: 55 coins, a redo of 3 tickets and `extras` extra cards of 10, 20, ... coins.
std::string surprise(int extras) {
    // The result is a run of JSON fields without the outer braces, to be joined with others in the
    // item. For two extras the cards are worth 10 and 20 coins.
    std::string out = R"("baseReward":{"cash":55},"redoPick":{"tickets":3},"extraCards":[)";
    // The comma goes before every card but the first, so zero extras leave a valid empty array.
    for (int i = 0; i < extras; ++i) out += std::string(i ? "," : "") + R"({"cash":)" + std::to_string(10 * (i + 1)) + "}";
    return out + "]";
}

class DailyBonusPickTest : public DailyBonusClaimFixture {
protected:
    // Reads the reward text a mini card shows now, which may differ from what it showed when
    // dealt.
    static std::string title(const MovieClipPtr& card) {
        auto field = card->getDescendantAs<TextField>("reward.textfield");
        return field ? field->text() : "<none>";
    }
    static std::string describe(const DailyBonusItemRewardPtr& reward) {
        return reward->type() + " " + std::to_string(reward->amount());
    }
    // The pick from its start until the cards take taps.
    std::shared_ptr<DailyBonusScreen> dealt(int extras = 7) {
        // The bonus has to be held before the screen opens on it. Index 2 is the third day.
        holdToday(2, surprise(extras));
        auto screen = open();
        // The cards are shown and gathered first; after 5 seconds a tap is still ignored, at 9.5
        // it counts.
        seconds(9.5);
        EXPECT_TRUE(screen->miniTapsOn());
        return screen;
    }
    // Keeps the tracked lines for picks, in order. The prefix also matches "select 9 card redo",
    // so both picks of a redo game are found.
    std::vector<std::string> selections() {
        std::vector<std::string> out;
        for (const auto& line : tracked("pageAction", {"pageItemAction", "pageItemRef"}))
            if (line.rfind("select 9 card", 0) == 0) out.push_back(line);
        return out;
    }
};

// One reward, one redo reward and seven extras make up the nine. The seeds vary where the first
// two land, while the extras must keep their order around them.
TEST_F(DailyBonusPickTest, EachMiniCardShowsOneOfTheNineRewards) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        // The seed is set before the deal, so the arrangement is drawn from it and a failure can
        // be repeated.
        RandomScope random(seed);
        auto screen = dealt();
        const auto& rewards = screen->miniRewards();
        ASSERT_EQ(rewards.size(), 9u) << seed;
        std::vector<std::string> shown, extras;
        for (const auto& reward : rewards) shown.push_back(describe(reward));
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(title(screen->miniCards()[i]), DailyBonusTextUtils::getTitleTextForReward(*rewards[i])) << seed;
        // What remains without the reward and the redo are the extras. Their amounts are multiples
        // of 10, so none can be mistaken for the 55 coins.
        for (const auto& reward : rewards)
            if (describe(reward) != "cash 55" && describe(reward) != "tickets 3") extras.push_back(describe(reward));
        EXPECT_EQ(extras, (std::vector<std::string>{"cash 10", "cash 20", "cash 30", "cash 40", "cash 50", "cash 60", "cash 70"}))
            << seed << ": the extra cards in their order";
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "tickets 3"), 1) << seed << ": the redo reward once";
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "cash 55"), 1) << seed << ": the reward once";
        // Leaves the screen and lets the change finish, so the next seed starts with a new deal.
        manager->showPreviousScreen();
        runFrames(40);
    }
}

TEST_F(DailyBonusPickTest, TheFirstPickAlwaysShowsTheRewardAndTapsWaitForTheGathering) {
    holdToday(2, surprise(7));
    auto screen = open();
    seconds(5);
    // Taps too early on purpose: the screen must drop it, not keep it for later.
    click(screen->miniCards()[0]);
    EXPECT_FALSE(screen->selectedThirdDayCard()) << "the cards are still being shown";
    seconds(4.5);
    ASSERT_TRUE(screen->miniTapsOn());
    // Whatever it showed, the tapped card turns up the card's reward.
    const auto card = screen->miniCards()[std::find_if(screen->miniRewards().begin(), screen->miniRewards().end(),
                                                        [](const auto& r) { return r->type() == "tickets"; }) -
                                           screen->miniRewards().begin()];
    click(card);
    EXPECT_EQ(screen->selectedThirdDayCard(), card);
    EXPECT_FALSE(screen->miniTapsOn());
    // A tap on another card after the choice must neither move the selection nor be tracked.
    click(screen->miniCards()[8]);
    EXPECT_EQ(screen->selectedThirdDayCard(), card) << "one pick";
    seconds(1);
    EXPECT_EQ(title(card), DailyBonusTextUtils::getTitleTextForReward(DailyBonusItemReward("cash", 55)));
    EXPECT_EQ(selections(), std::vector<std::string>{"select 9 card/cash 55"});
    EXPECT_TRUE(part(screen, "reviveFooter")->visible()) << "the redo offer";
    EXPECT_FALSE(part(screen, "claim2xFooter")->visible()) << "never the double offer";
    EXPECT_EQ(text(screen, "reviveFooter.dontRevive.text"), "COLLECT");
}

TEST_F(DailyBonusPickTest, AfterTheRedoVideoTheSecondPickGivesTheRedoRewardAndTheClaimCarriesTheFlag) {
    // The video has to be available and set to succeed before the redo button is pressed.
    videos().fill = true;
    videos().outcome = "success";
    auto screen = dealt();
    click(screen->miniCards()[4]);
    seconds(1);
    EXPECT_EQ(text(screen, "reviveFooter.freeRevive.text"), "REDO");
    click(screen, "reviveFooter.freeRevive");
    runFrames(3);
    // This flag marks the redo as earned. The amount is not doubled here: the second pick gives
    // the plain 3 tickets.
    EXPECT_TRUE(screen->doubleAmount());
    EXPECT_FALSE(screen->miniTapsOn()) << "until the cards are gathered again";
    seconds(3);
    ASSERT_TRUE(screen->miniTapsOn());
    click(screen->miniCards()[7]);
    EXPECT_EQ(screen->bonusToCollect()->reward()->type(), "tickets");
    EXPECT_EQ(screen->bonusToCollect()->reward()->amount(), 3);
    EXPECT_EQ(selections(), (std::vector<std::string>{"select 9 card/cash 55", "select 9 card redo/tickets 3"}));
    seconds(2);
    EXPECT_FALSE(part(screen, "reviveFooter")->visible()) << "never a second redo";
    ASSERT_EQ(screen->collectButtonMode(), DailyBonusScreen::COLLECT_BUTTON_COLLECT);
    click(screen->collectButton());
    ASSERT_EQ(claims(), 1);
    // The claim carries tradeReward so that the server can tell the redo reward from the first
    // one.
    EXPECT_EQ(fieldOf(DailyBonusController::CLAIM_PATH, "tradeReward"), "true");
}

// Without a redo the field is absent from the claim altogether, not sent as false. The picked card
// fades out and today's card shows in its place.
TEST_F(DailyBonusPickTest, CollectingTheFirstPickClaimsTheRewardWithoutTheFlag) {
    auto screen = dealt();
    click(screen->miniCards()[3]);
    seconds(1);
    click(screen, "reviveFooter.dontRevive");
    ASSERT_EQ(claims(), 1);
    EXPECT_FALSE(fieldOf(DailyBonusController::CLAIM_PATH, "tradeReward").has_value());
    EXPECT_NEAR(screen->selectedThirdDayCard()->alpha(), 0, 1e-9);
    EXPECT_TRUE(screen->startingView()->clip()->visible()) << "today's card in the picked card's place";
}

TEST_F(DailyBonusPickTest, AfterARevivePickStartsAtOnceWithoutTheBlink) {
    // The third argument begins with a comma because it continues the same run of JSON fields.
    holdToday(2, surprise(7), R"(,"hasBrokenStreak":true,"canReviveForFree":true)");
    auto screen = open();
    seconds(1);
    click(screen->collectButton());
    // The revive animation (1.8 s), then the card moves to the middle without waiting.
    seconds(1.9);
    auto back = std::dynamic_pointer_cast<MovieClip>(screen->startingView()->clip()->getChildByName("facedown"));
    ASSERT_TRUE(back);
    EXPECT_NE(back->currentLabel(), "blink");
    // Together with the 1.9 seconds before, this is 2.6 after the press: 1.8 for the revive and
    // the rest for the card's way to the middle.
    seconds(0.7);
    EXPECT_TRUE(part(screen, "miniGame")->visible()) << "dealt once the card reached the middle";
}

// With no extras there are just two rewards for nine cards, and with three there are five. The
// gaps must still be filled with real rewards, and the shortage is logged as one error while the
// game stays playable.
TEST_F(DailyBonusPickTest, ASurpriseCardWithFewOrNoExtraCardsStillPlaysAndCollects) {
    for (int extras : {0, 3}) {
        // Emptied for each round, so that the single expected error belongs to this deal.
        clientLogs.entries.clear();
        auto screen = dealt(extras);
        ASSERT_EQ(screen->miniRewards().size(), 9u) << extras;
        for (const auto& reward : screen->miniRewards()) EXPECT_TRUE(reward) << extras;
        const int errors = static_cast<int>(std::count_if(clientLogs.entries.begin(), clientLogs.entries.end(), [](const auto& e) {
            return e.errorId == ErrorType::ERROR_DAILY_BONUS.id();
        }));
        EXPECT_EQ(errors, 1) << extras;
        click(screen->miniCards()[0]);
        seconds(1);
        click(screen, "reviveFooter.dontRevive");
        EXPECT_EQ(claims(), 1) << extras;
        manager->showPreviousScreen();
        runFrames(40);
        // Forgets the claim of this round, so that the next one again counts from zero.
        http.sent.clear();
    }
}

}  // namespace
}  // namespace qx::test
