/*
 * Writes badges and playlists straight into the server's state, signs in, and walks through two
 * collections of the same player. The badge screen leads from an earned badge to crafting and
 * back; the mastered list is then edited, and the outcome is read from the server rather than from
 * the screen. The state has to be written before the sign-in, so that the app starts from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/LocalServerFixture.h"
#include "party/badges/PartyBadgeCraftingScreen.h"
#include "profile/BadgeListView.h"
#include "profile/ProfileController.h"
#include "profile/screens/CurrentBadgesScreen.h"
#include "profile/screens/MasteredPlaylistsScreen.h"
#include "server/ProfileProxy.h"
#include "shop/MusicShopController.h"

namespace qx::test {
namespace {

// A profile's badge collection and mastered playlists against the local server, opened through
// the profile controller's entries. The player holds two rock badges of level 1; owns "101"
// (2500 XP, on) and "102" (3000 XP, off); mastered "103" without owning it; another player has
// 5000 XP on "101", so the player ranks second there.
class ProfileCollectionsFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        other = createAccount("bob@example.com", "pw");
        userId = createAccount();
        editServerState([&](localserver::Json& state) {
            auto& me = state["players"][userId];
            me["badges"]["rock"] = {{"levels", {{"1", 2}}}, {"timesEarned", 2}};
            me["genres"] = {{"101", {{"level", 2500}, {"activated", true}}}, {"102", {{"level", 3000}, {"activated", false}}}};
            me["unownedMastered"] = {{"103", 2200}};
            state["players"][other]["genres"] = {{"101", {{"level", 5000}, {"activated", true}}}};
        });
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
    }
    std::string userId;
    std::string other;
};

TEST_F(ProfileCollectionsFlowTest, TheOwnBadgesLeadToCraftingAndTheMasteredListSavesASwitch) {
    ProfileController::instance()->showBadges(userId);
    std::shared_ptr<CurrentBadgesScreen> badges;
    ASSERT_TRUE(until([&] { return (badges = current<CurrentBadgesScreen>()) && badges->profileDetails(); }))
        << "the details fetched under the wheel";
    std::shared_ptr<PartyBadgeViewExtended> rock;
    // The badge must be owned as well as of the right genre, so a cell for a rock badge not yet
    // earned is passed over.
    for (const auto& cell : badges->badgeList()->cells())
        if (cell->badge() && cell->badge()->genreId() == "rock" && cell->badge()->isOwned()) rock = cell;
    ASSERT_TRUE(rock) << "the earned rock badge";
    EXPECT_TRUE(rock->sprite()->getChildByName("upgrade")->visible()) << "two of level 1 can be crafted";
    click(rock->sprite());
    ASSERT_TRUE(until([&] { return current<PartyBadgeCraftingScreen>() != nullptr; }));
    currentScreenManager()->showPreviousScreen();
    // Compares pointers: going back must show the very screen that was left, not a new one.
    ASSERT_TRUE(until([&] { return current<CurrentBadgesScreen>() == badges; }));

    ProfileController::instance()->showMasteredPlaylists(
        Value(std::static_pointer_cast<Object>(ProfileProxy::instance().getProfileDetails(userId))));
    std::shared_ptr<MasteredPlaylistsScreen> mastered;
    // Waits for the row of the playlist that is mastered but not owned, so the count below covers
    // both sources: two owned rows and this one make three.
    ASSERT_TRUE(until([&] { return (mastered = current<MasteredPlaylistsScreen>()) && mastered->rowOf("103"); }));
    EXPECT_EQ(mastered->shownPlaylists().size(), 3u);
    EXPECT_NE(textOf(mastered->rowOf("101"), "rank").find("#2"), std::string::npos) << textOf(mastered->rowOf("101"), "rank");
    run(600);
    // The first tap starts editing and the second, after the rows are switched, ends it and saves.
    // "102" goes from off to on, "103" is tapped to see what the save does with a playlist not
    // owned, and "101" is left alone and so must stay on.
    mastered->tapEdit();
    mastered->tapRow(MusicShopController::instance().getPlaylistById("102"));
    mastered->tapRow(MusicShopController::instance().getPlaylistById("103"));
    mastered->tapEdit();
    // The server is read after editing has ended, as the save belongs to that step.
    ASSERT_TRUE(until([&] { return !mastered->isEditing(); }));
    const auto& genres = serverState()["players"][userId]["genres"];
    EXPECT_TRUE(genres["102"]["activated"].get<bool>()) << "switched on and saved";
    EXPECT_TRUE(genres["101"]["activated"].get<bool>());
    EXPECT_FALSE(genres.contains("103")) << "the unowned one is left out of the save";
}

}  // namespace
}  // namespace qx::test
