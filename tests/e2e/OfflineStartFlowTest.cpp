#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "party/logic/Party.h"
#include "platform/display/MovieClip.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "platform/Connection.h"
#include "platform/display/DisplayEventType.h"
#include "settings/DeviceConsentManager.h"
#include "settings/popups/PrivacyConsentPopUp.h"
#include "shop/ShopController.h"
#include "shop/playlists/HorizontalShopList.h"
#include "shop/playlists/ShopPlaylistScreen.h"
#include "support/WindowKeys.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

// A start without a network after a start with one (--offline, then the window's network key):
// what the player sees before and after the network comes back.
class OfflineStartFlowTest : public LocalServerFixture {
protected:
    // A first start online, signed in at home; then the app stops and starts again offline.
    void startOfflineAfterAnOnlineStart(const std::function<void()>& online = {}) {
        createAccount();
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
        if (online) online();
        run(3000);
        stopApp();
        useWindow();
        ASSERT_TRUE(startApp(false));
        ASSERT_EQ(currentScreenName(), "HomeScreen");
    }
    // Runs for ms, counting the no-network popups put up meanwhile, even one taken off in the
    // frame it came, and the frames that show a privacy or a server-error popup.
    void watch(double ms) {
        const TimeMs end = loop().now() + static_cast<TimeMs>(ms);
        until([&] {
            ScreenManager* screens = currentScreenManager();
            if (screens && layerWatched != screens->getPopupLayer().get()) {
                layerWatched = screens->getPopupLayer().get();
                popupsAdded = screens->getPopupLayer()->addEventListener(DisplayEventType::ADDED, [this](Event& event) {
                    ScreenManager* now = currentScreenManager();
                    if (now && event.target() == now->getCurrentPopUp().get() && popupShows("NO_NETWORK_POPUP_TITLE"))
                        ++noNetworkPopups;
                });
            }
            DisplayObjectPtr shown = screens ? screens->getCurrentPopUp() : nullptr;
            if (std::dynamic_pointer_cast<PrivacyConsentPopUp>(shown)) ++privacyPopupFrames;
            if (shown && popupShows("SERVER_ERROR_POPUP_TITLE")) ++serverErrorPopupFrames;
            return loop().now() >= end;
        }, ms + 100);
    }
    void closePopups() {
        for (int i = 0; i < 5 && currentScreenManager()->getCurrentPopUp(); ++i) {
            if (!tapInPopup("button")) currentScreenManager()->removePopup();
            run(1000);
        }
    }
    // Home, past the arrival interstitial a start put up (the popup stays over it).
    void goHome() {
        currentScreenManager()->showScreen("HomeScreen");
        ASSERT_TRUE(until([&] { return currentScreenName() == "HomeScreen"; })) << currentScreenName();
        run(1000);
    }
    void networkBack() {
        ASSERT_TRUE(WindowKeys::press(WindowKeys::Key::F8));
        closePopups();
        ASSERT_TRUE(until([&] { return answered("api/v3/me/refresh") > refreshesBefore; }, 60000)) << heard();
        run(2000);
        closePopups();
    }

    const DisplayObject* layerWatched = nullptr;
    ScopedConnection popupsAdded;
    int noNetworkPopups = 0;
    int privacyPopupFrames = 0;
    int serverErrorPopupFrames = 0;
    int refreshesBefore = 0;
};

TEST_F(OfflineStartFlowTest, ThePrivacyConsentIsNotAskedForWantOfANetwork) {
    // Online, the device's country needs no consent; the player gave one all the same.
    ASSERT_NO_FATAL_FAILURE(startOfflineAfterAnOnlineStart([&] {
        EXPECT_EQ(DeviceConsentManager::location().value_or(""), "CA");
        EXPECT_EQ(privacyPopupFrames, 0);
        DeviceConsentManager::instance().setDidAcceptGDPRPrivacy();
    }));
    watch(20000);
    closePopups();
    goHome();
    ASSERT_TRUE(tap("homeGirl")) << currentScreenName();
    watch(5000);
    currentScreenManager()->showScreen("HomeScreen");
    watch(5000);
    EXPECT_EQ(privacyPopupFrames, 0) << "the country unknown for want of a network asks nothing";
}

