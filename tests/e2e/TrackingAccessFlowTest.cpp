/*
 * Starts the app against the local server and checks that three tracking parts learn who is
 * playing: the tracker's view of the game, the crash reporter and the install attribution. The
 * first is compared with the live session, the server state and the shop, before a logout and
 * after the next sign-in. The other two are observed through fake bridges, which have to be in
 * place before the app starts so that they receive what the sign-in sends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "server/IShopController.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/FeaturedPlaylist.h"
#include "support/FakeAppsFlyerBridge.h"
#include "support/FakeCrashlyticsBridge.h"
#include "tracking/CrashlyticsController.h"
#include "tracking/LinkCampaignManager.h"
#include "tracking/ITrackerGameAccess.h"
#include "tracking/ITrackedUser.h"
#include "tracking/TrackerController.h"

namespace qx::test {
namespace {

// The tracking facade, crash reporting and install attribution of the app as it starts, against
// the local server.
class TrackingAccessFlowTest : public LocalServerFixture {
protected:
    // A borrowed pointer, null without a tracker or its access. Ask again after a logout, which
    // replaces the controller, instead of keeping the old pointer.
    static ITrackerGameAccess* access() {
        TrackerController* tracker = TrackerController::instance();
        return tracker ? tracker->gameAccess().get() : nullptr;
    }
    // What the facade reads of the game matches the game, signed in on home.
    void expectReadsTheGame(const std::string& userId) {
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test too.
        ITrackerGameAccess* game = access();
        ASSERT_TRUE(game) << "the facade reads the game";
        EXPECT_TRUE(game->hasMe());
        EXPECT_EQ(game->getUserId(), userId);
        const auto user = game->getUser();
        ASSERT_TRUE(user);
        EXPECT_EQ(user->cash(), serverState()["players"][userId]["cash"].get<int>());
        EXPECT_EQ(game->getCurrentScreenPageTrackingName(), "home");
        EXPECT_TRUE(game->processedUserData());
        // The account was just created and has played nothing, so its mastery is zero.
        EXPECT_EQ(game->getGlobalMasteryXp(*user), 0);
        const IShopController* shop = IShopController::installed();
        ASSERT_TRUE(shop);
        const auto toTry = shop->getPlaylistToTry();
        // Holds with or without a playlist to try: an id must come through unchanged, and no
        // playlist must read as nullopt rather than as an empty string.
        EXPECT_EQ(game->getPlaylistToTryId(), toTry ? std::optional<std::string>(toTry->getId()) : std::nullopt);
    }
};

TEST_F(TrackingAccessFlowTest, TheFacadeReadsTheRunningGameAndSoDoesTheOneMadeAtLogout) {
    const std::string userId = createAccount();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_NO_FATAL_FAILURE(expectReadsTheGame(userId));

    // The logout makes a new facade, which reads the game as well.
    TrackerController* before = TrackerController::instance();
    FuturePtr out = Game::current()->logout(std::nullopt);
    ASSERT_TRUE(until([&] { return out->isComplete(); }));
    // The old pointer serves only for this comparison of addresses; it must not be dereferenced
    // after the logout.
    ASSERT_NE(TrackerController::instance(), before);
    ASSERT_TRUE(access()) << "the facade made at logout reads the game";
    // The new facade exists but finds no player, which shows that it follows the session and
    // carries nothing over from the old one.
    EXPECT_FALSE(access()->hasMe());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    ASSERT_NO_FATAL_FAILURE(expectReadsTheGame(userId));
}

TEST_F(TrackingAccessFlowTest, CrashReportingKnowsThePlayerAndReportsACrashOfThePreviousRun) {
    const std::string userId = createAccount();
    auto reporter = std::make_shared<FakeCrashlyticsBridge>();
    CrashlyticsController::setUp(reporter, nullptr);
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    // The identifier is waited for, as it may arrive after home is reached; the key on the next
    // line is then read without a wait of its own.
    ASSERT_TRUE(until([&] { return reporter->userIdentifier == userId; })) << "the own profile reaches the reporter";
    EXPECT_EQ(reporter->keys["userId"], userId);
    // The fake plays the SDK's part and hands over a crash report; the app has to pass it on to
    // the server, whose single answer ends the wait.
    reporter->crash(Value::object({{"crashed", true}}));
    ASSERT_TRUE(until([&] { return answered("api/v3/analytics/crash") == 1; })) << heard();
}

TEST_F(TrackingAccessFlowTest, InstallAttributionKnowsThePlayerOfTheSession) {
    const std::string userId = createAccount();
    auto attribution = std::make_shared<FakeAppsFlyerBridge>();
    LinkCampaignManager::instance().setBridges(attribution, nullptr);
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_TRUE(until([&] {
        // The emptiness test guards back(), which is undefined on an empty vector. Only the latest
        // id counts, so earlier entries do no harm.
        return !attribution->appUserIds.empty() && attribution->appUserIds.back() == userId;
    })) << "the session's user reaches the attribution SDK";
}

}  // namespace
}  // namespace qx::test
