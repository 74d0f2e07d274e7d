/*
 * Drives the power-up offer controller through a scripted transport and checks when an offer is
 * held, shown, announced and dropped. An offer enters through updatePack or through the reply to
 * pingPowerupOffer, and each route is judged by the current pack and by a count of packChanged.
 * Whether the pack shows depends on the shared server time and on the user's power-ups, so the
 * tests set these before asking. The last test covers the popup's saving calculation and needs no
 * session.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "server/CachedServerCallManager.h"
#include "server/MobileAuthController.h"
#include "server/User.h"
#include "shop/currency/PowerupPackController.h"
#include "shop/currency/PowerupPackPopUp.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

// Server time from which the offer may show. Tests stand at NEXT - 1, where it is still hidden,
// and at NEXT itself, which already counts.
constexpr double NEXT = 1700000500;

Value parsePowerupPackController(const std::string& json) { return Json::parse(json).getRight(); }

// The member "other" plays no part in the offer, but the comparison of the whole cached object
// relies on it: the cache has to hold the object as received, not one rebuilt from the known
// members.
Value offerPowerupPackController(double price = 100, int amount = 3) {
    return Value::object({{"amount", amount}, {"nextTime", NEXT}, {"price", price}, {"oldPrice", 150},
                          {"productId", "refill.3"}, {"other", 1}});
}

// The controller against the session's scripted transport, with a player of no power-ups, a
// stored refresh reply and a counter of packChanged.
class PowerupPackControllerTest : public test::SessionFixture {
protected:
    PowerupPackControllerTest() {
        proxy().setUser(std::make_shared<User>());
        storeRefresh(reply());
        controller.packChanged.add([this] { ++changes; });
    }
    // Reads the pack from the stored refresh reply and not from the controller, so it shows what
    // updatePack patched into the cache.
    static Value cachedPack() {
        CachedServerCallManager::instance().updateClientCache([](Value&) {});
        return CachedServerCallManager::instance().refreshCache().cacheData().get("powerupPack");
    }

    PowerupPackController controller;
    int changes = 0;
};

// The current pack is held whatever the time; only getPackToShow applies the time and the power-up
// limit. With 1 power-up the default limit hides the pack, while a limit of 2 shows it, as 1 is
// below 2.
TEST_F(PowerupPackControllerTest, TheOfferShowsFromItsTimeToAPlayerShortOfPowerUps) {
    controller.updatePack(offerPowerupPackController());
    ASSERT_TRUE(controller.getCurrentPack());
    EXPECT_EQ(controller.getCurrentPack()->productId, "refill.3");
    EXPECT_EQ(controller.getCurrentPack()->oldPrice, 150);
    TimeUtil::setServerTime(NEXT - 1);
    EXPECT_FALSE(controller.getPackToShow());
    TimeUtil::setServerTime(NEXT);
    EXPECT_EQ(controller.getPackToShow(), controller.getCurrentPack());
    proxy().getUser()->setPowerups(1);
    EXPECT_FALSE(controller.getPackToShow());
    EXPECT_TRUE(controller.getPackToShow(2));
}

TEST_F(PowerupPackControllerTest, EveryOfferFiresAndIsPatchedIntoTheStoredRefresh) {
    controller.updatePack(offerPowerupPackController());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(cachedPack().get("productId").toText(), "refill.3");
    // Taking the member out of the cache first proves that the second, identical offer is written
    // again and not skipped as unchanged.
    CachedServerCallManager::instance().updateClientCache([](Value& cached) { cached.remove("powerupPack"); });
    controller.updatePack(offerPowerupPackController());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Json::stringify(cachedPack()), Json::stringify(offerPowerupPackController()));
    // Members absent from a later object keep their values.
    controller.updatePack(parsePowerupPackController(R"({"price":0})"));
    EXPECT_EQ(controller.getCurrentPack()->amount, 3);
    // A price of 0 is a value and replaces 100, unlike the absent amount, which stays 3.
    EXPECT_EQ(controller.getCurrentPack()->price, 0);
}

// Removing nothing leaves the count at 0. The offer then raises it to 1 and its removal to 2.
TEST_F(PowerupPackControllerTest, NoOfferRemovesItAndFiresOnlyWhenThereWasOne) {
    controller.updatePack(Value());
    EXPECT_EQ(changes, 0);
    controller.updatePack(offerPowerupPackController());
    controller.updatePack(Value());
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(controller.getCurrentPack());
}

TEST_F(PowerupPackControllerTest, LogoutDropsTheOfferAndEveryListener) {
    controller.updatePack(offerPowerupPackController());
    // The time is set before the logout, so the missing pack afterwards comes from the logout and
    // not from an offer that is too early. The same time lets the new offer show at the end.
    TimeUtil::setServerTime(NEXT);
    MobileAuthController::instance().loggedOut.dispatch(false);
    EXPECT_FALSE(controller.getPackToShow());
    controller.updatePack(offerPowerupPackController());
    // The 1 comes from the offer before the logout. The second offer is stored, but the listener
    // that counted is gone.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(controller.getPackToShow());
}

TEST_F(PowerupPackControllerTest, ThePingAppliesTheOfferOfItsReply) {
    struct Case {
        const char* name;
        std::string body;
        bool succeeds;
        bool hasOffer;
        int changes;
    };
    const std::vector<Case> cases = {
        {"a new offer", R"({"powerupPack":{"amount":5,"nextTime":1,"price":0,"oldPrice":0,"productId":"free.5"}})", true, true, 1},
        {"no offer", R"({"ok":true})", true, false, 1},
        {"not JSON", "<html>", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an offer in place, so that a reply without one has something to
        // remove. The counter is cleared afterwards because this update fires too.
        controller.updatePack(offerPowerupPackController());
        changes = 0;
        FuturePtr ping = controller.pingPowerupOffer();
        ASSERT_EQ(paths().back(), "api/v3/shop/powerups/offer-ping");
        EXPECT_EQ(fieldOf("offer-ping", "userId"), std::optional<std::string>(ME));
        http.last().respond(c.body);
        loop().flush();
        ASSERT_TRUE(ping->isComplete());
        EXPECT_EQ(ping->isSuccess(), c.succeeds);
        if (!c.succeeds) { EXPECT_EQ(ping->result()->getLeft().toText(), "Couldn't parse JSON data."); }
        EXPECT_EQ(static_cast<bool>(controller.getCurrentPack()), c.hasOffer);
        EXPECT_EQ(changes, c.changes);
    }
    // A transport failure leaves the offer.
    controller.updatePack(offerPowerupPackController());
    FuturePtr ping = controller.pingPowerupOffer();
    http.last().ioError();
    loop().advance(1000);
    // If another request is open a second after the first error, it is failed as well, so that the
    // ping ends in failure and does not stay pending.
    if (http.last().isOpen()) http.last().ioError();
    loop().advance(1000);
    EXPECT_TRUE(ping->isFailure());
    EXPECT_TRUE(controller.getCurrentPack());
}

// A price of 100 against 150 saves 33.3 percent, cut to 33. Two zero prices give 0 in place of a
// division by zero, a price above the old one would be negative and gives 0, and a free pack gives
// 100.
TEST(PowerupPackPopUpTest, TheSavingIsCutAndKeptWithinZeroAndAHundred) {
    EXPECT_EQ(PowerupPackPopUp::saving(100, 150), 33);
    EXPECT_EQ(PowerupPackPopUp::saving(0, 0), 0);
    EXPECT_EQ(PowerupPackPopUp::saving(200, 150), 0);
    EXPECT_EQ(PowerupPackPopUp::saving(0, 150), 100);
}

}  // namespace
}  // namespace qx
