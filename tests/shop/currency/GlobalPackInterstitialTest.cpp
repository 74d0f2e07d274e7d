/*
 * Drives the bundle offer screen from display to purchase: its texts and art by bundle id, the
 * countdown, the prices and their layout on the buy button, and the ways it leaves for the home
 * screen. A test puts a bundle into the controller with offer(), opens the screen through the
 * manager with show(), then moves time with run() and taps. Results are read from the screen's
 * text fields, the host's call log, the store fake and the requests sent to the loopback server.
 * The controller keeps a bundle it already holds, so a test that offers several has to drop the
 * old one first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "shop/currency/GlobalPackController.h"
#include "shop/currency/GlobalPackInterstitial.h"
#include "shop/currency/GlobalPackThankYouPopUp.h"
#include "shop/currency/ShopTabsFixture.h"
#include "shop/currency/ThreeItemPackAnimation.h"
#include "support/FakeCarouselController.h"
#include "support/FakeInterstitialManager.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {
namespace {

constexpr double GLOBAL_PACK_INTERSTITIAL_NOW = 1'800'000'000;
constexpr const char* CONFIRM = "api/v3/shop/purchase/confirm";

// The bundle offer over the real screen manager, shop controller and store fake, for a player
// with 500 coins, 7 power-ups and 4 tickets.
class GlobalPackInterstitialTest : public ShopTabsFixture {
protected:
    GlobalPackInterstitialTest() {
        loop().setEpochMs(GLOBAL_PACK_INTERSTITIAL_NOW * 1000);
        startSession();
        user()->setCash(500);
        user()->setPowerups(7);
        user()->setTickets(4);
        // These replace the price of 20 in the bundle's JSON: the bundle costs 4.99 locally, and
        // its equivalent of one coins.big and two tickets.10 comes to 9.99 + 2 * 2.5 = 14.99.
        prices.localPrices = {{"bundle.1", 4.99}, {"coins.big", 9.99}, {"tickets.10", 2.5}};
    }
    static Value bundleObject(const std::string& globalId = "global.pack.new", double secondsLeft = 3600) {
        return Json::parse(R"({"productId":"bundle.1","globalId":")" + globalId + R"(","price":20,
            "offerExpiration":)" + std::to_string(GLOBAL_PACK_INTERSTITIAL_NOW + secondsLeft) +
                           R"(,"items":{"coins":1000,"tickets":5,"powerUps":3}})")
            .getRight();
    }
    // Without an equivalent the bundle has nothing to be compared with, and the screen then hides
    // the struck price.
    void offer(const std::string& globalId, double secondsLeft, bool withEquivalent = true) {
        Value pack = bundleObject(globalId, secondsLeft);
        if (withEquivalent) pack.set("equivalent", Json::parse(R"({"coins.big":1,"tickets.10":2})").getRight());
        bundles.updatePack(pack);
    }
    std::shared_ptr<GlobalPackInterstitial> show(const std::string& globalId = "global.pack.new") {
        // Another screen first: the manager keeps an offer that is already shown.
        manager->setCurrentScreen(ScreenStandIns::make("ShopPlaylistScreen"));
        manager->showStandaloneGlobalPackInterstitial(Value::object({{"id", "globalPack." + globalId}}));
        return std::dynamic_pointer_cast<GlobalPackInterstitial>(manager->getCurrentScreen());
    }
    // Moves the clock in 10 ms steps rather than one jump, so that animations and timers started
    // along the way get their own later steps. A length that is no multiple of ten is rounded up:
    // 1495 runs 1500 ms.
    void run(TimeMs ms) {
        for (TimeMs t = 0; t < ms; t += 10) loop().advance(10);
    }
    // Each trip to the home screen leaves one such entry in the host's log, so a count of 1 also
    // shows that it was not asked for twice.
    int homes() const { return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), "mainScreenNoUpdate")); }
    int errorPopups() const {
        return static_cast<int>(std::count_if(host.calls.begin(), host.calls.end(),
                                              [](const std::string& c) { return c.rfind("errorPopup:", 0) == 0; }));
    }
    std::size_t requestsTo(const std::string& path) const {
        // Kept in a local so that both iterators below belong to the same list.
        const auto all = paths();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), path));
    }
    // Waits for the request to reach the server, then settles, so that a caller can check at once
    // what the reply changed. The result is false if the request did not come in time.
    bool untilPath(const std::string& path) {
        const bool got = LoopbackHttpServer::processEventsUntil([&] { return requestsTo(path) > 0; });
        settle();
        return got;
    }
    // The button counts only while it is visible and attached to this very screen. The screen
    // pointer is dereferenced unchecked, so callers need a screen that was really shown.
    static bool hasCloseButton(const std::shared_ptr<GlobalPackInterstitial>& screen) {
        auto button = screen->getChildByName("closeButton");
        return button && button->visible() && button->parent() == screen.get();
    }
    FakeInAppPurchaseBridge& store() { return *fakes.inAppPurchase; }
    // However long, the time stands centred under "Deal ends in".
    static void expectTimeCentredUnderItsLine(const GlobalPackInterstitial& screen) {
        const auto deal = screen.content()->getDescendantAs<TextField>("deal");
        const auto time = screen.content()->getDescendantAs<TextField>("time");
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(deal && time);
        EXPECT_NEAR(time->x() + time->width() / 2, deal->x() + deal->width() / 2, 0.5) << time->text();
        EXPECT_NEAR(time->width(), time->textWidth() + 2 * TextEngine::GUTTER, 1.0) << "the time's box fits its text";
    }

    FakeInterstitialManager interstitials;
    FakeCarouselController carousel;
    // Installed for the whole test and declared after the two fakes, so it goes before they do.
    GlobalPackController bundles;
};

TEST_F(GlobalPackInterstitialTest, TheBundleIdPicksTheArtTextsAndPercentage) {
    struct Case {
        const char* globalId;
        const char* content;
        const char* titleKey;
        const char* percentage;
    };
    // The prices are the same in every row while the percentage differs, so the percentage follows
    // from the bundle id and not from the prices. An id that is not recognised takes the look of
    // the third bundle.
    for (const Case& c : {Case{"global.pack.new", "InterstitialGlobalPack1", "GLOBAL_PACK_1_TITLE", "80%"},
                          Case{"global.pack.week", "InterstitialGlobalPack2", "GLOBAL_PACK_2_TITLE", "60%"},
                          Case{"global.pack.anniversary", "InterstitialGlobalPack3", "GLOBAL_PACK_3_TITLE", "90%"},
                          Case{"global.pack.other", "InterstitialGlobalPack3", "GLOBAL_PACK_3_TITLE", "90%"}}) {
        SCOPED_TRACE(c.globalId);
        // Without this the controller would hold on to the previous row's bundle and the screen
        // would show the wrong one.
        bundles.updatePack(Value());
        interstitials.calls.clear();
        offer(c.globalId, 3600);
        auto screen = show(c.globalId);
        ASSERT_TRUE(screen && screen->content());
        EXPECT_STREQ(GlobalPackInterstitial::configFor(c.globalId).contentLinkage, c.content);
        EXPECT_EQ(screen->getTrackingName(), std::string("globalPack.") + c.globalId);
        EXPECT_EQ(textAt(screen->content(), "title"), english(c.titleKey));
        EXPECT_EQ(textAt(screen->content(), "powerUp"), "3");
        EXPECT_EQ(textAt(screen->content(), "tickets"), "5");
        EXPECT_EQ(textAt(screen->content(), "coins"), "1,000");
        EXPECT_EQ(std::count(interstitials.calls.begin(), interstitials.calls.end(),
                             "InterstitialManager.onDisplayed:globalPack." + std::string(c.globalId)),
                  2);
        // The percentage counts up after the screen opens: it is not yet at its final value here,
        // and reaches it within a second.
        EXPECT_NE(textAt(screen->content(), "savings.percentage"), c.percentage);
        run(1000);
        EXPECT_EQ(textAt(screen->content(), "savings.percentage"), c.percentage);
    }
}

TEST_F(GlobalPackInterstitialTest, CountdownRunsOnTheServerClockAndStopsAtZero) {
    struct Case {
        double secondsLeft;
        const char* shown;
    };
    // 3725 s is 1 * 3600 + 2 * 60 + 5, shown as 1:02:05. Below an hour the hours are left out and
    // the minutes are not padded, so 125 s gives 2:05.
    for (const Case& c : {Case{3725, "1:02:05"}, Case{125, "2:05"}}) {
        bundles.updatePack(Value());
        offer("global.pack.new", c.secondsLeft);
        auto screen = show();
        EXPECT_EQ(textAt(screen->content(), "time"), c.shown);
        expectTimeCentredUnderItsLine(*screen);
    }
    // One second more than the 125 s of the last offer, so the countdown has passed its end and
    // must rest at 0:00 instead of going negative.
    run(126'000);
    auto screen = std::dynamic_pointer_cast<GlobalPackInterstitial>(manager->getCurrentScreen());
    EXPECT_EQ(textAt(screen->content(), "time"), "0:00");
    expectTimeCentredUnderItsLine(*screen);
    EXPECT_EQ(homes(), 0) << "the countdown never closes the offer";
}

// The bundle's price is the store's text for its product, as the store sends it for the
// player's storefront, the way the coin shop shows its packs.
TEST_F(GlobalPackInterstitialTest, TheBundlesPriceIsTheStoresTextForItsProduct) {
    // The numeric local price stays 4.99 throughout, so a text such as ₩6,500 can only be the
    // store's own, passed through unchanged. The second one has a decimal comma and a non-breaking
    // space before the currency sign, which must survive as well.
    for (const char* text : {"$4.99", "4,99\u00A0€", "₩6,500"}) {
        SCOPED_TRACE(text);
        prices.priceTexts["bundle.1"] = text;
        bundles.updatePack(Value());
        offer("global.pack.new", 3600);
        // Lets anything the offer left for the next frame run before the screen reads the prices.
        loop().flush();
        auto screen = show();
        EXPECT_EQ(textAt(screen->content(), "keepButton.discountPriceText"), text);
    }
}

TEST_F(GlobalPackInterstitialTest, PricesShowTheBundleAgainstWhatItHolds) {
    offer("global.pack.new", 3600);
    loop().flush();
    auto screen = show();
    EXPECT_EQ(textAt(screen->content(), "keepButton.discountPriceText"), prices.getPriceForDisplay(Value::object({{"price", 4.99}})));
    EXPECT_EQ(textAt(screen->content(), "keepButton.originalPriceText"), prices.formatPriceForDisplay(9.99 + 2 * 2.5));

    // The held bundle has an equivalent and would outlive the next offer, so it is dropped before
    // one without an equivalent is tried.
    bundles.updatePack(Value());
    offer("global.pack.new", 3600, false);
    screen = show();
    EXPECT_FALSE(screen->content()->getDescendant("keepButton.originalPriceText")->visible());
}

// The buy button's label stands on one line before the prices where the button holds both, else
// on two; its line ends clear of the struck value, the whole inside the button's round ends, and
// pressing and releasing the button keeps that layout.
TEST_F(GlobalPackInterstitialTest, TheBuyLabelTakesOneLineWhereTheButtonHoldsIt) {
    struct Case {
        const char* locale;
        int lines;
        bool withEquivalent;
    };
    for (const Case& c : {Case{"en", 1, true}, Case{"de", 1, true}, Case{"it", 1, true}, Case{"fr", 2, true},
                          Case{"en", 1, false}}) {
        SCOPED_TRACE(c.locale);
        // The language has to change before the screen is built, since the label is measured in
        // it.
        TranslationManager::instance().importTextForLocale(c.locale);
        bundles.updatePack(Value());
        offer("global.pack.new", 3600, c.withEquivalent);
        loop().flush();
        auto screen = show();
        ASSERT_TRUE(screen && screen->content());
        const auto button = screen->content()->getDescendantAs<MovieClip>("keepButton");
        ASSERT_TRUE(button);
        const auto label = button->getDescendantAs<TextField>("keepItText");
        const auto struck = button->getDescendantAs<TextField>("originalPriceText");
        const auto price = button->getDescendantAs<TextField>("discountPriceText");
        ASSERT_TRUE(label && struck && price);
        EXPECT_EQ(label->numLines(), c.lines) << label->text();
        // Taken in the button's own coordinates, to be comparable with the positions of the text
        // fields in it.
        const auto face = button->getChildByName("face")->getBounds(button.get());
        // Checks the layout in the button's current state and returns the x and y of the label,
        // the struck value and the price, in that order, so that two states can be compared.
        const auto laidOut = [&] {
            // The text is measured, not its box. The label is taken as ending at its box's right
            // edge less the gutter, the struck value as centred in its box, and the price as
            // starting at its left gutter. The label must end at least 8 units before the struck
            // value.
            const double labelEnd = label->x() + label->width() - TextEngine::GUTTER;
            const double struckStart = struck->x() + (struck->width() - struck->textWidth()) / 2;
            if (c.withEquivalent) {
                EXPECT_LE(labelEnd + 8, struckStart) << label->text();
                // The struck value stands over the price, not out before it.
                const double priceMiddle = price->x() + TextEngine::GUTTER + price->textWidth() / 2;
                EXPECT_NEAR(struckStart + struck->textWidth() / 2, priceMiddle, 1) << struck->text();
            }
            // The label's left end and the price's right end each keep 12 units from the edge of
            // the face, where the button is rounded.
            EXPECT_GE(label->x() + label->width() - TextEngine::GUTTER - label->textWidth(), face.x + 12);
            EXPECT_LE(price->x() + TextEngine::GUTTER + price->textWidth(), face.right() - 12);
            return std::vector<double>{label->x(), label->y(), struck->x(), struck->y(), price->x(), price->y()};
        };
        const auto released = laidOut();
        button->gotoAndStop("clicked");
        EXPECT_EQ(struck->visible(), c.withEquivalent) << "the struck value shows as it did";
        const auto pressed = laidOut();
        button->gotoAndStop("normal");
        EXPECT_EQ(laidOut(), released);
        // The even entries are the x positions. The y positions are left out because the pressed
        // state may shift them, whereas going back to normal has to restore both exactly.
        for (std::size_t i = 0; i < released.size(); i += 2) EXPECT_EQ(pressed[i], released[i]) << "the same places, pressed";
        screen.reset();
    }
    // The translation manager is one shared instance, so a language left behind here would reach
    // the tests that run after this one.
    TranslationManager::instance().importTextForLocale("en");
}

TEST_F(GlobalPackInterstitialTest, CloseButtonAfterTheDelayGoesHome) {
    offer("global.pack.new", 3600);
    auto screen = show();
    // Pressed before the close button exists, this must do nothing. The single trip home counted
    // at the end proves it, as this press would otherwise have made it two.
    backKey();
    // The button appears about 1.5 s after the screen: not yet at 1490 ms, there at 1510 ms.
    run(1490);
    EXPECT_FALSE(hasCloseButton(screen));
    run(20);
    ASSERT_TRUE(hasCloseButton(screen));
    backKey();
    EXPECT_EQ(homes(), 1);
    EXPECT_TRUE(store().purchases.empty());
}

TEST_F(GlobalPackInterstitialTest, ATapAfterTheEndGoesHomeWithoutBuying) {
    offer("global.pack.new", 2);
    auto screen = show();
    // The offer had 2 s, so the tap comes a second after its end and must not reach the store.
    run(3000);
    tap(screen->content()->getChildByName("keepButton"));
    EXPECT_EQ(homes(), 1);
    EXPECT_TRUE(store().purchases.empty());
}

TEST_F(GlobalPackInterstitialTest, WithoutABundleItGoesHomeAtOnce) {
    auto screen = show();
    ASSERT_TRUE(screen);
    // The trip home comes on the loop's next turn and not inside show(), so the manager still
    // returns a screen, though one without content.
    loop().flush();
    EXPECT_EQ(homes(), 1);
    EXPECT_FALSE(screen->content());
}

TEST_F(GlobalPackInterstitialTest, APurchaseFliesTheItemsCountsUpThanksAndGoesHome) {
    // The reply carries totals, not gains: 500 + 1000 coins, 4 + 5 tickets and 7 + 3 power-ups. It
    // has to be in place before the tap, which sets off the confirmation.
    server.respond(CONFIRM, LoopbackHttpServer::Response::ok(R"({"credited":true,"cash":1500,"tickets":9,"powerups":10})"));
    offer("global.pack.new", 3600);
    auto screen = show();
    run(500);
    tap(screen->content()->getChildByName("keepButton"));
    EXPECT_EQ(store().purchases, std::vector<std::string>{"bundle.1"});
    ASSERT_TRUE(untilPath(CONFIRM));
    EXPECT_EQ(user()->powerups(), 10);
    EXPECT_EQ(user()->tickets(), 9);
    EXPECT_EQ(user()->cash(), 1500);
    EXPECT_FALSE(bundles.getCurrentPack()) << "a bought bundle is cleared";

    ASSERT_TRUE(screen->header());
    ASSERT_TRUE(screen->animation());
    EXPECT_FALSE(screen->content()->parent());
    // The player's totals have already changed, but the header still starts from the old counts,
    // so that it can count up once the items have flown in.
    EXPECT_EQ(textAt(screen->header(), "ticketCounter.numTicketsText"), "4");
    EXPECT_EQ(textAt(screen->header(), "powerUpCounter.numPowerupsText"), "7");
    EXPECT_EQ(textAt(screen->header(), "coinCounter.numCoinsText"), "500");
    EXPECT_FALSE(hasCloseButton(screen)) << "no close button once the purchase started";
    // The flying items are gone by 1420 ms after the purchase.
    run(150 + 1250 + 20);
    EXPECT_FALSE(screen->animation()->parent());
    // At 2420 ms the power-ups and coins are done while the tickets are still counting. The
    // tickets finish last, and the popup waits for them: both are there by 2940 ms.
    run(1000);
    EXPECT_EQ(textAt(screen->header(), "powerUpCounter.numPowerupsText"), "10");
    EXPECT_EQ(textAt(screen->header(), "coinCounter.numCoinsText"), "1,500");
    EXPECT_NE(textAt(screen->header(), "ticketCounter.numTicketsText"), "9");
    EXPECT_FALSE(manager->getCurrentPopUp());
    run(520);
    EXPECT_EQ(textAt(screen->header(), "ticketCounter.numTicketsText"), "9");
    auto popup = std::dynamic_pointer_cast<GlobalPackThankYouPopUp>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup);
    run(1000);
    EXPECT_EQ(popup->clip()->getDescendantAs<MovieClip>("topGraphic")->currentLabel(), "bundleBought");
    const std::string thanks = english("ENJOY_TICKETS_POWERUPS_COINS",
                                       Value::object({{"tickets", 5}, {"coins", "1,000"}, {"powerups", 3}}));
    EXPECT_EQ(GlobalPackThankYouPopUp::textFor(bundleObject()), thanks);
    EXPECT_EQ(textAt(popup->clip(), "text"), thanks);
    EXPECT_EQ(homes(), 0);
    // The trip home waits for this tap and then for the popup to leave, so it is counted only
    // after another second has run.
    tap(popup->clip()->getChildByName("button"));
    EXPECT_FALSE(screen->header()->visible()) << "the header goes as the popup leaves";
    run(1000);
    EXPECT_EQ(homes(), 1);
    EXPECT_EQ(errorPopups(), 0);
}

TEST_F(GlobalPackInterstitialTest, AFailureShowsOneErrorPopupThenGoesHome) {
    for (const char* answer : {"cancel", "fail"}) {
        SCOPED_TRACE(answer);
        // The counts below are read from this log, so the previous round's popup and trip home
        // must be gone.
        host.calls.clear();
        bundles.updatePack(Value());
        offer("global.pack.new", 3600);
        store().purchaseAnswer = answer;
        auto screen = show();
        tap(screen->content()->getChildByName("keepButton"));
        settle();
        EXPECT_EQ(errorPopups(), 1);
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(),
                             "errorPopup:" + english("PURCHASE_ERROR_POPUP_TITLE") + "/" + english("PURCHASE_ERROR_POPUP_BODY")),
                  1);
        EXPECT_EQ(homes(), 0);
        // Closing the popup is what sends the player home; until then the screen stays put, and
        // closing must not bring up a second popup.
        host.closePopup();
        EXPECT_EQ(homes(), 1);
        EXPECT_EQ(errorPopups(), 1);
        EXPECT_TRUE(bundles.getCurrentPack()) << "nothing bought, nothing cleared";
    }
}

}  // namespace
}  // namespace qx::test
