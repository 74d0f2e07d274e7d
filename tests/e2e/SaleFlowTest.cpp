#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "home/carousel/CarouselPackSale.h"
#include "home/carousel/PvpListScreenCarousel.h"
#include "platform/DeviceProfile.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/IPackSaleController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/OffersProxy.h"
#include "shop/ShopController.h"
#include "shop/currency/CoinsList.h"
#include "shop/currency/PackSaleController.h"
#include "shop/currency/PowerUpList.h"
#include "shop/currency/PowerupPackController.h"
#include "shop/currency/PowerupPackPopUp.h"
#include "shop/currency/ShopCoinsScreen.h"
#include "shop/currency/ShopPowerupsScreen.h"
#include "shop/currency/ShopTicketsScreen.h"
#include "shop/currency/TicketsList.h"
#include "support/FakeInAppPurchaseBridge.h"
#include "support/TextLayoutCheck.h"
#include "support/WindowState.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/BaseShopScreen.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

constexpr const char* SALE_FLOW_EMAIL = "ann@example.com";
constexpr const char* SALE_FLOW_PASSWORD = "secret-tune";

// The timed sale and the power-up refill offer, the app against the local server.
class SaleFlowTest : public LocalServerFixture {
protected:
    // A player signed up on the server and signed in in the app; returns the player's id.
    std::string signIn() {
        const std::string id = createAccount(SALE_FLOW_EMAIL, SALE_FLOW_PASSWORD);
        EXPECT_TRUE(startApp());
        signInByEmail(SALE_FLOW_EMAIL, SALE_FLOW_PASSWORD);
        return id;
    }
};

