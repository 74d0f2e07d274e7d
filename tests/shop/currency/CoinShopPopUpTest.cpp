/*
 * Tests the popup that offers coin packs to a player whose balance falls short of a purchase. A
 * test opens it through the screen manager with the purchase, hands over the pack list and lets it
 * slide in, then works its buttons and pages. The purchase decides how many coins are missing,
 * which in turn decides the opening page and the line of text. The future given to the opener
 * settles once, and the tests check when that happens and with which result.
 */
#include <gtest/gtest.h>

#include "quiz/Genre.h"
#include "shop/currency/ShopPopupsFixture.h"
#include "support/FakeSettingsController.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/UIUtils.h"

namespace qx::test {

namespace {

class CoinShopPopUpTest : public ShopPopupsFixture {
protected:
    // Opens the coin popup for purchase with the list delivered; it has slid in.
    std::shared_ptr<CoinShopPopUp> open(const Value& purchase, const Value& list) {
        // The future is kept in a member so that a test can check it later; another call to open
        // replaces it.
        future = manager->showBuyCoinsPopUp(purchase);
        // The list arrives after the popup is already showing, and the opening page is chosen from
        // it.
        manager->updateCashList(list);
        loop().advance(600);
        return currentPopup<CoinShopPopUp>();
    }
    // A power-up pack that costs the balance plus missing.
    Value missing(int coins) const {
        // With 500 coins in hand, missing(450) prices the pack at 950.
        return Value::object({{"productId", "powerup5"}, {"amount", 5}, {"price", user()->cash() + coins}});
    }
    FuturePtr future;
};

TEST_F(CoinShopPopUpTest, TheListOpensOnTheFirstPackWithMoreCoinsThanMissing) {
    struct Case {
        int missing;
        int page;
    };
    const Value packs = Value::list({coinPack(100, 0.99), coinPack(500, 1.99), coinPack(1200, 4.99)});
    // Missing 450 opens on the 500 pack. Missing 500 passes over it, since a pack must hold more
    // than the gap, and takes 1200. No pack covers 5000, so the list stays on the first page,
    // where missing 99 also lands because 100 is enough.
    for (const Case c : {Case{450, 1}, Case{500, 2}, Case{5000, 0}, Case{99, 0}}) {
        SCOPED_TRACE(c.missing);
        auto popup = open(missing(c.missing), packs);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->coinsNeeded(), c.missing);
        EXPECT_EQ(popup->currentPage(), c.page);
        EXPECT_EQ(popup->scroller()->currentPage().y, c.page);
        // The buy button shows the price of the pack on the current page, so it must move along
        // with the opening page.
        EXPECT_EQ(textAt(popup->view(), "yesButton.text"), "$" + packs.at(c.page).get("price").toText());
        manager->removePopup();
    }
    // Page 0 rests at 30, page i at 13 + 177.15 i.
    auto popup = open(missing(1), packs);
    ASSERT_TRUE(popup);
    EXPECT_DOUBLE_EQ(popup->thresholds()[0], 30);
    EXPECT_NEAR(popup->thresholds()[2], 13 + 177.15 * 2, 1e-9);
}

TEST_F(CoinShopPopUpTest, RowsCountFreeCoinsAgainstTheFirstPacksCoinsPerDollar) {
    // The first pack's 0.99 counts as one dollar, which gives 100 coins per dollar. At 4.99, taken
    // as five dollars, 500 coins are due, so a pack of 550 has 50 free. At 1.99 the pack of 150
    // holds fewer than the 200 due and shows no bonus.
    auto popup = open(missing(10), Value::list({coinPack(100, 0.99), coinPack(550, 4.99), coinPack(150, 1.99)}));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->coinsPerDollar(), 100);
    EXPECT_EQ(rowText(*popup, 0), "100 coins");
    EXPECT_EQ(rowText(*popup, 1), "500 coins | +50 free coins");
    EXPECT_EQ(rowText(*popup, 2), "150 coins");
}

