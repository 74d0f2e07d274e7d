/*
 * Prepares Bob's games, description and badge on the server, then signs Ann in and checks what
 * profile pages show her. One test reaches Bob's page from their game, goes to the stats and back,
 * and ends on Ann's own page, where the header's buttons are the other way round. The other test
 * compares the number of opponents on Bob's page with the rows of the list behind it. Pages are
 * waited for until they have loaded, because the screen appears before its details.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "opponents/CurrentOpponentsScreen.h"
#include "profile/ProfileController.h"
#include "profile/screens/ProfileDescription.h"
#include "profile/screens/ProfileScreen.h"
#include "profile/screens/StatsScreen.h"
#include "pvp/PvPStatus.h"
#include "server/IPvPController.h"
#include "server/ProfileDetails.h"

namespace qx::test {

// The screens the flow reaches by class name only, linked into this test.
void profileScreenFlowLinksItsScreens() {
    (void)std::make_shared<ProfileScreen>();
    (void)std::make_shared<StatsScreen>(nullptr, nullptr);
    (void)std::make_shared<CurrentOpponentsScreen>();
}

namespace {

// Ann opens the profile of Bob, who challenged her, from their game, then her own profile.
class ProfileScreenFlowTest : public LocalServerFixture {
protected:
    // A missing clip or child counts as not visible. A check for false therefore also passes when
    // the button does not exist, while a check for true needs it to be there and shown.
    static bool visibleAt(const MovieClipPtr& clip, const std::string& path) {
        auto child = clip ? clip->getDescendant(path) : nullptr;
        return child && child->visible();
    }
};

TEST_F(ProfileScreenFlowTest, AnOpponentsProfileFromTheGameShowsTheirPageAndTheOwnProfileItsSettings) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    ASSERT_FALSE(call(bob, "api/v3/me/update", {{"description", "Disco all night."}}).contains("error"));
    // A fatal failure inside a helper ends just that helper, so the macro is needed to stop the
    // test here as well.
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    editServerState([&](localserver::Json& state) {
        state["players"][bob.id]["badges"]["rock"] =
            localserver::Json{{"timesEarned", 2}, {"levels", {{"1", 2}}}, {"lastUpdatedTime", 1}};
    });
    useHttps();

    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    PvPStatusPtr game;
    ASSERT_TRUE(until([&] {
        IPvPController* pvp = IPvPController::installed();
        // The status is kept, since it opens the page and is compared with the one the page holds
        // after the return from the stats.
        game = pvp ? pvp->getPvpStatus(bob.id) : nullptr;
        return game != nullptr;
    }));

    // Bob's page from the game: his name, picture, description, badge and the buttons of two
    // players with a game between them.
    ProfileController::instance()->showProfileFromPvpStatus(game);
    std::shared_ptr<ProfileScreen> profile;
    ASSERT_TRUE(until([&] {
        profile = current<ProfileScreen>();
        // The picture is waited for separately from the details, as the page can finish loading
        // without it.
        return profile && !profile->isLoading() && profile->loadedPicture();
    })) << currentScreenName();
    EXPECT_EQ(profile->getTrackingName(), "opponentProfileScreen");
    EXPECT_EQ(textOf(profile->header(), "headerText"), "bob");
    EXPECT_EQ(textOf(profile->informationPanel(), "username"), "bob");
    EXPECT_EQ(profile->description()->fullMessage(), "Disco all night.");
    EXPECT_TRUE(profile->description()->visible());
    // The stored rock badge was earned twice, yet 1 is expected: the page counts the badge once,
    // whatever its timesEarned.
    EXPECT_EQ(profile->numBadges(), 1);
    EXPECT_EQ(textOf(profile->gameDataPanel(), "badges.num"), "1");
    EXPECT_EQ(textOf(profile->gameDataPanel(), "opponents.numberText"), "0") << "Ann is not counted among his opponents";
    EXPECT_EQ(profile->interactionPanel()->currentFrameLabel(), "pvpPlay");
    EXPECT_EQ(textOf(profile->interactionPanel(), "challengePlayButton.text"), "Play");
    EXPECT_TRUE(visibleAt(profile->interactionPanel(), "chatButton"));
    EXPECT_TRUE(visibleAt(profile->interactionPanel(), "statsButton"));
    EXPECT_TRUE(visibleAt(profile->header(), "moreButton"));
    EXPECT_FALSE(visibleAt(profile->header(), "settingsButton"));

    // The head-to-head stats, and back to the same page without asking again.
    const auto details = profile->profileDetails();
    ASSERT_TRUE(tap("statsButton"));
    ASSERT_TRUE(until([&] { return currentScreenName() == "StatsScreen"; })) << currentScreenName();
    currentScreenManager()->showPreviousScreen();
    std::shared_ptr<ProfileScreen> back;
    ASSERT_TRUE(until([&] {
        back = current<ProfileScreen>();
        // The return builds a new screen, so the wait asks for one that differs from the first.
        // The test still holds the first, so the new one cannot have its address.
        return back && back != profile;
    }));
    EXPECT_EQ(back->profileDetails(), details);
    EXPECT_EQ(back->pvpStatus(), game);

    // The own profile: the settings button, no more options.
    currentScreenManager()->showPreviousScreen();
    // Bob's page must be gone before the own one is opened; otherwise the next wait could end at
    // once with his page, which is already loaded.
    ASSERT_TRUE(until([&] { return current<ProfileScreen>() == nullptr; }));
    ProfileController::instance()->showUserProfile();
    std::shared_ptr<ProfileScreen> own;
    ASSERT_TRUE(until([&] {
        own = current<ProfileScreen>();
        return own && !own->isLoading();
    })) << currentScreenName();
    EXPECT_TRUE(own->isOwnProfile());
    EXPECT_EQ(own->getTrackingName(), "yourProfileScreen");
    EXPECT_TRUE(visibleAt(own->header(), "settingsButton"));
    EXPECT_FALSE(visibleAt(own->header(), "moreButton"));
    EXPECT_EQ(own->interactionPanel()->currentFrameLabel(), "ownProfile");
    EXPECT_EQ(textOf(own->informationPanel(), "username"), "ann");
}

// Bob plays Ann and three others: his page, as Ann sees it, counts the opponents its list shows,
// the three others, Ann being the viewer.
TEST_F(ProfileScreenFlowTest, AProfileCountsTheOpponentsItsListShows) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    // With Ann's round this makes four opponents for Bob, of which the page and the list should
    // both show three.
    for (const char* name : {"cid", "dee", "eve"}) {
        const Player other = createPlayer(std::string(name) + "@example.com", name);
        ASSERT_NO_FATAL_FAILURE(playRound(bob, other));
    }
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    ProfileController::instance()->showProfileFromId(bob.id);
    std::shared_ptr<ProfileScreen> profile;
    ASSERT_TRUE(until([&] { return (profile = current<ProfileScreen>()) && !profile->isLoading(); })) << currentScreenName();
    // The number is read once, without a wait of its own, so the page first gets time to settle.
    run(1000);
    EXPECT_EQ(textOf(profile->gameDataPanel(), "opponents.numberText"), "3");
    ProfileController::instance()->showCurrentOpponents(bob.id);
    std::shared_ptr<CurrentOpponentsScreen> list;
    ASSERT_TRUE(until([&] { return (list = current<CurrentOpponentsScreen>()) && !list->rows().empty(); })) << currentScreenName();
    // The wait above ends with the first row. The extra time lets later rows arrive, so that too
    // few or a fourth one would show in the count.
    run(1000);
    EXPECT_EQ(list->rows().size(), 3u);
}

}  // namespace
}  // namespace qx::test
