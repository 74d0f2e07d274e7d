#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "localserver/ApiMessage.h"
#include "opponents/SelectMultipleFacebookFriendsScreen.h"
#include "server/MobileAuthController.h"
#include "server/SessionController.h"
#include "ui/navigation/scroll/AlphabetizedScrollList.h"

namespace qx::test {
namespace {

// The friends screens of a player signed in by e-mail, the app against the local server: the
// desktop has no Facebook, so the friends come from nowhere and nothing reaches the server.
class FriendsScreensFlowTest : public LocalServerFixture {
protected:
    void signIn() {
        ASSERT_FALSE(createPlayer("ann@example.com", "ann").id.empty());
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
        run(2000);
    }
};

TEST_F(FriendsScreensFlowTest, WithoutFacebookTheListStaysShutAndTheInvitationListsNobody) {
    signIn();
    // Only a Facebook player gets the friends list.
    SessionController::instance().showFriendList();
    run(1000);
    EXPECT_TRUE(current<HomeScreen>()) << currentScreenName();

    const std::size_t served = serverLog.size();
    int reports = 0;
    Lifetime life;
    auto done = currentScreenManager()->showSelectMultipleFacebookFriends();
    ASSERT_TRUE(done);
    done->add([&](const Value&, const Value&) { ++reports; }, life);
    std::shared_ptr<SelectMultipleFacebookFriendsScreen> screen;
    ASSERT_TRUE(until([&] {
        screen = current<SelectMultipleFacebookFriendsScreen>();
        return screen && !currentScreenManager()->isLoadingScreenDisplayed();
    })) << currentScreenName();
    // Only letter tabs, and the footer sends nothing.
    ASSERT_TRUE(screen->list());
    EXPECT_EQ(screen->listed().size(), 0u);
    const Value& rows = screen->list()->scrollList()->dataProvider();
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]["type"].text(), AlphabetizedScrollList::ANCHOR);
    currentScreenManager()->removePopup();
    run(500);
    ASSERT_TRUE(tap("footer.button")) << "the footer";
    run(500);
    EXPECT_EQ(reports, 0);
    // Back: the home screen again, nothing reported, nothing asked of the server.
    currentScreenManager()->showPreviousScreen();
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    EXPECT_EQ(reports, 0);
    for (std::size_t i = served; i < serverLog.size(); ++i)
        EXPECT_EQ(serverLog[i].find("friends"), std::string::npos) << serverLog[i];
}

}  // namespace
}  // namespace qx::test
