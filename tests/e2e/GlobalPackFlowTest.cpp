/*
 * Follows one bundle through its life in a single test: offered after sign-in, shown with a
 * running countdown, bought through a store fake, credited, thanked for, and gone after a refresh.
 * Each step starts from the state the one before left, so the order matters. The result is checked
 * on both sides, in the app's user and controller and in the local server's own state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/value/Json.h"
#include "e2e/LocalServerFixture.h"
#include "platform/display/TextField.h"
#include "server/IInterstitialController.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/currency/GlobalPackController.h"
#include "shop/currency/GlobalPackInterstitial.h"
#include "shop/currency/GlobalPackThankYouPopUp.h"
#include "support/FakeInAppPurchaseBridge.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

constexpr const char* GLOBAL_PACK_FLOW_EMAIL = "bea@example.com";
constexpr const char* GLOBAL_PACK_FLOW_PASSWORD = "bundle-tune";

// The server's bundle, offered, bought with the store fake and gone at the next refresh.
class GlobalPackFlowTest : public LocalServerFixture {
protected:
    // Runs before any startApp(). Default member initialisers run ahead of the constructor body,
    // so store already exists here although it is declared further down.
    GlobalPackFlowTest() { inAppPurchase = store; }

    // Returns the account id, which keys the player's record in serverState(). The start is
    // checked with EXPECT because gtest's ASSERT macros need a function that returns void.
    std::string signIn() {
        const std::string id = createAccount(GLOBAL_PACK_FLOW_EMAIL, GLOBAL_PACK_FLOW_PASSWORD);
        EXPECT_TRUE(startApp());
        signInByEmail(GLOBAL_PACK_FLOW_EMAIL, GLOBAL_PACK_FLOW_PASSWORD);
        return id;
    }
    static std::string timeOf(const std::shared_ptr<GlobalPackInterstitial>& screen) {
        auto field = screen->content() ? screen->content()->getDescendantAs<TextField>("time") : nullptr;
        return field ? field->text() : "<none>";
    }

    std::shared_ptr<FakeInAppPurchaseBridge> store = std::make_shared<FakeInAppPurchaseBridge>();
};

TEST_F(GlobalPackFlowTest, TheServersBundleIsOfferedBoughtOnceAndNotOfferedAgain) {
    const std::string userId = signIn();
    GlobalPackController* bundles = GlobalPackController::instance();
    ASSERT_TRUE(bundles) << "the game object makes it";
    ASSERT_TRUE(until([&] { return bundles->getCurrentPack() != nullptr; }));
    EXPECT_EQ(bundles->getCurrentPack()->globalId, "global.pack.new");
    EXPECT_FALSE(bundles->hasOfferEnded());

    IInterstitialController::installed()->showStandaloneGlobalPackInterstitial("global.pack.new");
    auto screen = current<GlobalPackInterstitial>();
    ASSERT_TRUE(screen);
    const std::string first = timeOf(screen);
    run(2000);
    EXPECT_NE(timeOf(screen), first) << "the countdown runs";
    // Only the hours are compared, as the rest keeps ticking: a text such as 71:59:57 passes,
    // 72:00:00 does not.
    EXPECT_EQ(timeOf(screen).substr(0, 3), "71:");

    // The balances are read before the click, since the checks below are on differences. The same
    // User object is polled afterwards, so the purchase has to update it in place.
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    const int powerups = user->powerups();
    const int tickets = user->tickets();
    const int coins = user->cash();
    click(screen->content()->getChildByName("keepButton"));
    // The powerups are the signal that the purchase was credited. Tickets and coins are then read
    // without a wait, so they must have changed by that moment.
    ASSERT_TRUE(until([&] { return user->powerups() == powerups + 10; }));
    EXPECT_EQ(store->purchases, std::vector<std::string>{"bundle.global.pack.new"});
    EXPECT_EQ(user->tickets(), tickets + 10);
    EXPECT_EQ(user->cash(), coins + 1500);
    EXPECT_FALSE(bundles->getCurrentPack());
    EXPECT_TRUE(serverState()["globalPacks"][userId]["bought"].get<bool>());

    ScreenManager* screens = currentScreenManager();
    ASSERT_TRUE(until([&] { return std::dynamic_pointer_cast<GlobalPackThankYouPopUp>(screens->getCurrentPopUp()) != nullptr; }));
    auto popup = std::dynamic_pointer_cast<GlobalPackThankYouPopUp>(screens->getCurrentPopUp());
    run(1000);
    // The server's record goes through text to become the app's own Value type, which textFor()
    // takes.
    const Value bought = Json::parse(serverState()["globalPacks"][userId].dump()).getRight();
    auto text = popup->clip()->getDescendantAs<TextField>("text");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), GlobalPackThankYouPopUp::textFor(bought));
    // The expected text above comes from textFor() itself, so this check pins the amount
    // independently: 1500 coins must read "1,500".
    EXPECT_NE(text->text().find("1,500"), std::string::npos) << text->text();
    click(popup->clip()->getChildByName("button"));
    popup.reset();
    ASSERT_TRUE(until([&] { return !current<GlobalPackInterstitial>(); }));
    screen.reset();

    FuturePtr refresh = SessionController::instance().getFullAuthenticatedUser();
    ASSERT_TRUE(until([&] { return refresh->isComplete(); }));
    EXPECT_TRUE(refresh->isSuccess());
    EXPECT_FALSE(bundles->getCurrentPack()) << "a bought bundle is not offered again";
    EXPECT_TRUE(bundles->hasOfferEnded());
}

}  // namespace
}  // namespace qx::test
