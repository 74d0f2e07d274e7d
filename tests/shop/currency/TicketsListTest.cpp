/*
 * Checks the shop tab that lists ticket packs, together with the coin list where both share a
 * rule. A list works out a rate from its first pack and splits each amount into a paid part and a
 * bonus. Its free row follows the video service while the list is on the stage: each state change
 * picks a look and a description and starts or stops the countdown. Where consent is needed, the
 * free button first asks for it and then waits a limited time for a video. Consent and video state
 * feed the same row, so tests set consent before they change the state.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/display/TextField.h"
#include "shop/currency/ShopTabsFixture.h"
#include "support/ClassNameStandIns.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {

namespace {

class TicketsListTest : public ShopTabsFixture {
protected:
    TicketsListTest() { startSession(); }

    // A pack without a sale has no basePrice key at all, rather than one that holds 0.
    static Value ticketPack(int amount, double price, double basePrice = 0) {
        Value pack = Value::object({{"productId", "t" + std::to_string(amount)}, {"amount", amount}, {"price", price}});
        if (basePrice != 0) pack.set("basePrice", basePrice);
        return pack;
    }
    // Replaces the member but leaves an earlier list on the stage, so a test that calls it
    // repeatedly removes the old list itself.
    std::shared_ptr<TicketsList> show(const Value& packs) {
        list = std::make_shared<TicketsList>(packs, "home", false, false);
        stage->addChild(list);
        return list;
    }
    MovieClipPtr rowOf(const std::string& name) const { return list->container()->getDescendantAs<MovieClip>(name); }
    // The row's look is a frame label, which can be compared directly with the frame constants of
    // TicketsList.
    std::string freeLook() const { return rowOf("videoAdItem")->currentFrameLabel(); }
    FakeVideoRewardService& video() { return *fakes.videoService; }
    int calls(const std::string& name) const {
        return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), name));
    }

    std::shared_ptr<TicketsList> list;
};

TEST_F(TicketsListTest, RowsSplitTheAmountOverTheFirstPacksRate) {
    show(listOf({ticketPack(5, 0.99), ticketPack(12, 1.99), ticketPack(30, 4.99)}));
    // Prices count as whole dollars, rounded up: 0.99 is 1, so the rate is 5. The second pack at
    // 1.99 covers 2 * 5 = 10 of its 12 tickets and shows 2 as included. The first pack has no
    // bonus, so its bonus text is hidden.
    EXPECT_EQ(list->amountPerDollar(), 5);
    EXPECT_EQ(textAt(rowOf("item1"), "itemText"), "5");
    EXPECT_FALSE(rowOf("item1")->getChildByName("text")->visible());
    EXPECT_EQ(textAt(rowOf("item2"), "itemText"), "10");
    EXPECT_EQ(textAt(rowOf("item2"), "text"), english("INCLUDE_N_TICKETS", Value::object({{"n", "2"}})));
    // Three packs, three rows; no crate: the free row stands right above row 1.
    EXPECT_FALSE(rowOf("item4")->visible());
    EXPECT_FALSE(rowOf("thankYou")->visible());
    EXPECT_DOUBLE_EQ(rowOf("item1")->y(), rowOf("videoAdItem")->y() + 130);
    // Shown again (back from the history): one heading, one container.
    const int children = list->numChildren();
    stage->removeChild(list);
    stage->addChild(list);
    EXPECT_EQ(list->numChildren(), children);
}

TEST_F(TicketsListTest, AFirstPackOnSaleNeverGivesANegativeBonus) {
    // 500 at a sale price of 0.49 (regular 1.99): the rate comes from the regular price.
    show(listOf({ticketPack(500, 0.49, 1.99), ticketPack(1200, 2.99)}));
    // The regular 1.99 counts as 2 dollars, so 500 / 2 = 250. The second pack then has 1200 - 3 *
    // 250 = 450 free. A rate taken from the sale price would be 500, and the same sum would give
    // 1200 - 1500 = -300.
    EXPECT_EQ(list->amountPerDollar(), 250);
    EXPECT_EQ(list->salePacks()[0].freeAmount, 0);
    EXPECT_EQ(textAt(rowOf("item1"), "itemText"), "500");
    EXPECT_EQ(list->salePacks()[1].freeAmount, 450);
    // The coin list follows the same rule and gets the same numbers.
    auto holder = std::make_shared<CoinsList>(listOf({coinPack(500, 0.49, 1.99), coinPack(1200, 2.99)}), "home", false, false);
    stage->addChild(holder);
    EXPECT_EQ(holder->salePacks()[0].freeAmount, 0);
    EXPECT_EQ(textAt(row(holder, "item1"), "itemText"), "500");
}

TEST_F(TicketsListTest, MorePacksThanRowsShowTheFirstOnesAndLogOnce) {
    Value eight = Value::list();
    for (int i = 1; i <= 8; ++i) eight.push(coinPack(100 * i, 0.99 * i));
    // The client log has to accept warnings for the message to be captured; clearing its entries
    // next keeps earlier ones out of the count.
    Logger::init(std::nullopt, LogLevel::WARN);
    clientLogs.entries.clear();
    auto holder = std::make_shared<CoinsList>(eight, "home", false, false);
    stage->addChild(holder);
    EXPECT_EQ(holder->coinsItems().size(), 7u);
    EXPECT_EQ(std::count_if(clientLogs.entries.begin(), clientLogs.entries.end(),
                            [](const auto& entry) { return entry.message.find("8 coin packs") != std::string::npos; }),
              1);
    Value seven = Value::list();
    for (int i = 1; i <= 7; ++i) seven.push(ticketPack(i, 0.99 * i));
    show(seven);
    // The ticket list has six rows for packs where the coin list has seven, so seven packs are
    // already one too many here.
    EXPECT_EQ(list->ticketsItems().size(), 6u);
}

TEST_F(TicketsListTest, TheFreeRowFollowsTheVideoService) {
    struct Case {
        const char* state;
        bool euWithoutConsent;
        const char* look;
        const char* description;
    };
    const Case cases[] = {
        {IVideoRewardService::VIDEO_AVAILABLE, false, TicketsList::AVAILABLE_FRAME, "FREE_TICKET_DESC"},
        {IVideoRewardService::WAITING_FOR_TIMER, false, TicketsList::CHARGING_FRAME, "FREE_TICKET_DESC"},
        {IVideoRewardService::NO_VIDEO_AVAILABLE, false, TicketsList::EMPTY_FRAME, "NO_VIDEOS_DESC"},
        {IVideoRewardService::NOT_INITIALIZED, false, TicketsList::EMPTY_FRAME, "NO_VIDEOS_DESC"},
        {IVideoRewardService::NO_VIDEO_AVAILABLE, true, TicketsList::AVAILABLE_FRAME, "FREE_TICKET_DESC"},
        {IVideoRewardService::WAITING_FOR_TIMER, true, TicketsList::CHARGING_FRAME, "FREE_TICKET_DESC"},
    };
    show(listOf({ticketPack(5, 0.99)}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.euWithoutConsent ? " EU" : ""));
        // Must come before changeState(): the row is redrawn on the state change and reads the
        // consent at that moment.
        consent.inEU = c.euWithoutConsent;
        video().changeState(c.state);
        EXPECT_EQ(freeLook(), c.look);
        EXPECT_EQ(textAt(rowOf("videoAdItem"), "text"), english(c.description));
        EXPECT_EQ(textAt(rowOf("videoAdItem"), "itemText"), english("FREE_TICKET"));
        // Wrapping the look in a std::string compares the characters and not two pointers.
        EXPECT_EQ(list->ticketTimerRunning(), std::string(c.look) == TicketsList::CHARGING_FRAME);
    }
}

TEST_F(TicketsListTest, TheFreeRowsTitleReadsNearItsStylesSizeInEveryLanguage) {
    // Too long for one line near its size (Russian), it takes a second line, its description
    // under it, both inside the row.
    for (const std::string& language : TranslationManager::SUPPORTED_LOCALE) {
        SCOPED_TRACE(language);
        // The texts are loaded before the list is built, so that its fields are filled and fitted
        // in this language.
        TranslationManager::instance().importTextForLocale(language);
        show(listOf({ticketPack(5, 0.99)}));
        video().changeState(IVideoRewardService::NO_VIDEO_AVAILABLE);
        const MovieClipPtr row = rowOf("videoAdItem");
        const auto title = row->getDescendantAs<TextField>("itemText");
        const auto text = row->getDescendantAs<TextField>("text");
        ASSERT_TRUE(title && text);
        const int style = title->defaultTextFormat().size.value_or(0);
        // Compares the size after fitting with the style's own size: a style of 30 may shrink to
        // 24 and no further.
        EXPECT_GE(title->getTextFormat().size.value_or(0), 0.8 * style) << title->text();
        EXPECT_LE(title->numLines(), 2) << title->text();
        EXPECT_LE(title->textHeight(), title->height()) << title->text();
        EXPECT_GE(text->y(), title->y() + title->textHeight()) << title->text();
        // The height of the row's first child stands for the row's height here.
        EXPECT_LE(text->y() + text->textHeight(), row->getChildAt(0)->height()) << title->text();
        stage->removeChild(list);
    }
    // The translation manager is a shared instance, so English is restored for the tests that run
    // afterwards.
    TranslationManager::instance().importTextForLocale("en");
}

TEST_F(TicketsListTest, TheWaitCountsDownEveryHalfSecondAndEndsWithoutATap) {
    show(listOf({ticketPack(5, 0.99)}));
    video().waitFor(65);
    EXPECT_EQ(freeLook(), TicketsList::CHARGING_FRAME);
    EXPECT_EQ(textAt(rowOf("videoAdItem"), "timeTicketCharging"), "1:05");
    loop().advance(1000);
    EXPECT_EQ(textAt(rowOf("videoAdItem"), "timeTicketCharging"), "1:04");
    const int reads = video().secondsReads;
    loop().advance(500);
    // One more read of the remaining seconds in 500 ms shows that the countdown ticks every half
    // second.
    EXPECT_EQ(video().secondsReads, reads + 1);
    // 1000 + 500 + 64000 = 65500 ms, just past the 65 seconds of the wait.
    loop().advance(64000);
    EXPECT_EQ(freeLook(), TicketsList::AVAILABLE_FRAME);
    EXPECT_FALSE(list->ticketTimerRunning());
    // Leaving the display stops listening.
    stage->removeChild(list);
    // A list that still listened would change to the empty look here.
    video().changeState(IVideoRewardService::NO_VIDEO_AVAILABLE);
    EXPECT_EQ(freeLook(), TicketsList::AVAILABLE_FRAME);
}

TEST_F(TicketsListTest, TheFreeButtonPlaysTheVideo) {
    // The state is set before the list exists, so the row has to read it when it is shown and
    // cannot rely on a change event.
    video().changeState(IVideoRewardService::VIDEO_AVAILABLE);
    show(listOf({ticketPack(5, 0.99)}));
    video().playOutcome = "success";
    tap(rowOf("videoAdItem")->getDescendant("purchaseButtonAnim.purchaseButton2lines"));
    EXPECT_EQ(video().plays, 1);
    EXPECT_FALSE(video().lastShowFirstTimePopup);
    video().playOutcome = "failure";
    list->startVideoFlow(false);
    // A play counts when it is started, so the one that fails is included.
    EXPECT_EQ(video().plays, 2);
}

TEST_F(TicketsListTest, InTheEuWithoutConsentTheVideoWaitsForConsentAndAStateChangeAtMostTenSeconds) {
    // No consent popup class: its entry ends at once, as when the player has answered.
    ClassNameStandIns standIns;
    standIns.remove("GDPRAdConsentPopUp");
    consent.inEU = true;
    video().changeState(IVideoRewardService::NO_VIDEO_AVAILABLE);
    show(listOf({ticketPack(5, 0.99)}));
    ASSERT_EQ(freeLook(), TicketsList::AVAILABLE_FRAME);
    // Drops the calls made while the list was being shown, so the counts below start from zero.
    host.calls.clear();
    tap(rowOf("videoAdItem")->getDescendant("purchaseButtonAnim.purchaseButton2lines"));
    // Runs the queued work that follows the consent step; after it the load has been requested and
    // the loading screen is up.
    loop().flush();
    EXPECT_EQ(video().plays, 0);
    EXPECT_EQ(video().manager->loads, 1);
    EXPECT_EQ(calls("loadingScreen"), 1);
    EXPECT_TRUE(list->waitingForVideo());
    // 9999 ms leave the wait in place and one more ends it, which pins the limit at exactly ten
    // seconds.
    loop().advance(9999);
    EXPECT_EQ(calls("removeLoadingScreen"), 0);
    loop().advance(1);
    EXPECT_EQ(calls("removeLoadingScreen"), 1);
    EXPECT_FALSE(list->waitingForVideo());
    EXPECT_EQ(freeLook(), TicketsList::AVAILABLE_FRAME);
    // With consent given and a video loaded in time, it plays without a second tap.
    list->startVideoFlow(false);
    loop().flush();
    // Consent has to be in place before the state changes, because that change makes the waiting
    // flow decide whether to play.
    consent.accepted.insert("GDPRAds");
    video().playOutcome = "success";
    video().changeState(IVideoRewardService::VIDEO_AVAILABLE);
    EXPECT_EQ(calls("removeLoadingScreen"), 2);
    EXPECT_EQ(video().plays, 1);
    loop().advance(20000);
    // The count stays at 2 long after the ten seconds: a video that arrives in time also cancels
    // the time limit, so the loading screen is not removed again.
    EXPECT_EQ(calls("removeLoadingScreen"), 2);
}

}  // namespace
}  // namespace qx::test
