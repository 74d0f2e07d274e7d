/*
 * Drives the shop tabs through taps, pushed lists and sale updates, and checks what the player
 * then sees: which screen is current, row texts and positions, buttons, banners and tab tags. Most
 * tests open the coin tab with a small list, change the state and read the clips by name. Sale
 * data goes into the sale controller before the list that should show it, because the rows are
 * built when the list arrives. Time moves only when a test advances the loop, so delays,
 * countdowns and animations are checked at chosen moments.
 */
#include <gtest/gtest.h>

#include "core/util/TimeUtil.h"
#include "platform/DeviceProfile.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/TextCase.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "shop/currency/ShopTabsFixture.h"
#include "ui/popups/OneButtonPopup.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx::test {

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ShopTabsTest : public ShopTabsFixture {};

TEST_F(ShopTabsTest, TabsReplaceEachOtherAndBackReturnsToTheOpener) {
    standIns.screen("OpenerScreen");
    manager->showScreen("OpenerScreen");
    const DisplayObjectPtr opener = manager->getCurrentScreen();
    auto coins = openCoins(listOf({coinPack(500, 0.99)}));
    ASSERT_TRUE(coins);
    // Opening the shop adds one history entry, for the opener. Both tab switches below must leave
    // the count at 1, or the back button would step through the tabs instead of returning to the
    // opener.
    EXPECT_EQ(manager->historySize(), 1u);
    // A tap in the first 500 ms does nothing.
    tap(coins->tabs()->getChildByName(BaseShopScreen::POWERUP_TAB));
    EXPECT_EQ(manager->getCurrentScreen(), coins);
    loop().advance(600);
    tap(coins->tabs()->getChildByName(BaseShopScreen::POWERUP_TAB));
    auto powerups = current<ShopPowerupsScreen>();
    ASSERT_TRUE(powerups);
    EXPECT_EQ(manager->historySize(), 1u);
    loop().advance(600);
    tap(powerups->tabs()->getChildByName(BaseShopScreen::TICKETS_TAB));
    auto tickets = current<ShopTicketsScreen>();
    ASSERT_TRUE(tickets);
    EXPECT_EQ(manager->historySize(), 1u);
    // Opening the ticket tab asks for a video exactly once; the coin and power-up tabs before it
    // add no request.
    EXPECT_EQ(fakes.videoService->loadRequests, 1);
    loop().advance(600);
    tap(tickets->header()->getChildByName("back"));
    loop().advance(2000);
    EXPECT_EQ(manager->getCurrentScreen(), opener);
}

// Taps that lead to the tab already showing must not open it again, while a pushed list replaces
// the list inside the same screen.
TEST_F(ShopTabsTest, TheSelectedTabAndTheSameClassAreInertAndPushedListsRebuildInPlace) {
    auto coins = openCoins(listOf({coinPack(500, 0.99)}));
    ASSERT_TRUE(coins);
    loop().advance(600);
    auto own = std::dynamic_pointer_cast<MovieClip>(coins->tabs()->getChildByName(BaseShopScreen::COINS_TAB));
    EXPECT_EQ(own->currentFrameLabel(), "selected");
    tap(own);
    tap(coins->header()->getChildByName("coins"));
    EXPECT_EQ(manager->getCurrentScreen(), coins);
    // Holding the first list keeps it alive, so the new one cannot get the same address and the
    // comparison below is meaningful.
    const auto firstList = coins->list();
    manager->updateCashList(listOf({coinPack(500, 0.99), coinPack(1200, 1.99)}));
    EXPECT_EQ(manager->getCurrentScreen(), coins);
    EXPECT_NE(coins->list(), firstList);
    EXPECT_EQ(coins->list()->coinsItems().size(), 2u);
    // A single child shows that the old list was taken out and not merely covered by the new one.
    EXPECT_EQ(coins->content()->numChildren(), 1);
}