TEST_F(OfflineStartFlowTest, HomeTellsOnceThatThereIsNoNetworkAndKeepsTellingItOneTapOnePopup) {
    ASSERT_NO_FATAL_FAILURE(startOfflineAfterAnOnlineStart());
    watch(15000);
    EXPECT_TRUE(popupShows("NO_NETWORK_POPUP_TITLE")) << "the failed refreshes of the start say so over home";
    EXPECT_EQ(serverErrorPopupFrames, 0) << "no server error for want of a network";
    // Taken off by another popup, it comes back once that one is closed.
    ScreenManager* screens = currentScreenManager();
    screens->showOneButtonPopup("A", "B", nullptr, "OK");
    run(500);
    ASSERT_TRUE(tapInPopup("button"));
    run(1000);
    EXPECT_TRUE(popupShows("NO_NETWORK_POPUP_TITLE")) << "still no network";
    // A tap on an action that fails says it once at most.
    noNetworkPopups = 0;
    goHome();
    ASSERT_TRUE(tap("homeGirl")) << currentScreenName();
    ASSERT_TRUE(until([&] { return currentScreenName() == "CreateGameScreen"; })) << currentScreenName();
    run(1000);
    ASSERT_TRUE(tap("creategame_ListButtonRandom"));
    watch(10000);
    EXPECT_LE(noNetworkPopups, 1) << "one tap, one popup";
    EXPECT_TRUE(popupShows("NO_NETWORK_POPUP_TITLE"));
}

TEST_F(OfflineStartFlowTest, ThePlaylistTabFailedWithoutANetworkLoadsOnceTheNetworkIsBack) {
    ASSERT_NO_FATAL_FAILURE(startOfflineAfterAnOnlineStart());
    run(5000);
    ShopController::instance()->openPlaylistShop("home");
    run(5000);
    currentScreenManager()->showScreen("HomeScreen");
    run(2000);

    refreshesBefore = answered("api/v3/me/refresh");
    ASSERT_NO_FATAL_FAILURE(networkBack());
    ASSERT_EQ(currentScreenName(), "HomeScreen");
    ShopController::instance()->openPlaylistShop("home");
    std::shared_ptr<ShopPlaylistScreen> tab;
    std::string rows;
    ASSERT_TRUE(until([&] {
        tab = current<ShopPlaylistScreen>();
        rows.clear();
        if (tab)
            for (const auto& row : tab->rows()) rows += row->id() + " ";
        return popupShows("SERVER_ERROR_POPUP_TITLE") || rows.find("NewReleases") != std::string::npos;
    })) << currentScreenName() << " " << rows;
    EXPECT_FALSE(popupShows("SERVER_ERROR_POPUP_TITLE")) << heard();
    EXPECT_NE(rows.find("NewReleases"), std::string::npos) << rows;
}

// The party the player follows, known from the start online: once the network is back after a
// start without one, home's party button draws that party's badge, as it does online.
TEST_F(OfflineStartFlowTest, OnceTheNetworkIsBackThePartyButtonDrawsTheFollowedPartysBadge) {
    std::string badge;
    ASSERT_NO_FATAL_FAILURE(startOfflineAfterAnOnlineStart([&] {
        ASSERT_TRUE(until([&] { return dailyParty() != nullptr; }));
        badge = dailyParty()->badgeId();
        const auto user = SessionProxy::instance().getUser();
        ASSERT_TRUE(user);
        // The party button was opened, and the party's type is one the player shows.
        const localserver::Json flags{{HomeScreen::PARTY_BUTTON_HIT_FLAG, true}, {"partyTypesToDisplay", {badge}}};
        const localserver::Json updated = call({user->getUserId(), user->serverToken()}, "api/v3/me/flags/update", {{"flags", flags.dump()}});
        ASSERT_FALSE(updated.contains("error")) << updated.dump();
    }));
    run(5000);
    closePopups();
    refreshesBefore = answered("api/v3/me/refresh");
    ASSERT_NO_FATAL_FAILURE(networkBack());
    goHome();
    const auto drawnBadge = [&]() -> std::string {
        const auto home = current<HomeScreen>();
        if (!home || home->partyState() != "pref") return "state " + (home ? home->partyState() : std::string("no home"));
        const auto slot = home->topButtons()->getDescendantAs<DisplayObjectContainer>("partyNotificationBtn.badgeContainer");
        if (!slot) return "no slot";
        for (const auto& child : slot->children())
            if (auto clip = std::dynamic_pointer_cast<MovieClip>(child); clip && clip->visible() && !clip->currentLabel().empty())
                return clip->currentLabel();
        return "no badge";
    };
    EXPECT_TRUE(until([&] { return drawnBadge() == badge; }, 20000)) << drawnBadge() << "\n" << heard();
}

}  // namespace
}  // namespace qx::test