// One sale as every place reads it: the home Sale button and each of the carousel's sale slides
// give the one share off; the purchases left of each kind are the same on its slide and its tab;
// the tabs' rows are at the sale's prices; and each purchase at a sale price takes one off its
// own kind, on the server, in the tab's banner and on the slide, and none off the others.
TEST_F(SaleFlowTest, OneSalesShareAndPurchasesLeftAgreeOnHomeAndTheTabsAndFallByOnePerPurchase) {
    auto store = std::make_shared<FakeInAppPurchaseBridge>();
    inAppPurchase = store;
    const std::string userId = signIn();
    PackSaleController* sales = PackSaleController::instance();
    ASSERT_TRUE(sales);
    ASSERT_TRUE(arriveHome([&] {
        return sales->currentSale() && !sales->shouldDisplayInterstitial() &&
               !OffersProxy::instance().getCoinsList().empty() && !OffersProxy::instance().getPowerupsList().empty();
    })) << currentScreenName();
    FuturePtr status = sales->fetchSaleSatus(sales->currentSale()->id().value_or(""));
    ASSERT_TRUE(until([&] { return status->isComplete(); }));
    for (const int percent : {sales->getPercentageOffForCoins(), sales->getPercentageOffForTickets(),
                              sales->getPercentageOffForPowerups(), sales->getPercentageOffForPlaylists()})
        EXPECT_EQ(percent, 40);
    auto home = current<HomeScreen>();
    ASSERT_TRUE(home);
    EXPECT_EQ(textOf(home->topButtons(), "shopBtnCoinSale.hand.percentage"), "-40%");

    // Each sale slide as the carousel brings it round.
    ITranslationManager* words = UIUtils::translationManager();
    ASSERT_TRUE(words);
    const auto left = [&](const std::string& kind) {
        if (kind == "CarouselCoinSale") return sales->getSalePurchasesLeftForCoins();
        if (kind == "CarouselTicketSale") return sales->getSalePurchasesLeftForTickets();
        return sales->getSalePurchasesLeftForPowerUps();
    };
    const auto slidesAgree = [&](const std::string& kind) {
        std::shared_ptr<PvpListScreenCarousel> carousel;
        EXPECT_TRUE(until([&] { return (carousel = home->carousel()) && carousel->isBuilt() && carousel->currentView(); }));
        std::map<std::string, bool> seen;
        for (std::size_t turn = 0; turn < 2 * carousel->slides().size() && !seen.count(kind); ++turn) {
            const auto slide = std::dynamic_pointer_cast<CarouselPackSale>(carousel->currentView());
            if (slide) {
                const std::string art = slide->art()->linkageName();
                EXPECT_EQ(textOf(slide->art(), "percentage"), "40%") << art;
                if (auto buys = slide->art()->getDescendantAs<TextField>("buysLeft")) {
                    EXPECT_EQ(buys->text(), words->getText("IAP_SALE_BUYS_DESC") + ": " + std::to_string(left(art))) << art;
                }
                seen[art] = true;
            }
            const DisplayObjectPtr before = carousel->currentView();
            EXPECT_TRUE(until([&] { return carousel->currentView() != before; }, 20000));
        }
        EXPECT_TRUE(seen.count(kind)) << kind << " never came round";
    };
    ASSERT_NO_FATAL_FAILURE(slidesAgree("CarouselCoinSale"));

    // A tab: its banner's count is its kind's, and its rows are at the sale's prices.
    ShopController* shop = ShopController::instance();
    const auto banner = [this] { return textOf(current<BaseShopScreen>()->topBannerSale(), "offerExpiringWithBuys.buys"); };
    shop->openCashShop("home");
    std::shared_ptr<ShopCoinsScreen> coins;
    ASSERT_TRUE(until([&] { return (coins = current<ShopCoinsScreen>()) && coins->list() && !coins->list()->coinsItems().empty(); }));
    run(1000);
    EXPECT_EQ(banner(), "3");
    const Value cashList = OffersProxy::instance().getCoinsList();
    for (std::size_t i = 0; i < coins->list()->coinsItems().size(); ++i) {
        const Value& pack = cashList[i];
        const double regular = pack["basePrice"].toNumber();
        EXPECT_LE(pack["price"].toNumber(), regular * 0.6 + 1e-9) << pack["productId"].toText();
        EXPECT_EQ(textOf(coins->list()->coinsItems()[i], "purchaseButtonSale.oldPrice"), "$" + Value(regular).toText());
    }

    // Two coin packs bought: the sale's products, each counted once.
    for (int bought = 1; bought <= 2; ++bought) {
        SCOPED_TRACE("coin pack " + std::to_string(bought));
        const int confirmed = answered("api/v3/shop/purchase/confirm");
        click(coins->list()->coinsItems()[0]->getChildByName("purchaseButtonSale"));
        ASSERT_TRUE(until([&] { return answered("api/v3/shop/purchase/confirm") > confirmed && sales->getSalePurchasesLeftForCoins() == 3 - bought; }))
            << heard();
        EXPECT_EQ(store->purchases.back(), "coins.pack.500.sale");
        EXPECT_EQ(serverState()["sales"]["purchases"][userId]["coins"], bought);
        ASSERT_TRUE(until([&] { return banner() == std::to_string(3 - bought); })) << banner();
        run(3000);
    }
    // The other kinds keep theirs.
    shop->openTicketShop("home");
    ASSERT_TRUE(until([&] { return current<ShopTicketsScreen>() && current<ShopTicketsScreen>()->list(); }));
    run(1000);
    EXPECT_EQ(banner(), "3");
    shop->openPowerupShop("home");
    std::shared_ptr<ShopPowerupsScreen> powerups;
    ASSERT_TRUE(until([&] { return (powerups = current<ShopPowerupsScreen>()) && powerups->list() && !powerups->list()->powerUpItems().empty(); }));
    run(1000);
    EXPECT_EQ(banner(), "3");
    const Value pack = OffersProxy::instance().getPowerupsList()[0];
    EXPECT_EQ(pack["price"].toInt() * 10, pack["oldPrice"].toInt() * 6);
    const int cash = SessionProxy::instance().currentUser()->cash();
    powerups->list()->powerUpItems()[0]->getChildByName("purchaseButtonSale")->dispatchEvent(
        std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(until([&] { return sales->getSalePurchasesLeftForPowerUps() == 2; }));
    EXPECT_EQ(SessionProxy::instance().currentUser()->cash(), cash - pack["price"].toInt()) << "the price shown";
    ASSERT_TRUE(until([&] { return banner() == "2"; }));

    // Home again: the coin slide says what the coin tab said.
    currentScreenManager()->showPreviousScreen();
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    EXPECT_EQ(sales->getSalePurchasesLeftForCoins(), 1);
    ASSERT_NO_FATAL_FAILURE(slidesAgree("CarouselCoinSale"));
}

TEST_F(SaleFlowTest, TheServersSaleTintsTheSalePricesAndItsRefillOfferIsBoughtFromItsPopup) {
    const std::string userId = signIn();
    PackSaleController* sales = PackSaleController::instance();
    PowerupPackController* refills = PowerupPackController::instance();
    ASSERT_TRUE(sales && refills) << "the game object makes both";
    // The sale greets the player on arrival: its interstitial replaces whatever is over home when
    // it comes, so the popup is opened only once it has been shown and closed.
    ASSERT_TRUE(arriveHome([&] {
        return sales->currentSale() && refills->getCurrentPack() && !sales->shouldDisplayInterstitial();
    })) << currentScreenName();

    // The running sale of the client configuration: the sale prices take its colour.
    EXPECT_TRUE(sales->hasSaleStarted());
    EXPECT_TRUE(sales->isPowerupSale() && sales->isCoinSale());
    EXPECT_EQ(sales->getSaleColorString(), "#FF8800");
    const ColorTransform tint = IPackSaleController::installed()->getSaleColor();
    EXPECT_EQ((std::vector<double>{tint.redOffset, tint.greenOffset, tint.blueOffset}), (std::vector<double>{113, 1, -134}));
    EXPECT_EQ(sales->getPercentageOffForPowerups(), 40);
    FuturePtr status = sales->fetchSaleSatus(sales->currentSale()->id().value_or(""));
    ASSERT_TRUE(until([&] { return status->isComplete(); }));
    EXPECT_TRUE(status->isSuccess());
    EXPECT_EQ(sales->getSalePurchasesLeftForPowerUps(), 3);

    // The refill offer of the refresh opens its popup; buying it takes its price in coins.
    const PowerupOfferPtr offer = refills->getCurrentPack();
    EXPECT_EQ(offer->productId, "powerups.refill.3");
    ScreenManager* screens = currentScreenManager();
    ASSERT_TRUE(screens);
    FuturePtr shown = screens->showPowerUpSalePopup(Value(offer));
    auto popup = std::dynamic_pointer_cast<PowerupPackPopUp>(screens->getCurrentPopUp());
    ASSERT_TRUE(popup);
    run(1000);
    FuturePtr finished = popup->finished();
    popup->clip()->getChildByName("button")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    popup.reset();
    ASSERT_TRUE(until([&] { return shown->isComplete(); }));
    EXPECT_TRUE(finished->isSuccess());
    EXPECT_FALSE(refills->getCurrentPack()) << "a bought refill is gone";
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    EXPECT_EQ(user->cash(), serverState()["players"][userId]["cash"].get<int>());
    EXPECT_EQ(serverState()["players"][userId]["cash"].get<int>(), 140);
    EXPECT_EQ(user->powerups(), 6);
    EXPECT_TRUE(serverState()["powerupOffers"][userId].is_null());
}

// Two players side by side, each in a window of the app: the player turns to the other window
// for a while and back, the window shown all along, then comes home from the shop. The sale
// greeted him at his arrival only: his tracking session goes on, as an app in the foreground's
// does.
TEST_F(SaleFlowTest, TheSaleGreetsOnceWhileTheWindowStaysShownWhateverHasTheFocus) {
    useWindow();
    signIn();
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    const auto salesShown = [&] {
        int n = 0;
        for (const std::string& name : screensShown) n += name.find("SaleInterstitial") != std::string::npos ? 1 : 0;
        return n;
    };
    ASSERT_EQ(salesShown(), 1) << "the arrival's";
    for (int turn = 1; turn <= 2; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        ASSERT_TRUE(WindowState::loseFocus());
        run(30000);
        ASSERT_TRUE(WindowState::takeFocus());
        run(2000);
        ShopController::instance()->openCashShop("home");
        ASSERT_TRUE(until([&] { return current<ShopCoinsScreen>() != nullptr; })) << currentScreenName();
        run(2000);
        currentScreenManager()->showPreviousScreen();
        ASSERT_TRUE(arriveHome()) << currentScreenName();
        run(5000);
    }
    EXPECT_EQ(salesShown(), 1);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// On a tablet, in French: each sale slide's title keeps its size and text when the player comes
// home from the shop, the slides set up again on the stage.
TEST_F(SaleFlowTest, OnATabletTheSaleSlidesKeepTheirTitlesAfterTheShop) {
    DeviceProfile profile = DeviceProfile::named("ipad");
    profile.locale = "fr-FR";
    DeviceProfileScope device(profile);
    signIn();
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    auto home = current<HomeScreen>();
    ASSERT_TRUE(home);
    std::shared_ptr<PvpListScreenCarousel> carousel;
    ASSERT_TRUE(until([&] { return (carousel = home->carousel()) && carousel->isBuilt() && carousel->currentView(); }));
    // Each sale slide's title as the carousel brings it round: its text and its size.
    const auto titles = [&] {
        std::map<std::string, std::pair<std::string, int>> seen;
        for (std::size_t turn = 0; turn < 2 * carousel->slides().size(); ++turn) {
            if (const auto slide = std::dynamic_pointer_cast<CarouselPackSale>(carousel->currentView()))
                if (auto title = slide->art()->getDescendantAs<TextField>("title")) {
                    seen[slide->art()->linkageName()] = {title->text(), title->getTextFormat().size.value_or(0)};
                    run(1000);
                    for (const std::string& fault : textLayoutFaults(*slide))
                        ADD_FAILURE() << slide->art()->linkageName() << ": " << fault;
                }
            const DisplayObjectPtr before = carousel->currentView();
            EXPECT_TRUE(until([&] { return carousel->currentView() != before; }, 20000));
        }
        return seen;
    };
    const auto first = titles();
    ASSERT_TRUE(first.count("CarouselPowerUpSale"));
    for (const auto& [art, title] : first) {
        EXPECT_FALSE(title.first.empty()) << art;
        EXPECT_GE(title.second, 30) << art;
    }
    ShopController::instance()->openCashShop("home");
    ASSERT_TRUE(until([&] { return current<ShopCoinsScreen>() != nullptr; })) << currentScreenName();
    run(2000);
    currentScreenManager()->showPreviousScreen();
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    EXPECT_EQ(titles(), first);
}

}  // namespace
}  // namespace qx::test
