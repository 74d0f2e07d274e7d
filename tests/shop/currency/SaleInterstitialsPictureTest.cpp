/*
 * Draws the four sale announcements and the bundle offer on a 640 by 1136 stage and checks that
 * content and texts fit. The fixture fixes the clock, signs in a player with known balances and
 * starts a sale, so countdowns and counters read the same on each run. A test opens a screen
 * through the manager, runs the loop until its animation has settled or reached the wanted moment,
 * and passes it to picture for measuring and saving. The bundle test also buys the pack, to catch
 * the reward in motion.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "platform/display/BitmapData.h"
#include "shop/currency/GlobalPackController.h"
#include "shop/currency/GlobalPackInterstitial.h"
#include "shop/currency/PackSaleInterstitial.h"
#include "shop/currency/PlaylistPackSaleInterstitial.h"
#include "shop/currency/PowerupPackSaleInterstitial.h"
#include "shop/currency/ShopTabsFixture.h"
#include "shop/currency/ThreeItemPackAnimation.h"
#include "shop/currency/TicketPackSaleInterstitial.h"
#include "support/FakeCarouselController.h"
#include "support/FakeInterstitialManager.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"

namespace qx::test {
namespace {

// In seconds; the loop's clock takes milliseconds, hence the factor of 1000 where it is set.
constexpr double SALE_INTERSTITIALS_PICTURE_NOW = 1'800'000'000;

// The sale announcements and the bundle offer drawn headless on a phone with the English
// texts; with QX_SCREENSHOT_DIR set the pictures are written there for review.
class SaleInterstitialsPictureTest : public ShopTabsFixture {
protected:
    // The clock is set before the session and the sale, whose end is given relative to it: 3 ×
    // 3600 + 59 seconds ahead, which is 3 hours and 59 seconds. The 4 tickets are what the header
    // must still show while the bundle's reward is on its way.
    SaleInterstitialsPictureTest() {
        FontManager::initFonts();
        loop().setEpochMs(SALE_INTERSTITIALS_PICTURE_NOW * 1000);
        startSession();
        user()->setCash(500);
        user()->setPowerups(7);
        user()->setTickets(4);
        startSale({"co", "tkt", "pu", "pl"}, 0, SALE_INTERSTITIALS_PICTURE_NOW + 3 * 3600 + 59);
    }
    // Moves on in steps of 10 ms, not in one jump, so that animations pass through their
    // intermediate states. A time that is no multiple of ten is rounded up: 625 takes 63 steps, or
    // 630 ms.
    void run(TimeMs ms) {
        for (TimeMs t = 0; t < ms; t += 10) loop().advance(10);
    }
    // Draws the stage over the app's blue; the content fits the screen, its texts their boxes.
    // The reward's burst may reach past the screen's edges.
    void picture(const DisplayObjectPtr& content, const std::vector<std::string>& fields, const std::string& name,
                 bool fitsTheScreen = true) {
        ASSERT_TRUE(content);
        auto bitmap = test::drawPicture(*stage, 640, 1136, 0xFF20A7FCu);
        const auto box = content->getBounds(stage.get());
        if (fitsTheScreen) {
            EXPECT_GE(box.x, 0) << name;
            EXPECT_LE(box.x + box.width, 640) << name;
            EXPECT_GE(box.y, 0) << name;
            EXPECT_LE(box.y + box.height, 1136) << name;
        }
        EXPECT_GT(test::countColours(*bitmap), 8u) << name << " shows little";
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(content);
        for (const std::string& path : fields) {
            // Content that is no container gives a null field, which fails the assertion below
            // with the path in its message.
            auto field = container ? container->getDescendantAs<TextField>(path) : nullptr;
            ASSERT_TRUE(field) << name << ": " << path;
            EXPECT_FALSE(field->text().empty()) << name << ": " << path;
            EXPECT_LE(field->textHeight(), field->height() + 1) << name << ": " << path << " fits its box";
        }
        test::savePicture(*bitmap, std::string("currencyShop_") + name + ".png");
    }

    FakeInterstitialManager interstitials;
    FakeCarouselController carousel;
    GlobalPackController bundles;
};

TEST_F(SaleInterstitialsPictureTest, EachSaleAnnouncementWithItsBadge) {
    using Show = ScreenManager::ScreenPtr (ScreenManager::*)(const Value&);
    struct Case {
        Show show;
        // Points at the kind the screen class itself declares, so the id passed in and the
        // picture's name cannot drift from it.
        const PackSaleInterstitial::Kind* kind;
    };
    for (const Case& c : {Case{&ScreenManager::showStandalonePackSaleInterstitial, &PackSaleInterstitial::COINS},
                          Case{&ScreenManager::showStandaloneTicketPackSaleInterstitial, &TicketPackSaleInterstitial::TICKETS},
                          Case{&ScreenManager::showStandalonePowerupPackSaleInterstitial, &PowerupPackSaleInterstitial::POWERUPS},
                          Case{&ScreenManager::showStandalonePlaylistPackSaleInterstitial, &PlaylistPackSaleInterstitial::PLAYLISTS}}) {
        SCOPED_TRACE(c.kind->id);
        (manager.get()->*c.show)(Value::object({{"id", c.kind->id}}));
        auto screen = std::dynamic_pointer_cast<PackSaleInterstitial>(manager->getCurrentScreen());
        ASSERT_TRUE(screen);
        // Long enough for the badge to have its percentage written; an earlier picture would show
        // the text it was drawn with.
        run(2000);
        picture(screen->content(), {"title", "description", "expires", "timer", "button.text", "savingAnimation.savings.percentage"},
                c.kind->contentLinkage);
        manager->setCurrentScreen(ScreenStandIns::make("ShopPlaylistScreen"));
    }
}

TEST_F(SaleInterstitialsPictureTest, TheBundleOfferAndItsRewardMidFlight) {
    // The reply agrees with the player's balances plus the bundle's items: 500 + 1000 coins, 4 + 5
    // tickets and 7 + 3 power-ups.
    server.respond("api/v3/shop/purchase/confirm",
                   LoopbackHttpServer::Response::ok(R"({"credited":true,"cash":1500,"tickets":9,"powerups":10})"));
    // By these prices the equivalent costs 9.99 + 2 × 2.50 = 14.99 against 4.99 for the bundle,
    // which gives the screen a saving and an original price to show.
    prices.localPrices = {{"bundle.1", 4.99}, {"coins.big", 9.99}, {"tickets.10", 2.5}};
    // The offer runs out 3725 seconds from now, or 1 hour, 2 minutes and 5 seconds, so the time
    // field has something to count.
    bundles.updatePack(Json::parse(R"({"productId":"bundle.1","globalId":"global.pack.week","price":20,
        "offerExpiration":)" + std::to_string(SALE_INTERSTITIALS_PICTURE_NOW + 3725) + R"(,"equivalent":{"coins.big":1,"tickets.10":2},
        "items":{"coins":1000,"tickets":5,"powerUps":3}})").getRight());
    // The id is "globalPack." followed by the pack's globalId, "global.pack.week".
    manager->showStandaloneGlobalPackInterstitial(Value::object({{"id", "globalPack.global.pack.week"}}));
    auto screen = std::dynamic_pointer_cast<GlobalPackInterstitial>(manager->getCurrentScreen());
    ASSERT_TRUE(screen);
    run(2000);
    picture(screen->content(), {"title", "description", "powerUp", "tickets", "coins", "deal", "time", "savings.percentage",
                                "keepButton.keepItText", "keepButton.discountPriceText", "keepButton.originalPriceText"},
            "InterstitialGlobalPack2");

    screen->content()->getChildByName("keepButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // The reward animation exists only once the purchase has been confirmed over the loopback
    // server, so events are processed until it appears.
    LoopbackHttpServer::processEventsUntil([&] { return screen->animation() != nullptr; });
    ASSERT_TRUE(screen->animation());
    run(150 + 480);  // the pulse
    picture(screen, {}, "GlobalPackRewardBurst", false);
    // The reply already says 9 tickets, but the counter keeps the old 4 during the pulse, before
    // the flight has begun.
    EXPECT_EQ(textAt(screen->header(), "ticketCounter.numTicketsText"), "4");
    run(400);  // the flight
    picture(screen, {}, "GlobalPackRewardFlight", false);
}

}  // namespace
}  // namespace qx::test
