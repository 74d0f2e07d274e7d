#include <gtest/gtest.h>

#include <string>

#include "e2e/LocalServerFixture.h"
#include "party/logic/PartyManager.h"
#include "profile/ProfileController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/WindowKeys.h"

namespace qx::test {
namespace {

// The app started with --offline, as a device without a network: nothing reaches the server,
// the player is told there is no connection, and once the window's network key gives the
// network back the app takes up the session again.
class OfflineFlowTest : public LocalServerFixture {
protected:
    // Closes the popups on screen by their button, for at most a few rounds (one that comes
    // back at once stays). A device without a network is never told of a server error.
    void closePopups() {
        for (int i = 0; i < 5 && currentScreenManager()->getCurrentPopUp(); ++i) {
            EXPECT_FALSE(popupShows("SERVER_ERROR_POPUP_TITLE")) << "a server error told offline, screen " << currentScreenName();
            if (!tapInPopup("button")) currentScreenManager()->removePopup();
            run(1000);
        }
    }
};

TEST_F(OfflineFlowTest, NothingIsSentWhileOfflineAndTheSessionComesBackOnline) {
    const std::string id = createAccount();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    run(3000);
    stopApp();

    // A start without a network: home from the stored session, and not a request on the
    // server's side, whatever the app and the player try for half a minute.
    useWindow();
    serverLog.clear();
    ASSERT_TRUE(startApp(false));
    EXPECT_EQ(currentScreenName(), "HomeScreen");
    run(15000);
    closePopups();
    ASSERT_NO_FATAL_FAILURE(pullDownAndLetGo());
    ASSERT_TRUE(until([&] { return popupShows("NO_NETWORK_POPUP_TITLE") || popupShows("SERVER_ERROR_POPUP_TITLE"); }))
        << "the refresh that failed is told";
    EXPECT_TRUE(popupShows("NO_NETWORK_POPUP_TITLE")) << "the failed refresh is told as no network";
    closePopups();
    ProfileController::instance()->showUserProfile();
    run(5000);
    closePopups();
    PartyManager::showPartyList();
    run(5000);
    EXPECT_TRUE(serverLog.empty()) << heard();

    // The network back: the first request that gets through takes the session up again.
    ASSERT_TRUE(WindowKeys::press(WindowKeys::Key::F8));
    closePopups();
    ASSERT_TRUE(until([&] { return answered("api/v3/me/refresh") > 0; }, 60000)) << heard();
    closePopups();
    auto user = SessionProxy::instance().getUser();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->getUserId(), id);
    EXPECT_FALSE(popupShows("NO_NETWORK_POPUP_TITLE"));
}

}  // namespace
}  // namespace qx::test
