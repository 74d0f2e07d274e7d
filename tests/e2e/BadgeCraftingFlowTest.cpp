#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/LocalServerFixture.h"
#include "party/badges/BadgeScreen.h"
#include "party/badges/PartyBadgeCraftingPopup.h"
#include "party/badges/PartyBadgeCraftingScreen.h"
#include "party/logic/PartyManager.h"
#include "profile/BadgeListView.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx::test {
namespace {

// Crafting against the local server: a player with two rock badges of level 1 and 1000 coins
// opens the party profile, the rock badge's detail, crafts one of level 2 and makes it the badge
// shown on the profile.
class BadgeCraftingFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        userId = createAccount();
        editServerState([&](localserver::Json& state) {
            state["players"][userId]["cash"] = 1000;
            state["players"][userId]["badges"]["rock"] = {{"levels", {{"1", 2}}}, {"timesEarned", 2}};
        });
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
    }
    std::shared_ptr<User> user() const { return SessionProxy::instance().currentUser(); }
    std::string userId;
};

TEST_F(BadgeCraftingFlowTest, ACraftShowsTheResultTheNewLevelAndTheCoinsAndTheDefaultBadgeShowsOnTheProfile) {
    PartyManager::showBadgeScreen();
    std::shared_ptr<BadgeScreen> profile;
    ASSERT_TRUE(until([&] {
        profile = current<BadgeScreen>();
        return profile && profile->badgeList();
    }));
    // The rock tile opens the rock badge's detail.
    auto* list = dynamic_cast<BadgeListView*>(profile->badgeList());
    ASSERT_TRUE(list);
    std::shared_ptr<PartyBadgeViewExtended> rock;
    ASSERT_TRUE(until([&] {
        for (const auto& cell : list->cells())
            if (cell->badge() && cell->badge()->genreId() == "rock" && cell->badge()->isOwned()) rock = cell;
        return rock != nullptr;
    })) << "the player's rock badge in the list";
    click(rock->sprite());
    std::shared_ptr<PartyBadgeCraftingScreen> detail;
    ASSERT_TRUE(until([&] { return (detail = current<PartyBadgeCraftingScreen>()) && detail->scroller(); }));
    EXPECT_EQ(detail->countAt(1), 2);
    EXPECT_EQ(detail->countAt(2), 0);

    // Level 1 crafts one badge of level 2 for 100 coins.
    click(detail->levels()[0]->container());
    auto popup = std::dynamic_pointer_cast<PartyBadgeCraftingPopup>(currentScreenManager()->getCurrentPopUp());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->isReady());
    run(600);
    click(popup->panel()->getChildByName("collectButton"));
    ASSERT_TRUE(until([&] { return popup->result() != nullptr; })) << "the result animation";
    EXPECT_EQ(user()->cash(), 900) << "the coins counted down";
    EXPECT_EQ(serverState()["players"][userId]["cash"], 900);
    EXPECT_EQ(detail->countAt(1), 0) << "the detail refreshed";
    EXPECT_EQ(detail->countAt(2), 1);
    ASSERT_TRUE(until([&] { return popup->fireworks() != nullptr; }));
    run(1500);
    click(popup->awesomeButton());
    ASSERT_TRUE(until([&] { return currentScreenManager()->getCurrentPopUp() == nullptr; }));

    // Made default there, the badge is the one the profile shows, at its highest level.
    click(detail->detail()->getDescendant("makeDefaultButton"));
    ASSERT_TRUE(until([&] { return user()->displayBadgeId() == "rock"; }));
    EXPECT_EQ(serverState()["players"][userId]["displayBadgeId"], "rock");
    detail->backBtnClicked().dispatch();
    ASSERT_TRUE(until([&] { return current<BadgeScreen>() == profile; }));
    ASSERT_TRUE(until([&] { return profile->profileView()->ribbonBadge().badge() != nullptr; }));
    EXPECT_EQ(profile->profileView()->ribbonBadge().badge()->genreId(), "rock");
    EXPECT_EQ(profile->profileView()->ribbonBadge().badge()->badgeLevel(), 2);
}

}  // namespace
}  // namespace qx::test