TEST_F(ShopTabsTest, EveryTabIsLabelledInThePlayersLanguageSelectedOrNot) {
    const DeviceProfileScope phone{"iphone"};
    TranslationManager::instance().importTextForLocale("ru");
    auto coins = openCoins(listOf({coinPack(500, 0.99)}));
    ASSERT_TRUE(coins);
    loop().advance(600);
    for (const char* tab : {BaseShopScreen::COINS_TAB, BaseShopScreen::POWERUP_TAB, BaseShopScreen::PLAYLIST_TAB,
                            BaseShopScreen::TICKETS_TAB}) {
        SCOPED_TRACE(tab);
        auto label = coins->tabs()->getDescendantAs<TextField>(std::string(tab) + ".textfield");
        ASSERT_TRUE(label);
        // The expected label is looked up from the tab's key in the current language and
        // upper-cased, so the test holds no Russian text. The coin tab covers the selected state,
        // the other three the unselected one.
        EXPECT_EQ(label->text(), TextCase::toUpper(TranslationManager::instance().getText(BaseShopScreen::tabLabelKey(tab))));
    }
}

// A tab widened or narrowed for the labels of a longer language keeps its sale tag where it is
// drawn beside its picture: over the picture no more than in the drawn tab.
TEST_F(ShopTabsTest, ATabsSaleTagKeepsItsPlaceBesideItsPictureWhateverTheTabsWidth) {
    const DeviceProfileScope phone{"iphone"};
    for (const char* language : {"en", "es", "tr"}) {
        SCOPED_TRACE(language);
        TranslationManager::instance().importTextForLocale(language);
        auto coins = openCoins(listOf({coinPack(500, 0.99)}));
        ASSERT_TRUE(coins && coins->tabs());
        loop().advance(600);
        for (const char* tab : {BaseShopScreen::COINS_TAB, BaseShopScreen::POWERUP_TAB, BaseShopScreen::TICKETS_TAB}) {
            SCOPED_TRACE(tab);
            const auto built = coins->tabs()->getDescendantAs<DisplayObjectContainer>(tab);
            const auto drawn = std::dynamic_pointer_cast<DisplayObjectContainer>(
                ClipLibrary::instance().create(std::string("currencyShop_Tab_") + tab));
            ASSERT_TRUE(built && drawn);
            // The distance from the picture's right edge to the tag's left edge, in the tab's own
            // coordinates. A negative result is an overlap: a picture ending at 60 with its tag at
            // 52 gives -8. If either part is missing the result is 0.
            const auto offset = [](const DisplayObjectContainer& t) {
                const DisplayObjectPtr tag = t.getChildByName("saleTag");
                // The picture is drawn right under the label.
                const DisplayObjectPtr label = t.getChildByName("textfield");
                // The picture has no name to look up, so it is found by child order, one place
                // below the label. A label at index 0 has nothing below it and yields no picture.
                const int at = label ? t.getChildIndex(label) : 0;
                const DisplayObjectPtr picture = at > 0 ? t.getChildAt(at - 1) : nullptr;
                return tag && picture ? tag->getBounds(&t).x - picture->getBounds(&t).right() : 0.0;
            };
            EXPECT_NEAR(offset(*built), offset(*drawn), 0.01);
        }
        // Opening the coin tab while it is current would not build a new one. Another screen is
        // put in its place so that the next round lays its tabs out in the next language.
        manager->setCurrentScreen(ScreenStandIns::make("ShopPlaylistScreen"));
    }
    // The language is held by the shared translation manager, so the last one of the loop would
    // otherwise stay selected.
    TranslationManager::instance().importTextForLocale("en");
}

// The free-coins row when the offer wall does not load (this desktop has none): the error popup
// says so in the player's words, not by its keys.
TEST_F(ShopTabsTest, AFreeCoinsWallThatCannotLoadIsToldInThePlayersWords) {
    TranslationManager::instance().importTextForLocale("de");
    // The outcome has to be set before the row is tapped, since the tap starts the load.
    fakes.adManager->offerWallOutcome = "failure";
    auto coins = openCoins(listOf({coinPack(500, 0.99)}));
    ASSERT_TRUE(coins);
    loop().advance(600);
    // Counting from here keeps loads made while the tab opened out of the check; the tap must add
    // exactly one.
    const int loads = fakes.adManager->offerWallLoads;
    tap(row(coins->list(), "itemFree"));
    ASSERT_EQ(fakes.adManager->offerWallLoads, loads + 1);
    // The failure is reported through the loop, so pending work has to run before the popup is
    // looked for.
    loop().flush();
    auto popup = std::dynamic_pointer_cast<OneButtonPopup>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->clip());
    EXPECT_EQ(textAt(popup->clip(), "title"), english("USERNAME_ERROR_POPUP_TITLE"));
    EXPECT_EQ(textAt(popup->clip(), "text"), english("PURCHASE_ERROR_POPUP_BODY"));
    // If the text lookup merely gave back an unknown key, the comparison above would still hold.
    // This one rules that out.
    EXPECT_NE(textAt(popup->clip(), "text"), "PURCHASE_ERROR_POPUP_BODY");
}

