#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Json.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "party/hub/PartyHeaderView.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "party/round/LeaderboardScreen.h"
#include "server/MobileAuthController.h"
#include "ui/UIUtils.h"

namespace qx::test {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The live leaderboard of today's party against the local server, for a player who played a
// round in it: the board opens on the player's row, and a tap on a rival's picture opens the
// rival's profile.
class LeaderboardFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        // The screens are made by class name; naming them links their files in.
        ASSERT_TRUE(std::make_shared<PartyHeaderView>(nullptr)->clip());
        [[maybe_unused]] auto keep = &LeaderboardScreen::setTitle;

        const Player ann = createPlayer("ann@example.com");
        userId = ann.id;
        const std::string token = ann.token;
        party = "daily-" + std::to_string(static_cast<long long>(serverClock.nowSeconds() / 86400));
        // One round: fetched, started and finished with every answer right at 600 ms.
        const Fields session = {{"userId", userId}, {"authToken", token}};
        auto with = [&](Fields extra) {
            extra.insert(extra.end(), session.begin(), session.end());
            return extra;
        };
        const localserver::Json quiz = post("api/v3/party/quiz/fetch", with({{"eventId", party}}))["quiz"];
        const localserver::Json started =
            post("api/v3/party/quiz/start", with({{"eventId", party}, {"quiz", quiz.dump()}, {"quizMods", "[]"}}));
        localserver::Json answers = localserver::Json::array();
        for (int i = 0; i < 10; ++i) answers.push_back({{"isRight", true}, {"time", 600}, {"score", 0}});
        const localserver::Json finished = post(
            "api/v3/party/quiz/finish", with({{"quizId", started["quiz"]["id"].get<std::string>()}, {"answers", answers.dump()}}));
        myScore = finished["event"][party]["myScore"];
        ASSERT_GT(myScore, 0) << finished.dump();

        // Twenty players above the player and twenty below, so that the board scrolls.
        editServerState([&](localserver::Json& state) {
            localserver::Json& board = state["partyBoards"][party];
            for (int i = 1; i <= 20; ++i) {
                board["p-above-" + std::to_string(i)] = {{"displayName", "Above " + std::to_string(i)}, {"score", myScore + 5000 + i}, {"roundsPlayed", 2}};
                board["p-below-" + std::to_string(i)] = {{"displayName", "Below " + std::to_string(i)}, {"score", i}, {"roundsPlayed", 1}};
            }
        });

        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        standIns().screen("ProfileScreen");
        ASSERT_TRUE(until([&] { return !PartyManager::installed()->partyService().getCachedParties().empty(); }));
    }
    localserver::Json post(const std::string& path, const Fields& fields) {
        return localserver::Json::parse(server().handle(localserver::ApiRequest::form(path, fields)).body);
    }
    PartyPtr todaysParty() const {
        for (const PartyPtr& p : PartyManager::installed()->partyService().getCachedParties())
            if (p->id() == party) return p;
        return nullptr;
    }
    // Presses and releases at a point of the stage.
    void tapAt(const Point& p) {
        stage->pointerDown(p);
        stage->pointerUp(p);
    }

    std::string userId;
    std::string party;
    int myScore = 0;
};

TEST_F(LeaderboardFlowTest, TheLiveBoardOpensOnThePlayersRowAndATapOnARivalOpensTheirProfile) {
    PartyPtr shown = todaysParty();
    ASSERT_TRUE(shown);
    ScreenManager* screens = currentScreenManager();
    auto screen = std::dynamic_pointer_cast<LeaderboardScreen>(
        screens->showScreen("LeaderboardScreen", {Value(shown), Value(false)}, true));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(until([&] { return screen->leaderboardLoaded(); }));
    run(500);

    // The catalogue's bots, the player and the 40 added players, ranked by the service.
    LeaderboardViewBase& view = *screen->view();
    EXPECT_EQ(shown->leaderboardEntries().size(), server().catalogue().bots().size() + 41);
    ASSERT_TRUE(view.myEntry());
    EXPECT_EQ(view.myEntry()->score(), myScore);
    EXPECT_GT(view.myEntry()->rank(), 20);
    const auto mine = view.list()->getElementBounds(Value(view.myEntry()));
    ASSERT_TRUE(mine);
    EXPECT_NEAR(mine->y + mine->height / 2 - view.list()->scrollController()->scrollPosition().y, view.viewport().height / 2, 1)
        << "centred on the player's row";

    // The row of the rival just above the player is on screen: a tap on its picture.
    const auto& items = view.items();
    std::shared_ptr<LeaderboardEntry> rival;
    DisplayObjectPtr rivalRow;
    for (std::size_t i = 1; i < items.size(); ++i)
        if (LeaderboardViewBase::entryOf(items[i]) == view.myEntry())
            for (std::size_t k = i; k-- > 0 && !rival;)
                if (auto e = LeaderboardViewBase::entryOf(items[k])) {
                    rival = e;
                    rivalRow = view.list()->elements()[k];
                }
    ASSERT_TRUE(rival && rivalRow);
    const Rectangle r = rivalRow->getBounds(nullptr);
    tapAt({r.x + 120 * UIUtils::widthScaleRatio, r.y + r.height / 2});
    ASSERT_TRUE(until([&] { return currentScreenName() == "ProfileScreen"; }));
    auto profile = current<RecordingScreen>();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->calls, std::vector<std::string>{"setProfileId(" + rival->userId() + ")"});
    EXPECT_FALSE(screens->isLoadingScreenDisplayed());
    for (const std::string& line : serverLog) EXPECT_EQ(line.find("-> 200 ok"), line.size() - 9) << line;
    EXPECT_NE(std::find(serverLog.begin(), serverLog.end(), "POST api/v3/party/leaderboard -> 200 ok"), serverLog.end());
}

}  // namespace
}  // namespace qx::test