TEST_F(CoinShopPopUpTest, TheLineSaysWhatTheCoinsAreMissingFor) {
    UIUtils::setTranslationManager(&translations);
    // The template has {coins} twice to pin down that the first one alone is filled in. The two
    // practice keys for a single coin have no text here, so the key itself comes back and shows
    // which one was chosen.
    translations.texts = {{"YOU_NEED_COINS", "{coins}/{purchase}/{coins}"},
                          {"N_POWERUPS", "Power-ups"},
                          {"N_TICKETS", "some tickets"},
                          {"YOU_NEED_N_COINS_TO_PLAY_PRACTICE_MODE", "need {coins}"}};
    auto genre = std::make_shared<Genre>("g1", "Rock Classics", 0, false);
    // Practice mode picks its wording from both numbers: a price of 1 gets the plain singular, a
    // higher price with 1 missing gets the "more" form, and a larger gap fills in {coins}.
    const auto practice = [](int price) { return Value::object({{"productId", "practice_game"}, {"price", price}}); };
    struct Case {
        const char* name;
        Value purchase;
        int missing;
        const char* line;
    };
    // A gap of zero or below gives an empty line whatever the purchase is, as does a purchase
    // without a productId.
    const Case cases[] = {
        {"playlist", Value(genre), 40, "40/Rock Classics/{coins}"},
        {"power-ups", Value::object({{"productId", "powerup5"}, {"amount", 5}}), 7, "7/Power-ups/{coins}"},
        {"tickets", Value::object({{"productId", "ticketbundle"}, {"items", Value::object({{"tickets", 3}})}}), 9,
         "9/some tickets/{coins}"},
        {"practice at 1", practice(1), 1, "YOU_NEED_1_COIN_TO_PLAY_PRACTICE_MODE"},
        {"practice, 1 missing", practice(4), 1, "YOU_NEED_1_MORE_COIN_TO_PLAY_PRACTICE_MODE"},
        {"practice, 3 missing", practice(4), 3, "need 3"},
        {"practice, none missing", practice(4), 0, ""},
        {"playlist of price 0 with coins in hand", Value(genre), -200, ""},
        {"power-ups covered", Value::object({{"productId", "powerup5"}, {"amount", 5}}), 0, ""},
        {"no product", Value::object({{"price", 3}}), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CoinShopPopUp::lineFor(c.purchase, c.missing), c.line);
    }
    EXPECT_EQ(CoinShopPopUp::kindOf(Value::object({{"price", 3}})), CoinShopPopUp::PurchaseKind::None);
}