// The first pack sets the rate: 500 coins at 0.99 count as 500 per dollar. At 1.99 the second pack
// is therefore worth 1,000, and the remaining 200 of its 1,200 coins are shown as free.
TEST_F(ShopTabsTest, CoinRowsShowTheBaseAmountAndTheBonusOverTheFirstPack) {
    auto coins = openCoins(listOf({coinPack(500, 0.99), coinPack(1200, 1.99)}));
    ASSERT_TRUE(coins);
    auto list = coins->list();
    EXPECT_EQ(list->coinsPerDollar(), 500);
    auto first = row(list, "item1");
    auto second = row(list, "item2");
    EXPECT_EQ(textAt(first, "itemText"), "500");
    EXPECT_FALSE(first->getChildByName("text")->visible());
    // Without a bonus line under it, the amount of the first row stands 22 units lower than in a
    // row that has one.
    EXPECT_DOUBLE_EQ(first->getChildByName("itemText")->y(), second->getChildByName("itemText")->y() + 22);
    EXPECT_EQ(textAt(second, "itemText"), "1,000");
    EXPECT_EQ(textAt(second, "text"), english("INCLUDES_N_FREE_COINS", Value::object({{"amount", "200"}})));
    EXPECT_EQ(shownButton(first), "purchaseButton");
    EXPECT_EQ(list->salePacks().size(), 2u);
    EXPECT_EQ(list->salePacks()[1].freeAmount, 200);
    // Unused pack rows take no room: the strip follows the last row shown.
    EXPECT_FALSE(row(list, "item3")->visible());
    // The strip starts 5 units below the end of the second row, which is 130 high. If the hidden
    // rows still took room, it would stand lower.
    EXPECT_NEAR(list->padder()->y(), list->rows()->y() + second->y() + 130 + 5, 0.01);
}

