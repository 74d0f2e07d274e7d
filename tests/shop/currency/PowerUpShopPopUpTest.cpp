/*
 * Drives the power-up shop popup through its manager against a loopback server: lists are
 * delivered, buttons tapped, and the loop advanced by hand so that slides and requests finish at
 * known points. Two things are followed throughout, what the popup displays and how the future
 * handed out on opening completes. That future succeeds with true after a purchase and with false
 * when the popup goes without one, while the coin popup that slides in over it has a future of its
 * own. The last tests measure the layout in several languages, which means switching the shared
 * translation manager and switching it back to English.
 */
#include <gtest/gtest.h>

#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "shop/currency/ShopPopupsFixture.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {

namespace {

class PowerUpShopPopUpTest : public ShopPopupsFixture {
protected:
    // Opens the power-up popup and delivers the list; it has slid in.
    std::shared_ptr<PowerUpShopPopUp> open(const Value& list, FuturePtr given = nullptr) {
        // The future is kept before the list arrives, so a test can see it pending. A future
        // passed in is the one that comes back; without one the manager supplies it.
        future = manager->showBuyPowerUpsPopUp(std::move(given));
        manager->updatePowerUpList(list);
        // Runs the opening slide to its end, so positions read afterwards are resting ones.
        loop().advance(600);
        return currentPopup<PowerUpShopPopUp>();
    }
    // Belongs to the latest call of open, which replaces it; tests that show the popup directly
    // leave it null.
    FuturePtr future;
};

TEST_F(PowerUpShopPopUpTest, PagesRestOnTheRowOffsetsAndRowsCountTheirFreePowerUpsAgainstTheFirstPack) {
    // The first pack sets the rate, 100 for 10 coins or 10 per coin. At that rate 20 coins give
    // 200, so the pack of 250 reads 200 plus 50 free. The pack of 101 has one free and takes the
    // singular, and 150 for 20 coins is below the rate, so it shows no free part.
    auto popup = open(Value::list({powerupPack(100, 10), powerupPack(250, 20), powerupPack(101, 10),
                                   powerupPack(150, 20)}));
    ASSERT_TRUE(popup);
    const double h = PowerUpShopPopUp::ITEM_HEIGHT;
    const std::vector<double>& pages = popup->thresholds();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_DOUBLE_EQ(pages[0], 7);
    // The first page rests at 7 and does not follow this formula. The later ones reduce to h * (i
    // + 1/42) - 4.5, so neighbouring pages from the second on are exactly one row height apart.
    for (int i = 1; i < 4; ++i) EXPECT_DOUBLE_EQ(pages[i], 7 + h / 6 + h * i - h / 7 - 11.5) << i;
    EXPECT_DOUBLE_EQ(popup->powerupPerCoins(), 10);
    struct Row {
        int index;
        const char* shown;
    };
    for (const Row row : {Row{0, "100 power-ups"}, Row{1, "200 power-ups | +50 free power-ups"},
                          Row{2, "100 power-ups | +1 free power-up"}, Row{3, "150 power-ups"}})
        EXPECT_EQ(rowText(*popup, row.index), row.shown) << row.index;
    // The buy button follows the page.
    EXPECT_EQ(textAt(popup->view(), "purchaseButton.price"), "10");
    // The point's y is the page index, so this selects the second row, whose pack costs 20.
    popup->didPage(Point{0, 1});
    EXPECT_EQ(textAt(popup->view(), "purchaseButton.price"), "20");
    // A second list replaces the rows instead of stacking them.
    manager->updatePowerUpList(Value::list({powerupPack(5, 3)}));
    EXPECT_EQ(popup->thresholds(), std::vector<double>{7});
    EXPECT_EQ(rowText(*popup, 0), "5 power-ups");
    EXPECT_EQ(rowText(*popup, 1), "<no row>");
    // Rows left over from the four-pack list would raise this count.
    EXPECT_EQ(popup->scrollableContent()->numChildren(), 3);
}

TEST_F(PowerUpShopPopUpTest, CoinsEqualToThePriceBuyAndOneCoinFewerSlidesTheCoinPopupIn) {
    server.respond(POWERUP_PURCHASE, LoopbackHttpServer::Response::ok(R"({"cash":0,"powerup":12})"));
    struct Case {
        int cash;
        bool buys;
    };
    // The pack costs 100, so the two cases sit on either side of the limit: 100 coins buy it, and
    // 99 leave coinsNeeded at 1.
    for (const Case c : {Case{100, true}, Case{99, false}}) {
        SCOPED_TRACE(c.cash);
        user()->setCash(c.cash);
        auto popup = open(Value::list({powerupPack(5, 100)}));
        ASSERT_TRUE(popup);
        // The server's count runs on through both cases, so each one compares with the count at
        // its own start.
        const std::size_t before = requestsTo(POWERUP_PURCHASE);
        tap(popup->view()->getChildByName("purchaseButton"));
        if (c.buys) {
            ASSERT_TRUE(untilPath(POWERUP_PURCHASE, before + 1));
            // The 12 is the balance in the server's answer, not the 5 of the pack added to what
            // the user had.
            EXPECT_EQ(user()->powerups(), 12);
            EXPECT_EQ(outcome(future), "success");
            EXPECT_TRUE(valueOf(future).toBool());
            EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
            continue;
        }
        auto coins = popups().coinsPopup();
        ASSERT_TRUE(coins);
        // The coin popup becomes a sibling of the power-up popup, which stays in place with its
        // touches off while the two slide.
        EXPECT_EQ(coins->parent(), popup->parent());
        EXPECT_EQ(coins->coinsNeeded(), 1);
        EXPECT_FALSE(popup->mouseEnabled());
        loop().advance(250);
        EXPECT_DOUBLE_EQ(coins->x(), 0);
        EXPECT_DOUBLE_EQ(popup->x(), -640);
        EXPECT_EQ(requestsTo(POWERUP_PURCHASE), before);
        // Being short of coins does not complete the future; it waits for what happens in the coin
        // popup.
        EXPECT_EQ(outcome(future), "pending");
        manager->removePopup();
    }
}

TEST_F(PowerUpShopPopUpTest, PressesWhileThePurchaseRunsBuyNothingMore) {
    server.respond(POWERUP_PURCHASE, LoopbackHttpServer::Response::ok(R"({"cash":100,"powerup":12})"));
    // Coins for two packs, so a second purchase would not be stopped by the balance.
    user()->setCash(200);
    auto popup = open(Value::list({powerupPack(5, 100)}));
    ASSERT_TRUE(popup);
    const std::size_t before = requestsTo(POWERUP_PURCHASE);
    const DisplayObjectPtr buy = popup->view()->getChildByName("purchaseButton");
    // Two presses at the button, then a click event of its own.
    tap(buy);
    tap(buy);
    // Dispatched straight at the button, this click does not pass through the touch handling that
    // tap uses, so blocking touches alone would not be enough to stop it.
    buy->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(untilPath(POWERUP_PURCHASE, before + 1));
    // The condition is never true, so this waits out the whole time and gives a second request the
    // chance to arrive before the count is checked.
    LoopbackHttpServer::processEventsUntil([] { return false; }, 300);
    settle();
    EXPECT_EQ(requestsTo(POWERUP_PURCHASE), before + 1) << "one purchase sent";
    EXPECT_EQ(user()->cash(), 100);
    EXPECT_EQ(user()->powerups(), 12);
    EXPECT_EQ(outcome(future), "success");
}

TEST_F(PowerUpShopPopUpTest, DecliningTheSlidCoinPopupSlidesBackAndACoinPurchaseThereClosesBoth) {
    user()->setCash(10);
    auto popup = open(Value::list({powerupPack(5, 100)}));
    ASSERT_TRUE(popup);
    tap(popup->view()->getChildByName("purchaseButton"));
    loop().advance(250);
    auto coins = popups().coinsPopup();
    ASSERT_TRUE(coins);
    // The decline: back on the power-up list, touches on again.
    tap(coins->view()->getChildByName("noButton"));
    // Declining fails the coin popup's own future, while the power-up future stays pending because
    // its popup is still open.
    EXPECT_EQ(errorOf(coins->future()), "NO_CLICKED");
    loop().advance(250);
    EXPECT_EQ(coins->parent(), nullptr);
    EXPECT_EQ(popups().coinsPopup(), nullptr);
    EXPECT_DOUBLE_EQ(popup->x(), 0);
    EXPECT_TRUE(popup->mouseEnabled());
    EXPECT_EQ(manager->getCurrentPopUp(), popup);
    EXPECT_EQ(outcome(future), "pending");
    // Again, and this time coins are bought there.
    server.respond(CONFIRM, LoopbackHttpServer::Response::ok(R"({"credited":true,"cash":1010})"));
    // The coin popup needs a pack to sell before its yes button can buy one; 10 coins and the
    // pack's 1000 make the 1010 in the answer.
    manager->updateCashList(Value::list({coinPack(1000, 0.99)}));
    tap(popup->view()->getChildByName("purchaseButton"));
    loop().advance(250);
    coins = popups().coinsPopup();
    ASSERT_TRUE(coins);
    tap(coins->view()->getChildByName("yesButton"));
    ASSERT_TRUE(untilPath(CONFIRM));
    run(3000);
    EXPECT_EQ(user()->cash(), 1010);
    EXPECT_EQ(outcome(coins->future()), "success");
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    ASSERT_EQ(outcome(future), "success");
    // Coins were bought but no power-ups, so the power-up future succeeds with false.
    EXPECT_FALSE(valueOf(future).toBool());
    EXPECT_EQ(popups().powerupsPopup(), nullptr);
    EXPECT_EQ(popups().coinsPopup(), nullptr);
}

// One press ends both popups, yet their futures end differently: the power-up one succeeds with
// false, the coin one fails with NO_CLICKED.
TEST_F(PowerUpShopPopUpTest, TheBackKeyWhileTheCoinPopupIsOverItClosesBoth) {
    user()->setCash(10);
    auto popup = open(Value::list({powerupPack(5, 100)}));
    ASSERT_TRUE(popup);
    tap(popup->view()->getChildByName("purchaseButton"));
    loop().advance(250);
    auto coins = popups().coinsPopup();
    ASSERT_TRUE(coins);
    backKey();
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    EXPECT_EQ(coins->parent(), nullptr);
    ASSERT_EQ(outcome(future), "success");
    EXPECT_FALSE(valueOf(future).toBool());
    EXPECT_EQ(errorOf(coins->future()), "NO_CLICKED");
}

// Each way of losing the popup must complete the future exactly once and as a success; only the
// value tells a purchase from the rest.
TEST_F(PowerUpShopPopUpTest, TheFutureNeverFailsAndCompletesOnceHoweverThePopupGoes) {
    enum class Way { Overlay, BackKey, Replaced, Bought, PurchaseRefused };
    struct Case {
        const char* name;
        Way way;
        bool bought;
    };
    for (const Case c : {Case{"overlay", Way::Overlay, false}, Case{"back key", Way::BackKey, false},
                         Case{"replaced", Way::Replaced, false}, Case{"bought", Way::Bought, true},
                         Case{"refused", Way::PurchaseRefused, false}}) {
        SCOPED_TRACE(c.name);
        user()->setCash(500);
        // A refusal arrives as a successful HTTP answer with an error in its body. The ways that
        // send no purchase get the same script and never use it.
        server.respond(POWERUP_PURCHASE, c.way == Way::Bought
                                             ? LoopbackHttpServer::Response::ok(R"({"cash":400,"powerup":12})")
                                             : LoopbackHttpServer::Response::ok(R"({"error":"NOPE"})"));
        auto given = std::make_shared<TriggerFuture>();
        auto popup = open(Value::list({powerupPack(5, 100)}), given);
        ASSERT_TRUE(popup);
        EXPECT_EQ(future, given);
        // A count rather than a flag, so that a second completion would show up as 2.
        int settled = 0;
        future->onResult([&settled] { ++settled; });
        switch (c.way) {
            case Way::Overlay:
                tapOverlay();
                loop().advance(500);
                break;
            case Way::BackKey: backKey(); break;
            // Putting another popup in place removes this one without any input from the user, and
            // that has to complete the future too.
            case Way::Replaced: manager->setCurrentPopUp(std::make_shared<Sprite>()); break;
            case Way::Bought:
            case Way::PurchaseRefused:
                tap(popup->view()->getChildByName("purchaseButton"));
                // From the tap until the answer, the loading screen lies over the popup. It must
                // not replace it as the current popup, since that would complete the future with
                // false before the purchase is decided.
                EXPECT_TRUE(manager->isLoadingScreenDisplayed());
                EXPECT_EQ(manager->getCurrentPopUp(), popup) << "the loading screen keeps the popup";
                ASSERT_TRUE(untilPath(POWERUP_PURCHASE, requestsTo(POWERUP_PURCHASE) + 1));
                break;
        }
        // Gives a late second completion time to happen before the count is read.
        loop().advance(100);
        EXPECT_EQ(settled, 1);
        ASSERT_EQ(outcome(future), "success");
        EXPECT_EQ(valueOf(future).toBool(), c.bought);
        EXPECT_EQ(popups().powerupsPopup(), nullptr);
        if (c.way == Way::PurchaseRefused) {
            // rfind from position 0 finds the text only at the start, so this tests a prefix: the
            // host's last call must have opened an error popup.
            EXPECT_EQ(host.calls.back().rfind("errorPopup:", 0), 0u) << host.calls.back();
        }
        // Whatever the case left on screen, a replacement sprite or the loading screen, goes
        // before the next one opens its popup.
        manager->removePopup();
        manager->removeLoadingScreen();
    }
}

TEST_F(PowerUpShopPopUpTest, TheControllerAsksForListsOnceWhenItKeepsNoneAndNotAgainAfterAnEmptyDelivery) {
    scriptLists();
    // No list is delivered by hand here, so the one displayed can only come from the request the
    // manager sends.
    manager->showBuyPowerUpsPopUp();
    ASSERT_TRUE(untilPath(POWERUPS));
    auto popup = currentPopup<PowerUpShopPopUp>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(requestsTo(POWERUPS), 1u);
    EXPECT_EQ(rowText(*popup, 0), "3 power-ups");
    // With a kept list a new popup asks nothing.
    manager->removePopup();
    manager->showBuyPowerUpsPopUp();
    settle();
    EXPECT_EQ(requestsTo(POWERUPS), 1u);
    popup = currentPopup<PowerUpShopPopUp>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(rowText(*popup, 0), "3 power-ups");
    // A delivery that holds no list changes nothing and asks for nothing.
    manager->updatePowerUpList(Value());
    settle();
    EXPECT_EQ(requestsTo(POWERUPS), 1u);
    EXPECT_EQ(rowText(*popup, 0), "3 power-ups");
}

TEST_F(PowerUpShopPopUpTest, BeforeAnyListNoBuyButtonShowsAndAnEmptyListClearsThePrice) {
    manager->showBuyPowerUpsPopUp();
    loop().advance(600);
    auto popup = currentPopup<PowerUpShopPopUp>();
    ASSERT_TRUE(popup);
    // Both buttons are checked because which of them applies depends on the selected pack, and
    // there is none yet.
    EXPECT_FALSE(popup->view()->getChildByName("purchaseButton")->visible());
    EXPECT_FALSE(popup->view()->getChildByName("purchaseButtonSale")->visible());
    // An empty list leaves no pack to price, so the price text becomes empty and no scrollable
    // content is kept.
    popup->refreshPowerups(Value::list());
    EXPECT_EQ(textAt(popup->view(), "purchaseButton.price"), "");
    EXPECT_EQ(popup->scrollableContent(), nullptr);
}

TEST_F(PowerUpShopPopUpTest, DuringAPowerUpSaleOnlyDiscountedPacksShowTheSaleButtonAndBadge) {
    startSale({"pu"});
    // The third argument is the price before the sale: 50 instead of 100 gives the 50% badge. The
    // second pack has none, so it keeps its plain button and hides its badge even while the sale
    // runs.
    auto popup = open(Value::list({powerupPack(5, 50, 100), powerupPack(20, 150)}));
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isOnSale());
    // Joins the names of the visible buttons, so one comparison fails both when neither shows and
    // when the two show together.
    const auto shown = [&] {
        std::string out;
        for (const char* name : {"purchaseButton", "purchaseButtonSale"})
            if (popup->view()->getChildByName(name)->visible()) out += name;
        return out;
    };
    EXPECT_EQ(shown(), "purchaseButtonSale");
    EXPECT_EQ(textAt(popup->view(), "purchaseButtonSale.newPrice"), "50");
    EXPECT_EQ(textAt(popup->view(), "purchaseButtonSale.oldPrice"), "100");
    EXPECT_EQ(textAt(rowOf(*popup, 0), "percentage"), "50%");
    EXPECT_FALSE(rowOf(*popup, 1)->getChildByName("percentage")->visible());
    popup->didPage(Point{0, 1});
    EXPECT_EQ(shown(), "purchaseButton");
}