TEST_F(CoinShopPopUpTest, TheLineWritesItsCountsInTheLanguagesNumbersAndForms) {
    test::FakeSettingsController settings;
    settings.languageSetting = "en";
    // The settings have to be in place before init, which sets up the texts for their language.
    UIUtils::setSettingsController(&settings);
    TranslationManager::instance().init();
    const auto powerUps = [](int amount) { return Value::object({{"productId", "powerup5"}, {"amount", amount}}); };
    const auto tickets = [](int n) { return Value::object({{"productId", "ticketbundle"}, {"items", Value::object({{"tickets", n}})}}); };
    // The numbers are picked for their grouping and word forms: 1200 needs a separator, which is a
    // no-break space in Russian, and 21 takes a different Russian noun form than 1200 does. The
    // Russian literal is split after \xA0 because a hex escape would otherwise swallow the digits
    // 200 that follow.
    const struct {
        const char* language;
        Value purchase;
        int missing;
        const char* line;
    } cases[] = {
        {"en", powerUps(25), 1200, "You need 1,200 more coins to get 25 power-ups."},
        {"en", powerUps(1), 1, "You need 1 more coin to get 1 power-up."},
        {"de", powerUps(25), 1250, "Dir fehlen 1.250 M\xC3\xBCnzen f\xC3\xBCr 25 Power-ups."},
        // Не хватает 1 200 монет, чтобы получить 25 бонусов.
        {"ru", powerUps(25), 1200,
         "\xD0\x9D\xD0\xB5 \xD1\x85\xD0\xB2\xD0\xB0\xD1\x82\xD0\xB0\xD0\xB5\xD1\x82 1\xC2\xA0" "200 "
         "\xD0\xBC\xD0\xBE\xD0\xBD\xD0\xB5\xD1\x82, \xD1\x87\xD1\x82\xD0\xBE\xD0\xB1\xD1\x8B \xD0\xBF\xD0\xBE\xD0\xBB\xD1\x83\xD1\x87\xD0\xB8\xD1\x82\xD1\x8C "
         "25 \xD0\xB1\xD0\xBE\xD0\xBD\xD1\x83\xD1\x81\xD0\xBE\xD0\xB2."},
        // Не хватает 21 монеты, чтобы получить 3 билета.
        {"ru", tickets(3), 21,
         "\xD0\x9D\xD0\xB5 \xD1\x85\xD0\xB2\xD0\xB0\xD1\x82\xD0\xB0\xD0\xB5\xD1\x82 21 \xD0\xBC\xD0\xBE\xD0\xBD\xD0\xB5\xD1\x82\xD1\x8B, "
         "\xD1\x87\xD1\x82\xD0\xBE\xD0\xB1\xD1\x8B \xD0\xBF\xD0\xBE\xD0\xBB\xD1\x83\xD1\x87\xD0\xB8\xD1\x82\xD1\x8C 3 \xD0\xB1\xD0\xB8\xD0\xBB\xD0\xB5\xD1\x82\xD0\xB0."},
        // The particle after the purchase takes the form its counter word calls for.
        {"ko", powerUps(25), 202, "파워업 25개를 받으려면 코인 202개가 더 필요해요."},
        {"ko", tickets(3), 21, "티켓 3장을 받으려면 코인 21개가 더 필요해요."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.line);
        // Switching the setting is enough for the next line to come out in that language; init
        // isn't called again.
        settings.setLanguage(c.language);
        EXPECT_EQ(CoinShopPopUp::lineFor(c.purchase, c.missing), c.line);
    }
    // The settings object is local to this test, so the global pointer to it must be cleared
    // before it goes out of scope.
    UIUtils::setSettingsController(nullptr);
}

TEST_F(CoinShopPopUpTest, EveryWayOfLeavingWithoutAPurchaseFailsNoClickedOnce) {
    enum class Way { NoButton, Overlay, BackKey, Replaced };
    for (const Way way : {Way::NoButton, Way::Overlay, Way::BackKey, Way::Replaced}) {
        SCOPED_TRACE(static_cast<int>(way));
        auto popup = open(missing(50), Value::list({coinPack(100, 0.99)}));
        ASSERT_TRUE(popup);
        int settled = 0;
        // The callback runs on failure as well, so it counts settlements of either kind and would
        // show a second one.
        future->onResult([&settled] { ++settled; });
        switch (way) {
            case Way::NoButton: tap(popup->view()->getChildByName("noButton")); break;
            case Way::Overlay: tapOverlay(); break;
            case Way::BackKey: backKey(); break;
            case Way::Replaced: manager->setCurrentPopUp(std::make_shared<Sprite>()); break;
        }
        // Gives the popup time to slide out. The count must still be 1 afterwards, so the end of
        // the slide must not settle the future again.
        loop().advance(500);
        EXPECT_EQ(settled, 1);
        EXPECT_EQ(errorOf(future), "NO_CLICKED");
        EXPECT_EQ(popups().coinsPopup(), nullptr);
        // The Replaced round leaves its plain Sprite as the current popup, which has to go before
        // the next round opens.
        manager->removePopup();
    }
}

