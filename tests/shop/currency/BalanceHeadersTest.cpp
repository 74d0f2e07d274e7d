/*
 * Tests the balance headers that popups carry and the animations that count them up. A header made
 * with the default settings follows the user's balances, while one made with false keeps its start
 * value until an animation runs. The counts of registered fields in CashAmountUIManager and
 * PowerUpUIManager show whether a header has joined or been released. Time moves by loop().advance
 * in milliseconds, so the tests stop just before and just after the moment at which an animation
 * must end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "shop/currency/CurrencyPopupsFixture.h"
#include "support/RecordingPopup.h"
#include "shop/currency/ShopPowerUpHeader.h"
#include "ui/CoinsHeader.h"
#include "ui/popups/BasePopup.h"

namespace qx::test {
namespace {

// A popup that shows the balance headers it is asked for.
class HeaderPopup : public BasePopup {
public:
    using BasePopup::addCoinsHeader;
    using BasePopup::addPowerupsHeader;
    const std::shared_ptr<IPopupHeader>& header() const { return _header; }
};

class BalanceHeadersTest : public CurrencyPopupsFixture {
protected:
    BalanceHeadersTest() { popups.popup("OtherPopUp"); }
    // The frame label tells which look the shared clip is showing. The cast is dereferenced
    // unchecked, so the header's clip must be a MovieClip.
    static std::string label(const std::shared_ptr<CoinsHeader>& header) {
        return std::dynamic_pointer_cast<MovieClip>(header->clip())->currentLabel();
    }

    PopupStandIns popups;
};

TEST_F(BalanceHeadersTest, APopupsCoinAndPowerUpHeadersFollowTheirBalances) {
    auto popup = std::make_shared<HeaderPopup>();
    popup->addCoinsHeader();
    auto coins = std::dynamic_pointer_cast<CoinsHeader>(popup->header());
    ASSERT_TRUE(coins);
    EXPECT_EQ(label(coins), "coins");
    EXPECT_EQ(coins->clip()->parent(), popup.get());
    // Nothing is called on the header here: the new balance reaches its field through the manager
    // that the fixture made listen to the user.
    user()->setCash(1250);
    EXPECT_EQ(textAt(coins->clip(), "coinCounter.numCoinsText"), "1,250");

    popup->addPowerupsHeader();  // replaces, and releases, the coin header
    EXPECT_EQ(coins->clip()->parent(), nullptr);
    EXPECT_EQ(CashAmountUIManager::getCount(), 1) << "only the power-up header's coin field";
    auto powerups = std::dynamic_pointer_cast<PowerUpsHeader>(popup->header());
    ASSERT_TRUE(powerups);
    EXPECT_EQ(label(powerups), "coinsPowerups");
    user()->setPowerups(9);
    user()->setCash(1300);
    EXPECT_EQ(textAt(powerups->clip(), "powerUpCounter.numPowerupsText"), "9");
    // In the power-up look the coins stand in ticketCounter.numCoinsText, not in coinCounter as in
    // the coin look.
    EXPECT_EQ(textAt(powerups->clip(), "ticketCounter.numCoinsText"), "1,300");
    // With false the new header registers no field, and the one it replaces gives up its own, so
    // both managers drop to zero.
    popup->addPowerupsHeader(false);
    EXPECT_EQ(CashAmountUIManager::getCount(), 0);
    EXPECT_EQ(PowerUpUIManager::getCount(), 0);
}

TEST_F(BalanceHeadersTest, AFixedHeaderKeepsItsStartValueWhileTheBalancesChange) {
    // The false switches off following the balance, and the second argument is the number to show
    // instead.
    auto given = CoinsHeader::create<CoinsHeader>(false, 120);
    auto taken = CoinsHeader::create<CoinsHeader>(false);  // the balance at construction
    auto powerups = CoinsHeader::create<PowerUpsHeader>(false);
    user()->setCash(4321);
    user()->setPowerups(30);
    EXPECT_EQ(textAt(given->clip(), "coinCounter.numCoinsText"), "120");
    EXPECT_EQ(textAt(taken->clip(), "coinCounter.numCoinsText"), "500");
    EXPECT_EQ(textAt(powerups->clip(), "powerUpCounter.numPowerupsText"), "7");
    EXPECT_EQ(textAt(powerups->clip(), "ticketCounter.numCoinsText"), "500");
    // The power-up header keeps two start values: 7 power-ups as its main one and the 500 coins as
    // the alternative.
    EXPECT_EQ(powerups->altStartingValue(), 500);

    // Only the power-up field counts up.
    powerups->doNumberAnimation();
    // One second is the whole length of the count, so the field has gone from 7 to the current
    // balance of 30.
    loop().advance(1000);
    EXPECT_EQ(textAt(powerups->clip(), "powerUpCounter.numPowerupsText"), "30");
    EXPECT_EQ(textAt(powerups->clip(), "ticketCounter.numCoinsText"), "500");
}

TEST_F(BalanceHeadersTest, ShowAsPopupEndsAfterTheDelayTheFlightAndTheCountAndKeepsTheHeader) {
    struct Case {
        int start;
        int balance;
    };
    // The first case counts from 120 to 900. The second has equal start and balance, to show that
    // the timing doesn't depend on the distance.
    for (const Case c : {Case{120, 900}, Case{500, 500}}) {
        SCOPED_TRACE(c.start);
        manager->showPopUpWithFuture("OtherPopUp");
        auto earlier = manager->getCurrentPopUp();
        auto header = CoinsHeader::create<CoinsHeader>(false, c.start);
        user()->setCash(c.balance);
        auto done = header->showAsPopup();
        EXPECT_NE(manager->getCurrentPopUp(), earlier) << "the header replaces the popup shown";
        EXPECT_EQ(manager->overlayLayer()->numChildren(), 1);
        // The delay of 150 ms, the flight of 1250 ms and the count of 1000 ms make 2400 ms. This
        // stops at 2390 and the next step goes to 2410.
        loop().advance(150 + 1250 + 990);
        EXPECT_FALSE(done->isComplete()) << "a count-up takes its second even with nothing to count";
        EXPECT_NE(manager->getCurrentPopUp(), nullptr);
        loop().advance(20);
        EXPECT_TRUE(done->isComplete());
        EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
        EXPECT_EQ(manager->overlayLayer()->numChildren(), 0);
        // Even a fixed header ends on the user's current balance once its animation has run.
        EXPECT_EQ(textAt(header->clip(), "coinCounter.numCoinsText"), UIUtils::getFormattedNumber(c.balance));
    }
    // The header is not disposed: a live one keeps its field with the balance manager.
    auto live = CoinsHeader::create<CoinsHeader>();
    // Taken after the live header was made, so its field is included; an equal count afterwards
    // proves that closing the popup left it registered.
    const int registered = CashAmountUIManager::getCount();
    FuturePtr done = live->showAsPopup();
    loop().advance(3000);
    EXPECT_TRUE(done->isComplete());
    EXPECT_EQ(CashAmountUIManager::getCount(), registered);
}

TEST_F(BalanceHeadersTest, APlayStartedBeforeTheLastOneEndedCompletesBothFutures) {
    auto header = CoinsHeader::create<CoinsHeader>(false, 100);
    auto parent = std::make_shared<Sprite>();
    stage->addChild(parent);
    parent->addChild(header->clip());
    user()->setCash(200);
    auto first = header->playAnimation(parent);
    // The second play starts at 600 ms, in the middle of the first one's flight, so the two
    // overlap.
    loop().advance(600);
    auto second = header->playAnimation(parent);
    // The three children are the header's clip and one fly-in for each play.
    EXPECT_EQ(parent->numChildren(), 3) << "both fly-ins fly";
    // The first play alone would have ended at 2400 ms, but at 2990 ms it is still open: both
    // futures wait for the later count, which ends at 3000 ms.
    loop().advance(150 + 1250 + 990);
    EXPECT_FALSE(first->isComplete());
    EXPECT_FALSE(second->isComplete());
    loop().advance(20);
    EXPECT_TRUE(first->isComplete());
    EXPECT_TRUE(second->isComplete());
    // Both fly-ins have removed themselves and the header's clip stays.
    EXPECT_EQ(parent->numChildren(), 1);
}

TEST_F(BalanceHeadersTest, WithNowhereToFlyTheCountUpRunsAlone) {
    auto header = CoinsHeader::create<CoinsHeader>(false, 10);
    user()->setCash(40);
    // Without a parent there is no delay and no flight, so the future completes after the one
    // second of counting.
    auto done = header->playAnimation(nullptr);
    loop().advance(990);
    EXPECT_FALSE(done->isComplete());
    loop().advance(20);
    EXPECT_TRUE(done->isComplete());
    EXPECT_EQ(textAt(header->clip(), "coinCounter.numCoinsText"), "40");
}

// Puts the header and the starting point at different places on the stage, so the pictures have a
// way to fly. Both members are initialised before the constructor body uses them, although they
// are declared below it.
class ShopPowerUpHeaderTest : public CurrencyPopupsFixture {
protected:
    ShopPowerUpHeaderTest() {
        stage->addChild(header);
        header->setX(400);
        start->setX(100);
        start->setY(700);
        stage->addChild(start);
    }
    std::shared_ptr<ShopPowerUpHeader> header = std::make_shared<ShopPowerUpHeader>();
    std::shared_ptr<Sprite> start = std::make_shared<Sprite>();
};

TEST_F(ShopPowerUpHeaderTest, TenPicturesFlyInWhileTheCountRunsUp) {
    // The manager's amount is the end of the count and the first argument of animate is its start,
    // so this one runs from 7 to 17.
    PowerUpUIManager::setPowerupAmount(17);
    const int onStage = stage->numChildren();
    header->animate(7, header->icon(), start, header->icon());
    EXPECT_EQ(header->cashValue()->text(), "7");
    // The pictures leave 100 ms apart from time 0, with one sound each: nine have gone by 890 ms.
    loop().advance(890);
    EXPECT_EQ(sounds.played.size(), 9u);
    loop().advance(10);  // 0.9 s: the tenth leaves
    EXPECT_EQ(sounds.played.size(), 10u);
    loop().advance(590);  // 1.49 s
    EXPECT_NE(header->cashValue()->text(), "17");
    loop().advance(10);
    EXPECT_EQ(header->cashValue()->text(), "17");
    // A flight takes 800 ms. At 1500 ms the eighth picture, which left at 700, has just landed,
    // while the ninth and tenth land at 1600 and 1700.
    EXPECT_EQ(header->pictures().size(), 2u) << "the count ends before the last two land";
    loop().advance(190);  // 1.69 s
    EXPECT_EQ(header->pictures().size(), 1u);
    loop().advance(10);
    EXPECT_TRUE(header->pictures().empty());
    EXPECT_EQ(stage->numChildren(), onStage) << "every picture left the stage";
}

TEST_F(ShopPowerUpHeaderTest, AMissingArgumentIsLoggedAndTheCountStillRuns) {
    PowerUpUIManager::setPowerupAmount(12);
    // The missing start point cancels the pictures but not the count from 2 to 12.
    header->animate(2, header->icon(), nullptr, header->icon());
    loop().advance(2000);
    EXPECT_TRUE(header->pictures().empty());
    EXPECT_EQ(header->cashValue()->text(), "12");
    // Has to stop the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(clientLogs.entries.empty());
    EXPECT_EQ(clientLogs.entries.back().message, ShopPowerUpHeader::NULL_ARGUMENTS);
    EXPECT_EQ(clientLogs.entries.back().errorId, ErrorType::ERROR_GAME_STATE_GENERAL.id());
}

}  // namespace
}  // namespace qx::test