// A row's amount beside its sale badge stays on one line before the badge, its column starting
// nearer its picture and the badge moving on into the row's margin for the room a longer
// language's amount needs at its size.
TEST_F(PowerUpShopPopUpTest, AnAmountBesideItsBadgeKeepsItsSizeWhereTheBadgeCanMoveOn) {
    startSale({"pu"});
    struct Case {
        const char* language;
        // A floor and not an expected size: with a style size of 40, a share of 0.83 needs at
        // least 33.2, which for whole sizes means 34.
        bool atItsSize;
        // The least share of its style's size it is drawn at.
        double share;
    };
    // Spanish shares its row with the badge grown for "de descuento", which keeps its gap from the
    // list's edge.
    for (const Case c : {Case{"en", true, 1}, Case{"de", true, 1}, Case{"fr", false, 0.9}, Case{"es", false, 0.83},
                         Case{"pl", false, 0.95}}) {
        SCOPED_TRACE(c.language);
        // The language is switched before the popup opens, so that its texts are written and
        // measured in that language.
        TranslationManager::instance().importTextForLocale(c.language);
        auto popup = open(Value::list({powerupPack(3, 50, 100), powerupPack(20, 150)}));
        ASSERT_TRUE(popup);
        const auto row = rowOf(*popup, 0);
        ASSERT_TRUE(row);
        const auto amount = row->getDescendantAs<TextField>("amount");
        ASSERT_TRUE(amount);
        EXPECT_EQ(amount->numLines(), 1) << amount->text();
        const int size = amount->getTextFormat(0).size.value_or(0);
        if (c.atItsSize) {
            EXPECT_EQ(size, amount->defaultTextFormat().size.value_or(0)) << amount->text();
        }
        EXPECT_GE(size, c.share * amount->defaultTextFormat().size.value_or(0)) << amount->text();
        // Bounds are taken in the row's own coordinates, the ones amount->x() is in, so the two
        // can be compared directly. The 0.5 allows for positions rounded to whole pixels.
        const auto picture = row->getChildByName("powerup")->getBounds(row.get());
        EXPECT_GE(amount->x() + 0.5, picture.right() + 10) << amount->text() << " apart from its picture";
        if (const auto free = row->getChildByName("text")) {
            // The free power-ups line must move along with the amount when the column starts
            // further left.
            EXPECT_EQ(free->x(), amount->x()) << "one column";
        }
        const auto badge = row->getChildByName("savingsBackground")->getBounds(row.get());
        // The end of the drawn text rather than of the field, whose box may reach further than its
        // letters.
        const double end = amount->x() + TextEngine::GUTTER + amount->textWidth();
        EXPECT_LE(end + 10, badge.x + 0.5) << amount->text() << " at " << size;
        // The row stands 40 in from its list's right edge; the badge keeps a gap from that edge.
        EXPECT_LE(badge.right(), row->getChildByName("hit")->getBounds(row.get()).right() + 40 - 6) << "the badge clear of its list's edge";
        manager->removePopup();
        loop().advance(600);
    }
    // The translation manager is shared by the whole process, so English is put back for the tests
    // that compare English texts.
    TranslationManager::instance().importTextForLocale("en");
}

