#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "opponents/BestMatchesScreen.h"
#include "opponents/CreateGameScreen.h"
#include "party/logic/PartyManager.h"
#include "profile/ProfileController.h"
#include "pvp/PvPController.h"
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
    // Runs that long, looking at every frame for a popup that tells of a server error.
    void runWatching(double ms) {
        const TimeMs end = loop().now() + static_cast<TimeMs>(ms);
        until([&] {
            noteServerError();
            return loop().now() >= end;
        }, ms + 100);
    }
    // Closes the popups on screen by their button, for at most a few rounds (one that comes
    // back at once stays).
    void closePopups() {
        for (int i = 0; i < 5 && currentScreenManager()->getCurrentPopUp(); ++i) {
            noteServerError();
            if (!tapInPopup("button")) currentScreenManager()->removePopup();
            runWatching(1000);
        }
    }
    // Runs until done holds, closing the popups that come on the way; false after 20 s.
    bool untilClosingPopups(const std::function<bool()>& done) {
        for (int i = 0; i < 40; ++i) {
            if (done()) return true;
            closePopups();
            run(500);
        }
        return done();
    }
    // A device without a network is never told of a server error: the screens it was seen on.
    void noteServerError() {
        if (popupShows("SERVER_ERROR_POPUP_TITLE") && (serverErrorOn.empty() || serverErrorOn.back() != currentScreenName()))
            serverErrorOn.push_back(currentScreenName());
    }
    std::vector<std::string> serverErrorOn;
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
    runWatching(15000);
    closePopups();
    ASSERT_NO_FATAL_FAILURE(pullDownAndLetGo());
    ASSERT_TRUE(until([&] {
        noteServerError();
        return popupShows("NO_NETWORK_POPUP_TITLE");
    })) << "the refresh that failed is told as no network";
    closePopups();
    ProfileController::instance()->showUserProfile();
    runWatching(5000);
    closePopups();
    PartyManager::showPartyList();
    runWatching(5000);
    EXPECT_TRUE(serverLog.empty()) << heard();
    EXPECT_EQ(serverErrorOn, std::vector<std::string>{}) << "a server error told offline";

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

TEST_F(OfflineFlowTest, TheSearchingBestMatchesAreAskedAgainAndShownWhenTheNetworkIsBack) {
    createAccount();
    createPlayer("bob@example.com", "bob");
    createPlayer("cy@example.com", "cy");
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    run(3000);
    stopApp();

    const int fetchedOnline = asked("api/v3/pvp/match/best-matches/matches");
    useWindow();
    ASSERT_TRUE(startApp(false));
    closePopups();
    currentScreenManager()->showCreateGameScreen();
    ASSERT_TRUE(until([&] { return current<CreateGameScreen>() != nullptr; }));
    runWatching(3000);
    closePopups();
    auto screen = current<CreateGameScreen>();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->slots().size(), 1u);
    EXPECT_FALSE(screen->slots().front().second) << "searching while offline";
    EXPECT_EQ(asked("api/v3/pvp/match/best-matches/matches"), fetchedOnline) << "nothing leaves the device";

    // Back well within the two minutes of the request that failed offline.
    ASSERT_TRUE(WindowKeys::press(WindowKeys::Key::F8));
    ASSERT_TRUE(untilClosingPopups([&] {
        return current<CreateGameScreen>() == screen && !screen->slots().empty() && screen->slots().front().second;
    })) << heard();
    EXPECT_EQ(screen->slots().size(), PvPController::instance()->getBestMatchInfo().size());
    EXPECT_EQ(asked("api/v3/pvp/match/best-matches/matches"), fetchedOnline + 1) << "asked once again";

    // The slot opens them.
    PvPController::instance()->showBestMatchesScreen(screen->slots().front().second);
    ASSERT_TRUE(until([&] { return current<BestMatchesScreen>() != nullptr; }));
    EXPECT_EQ(current<BestMatchesScreen>()->list().size(), screen->slots().size());
}

}  // namespace
}  // namespace qx::test
