/*
 * Checks the banner that sells a party pack and the text of the thank-you popup that goes with it.
 * The offer's id picks the banner's clip, its prices give the discount, and its expiry time drives
 * a countdown that fires one completion event at zero. Time is controlled by setting the server
 * time and then advancing the loop, which runs the ticks.
 */
#include "party/badges/PartyPackBanner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/value/ClassName.h"
#include "party/PartyViewFixture.h"
#include "party/badges/PartyPackThankYouPopUp.h"
#include "party/hub/IPartyPackBanner.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "support/FakeCurrencyManager.h"

namespace qx {
namespace {

class PartyPackBannerTest : public test::PartyViewFixture {
protected:
    // The expiry is an absolute server time, so the seconds left are added to NOW.
    static PartyPackOfferPtr offer(const std::string& globalId, double secondsLeft) {
        auto o = std::make_shared<PartyPackOffer>();
        o->productId = "pack";
        o->globalId = globalId;
        o->offerExpiration = NOW + secondsLeft;
        return o;
    }
    static std::string text(const PartyPackBanner& banner, const char* child) {
        auto field = banner.clip()->getDescendantAs<TextField>(child);
        // A marker for a missing field keeps it distinct from one that is present but empty.
        return field ? field->text() : "<none>";
    }
};

TEST_F(PartyPackBannerTest, TheLayoutFollowsTheOfferAndAnUnknownOneIsTheBestDeal) {
    struct Case {
        const char* globalId;
        const char* clip;
        const char* child;
        const char* text;
    };
    for (const Case& c : {Case{"party.pack.starter", "PartyPackBanner1Starter", "off", "off"},
                          Case{"party.pack.pro", "PartyPackBanner2Pro", "percentage", "33%"},
                          Case{"party.pack.deal", "PartyPackBanner3Deal", "percentage", "33%"},
                          Case{"party.pack.winner", "PartyPackBanner4Winner", "text", "Hot offer!"},
                          Case{"party.pack.addict", "PartyPackBanner5Addict", "text", "Hot offer!"},
                          Case{"party.pack.megadeal", "PartyPackBanner6Megadeal", "text", "Best deal!"},
                          Case{"party.pack.other", "PartyPackBanner6Megadeal", "text", "Best deal!"}}) {
        auto o = offer(c.globalId, 60);
        o->price = 4.99;
        // The discount is 1 - 4.99 / 7.50, about 0.335, shown as 33%.
        o->equivalentLocalPrice = 7.50;
        PartyPackBanner banner(o);
        EXPECT_EQ(PartyPackBanner::clipNameFor(c.globalId), c.clip);
        ASSERT_TRUE(banner.clip()) << c.globalId;
        EXPECT_TRUE(banner.clip()->getChildByName("bg")) << c.globalId;
        EXPECT_EQ(text(banner, c.child), c.text) << c.globalId;
        EXPECT_EQ(text(banner, "textfield"), "Buy now");
        EXPECT_EQ(text(banner, "ends"), "Ends in");
        banner.dispose();
    }
}

TEST_F(PartyPackBannerTest, TheCountdownTicksEverySecondAndCompletesOnceAtZero) {
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds; below an hour the hours are
    // left out.
    EXPECT_EQ(text(PartyPackBanner(offer("party.pack.pro", 3725)), "time"), "1:02:05");
    PartyPackBanner banner(offer("party.pack.pro", 65));
    int completes = 0;
    banner.addEventListener(PartyPackBanner::COMPLETE, [&] { ++completes; });
    EXPECT_EQ(text(banner, "time"), "1:05");
    // Two seconds remain at NOW + 63, and the second advanced by the loop leaves one.
    TimeUtil::setServerTime(NOW + 63);
    loop().advance(1000);
    EXPECT_EQ(text(banner, "time"), "0:01");
    EXPECT_EQ(completes, 0);
    // Jumps past the expiry at NOW + 65, so the time left is negative and has to be shown as 0:00.
    TimeUtil::setServerTime(NOW + 69);
    loop().advance(1000);
    EXPECT_EQ(text(banner, "time"), "0:00");
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(banner.running());
    // The timer has stopped, so five more seconds must not complete the banner again.
    loop().advance(5000);
    EXPECT_EQ(completes, 1);
}

TEST_F(PartyPackBannerTest, HostsMakeItByNameAndItForwardsTapsUntilDisposed) {
    auto container = std::make_shared<Sprite>();
    // Hosts create the banner by its class name and use it through the interface, so the
    // registration and the argument list have to match.
    auto made = ClassName::create(IPartyPackBanner::CLASS_NAME, {Value(offer("party.pack.deal", 600))});
    auto banner = std::dynamic_pointer_cast<IPartyPackBanner>(made);
    ASSERT_TRUE(banner);
    container->addChild(banner->clip());
    int clicks = 0;
    banner->events().addEventListener(IPartyPackBanner::CLICK, [&] { ++clicks; });
    banner->clip()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(clicks, 1);
    banner->dispose();
    EXPECT_EQ(container->numChildren(), 0);
    // The clip can still be reached after dispose(), but its clicks must no longer be passed on.
    banner->clip()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PartyPackBannerTest, TheThankYouTextNamesHoursOfUnlimitedTicketsElseTickets) {
    PartyPackOffer unlimited;
    // The duration is in seconds: 5400 / 3600 gives the 1.5 hours in the text.
    unlimited.unlimitedTicketsDuration = 5400;
    unlimited.powerUps = 3;
    EXPECT_EQ(PartyPackThankYouPopUp::textFor(unlimited), "Enjoy 1.5 hours of unlimited tickets and 3 power-ups!");
    PartyPackOffer tickets;
    tickets.tickets = 20;
    tickets.powerUps = 5;
    EXPECT_EQ(PartyPackThankYouPopUp::textFor(tickets), "Enjoy 20 tickets and 5 power-ups!");
    // Also checks that the popup is registered under this name and offers the finished-view
    // interface.
    auto popup = ClassName::create("PartyPackThankYouPopUp", {Value(std::make_shared<PartyPackOffer>(tickets))});
    EXPECT_TRUE(std::dynamic_pointer_cast<IFinishedView>(popup));
}

}  // namespace
}  // namespace qx