TEST_F(ShopTabsTest, TheCrateSitsInRowTwoAndWaitsOrIsBuyable) {
    TimeUtil::setServerTime(1'000'000);
    struct Case {
        std::int64_t secondsLeft;
        std::string label;
        bool inert;
    };
    // Up to and including 172,800 seconds, two full days, the label speaks of one day. Beyond that
    // the days are rounded up: 172,801 seconds give 3, and 3 days and an hour give 4. Once the
    // time has passed, the crate can be bought.
    const Case cases[] = {{3 * 86400 + 3600, english("WAIT_X_DAYS", Value::object({{"numDays", 4}})), true},
                          {36 * 3600, english("WAIT_ONE_DAY"), true},
                          {172800, english("WAIT_ONE_DAY"), true},
                          {172801, english("WAIT_X_DAYS", Value::object({{"numDays", 3}})), true},
                          {-5, english("ONE_LEFT"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        // The list is built directly, without a screen, so each case gets fresh rows for its own
        // timestamp.
        auto holder = std::make_shared<CoinsList>(listOf({coinPack(500, 0.99), crate(1'000'000 + c.secondsLeft)}), "home",
                                                  false, false);
        stage->addChild(holder);
        // The crate has a row of its own and is not counted among the coin items.
        EXPECT_EQ(holder->coinsItems().size(), 1u);
        auto crateRow = row(holder, "thankYou");
        ASSERT_TRUE(crateRow->visible());
        EXPECT_EQ(crateRow->currentFrameLabel(), "thankYouPack");
        // Rows are 130 apart, so these two checks fix the order: free coins, crate, then the first
        // pack.
        EXPECT_DOUBLE_EQ(crateRow->y(), row(holder, "itemFree")->y() + 130);
        EXPECT_DOUBLE_EQ(row(holder, "item1")->y(), crateRow->y() + 130);
        EXPECT_EQ(shownButton(crateRow), "purchaseButton2lines");
        EXPECT_EQ(textAt(crateRow, "purchaseButton2lines.lowerText"), TextCase::toUpper(c.label));
        auto button = crateRow->getChildByName("purchaseButton2lines");
        // Half transparency marks a button that cannot be used yet.
        EXPECT_DOUBLE_EQ(button->alpha(), c.inert ? 0.5 : 1.0);
        stage->removeChild(holder);
    }
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The sale covers coins only and has no purchase limit, so the banner shows the plain countdown
// panel and the one with the purchases left stays hidden.
TEST_F(ShopTabsTest, ACoinOnlySaleShowsItsBannerOnTheCoinTabAndItsTagOnEveryTab) {
    startSale({"co"});
    auto coins = openCoins(listOf({coinPack(500, 0.49, 0.99), coinPack(1200, 0.99, 1.99)}));
    ASSERT_TRUE(coins);
    ASSERT_TRUE(coins->topBannerSale());
    EXPECT_TRUE(coins->offerTimerRunning());
    EXPECT_TRUE(coins->topBannerSale()->getChildByName("offerExpiring")->visible());
    EXPECT_FALSE(coins->topBannerSale()->getChildByName("offerExpiringWithBuys")->visible());
    EXPECT_EQ(textAt(coins->topBannerSale(), "title"), TextCase::toUpper(english("IAP_SALE_PROMO_DEFAULT_TITLE")));
    EXPECT_EQ(shownButton(row(coins->list(), "item1")), "purchaseButtonSale");
    // The content begins right at the header's lower edge, also while the banner is showing.
    EXPECT_DOUBLE_EQ(coins->content()->y(), coins->getHeaderHeight());
    loop().advance(600);
    tap(coins->tabs()->getChildByName(BaseShopScreen::POWERUP_TAB));
    auto powerups = current<ShopPowerupsScreen>();
    ASSERT_TRUE(powerups);
    manager->updatePowerUpList(listOf({Value::object({{"productId", "p10"}, {"amount", 10}, {"price", 100}})}));
    EXPECT_FALSE(powerups->topBannerSale());
    // The tags are read from the power-up tab's own bar, which shows that a coin sale is announced
    // on a tab that has no sale itself.
    const auto tagShown = [&](const char* tab) {
        return powerups->tabs()->getDescendant(std::string(tab) + ".saleTag")->visible();
    };
    EXPECT_TRUE(tagShown(BaseShopScreen::COINS_TAB));
    EXPECT_FALSE(tagShown(BaseShopScreen::POWERUP_TAB));
    EXPECT_FALSE(tagShown(BaseShopScreen::TICKETS_TAB));
    EXPECT_EQ(powerups->tabs()->getDescendant("coinsButton.saleTag.saleTagBackground.background")->colorTransform(),
              sales.getSaleColor());
}

TEST_F(ShopTabsTest, ALimitedSaleWithNoPurchaseLeftShowsZeroWithoutShineAndRegularRows) {
    startSale({"co"}, 2);
    // Purchases are reported under the key coins, while the sale calls the same kind co. Two made
    // out of two allowed leave 0.
    sales.updateSaleStatus(Value::object({{"coins", 2}}));
    auto coins = openCoins(listOf({coinPack(500, 0.49, 0.99)}));
    ASSERT_TRUE(coins && coins->topBannerSale());
    EXPECT_TRUE(coins->topBannerSale()->getChildByName("offerExpiringWithBuys")->visible());
    EXPECT_EQ(textAt(coins->topBannerSale(), "offerExpiringWithBuys.buys"), "0");
    EXPECT_FALSE(coins->flashingAnimationAllowed());
    EXPECT_FALSE(coins->isDisplayingPackSale());
    // The pack still carries its base price, but with no purchase left the row falls back to the
    // regular button.
    EXPECT_EQ(shownButton(row(coins->list(), "item1")), "purchaseButton");
}

// The limited sale's pill on a phone holds its two labels on one line each where a line holds
// them near their size, else the purchases' label (then the countdown's, then both) on two lines
// inside the pill's height, grown for them where it must, never far below their size;
// the countdown and the purchases' label apart, the pill inside the banner with room round it,
// in the languages of the longest labels.
TEST_F(ShopTabsTest, ALimitedSalesPillHoldsItsLabelsOnOneLineInsideTheBanner) {
    const DeviceProfileScope phone{"iphone"};
    struct Case {
        const char* language;
        int expiresLines, buysLines;
    };
    // The two numbers are the lines expected for the countdown's label and for the purchases'
    // label. Together the rows cover both on one line, only the second on two, and both on two.
    for (const Case c : {Case{"en", 1, 1}, Case{"ru", 2, 2}, Case{"fr", 1, 2}, Case{"de", 1, 1}, Case{"id", 1, 2},
                         Case{"it", 1, 1}, Case{"es", 1, 2}}) {
        const char* language = c.language;
        SCOPED_TRACE(language);
        TranslationManager::instance().importTextForLocale(language);
        // A week to go, as a sale's countdown reads at its start.
        startSale({"co"}, 3, TimeUtil::serverTime() + 7 * 86400 - 15);
        // From another tab: a new coins tab with a new banner.
        controller->openPowerupShop("home");
        auto coins = openCoins(listOf({coinPack(500, 0.49, 0.99)}));
        ASSERT_TRUE(coins && coins->topBannerSale());
        const auto& banner = coins->topBannerSale();
        const auto panel = banner->getDescendantAs<MovieClip>("offerExpiringWithBuys");
        const auto expires = banner->getDescendantAs<TextField>("offerExpiringWithBuys.expires");
        const auto timer = banner->getDescendantAs<TextField>("offerExpiringWithBuys.timer");
        const auto buysLeft = banner->getDescendantAs<TextField>("offerExpiringWithBuys.buysLeft");
        ASSERT_TRUE(panel && expires && timer && buysLeft);
        EXPECT_EQ(expires->text(), TextCase::toUpper(TranslationManager::instance().getText("IAP_SALE_ENDS_DESC")));
        EXPECT_EQ(expires->numLines(), c.expiresLines) << expires->text();
        EXPECT_EQ(buysLeft->numLines(), c.buysLines) << buysLeft->text();
        for (const auto& label : {expires, buysLeft})
            for (int line = 1; line < label->numLines(); ++line) {
                // The character before the start of each further line must be a space, which
                // proves that the wrap fell between words.
                const int at = label->getLineOffset(line);
                ASSERT_GT(at, 0);
                EXPECT_EQ(label->text()[static_cast<std::size_t>(at) - 1], ' ') << "no word cut: " << label->getLineText(0);
            }
        const Rectangle pill = panel->getChildByName("pill")->getBounds(banner.get());
        for (const auto& label : {expires, buysLeft}) {
            // A format without a size counts as 0 and fails, so the size has to be set explicitly.
            EXPECT_GE(label->getTextFormat(0).size.value_or(0), 18) << label->text();
            const Rectangle lines = label->getBounds(banner.get());
            // The field's bounds include an empty gutter around the text. It is taken off so that
            // the glyph area itself, and not the field, keeps 4 units from the pill's edges.
            EXPECT_GE(lines.top() + TextEngine::GUTTER, pill.top() + 4) << label->text() << " inside its pill's height";
            EXPECT_LE(lines.bottom() - TextEngine::GUTTER, pill.bottom() - 4) << label->text() << " inside its pill's height";
        }
        // Both labels end at the right of their field and the timer starts at the left of its own,
        // each 2 units in. A label field ending at 200 with text 120 wide therefore starts at 78.
        // The gaps are measured between texts because the fields can be wider.
        const double expiresStart = expires->getBounds(banner.get()).right() - 2 - expires->textWidth();
        const double timerEnd = timer->getBounds(banner.get()).x + 2 + timer->textWidth();
        const double buysStart = buysLeft->getBounds(banner.get()).right() - 2 - buysLeft->textWidth();
        EXPECT_GE(expiresStart - pill.x, 16) << expires->text() << " at its pill's rounded end";
        EXPECT_GT(timerEnd, expiresStart + expires->textWidth()) << "the countdown after its label";
        EXPECT_GE(buysStart - timerEnd, 10) << buysLeft->text() << " apart from the countdown";
        EXPECT_GE(pill.x, 4);
        EXPECT_LE(pill.right(), 636);
    }
}

TEST_F(ShopTabsTest, ALimitedSaleCountsDownAndShinesOnItsTicksUntilAPurchasePulses) {
    startSale({"co"}, 3);
    auto coins = openCoins(listOf({coinPack(500, 0.49, 0.99)}));
    ASSERT_TRUE(coins && coins->topBannerSale());
    EXPECT_EQ(textAt(coins->topBannerSale(), "offerExpiringWithBuys.buys"), "3");
    auto shine = coins->topBannerSale()->getDescendantAs<MovieClip>("offerExpiringWithBuys.shineExpiration");
    // One second lets the countdown tick, and the tick sets the shine moving off its first frame.
    loop().advance(1000);
    EXPECT_GT(shine->currentFrame(), 1);
    // One of three purchases is used, so 2 are left. The banner must follow at once, without the
    // loop being advanced.
    sales.updateSaleStatus(Value::object({{"coins", 1}}));
    EXPECT_EQ(textAt(coins->topBannerSale(), "offerExpiringWithBuys.buys"), "2");
    // The event is sent from the list and the tab around it reacts, which needs the bubbling flag.
    // From then on the shine is held back for the pulse of the circle.
    coins->list()->dispatchEvent(std::make_shared<Event>(BaseShopScreen::PACK_PURCHASED_EVENT, true));
    EXPECT_FALSE(coins->flashingAnimationAllowed());
    auto circle = coins->topBannerSale()->getDescendant("offerExpiringWithBuys.bgCircle");
    // The circle is still enlarged 1.2 seconds after the purchase and back at its normal size
    // after 4.2 seconds.
    loop().advance(1200);
    EXPECT_GT(circle->scaleX(), 1.1);
    loop().advance(3000);
    EXPECT_NEAR(circle->scaleX(), 1, 0.01);
    // Leaving stops the countdown.
    manager->getCurrentScreen()->parent()->removeChild(coins);
    // Nothing closes the tab explicitly here: being removed from its parent is enough to stop the
    // timer.
    EXPECT_FALSE(coins->offerTimerRunning());
}

TEST_F(ShopTabsTest, ASaleEndingRebuildsAtRegularPricesWithEveryButtonSlidingIn) {
    TimeUtil::setServerTime(1'000'000);
    startSale({"co"});
    // A release time of 0 lies before the server time set above, so the crate is already on offer
    // and its button takes part in the slide.
    auto coins = openCoins(listOf({coinPack(500, 0.49, 0.99), crate(0)}));
    ASSERT_TRUE(coins && coins->isDisplayingPackSale());
    // The sale has to end before the new list is pushed, since the rebuild looks at the sale to
    // choose its prices and buttons.
    sales.updateSale(Value());
    manager->updateCashList(listOf({coinPack(500, 0.99), crate(0)}));
    EXPECT_TRUE(coins->convertFromSale());
    EXPECT_FALSE(coins->topBannerSale());
    auto pack = row(coins->list(), "item1")->getChildByName("purchaseButton");
    auto crateButton = row(coins->list(), "thankYou")->getChildByName("purchaseButton2lines");
    // Both buttons rest at x 420 and start 400 further right, at 820.
    const double packEnd = 420, crateEnd = 420;
    EXPECT_DOUBLE_EQ(pack->x(), packEnd + 400);
    EXPECT_DOUBLE_EQ(crateButton->x(), crateEnd + 400);
    EXPECT_TRUE(pack->visible());
    // After 200 ms the buttons have not moved yet, so the slide begins with a delay. At 900 ms in
    // total they have reached their places.
    loop().advance(200);
    EXPECT_DOUBLE_EQ(pack->x(), packEnd + 400);
    loop().advance(700);
    EXPECT_DOUBLE_EQ(pack->x(), packEnd);
    EXPECT_DOUBLE_EQ(crateButton->x(), crateEnd);
    // Every later rebuild at regular prices slides them in again.
    manager->updateCashList(listOf({coinPack(500, 0.99)}));
    EXPECT_TRUE(coins->convertFromSale());
}

}  // namespace
}  // namespace qx::test
