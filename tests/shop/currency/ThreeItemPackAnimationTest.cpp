/*
 * Checks the animation of a three-item pack: tickets, power-ups and coins burst from one origin,
 * pulse about their centres, then fly to one target for each kind. The tests follow a single
 * timeline from play(): the burst ends at 400 ms, the squeeze about 180 ms later, the settling
 * about 170 ms after that, and the flight between 1240 and 1260 ms. On arrival the animation
 * leaves its parent first and completes its future second. Item coordinates are in the animation's
 * own space, while the targets are stage points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "shop/currency/ThreeItemPackAnimation.h"
#include "ui/helpers/ClipFixture.h"
#include "ui/tween/TweenHelper.h"

namespace qx {
namespace {

class ThreeItemPackAnimationTest : public test::ClipFixture {
protected:
    // The member initializer has created the animation before this body runs. Its place at (200,
    // 500) enters the target arithmetic of the flight test.
    ThreeItemPackAnimationTest() {
        TweenHelper::init();
        loop().setFrameRate(60);
        animation->setX(200);
        animation->setY(500);
        stage->addChild(animation);
    }
    // Steps of 10 ms stay below one frame at 60 a second (16.7 ms). A length that is not a
    // multiple of 10 is rounded up to the next one.
    void run(TimeMs ms) {
        for (TimeMs t = 0; t < ms; t += 10) loop().advance(10);
    }
    // Needs an item that is on the stage. Scaling an item about its middle leaves this point in
    // place, whatever happens to its own x and y.
    static Point centreOf(const DisplayObjectPtr& item) {
        const Rectangle r = item->getBounds(item->stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // The targets go in as tickets, power-ups, coins, which differs from the order in which the
    // flight test lists its kinds.
    FuturePtr playToCorners() { return animation->play({100, 40}, {300, 40}, {500, 40}); }

    std::shared_ptr<ThreeItemPackAnimation> animation = std::make_shared<ThreeItemPackAnimation>();
};

TEST_F(ThreeItemPackAnimationTest, ItemsAreMadeInDrawingOrderStackedAtTheOrigin) {
    ASSERT_EQ(animation->items().size(), 29u);
    EXPECT_EQ(animation->tickets().size(), 8u);
    EXPECT_EQ(animation->coins().size(), 14u);
    EXPECT_EQ(animation->powerups().size(), 7u);
    // power-up, ticket, power-up, ... then the coins on top.
    EXPECT_EQ(animation->items()[0], animation->powerups()[0]);
    EXPECT_EQ(animation->items()[1], animation->tickets()[0]);
    // The alternation is not strict to the end: it would put this power-up at index 10. The 7
    // power-ups and 8 tickets fill indices 0 to 14, so the coins begin at 15.
    EXPECT_EQ(animation->items()[9], animation->powerups()[5]);
    EXPECT_EQ(animation->items()[14], animation->tickets()[7]);
    EXPECT_EQ(animation->items()[15], animation->coins()[0]);
    EXPECT_EQ(animation->getChildIndex(animation->items()[28].get()), 28);
    const auto& ticket = animation->tickets()[0];
    EXPECT_DOUBLE_EQ(ticket->x(), -21.1);
    EXPECT_DOUBLE_EQ(ticket->scaleX(), 0.35);
    EXPECT_NEAR(ticket->rotation(), 0.03, 1e-9);
    EXPECT_DOUBLE_EQ(animation->coins()[2]->x(), -24.45);
    EXPECT_DOUBLE_EQ(animation->powerups()[0]->rotation(), 0);
    // Still until played.
    run(1000);
    EXPECT_DOUBLE_EQ(ticket->x(), -21.1);
}

TEST_F(ThreeItemPackAnimationTest, BurstEndsOnTheTableValues) {
    playToCorners();
    run(400);
    struct Case {
        std::size_t index;
        double x, y, scaleX, scaleY, rotation;
    };
    // Each row holds an index into items(), so reordering the items breaks the table. Index 1 is
    // the first ticket, 14 the last ticket and 28 the last coin. The two scales are compared apart
    // because they can differ, as 0.82 and 0.81 do.
    for (const Case& c : {Case{0, 45.3, -93.9, 0.82, 0.81, 28.24}, Case{1, -71.35, -229.35, 0.76, 0.76, -32.94},
                          Case{11, -202.25, -40.4, 0.89, 0.88, 40.22}, Case{14, 61.35, -220.55, 0.84, 0.84, 22.98},
                          Case{24, -239.6, -76.55, 1.78, 1.78, 0}, Case{28, -84.4, 57.1, 1.66, 1.66, 0}}) {
        SCOPED_TRACE(c.index);
        const auto& item = animation->items()[c.index];
        EXPECT_NEAR(item->x(), c.x, 1e-6);
        EXPECT_NEAR(item->y(), c.y, 1e-6);
        EXPECT_NEAR(item->scaleX(), c.scaleX, 1e-6);
        EXPECT_NEAR(item->scaleY(), c.scaleY, 1e-6);
        EXPECT_NEAR(item->rotation(), c.rotation, 1e-6);
    }
}

TEST_F(ThreeItemPackAnimationTest, PulseScalesEachItemAboutItsCentre) {
    playToCorners();
    run(400);
    // The centres are taken at the end of the burst, before the pulse changes a scale, and
    // compared once it has settled.
    std::vector<Point> centres;
    for (const auto& item : animation->items()) centres.push_back(centreOf(item));
    // Frame steps land within a frame of each step's end.
    run(180);  // squeeze done
    EXPECT_NEAR(animation->tickets()[0]->scaleX(), 0.6, 2e-3);
    EXPECT_NEAR(animation->powerups()[1]->scaleY(), 0.64, 2e-3);
    run(170);  // settle done
    EXPECT_NEAR(animation->coins()[0]->scaleX(), 1.31, 2e-3);
    EXPECT_NEAR(animation->tickets()[2]->scaleX(), 0.77, 2e-3);
    for (std::size_t i = 0; i < centres.size(); ++i) {
        SCOPED_TRACE(i);
        const Point now = centreOf(animation->items()[i]);
        EXPECT_NEAR(now.x, centres[i].x, 0.05);
        EXPECT_NEAR(now.y, centres[i].y, 0.05);
        // The rotation of the burst is kept.
    }
    EXPECT_NEAR(animation->powerups()[2]->rotation(), 64.23, 1e-6);
}

TEST_F(ThreeItemPackAnimationTest, FlightEndsAtEachKindsTargetAndTheFutureFollowsTheAnimationsRemoval) {
    // Targets are stage points; the animation is moved and scaled as the interstitial places it.
    animation->setScaleX(0.5);
    animation->setScaleY(0.5);
    const auto future = playToCorners();
    run(1240);
    EXPECT_FALSE(future->isComplete());
    EXPECT_TRUE(animation->parent());
    // These are copies of the lists, so the items can still be examined after the animation has
    // left the stage.
    auto tickets = animation->tickets();
    auto coins = animation->coins();
    auto powerups = animation->powerups();
    // Starts as true so that a false afterwards proves two things: the callback ran, and the
    // parent was already gone by then.
    bool parentAtSuccess = true;
    future->onSuccess([&] { parentAtSuccess = animation->parent() != nullptr; });
    run(20);
    ASSERT_TRUE(future->isSuccess());
    EXPECT_FALSE(parentAtSuccess);
    EXPECT_FALSE(animation->parent());

    struct Kind {
        const std::vector<DisplayObjectPtr>* items;
        Point target;
        double low, high;
    };
    for (const Kind& kind : {Kind{&tickets, {100, 40}, 0.30, 0.40}, Kind{&coins, {500, 40}, 0.65, 0.75},
                             Kind{&powerups, {300, 40}, 0.18, 0.28}}) {
        for (const auto& item : *kind.items) {
            // In the animation's units: (stage - place) / scale.
            EXPECT_NEAR(item->x(), (kind.target.x - 200) / 0.5, 1e-6);
            EXPECT_NEAR(item->y(), (kind.target.y - 500) / 0.5, 1e-6);
            EXPECT_GE(item->scaleX(), kind.low);
            EXPECT_LT(item->scaleX(), kind.high);
            EXPECT_DOUBLE_EQ(item->scaleX(), item->scaleY());
            EXPECT_GE(item->rotation(), -5);
            EXPECT_LT(item->rotation(), 5);
        }
    }
    // Tilts and sizes differ within a kind.
    EXPECT_NE(tickets[0]->scaleX(), tickets[1]->scaleX());
    EXPECT_NE(coins[0]->rotation(), coins[1]->rotation());
}

TEST_F(ThreeItemPackAnimationTest, DisposeStopsItAndLeavesTheParent) {
    const auto future = playToCorners();
    run(300);
    const double x = animation->items()[0]->x();
    animation->dispose();
    EXPECT_FALSE(animation->parent());
    // 2000 ms is longer than the whole animation, so a surviving tween would have moved the item.
    run(2000);
    EXPECT_DOUBLE_EQ(animation->items()[0]->x(), x);
    // Disposal neither succeeds nor fails the future, so code waiting on it hears nothing.
    EXPECT_FALSE(future->isComplete());
}

}  // namespace
}  // namespace qx
