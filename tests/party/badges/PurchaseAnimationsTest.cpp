/*
 * Plays the purchase animations for tickets, coins and two-item packs on a loop stepped by hand,
 * and checks where and when their items land. play() takes the target and returns a result that
 * completes about 1.25 seconds later, once the animation has left the display. One landing check
 * is shared by the tests, which go on to cover a second play, an early dispose and the stacking of
 * a pack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "party/badges/PurchaseCoinsAnimation.h"
#include "party/badges/PurchaseTicketsAnimation.h"
#include "party/badges/TwoItemPackAnimation.h"
#include "party/badges/UnlimitedTicketAnimation.h"
#include "party/hub/PartyHubFixture.h"

namespace qx {
namespace {

class PurchaseAnimationsTest : public test::PartyHubFixture {
protected:
    // Every item ended on the point with a final scale and rotation within bounds.
    static void expectLanded(const std::vector<DisplayObjectPtr>& items, const Point& at) {
        for (const auto& item : items) {
            EXPECT_NEAR(item->x(), at.x, 1e-6);
            EXPECT_NEAR(item->y(), at.y, 1e-6);
            // Final scale and rotation are random, so only their ranges can be checked, with the
            // upper bounds left out. Equal x and y scales mean that an item keeps its proportions.
            EXPECT_GE(item->scaleX(), 0.25);
            EXPECT_LT(item->scaleX(), 0.35);
            EXPECT_DOUBLE_EQ(item->scaleX(), item->scaleY());
            EXPECT_GE(item->rotation(), -5);
            EXPECT_LT(item->rotation(), 5);
        }
    }
};

TEST_F(PurchaseAnimationsTest, TheResultCompletesAfterOneAndAQuarterSecondsWithTheAnimationAlreadyGone) {
    auto tickets = std::make_shared<PurchaseTicketsAnimation>();
    tickets->setX(320);
    tickets->setY(568);
    stage->addChild(tickets->asSprite());
    ASSERT_EQ(tickets->items().size(), 14u);
    bool onDisplayAtEnd = true;
    auto result = tickets->play({100, 40});
    // The parent is read inside the callback, since a look after the loop has run could not tell
    // whether the removal came before the completion. The flag starts out true, so it turns false
    // only if the callback runs.
    result->onSuccess([&] { onDisplayAtEnd = tickets->parent() != nullptr; });
    loop().advance(1249);
    EXPECT_FALSE(result->isComplete());
    EXPECT_TRUE(tickets->parent());
    loop().advance(2);
    EXPECT_TRUE(result->isComplete());
    EXPECT_FALSE(onDisplayAtEnd);
    // The target is given in the stage's coordinates, but items are placed within the animation.
    // With the animation at (320, 568), the target (100, 40) becomes (-220, -528) for its items.
    expectLanded(tickets->items(), {100 - 320, 40 - 568});
}

TEST_F(PurchaseAnimationsTest, CoinsPassTheirKeysAndLandWithFreshRandomScalesAndRotations) {
    auto coins = std::make_shared<PurchaseCoinsAnimation>();
    stage->addChild(coins);
    ASSERT_EQ(coins->items().size(), 20u);
    // The starting pose and the poses passed on the way are fixed for each coin; the randomness
    // comes in at the landing.
    EXPECT_DOUBLE_EQ(coins->items()[0]->x(), -14.95);
    EXPECT_DOUBLE_EQ(coins->items()[0]->scaleX(), 0.52);
    coins->play({0, 0});
    loop().advance(400);
    EXPECT_NEAR(coins->items()[0]->x(), -56.3, 1e-6);
    EXPECT_NEAR(coins->items()[0]->scaleY(), 2.11, 1e-6);
    // The last coin is checked 750 milliseconds into the flight, the first one at 400. The 500
    // that follow make up the full 1250.
    loop().advance(180 + 170);
    EXPECT_NEAR(coins->items()[19]->y(), -126.1, 1e-6);
    loop().advance(500);
    expectLanded(coins->items(), {0, 0});
    std::vector<double> scales;
    for (const auto& item : coins->items()) scales.push_back(item->scaleX());
    EXPECT_NE(scales.front(), scales.back());
}

TEST_F(PurchaseAnimationsTest, ASecondPlayDropsTheFirstFlightAndItsResultForGood) {
    auto tickets = std::make_shared<PurchaseTicketsAnimation>();
    stage->addChild(tickets);
    auto first = tickets->play({10, 10});
    loop().advance(500);
    const double x = tickets->items()[3]->x();
    auto second = tickets->play({200, 300});
    EXPECT_DOUBLE_EQ(tickets->items()[3]->x(), x);  // goes on from where it is
    // Five seconds outlast both flights, so a timer left over from the first one would have
    // completed its result by now.
    loop().advance(5000);
    EXPECT_FALSE(first->isComplete());
    EXPECT_TRUE(second->isComplete());
    expectLanded(tickets->items(), {200, 300});
}

TEST_F(PurchaseAnimationsTest, AnEarlyDisposeStopsTheFlightAndTheResultNeverCompletes) {
    auto tickets = std::make_shared<PurchaseTicketsAnimation>();
    stage->addChild(tickets);
    auto result = tickets->play({10, 10});
    loop().advance(300);
    tickets->dispose();
    EXPECT_FALSE(tickets->parent());
    loop().advance(5000);
    // A dispose leaves the result open, so code waiting for it hears nothing more.
    EXPECT_FALSE(result->isComplete());
}

TEST_F(PurchaseAnimationsTest, PackItemsStackRightThenLeftAndEndOnTheirOwnTargets) {
    for (bool unlimited : {false, true}) {
        auto pack = TwoItemPackAnimation::getTicketsAndPowerupsAnimation(unlimited);
        EXPECT_EQ(dynamic_cast<UnlimitedTicketAnimation*>(pack.get()) != nullptr, unlimited);
        stage->addChild(pack);
        ASSERT_EQ(pack->leftItems().size(), 11u);
        ASSERT_EQ(pack->rightItems().size(), 7u);
        // The two sides alternate from the bottom up, right before left, while both last: 7 pairs
        // fill indexes 0 to 13, which puts leftItems()[6] at 13. The 4 remaining left items follow
        // at 14 to 17.
        EXPECT_EQ(pack->getChildAt(0), pack->rightItems()[0]);
        EXPECT_EQ(pack->getChildAt(1), pack->leftItems()[0]);
        EXPECT_EQ(pack->getChildAt(13), pack->leftItems()[6]);
        EXPECT_EQ(pack->getChildAt(17), pack->leftItems()[10]);
        // Each side has a target of its own; in the unlimited run both are sent to the same point.
        auto result = pack->play({50, 60}, unlimited ? Point{50, 60} : Point{400, 70});
        loop().advance(1250 + 17);  // a flight starts on the first frame after play
        EXPECT_TRUE(result->isComplete());
        expectLanded(pack->leftItems(), {50, 60});
        expectLanded(pack->rightItems(), unlimited ? Point{50, 60} : Point{400, 70});
    }
}

}  // namespace
}  // namespace qx
