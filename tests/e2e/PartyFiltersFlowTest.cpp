/*
 * Drives the party filters screen end to end: it switches on the bells of two genres, leaves the
 * screen, waits for the server state to hold the choice, then restarts the app and looks for the
 * same bells. The fixture's helpers open the screen, find a genre's panel, click a display object
 * and list the genres whose bell is on. The result is checked in three places: the server's stored
 * player, the restarted app's user and the reopened screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "party/hub/PartyNotificationSettingsScreen.h"
#include "platform/display/MouseEvent.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/navigation/IPartyHeaderView.h"

namespace qx::test {
namespace {

// The party filters screen of a signed-in player against the local server.
class PartyFiltersFlowTest : public LocalServerFixture {
protected:
    // Waits for the panels as well as the screen, because panel() and bellsOn() read nothing but
    // the panels.
    std::shared_ptr<PartyNotificationSettingsScreen> openFilters() {
        currentScreenManager()->setupPartyNotificationSettingsScreen();
        std::shared_ptr<PartyNotificationSettingsScreen> screen;
        until([&] {
            screen = current<PartyNotificationSettingsScreen>();
            return screen && !screen->panels().empty();
        });
        return screen;
    }
    // The pointer is borrowed from the screen's panel list, so the screen must outlive it; null
    // means no panel has a badge of that genre.
    static PartyNotificationBadgeView* panel(const PartyNotificationSettingsScreen& screen, const std::string& type) {
        for (const auto& p : screen.panels())
            if (p->badge() && p->badge()->genreId() == type) return p.get();
        return nullptr;
    }
    static void click(const DisplayObjectPtr& target) {
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true));
    }
    // Sorted so that panel order doesn't matter; a list compared with it must be in alphabetical
    // order too, as "pop", "rock" is.
    static std::vector<std::string> bellsOn(const PartyNotificationSettingsScreen& screen) {
        std::vector<std::string> on;
        for (const auto& p : screen.panels())
            if (p->notifySelected()) on.push_back(p->badge()->genreId());
        std::sort(on.begin(), on.end());
        return on;
    }
};

TEST_F(PartyFiltersFlowTest, BellsSwitchedOnAreStillOnAfterARestart) {
    const std::string userId = createAccount();
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    auto screen = openFilters();
    ASSERT_TRUE(screen);
    const std::vector<std::string> wanted{"pop", "rock"};
    for (const std::string& type : wanted) {
        PartyNotificationBadgeView* view = panel(*screen, type);
        ASSERT_TRUE(view) << type;
        if (!view->displaySelected()) click(view->sprite()->getChildByName("bg"));
        ASSERT_TRUE(view->displaySelected());
        // A bell that is already on is left alone, so the test doesn't depend on which bells start
        // on.
        if (view->notifySelected()) continue;
        click(view->sprite()->getChildByName("notificationToggle"));
        run(500);
        // The device asked about its notification settings; the player comes back to the app.
        application->activate();
        ASSERT_TRUE(until([&] { return view->notifySelected(); })) << type;
    }
    EXPECT_EQ(bellsOn(*screen), wanted);

    screen->headerView()->onBackClicked().dispatch();
    ASSERT_TRUE(until([&] { return !current<PartyNotificationSettingsScreen>(); }));
    // Polled, since the key may be absent until the save arrives; an absent key counts as not
    // saved yet.
    ASSERT_TRUE(until([&] {
        const auto& player = serverState()["players"][userId];
        if (!player.contains("liveEventTypesToNotify")) return false;
        std::vector<std::string> stored = player["liveEventTypesToNotify"].get<std::vector<std::string>>();
        std::sort(stored.begin(), stored.end());
        return stored == wanted;
    }));
    run(2000);  // the stored player is written
    stopApp();

    ASSERT_TRUE(startApp());
    // There is no second sign-in here, so the session itself must also survive the restart.
    auto user = SessionProxy::instance().currentUser();
    ASSERT_TRUE(user);
    std::vector<std::string> notified = user->partyTypesToNotify();
    std::sort(notified.begin(), notified.end());
    EXPECT_EQ(notified, wanted);
    screen = openFilters();
    ASSERT_TRUE(screen);
    EXPECT_EQ(bellsOn(*screen), wanted);
}

}  // namespace
}  // namespace qx::test