// A title that one line holds only well below its size takes two lines at its size, the balance
// under its last line and the list under the balance, all above the buy button.
TEST_F(PowerUpShopPopUpTest, ALongTitleTakesTwoLinesAndWhatIsUnderItMovesDownAboveTheButton) {
    struct Case {
        const char* language;
        int lines;
    };
    // The line counts are exact: a title that shrank onto one line would fail here, and the size
    // check below catches one that took two lines but still shrank.
    for (const Case c : {Case{"en", 1}, Case{"es", 2}, Case{"pl", 2}}) {
        SCOPED_TRACE(c.language);
        TranslationManager::instance().importTextForLocale(c.language);
        auto popup = open(Value::list({powerupPack(3, 50, 100), powerupPack(20, 150)}));
        ASSERT_TRUE(popup && popup->view());
        const DisplayObjectContainer& view = *popup->view();
        const auto title = view.getDescendantAs<TextField>("title");
        const auto balance = view.getDescendantAs<TextField>("coinAmount");
        const auto icon = view.getChildByName("coinIcon");
        const auto list = view.getChildByName("scrollArea");
        const auto button = view.getChildByName("purchaseButton");
        ASSERT_TRUE(title && balance && icon && list && button);
        EXPECT_EQ(title->numLines(), c.lines) << title->text();
        EXPECT_EQ(title->getTextFormat(0).size, title->defaultTextFormat().size) << title->text();
        // The bottom of the title's last line, not of its field, so it moves down when a second
        // line is added.
        const double linesEnd = title->y() + TextEngine::GUTTER + title->textHeight();
        EXPECT_LE(linesEnd, balance->y() + TextEngine::GUTTER) << "the balance under the title";
        // The coin's top has to lie between the end of the title and the bottom of the balance,
        // which keeps it beside the balance when both move down.
        EXPECT_LE(icon->getBounds(&view).y + 0.5, balance->y() + balance->height()) << "the coin beside its balance";
        EXPECT_GE(icon->getBounds(&view).y, linesEnd) << "the coin under the title";
        EXPECT_GE(list->y() + 0.5, balance->y() + balance->height()) << "the list under the balance";
        // The list has to give up height when it moves down, since the button below it limits
        // where it may end.
        EXPECT_LE(list->y() + list->height(), button->y() + 0.5) << "the list above the button";
        manager->removePopup();
        loop().advance(600);
    }
    TranslationManager::instance().importTextForLocale("en");
}

}  // namespace
}  // namespace qx::test