TEST_F(CoinShopPopUpTest, APurchaseCountsTheHeaderUpThenCompletesAndAFailureFailsAtOnceAndComesBack) {
    // The server's answer carries the new balance of 1500, and that is the number the user ends up
    // with.
    server.respond(CONFIRM, LoopbackHttpServer::Response::ok(R"({"credited":true,"cash":1500})"));
    auto popup = open(missing(50), Value::list({coinPack(1000, 0.99)}));
    ASSERT_TRUE(popup);
    // A cancel in the store: the opener hears it at once, the popup comes back for another choice.
    store().purchaseAnswer = "cancel";
    tap(popup->view()->getChildByName("yesButton"));
    EXPECT_EQ(outcome(future), "failure");
    // After the cancel the same popup object slides back in, so the player can choose again
    // without a new call from the opener.
    loop().advance(600);
    EXPECT_EQ(manager->getCurrentPopUp(), popup);
    EXPECT_LT(popup->view()->y(), 1136);
    // A purchase made afterwards still credits and counts up; the opener heard already.
    store().purchaseAnswer = "paid";
    tap(popup->view()->getChildByName("yesButton"));
    EXPECT_GT(popup->view()->y(), 1136) << "out of sight while buying";
    // The purchase goes on over the loopback server, so the test has to wait for the confirm
    // request instead of advancing the clock by a fixed time.
    ASSERT_TRUE(untilPath(CONFIRM));
    EXPECT_EQ(user()->cash(), 1500);
    auto header = popup->header();
    ASSERT_TRUE(header);
    // The user already has 1500, but the header still shows 500: it holds the old number back so
    // that there is something to count up.
    EXPECT_EQ(textAt(header->clip(), "coinCounter.numCoinsText"), "500");
    run(3000);
    EXPECT_EQ(textAt(header->clip(), "coinCounter.numCoinsText"), "1,500");
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    // The future settled with the cancel, and the later success can't change that.
    EXPECT_EQ(outcome(future), "failure");
}

TEST_F(CoinShopPopUpTest, VipOnlyPacksAndTheSaleLookChooseTheButtons) {
    // The sale covers the coin packs, yet the buy button takes the sale look only on a pack that
    // has a base price as well.
    startSale({"co"});
    Value vipOnly = coinPack(2000, 9.99);
    vipOnly.set("vipOnly", true);
    // A gap of 150 opens on page 1, the 500 pack, which has no base price. The first pack is the
    // discounted one and the third is for VIPs.
    auto popup = open(missing(150), Value::list({coinPack(100, 0.49, 0.99), coinPack(500, 1.99), vipOnly}));
    ASSERT_TRUE(popup);
    // Joins the names of the visible buttons in a fixed order, so one comparison covers both the
    // buttons that must show and those that must not.
    const auto shown = [&] {
        std::string out;
        for (const char* name : {"yesButton", "yesSaleButton", "noButton", "noSaleButton"})
            if (popup->view()->getChildByName(name)->visible()) out += std::string(out.empty() ? "" : "+") + name;
        return out;
    };
    EXPECT_EQ(popup->currentPage(), 1);
    EXPECT_EQ(shown(), "yesButton+noSaleButton");
    // The pages run vertically, so the pack's index is the y of the point.
    popup->didPage(Point{0, 0});
    EXPECT_EQ(shown(), "yesSaleButton+noSaleButton");
    // The percentage isn't worked out from the prices, since 0.49 against 0.99 would be about
    // half.
    EXPECT_EQ(textAt(rowOf(*popup, 0), "percentage"), "30%");
    popup->didPage(Point{0, 2});
    EXPECT_EQ(textAt(popup->view(), "yesButton.text"), "VIP only");
    EXPECT_DOUBLE_EQ(popup->view()->getChildByName("yesButton")->alpha(), 0.3);
    // Compares against the purchases made so far, so the check is about this tap alone.
    const std::size_t before = store().purchases.size();
    tap(popup->view()->getChildByName("yesButton"));
    EXPECT_EQ(store().purchases.size(), before) << "a VIP-only pack takes no taps from a player without VIP";
}

}  // namespace
}  // namespace qx::test
