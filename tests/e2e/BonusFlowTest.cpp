#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/LocalServerFixture.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/currency/BonusPopUp.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {

// Names the popup's constructor so that its class, registered by name, links into this binary
// (as the app's link of the whole game library does).
std::shared_ptr<OneButtonPopup> makeBonusPopUp() { return std::make_shared<BonusPopUp>("coin", 0); }

namespace {

// A bonus the server granted: the player data announces it, the app tells the player once.
class BonusFlowTest : public LocalServerFixture {};

TEST_F(BonusFlowTest, AGrantedCoinBonusIsCreditedAndAnnouncedOnce) {
    const std::string userId = createAccount();
    ASSERT_TRUE(startApp());
    signInByEmail();
    run(2000);  // the stored player is written
    stopApp();
    editServerState([&](localserver::Json& state) {
        state["bonuses"][userId] = localserver::Json{{"type", "coin"}, {"amount", 25}};
    });
    // The next start shows home from the stored player; its refresh brings the bonus.
    ASSERT_TRUE(startApp());
    ASSERT_TRUE(until([&] { return popupShows("BONUS_POPUP_TITLE"); })) << currentScreenName();
    ScreenManager* screens = currentScreenManager();
    auto popup = std::dynamic_pointer_cast<BonusPopUp>(screens->getCurrentPopUp());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->clip()->getDescendantAs<TextField>("text")->text(), BonusPopUp::description("coin", 25));
    EXPECT_NE(popup->clip()->getDescendantAs<TextField>("text")->text().find("25"), std::string::npos);
    EXPECT_EQ(SessionProxy::instance().currentUser()->cash(), 225);
    EXPECT_FALSE(serverState()["bonuses"].contains(userId)) << "announced once";

    run(800);
    popup->clip()->getChildByName("button")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(until([&] { return !screens->getCurrentPopUp(); }));
}

}  // namespace
}  // namespace qx::test
