#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "core/value/Json.h"
#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "localserver/ApiMessage.h"
#include "party/logic/Party.h"
#include "platform/display/TextField.h"
#include "party/logic/PartyManager.h"
#include "platform/display/MovieClip.h"
#include "server/MobileAuthController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/CashAmountUIManager.h"

namespace qx::test {
namespace {

// The party list, badge crafting and home's party button of a signed-in player against the local
// server, who holds two rock badges of level 1 there.
class PartyFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        userId = createAccount();
        editServerState([&](localserver::Json& state) {
            state["players"][userId]["badges"]["rock"] = {{"levels", {{"1", 2}}}, {"timesEarned", 2}};
        });

        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
    }
    static PartyService& service() { return PartyManager::installed()->partyService(); }

    std::string userId;
};

TEST_F(PartyFlowTest, PartiesLoadOnceAtSignInAreKeptAcrossARestartAndCraftingLowersTheCoinsShown) {
    ASSERT_TRUE(PartyManager::installed());
    ASSERT_TRUE(until([&] { return service().getCachedPartySummaries().size() == 3; }))
        << "the summaries of today's party and the next two days' follow the list";
    EXPECT_EQ(answered("api/v3/party/current"), 1) << "the current parties load once at sign-in";
    EXPECT_EQ(answered("api/v3/party/future"), 1);
    ASSERT_EQ(service().getCachedParties().size(), 1u);
    EXPECT_EQ(service().getCachedParties()[0]->id(), dailyPartyId());
    run(1000);  // the kept reply is written

    // A restart within the ten minutes: the new service's first load asks the server, and every
    // later one is served by the kept reply.
    stopApp();
    ASSERT_TRUE(startApp());
    ASSERT_TRUE(until([&] { return answered("api/v3/party/current") == 2 && !service().getCachedParties().empty(); }));
    FuturePtr again = service().getParties();
    ASSERT_TRUE(until([&] { return again->isComplete(); }));
    ASSERT_TRUE(again->isSuccess());
    EXPECT_EQ(again->result()->getRight().size(), 1u);
    run(1000);
    EXPECT_EQ(answered("api/v3/party/current"), 2) << "served by the kept reply";

    // Crafting a rock badge up from level 1: the server takes 100 coins and the counters follow.
    auto counter = std::make_shared<TextField>();
    CashAmountUIManager::addInstance(counter);
    bool crafted = false;
    service().upgradeBadge("rock", 1, [&] { crafted = true; }, [](const Value&) {});
    ASSERT_TRUE(until([&] { return crafted; }));
    const int coins = serverState()["players"][userId]["cash"].get<int>();
    EXPECT_EQ(coins, 100);
    EXPECT_EQ(SessionProxy::instance().getUser()->cash(), coins);
    EXPECT_EQ(CashAmountUIManager::cashAmount(), coins);
    EXPECT_EQ(counter->text(), "100");
    EXPECT_EQ(service().getMyPartyData()->latestBadge()->badgeLevel(), 2);
    for (const std::string& line : serverLog) EXPECT_EQ(line.find("-> 200 ok"), line.size() - 9) << line;
}

TEST_F(PartyFlowTest, HomesPartyButtonDrawsTheBadgeOfTheOpenPartyThePlayerFollows) {
    ASSERT_TRUE(until([&] { return dailyParty() != nullptr; }));
    const std::string badge = dailyParty()->badgeId();
    auto user = SessionProxy::instance().getUser();
    ASSERT_TRUE(user);
    user->setFlag(HomeScreen::PARTY_BUTTON_HIT_FLAG, true);
    user->addPartyTypeToDisplay(badge);
    Game::current()->showMainScreen();
    // Home, past the sale's interstitial that its arrival brings.
    run(3000);
    ASSERT_TRUE(untilPastInterstitials([&] { return current<HomeScreen>() != nullptr; })) << currentScreenName();
    const auto home = current<HomeScreen>();
    ASSERT_EQ(home->partyState(), "pref");
    const auto button = home->topButtons()->getDescendant("partyNotificationBtn");
    ASSERT_TRUE(button && button->visible());
    // The badge takes the button's slot; the slot's placeholder disc is hidden under it.
    const auto slot = home->topButtons()->getDescendantAs<DisplayObjectContainer>("partyNotificationBtn.badgeContainer");
    ASSERT_TRUE(slot) << "the slot holds the badge";
    MovieClipPtr drawn;
    int shownChildren = 0;
    for (const auto& child : slot->children()) {
        shownChildren += child->visible() ? 1 : 0;
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(child); clip && clip->visible()) drawn = clip;
    }
    ASSERT_TRUE(drawn) << "no badge drawn for " << badge;
    EXPECT_EQ(shownChildren, 1) << "only the badge shows";
    EXPECT_EQ(drawn->currentLabel(), badge);
    EXPECT_NEAR(drawn->width(), 72, 1) << "as wide as the slot";
}

}  // namespace
}  // namespace qx::test
