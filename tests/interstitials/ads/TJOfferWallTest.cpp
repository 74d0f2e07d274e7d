/*
 * Tests the offer wall through the manager and directly, with a bridge that reports each load
 * after reportDelay. It covers the retry limit with its pause, the reuse of a finished load's
 * future, and the user id handed over with each load. The wall is a process-wide instance, which
 * the fixture resets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/AdEvent.h"
#include "interstitials/ads/AdsFixture.h"
#include "interstitials/ads/TJOfferWall.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

class TJOfferWallTest : public test::AdsFixture {
protected:
    TJOfferWallTest() { session = SessionProxy::create(); }
    // Replaces the session's user with a new one, so the next load finds another id.
    void signIn(const std::string& id) {
        auto user = std::make_shared<User>();
        user->updateWithObject(Value::object({{"id", Value(id)}}), false);
        session->setUser(user);
    }
    std::shared_ptr<SessionProxy> session;
};

TEST_F(TJOfferWallTest, FailedLoadsRetryEightTimesInARowThenPauseAMinute) {
    bridge->loadOutcome = "failed";
    auto ads = makeManager();
    auto first = ads->loadOfferWall();
    // One report delay for each of the eight attempts. The returned future has failed by then,
    // though retries go on after the pause.
    loop().advance(8 * bridge->reportDelay);
    ASSERT_TRUE(bridge->wall);
    EXPECT_EQ(bridge->wall->loads, 8);
    EXPECT_TRUE(first->isFailure());
    loop().advance(TJOfferWall::RELOAD_PAUSE_MS - 1);
    EXPECT_EQ(bridge->wall->loads, 8);
    loop().advance(1);
    EXPECT_EQ(bridge->wall->loads, 9);

    // A new load from the shop starts at once and fills: the count starts over.
    bridge->loadOutcome = "filled";
    auto second = ads->loadOfferWall();
    EXPECT_NE(second, first);
    loop().advance(2 * bridge->reportDelay);
    EXPECT_TRUE(second->isSuccess());
    EXPECT_TRUE(ads->isOfferwallReady());
    // While the wall is ready, asking again returns the same completed future and starts no load.
    EXPECT_EQ(ads->loadOfferWall(), second);
    // Offer-wall steps are analytics events only, never interstitial promotions.
    for (const Value& r : records("promoAction")) EXPECT_NE(r["promoType"].text(), "interstitial_ad");
    EXPECT_FALSE(records("adReady").empty());
}

TEST_F(TJOfferWallTest, EveryLoadTellsTheWallWhoPlaysNow) {
    signIn("first");
    TJOfferWall::setBridge(bridge);
    auto wall = TJOfferWall::instance();
    wall->load();
    ASSERT_TRUE(bridge->wall);
    // The player closes the wall: it reports the close and loads again at once.
    bridge->wall->ready = true;
    // The close makes the wall load again by itself, still for "first"; that is the second entry
    // in userIds.
    bridge->wall->didDisappear.dispatch();
    signIn("second");
    bridge->wall->ready = false;
    wall->load();
    EXPECT_EQ(bridge->wall->userIds, (Strings{"first", "first", "second"}));
    // Three ids were handed over but only two loads tracked: the last call came while the reload
    // was pending, so it only updated the user.
    EXPECT_EQ(steps({"adWasClosed", "adWillLoad"}), (Strings{"adWillLoad", "adWasClosed", "adWillLoad"}));
}

}  // namespace
}  // namespace qx
