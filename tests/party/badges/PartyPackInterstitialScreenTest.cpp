/*
 * Puts the party pack offer screen on a stage and reads back its texts, its tracking name and how
 * its finished future ends. open() builds a fresh screen for an offer and resets the recorded
 * outcome, so one test can open several in turn. Texts are looked up by path in two separate
 * trees, the offer clip and the header. A fake host records the error popup that a failed purchase
 * asks for, and the test has to close that popup itself before the flow goes on.
 */
#include "party/badges/PartyPackInterstitialScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "party/hub/PartyHubFixture.h"
#include "platform/display/TextField.h"
#include "support/FakeGameHost.h"
#include "ui/PowerUpUIManager.h"
#include "ui/TicketsUIManager.h"

namespace qx {
namespace {

class PartyPackInterstitialScreenTest : public test::PartyHubFixture {
protected:
    // The balances have to be in place before open(), because the header takes its 5 tickets and 3
    // power-ups at that moment.
    PartyPackInterstitialScreenTest() {
        PowerUpUIManager::listenToUser();
        TicketsUIManager::listenToUser();
        user->setTickets(5);
        user->setPowerups(3);
    }
    ~PartyPackInterstitialScreenTest() override {
        if (screen) screen->destroy();
    }

    // The end is counted from the server time at the call, so 1.2 hours puts it 4320 seconds
    // ahead. The interstitial flag starts out true so that a test can see the screen clear it.
    static PartyPackOfferPtr offer(const std::string& globalId, double hoursLeft, int tickets, double unlimited = 0) {
        auto o = std::make_shared<PartyPackOffer>();
        o->productId = "pp";
        o->globalId = globalId;
        o->title = "PARTY_PACK_TITLE";
        o->price = 4.99;
        o->equivalentLocalPrice = 9.99;
        o->tickets = tickets;
        o->powerUps = 10;
        o->unlimitedTicketsDuration = unlimited;
        o->offerExpiration = TimeUtil::serverTime() + hoursLeft * 3600;
        o->shouldDisplayInterstitial = true;
        return o;
    }
    void open(const PartyPackOfferPtr& o) {
        if (screen) {
            screen->destroy();
            UIUtils::removeFromParent(screen);
        }
        screen = std::make_shared<PartyPackInterstitialScreen>(o, "party details");
        // Reset after the old screen is torn down and before the new callback is attached, so an
        // outcome reported during the teardown is overwritten and "pending" speaks for the new
        // screen alone.
        finishedOutcome = "pending";
        failures = 0;
        // Failures are counted apart from the outcome, since a second failure would leave the
        // string unchanged.
        screen->finished()->onResult([this](const Either& r) {
            finishedOutcome = r.isRight() ? "success" : "failure";
            if (r.isLeft()) ++failures;
        });
        stage->addChild(screen);
        loop().flush();
    }
    std::string text(const char* path) const {
        auto field = screen->offerClip() ? screen->offerClip()->getDescendantAs<TextField>(path) : nullptr;
        return field ? field->text() : "<none>";
    }
    std::string headerText(const char* path) const {
        auto field = screen->header() ? screen->header()->getDescendantAs<TextField>(path) : nullptr;
        return field ? field->text() : "<none>";
    }

    test::FakeGameHost host;
    std::shared_ptr<PartyPackInterstitialScreen> screen;
    // Empty until the first open(), then "pending", "success" or "failure".
    std::string finishedOutcome;
    int failures = 0;
};

TEST_F(PartyPackInterstitialScreenTest, TheLayoutAndTextsFollowThePackAndTheHoursLeft) {
    struct Case {
        const char* globalId;
        double hours;
        int tickets;
        double unlimited;
        const char* clip;
        const char* description;
    };
    // 1.2 hours counts as 1 and takes the singular key. In these rows an offer with up to 3 hours
    // left gets an hours text; from 4 hours on, the rows with tickets get the price text and the
    // one with only unlimited time gets the plain subtitle. The unknown id falls back to the sixth
    // layout.
    const std::vector<Case> cases = {
        {"party.pack.starter", 2, 100, 0, "InterstitialPartyPack1", "PARTY_PACK_SUBTITLE_2_HOURS"},
        {"party.pack.pro", 1.2, 0, 86400, "InterstitialPartyPack2", "PARTY_PACK_SUBTITLE_1_HOUR"},
        {"party.pack.deal", 3, 50, 0, "InterstitialPartyPack3", "PARTY_PACK_SUBTITLE_3_HOURS"},
        {"party.pack.winner", 4, 100, 0, "InterstitialPartyPack4", "PARTY_PACK_SUBTITLE_PRICE"},
        {"party.pack.addict", 4, 0, 86400, "InterstitialPartyPack5", "PARTY_PACK_SUBTITLE"},
        {"party.pack.megadeal", 10, 100, 0, "InterstitialPartyPack6", "PARTY_PACK_SUBTITLE_PRICE"},
        {"party.pack.unknown", 10, 100, 0, "InterstitialPartyPack6", "PARTY_PACK_SUBTITLE_PRICE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.globalId);
        EXPECT_EQ(PartyPackInterstitialScreen::clipNameFor(c.globalId), c.clip);
        const PartyPackOfferPtr o = offer(c.globalId, c.hours, c.tickets, c.unlimited);
        open(o);
        EXPECT_EQ(text("description"), c.description);
        EXPECT_EQ(screen->getTrackingName(), std::string("interstitial.") + c.globalId);
        // The flag is cleared on the caller's own offer object, not on a copy held by the screen.
        EXPECT_FALSE(o->shouldDisplayInterstitial);
        EXPECT_EQ(text("deal"), "DEAL_ENDS_IN");
        EXPECT_EQ(text("time").empty(), false);
        // A hot-deal layout shows no percentage.
        if (screen->offerClip()->getDescendant("savings.hotDealText")) {
            // The wording goes by the id and not by the clip: the unknown id shares its clip with
            // the megadeal, yet the best-deal text is kept for the megadeal.
            EXPECT_EQ(text("savings.hotDealText"), std::string(c.globalId) == "party.pack.megadeal" ? "PARTY_PACK_BEST_DEAL"
                                                                                                     : "PARTY_PACK_HOT_OFFER");
            EXPECT_EQ(screen->offerClip()->getDescendant("savings.percentage"), nullptr);
        } else {
            EXPECT_EQ(text("savings.percentage"), "PERCENT");
        }
    }
}

TEST_F(PartyPackInterstitialScreenTest, TheHeaderCountersAreWrittenOnceAtOpening) {
    open(offer("party.pack.starter", 5, 100));
    EXPECT_EQ(headerText("ticketCounter.numTicketsText"), "5");
    EXPECT_EQ(headerText("powerUpCounter.numPowerupsText"), "3");
    user->setTickets(9);
    user->setPowerups(8);
    // A full second gives a late update the chance to arrive before the texts are read again.
    loop().advance(1000);
    EXPECT_EQ(headerText("ticketCounter.numTicketsText"), "5");
    EXPECT_EQ(headerText("powerUpCounter.numPowerupsText"), "3");
}

TEST_F(PartyPackInterstitialScreenTest, ClosingFailsFinishedAndAFailedPurchaseFailsItOnceAfterItsErrorPopup) {
    open(offer("party.pack.starter", 5, 100));
    tap(screen->closeButton());
    EXPECT_EQ(finishedOutcome, "failure");

    // Each opening has its own finished.
    open(offer("party.pack.starter", 5, 100));
    EXPECT_EQ(finishedOutcome, "pending");
    // No shop stands here: the purchase fails.
    tap(screen->offerClip()->getDescendant("keepButton"));
    EXPECT_EQ(host.calls.back(), "errorPopup:PURCHASE_ERROR_POPUP_TITLE/PURCHASE_ERROR_POPUP_BODY");
    EXPECT_EQ(finishedOutcome, "pending") << "fails when the popup closes";
    host.closePopup();
    EXPECT_EQ(finishedOutcome, "failure");
    // A second tap and popup close on the same screen must not fail finished again. The count is 1
    // and not 2 because open() set it back to 0 after the first screen was closed.
    tap(screen->offerClip()->getDescendant("keepButton"));
    host.closePopup();
    EXPECT_EQ(failures, 1);
}

TEST_F(PartyPackInterstitialScreenTest, TheCountdownStopsAtZeroAndTheScreenStays) {
    // 0.001 hours is 3.6 seconds, so the 10 second advance runs well past the end, and a countdown
    // that kept on firing would push completes above 1.
    open(offer("party.pack.starter", 0.001, 100));
    int completes = 0;
    screen->addEventListener(PartyPackInterstitialScreen::COMPLETE, [&](Event&) { ++completes; });
    loop().advance(10000);
    EXPECT_EQ(completes, 1);
    // The clip still has a parent, so running out of time did not take the offer off the screen.
    EXPECT_TRUE(screen->offerClip()->parent());
}

}  // namespace
}  // namespace qx
