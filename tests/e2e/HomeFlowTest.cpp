#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "home/DeleteUserConfirmationPopup.h"
#include "home/HomePullToRefresh.h"
#include "home/HomeScreen.h"
#include "home/NewPvpListElement.h"
#include "home/PvpList.h"
#include "home/PvpListContainer.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "pvp/PvPStatus.h"
#include "pvp/QuizController.h"
#include "pvp/PvpListElementStates.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "ui/UIUtils.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx::test {
namespace {

using States = PvpListElementStates;

// The home screen of a signed-in player, the app against the local server.
class HomeFlowTest : public LocalServerFixture {
protected:
    std::shared_ptr<HomeScreen> home() const { return current<HomeScreen>(); }
    // The rows of the home lists that are on the stage, by opponent name.
    std::vector<NewPvpListElementPtr> rows() const {
        std::vector<NewPvpListElementPtr> out;
        if (auto h = home(); h && h->pvpList())
            for (const auto& cell : h->pvpList()->listDefinitions())
                if (cell.elementSprite) out.push_back(cell.elementSprite);
        return out;
    }
    static bool showsPicture(const NewPvpListElement& row) {
        const auto holder = row.pictureClip() ? std::dynamic_pointer_cast<DisplayObjectContainer>(
                                                    row.pictureClip()->getChildByName("picture"))
                                              : nullptr;
        if (!holder) return false;
        for (const auto& child : holder->children())
            if (std::dynamic_pointer_cast<Bitmap>(child) && child->visible()) return true;
        return false;
    }
};

TEST_F(HomeFlowTest, ANewPlayerSignsUpByEmailAndLandsOnTheHomeScreen) {
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signUpByEmail("new@example.com"));
    const std::string userId = ProfileService::me()->id().value_or("");
    run(1000);

    auto screen = home();
    ASSERT_TRUE(screen->stage());
    const auto coins = screen->topAnchor()->getDescendantAs<TextField>("userCoinAmount");
    EXPECT_EQ(coins->text(), std::to_string(serverState()["players"][userId]["cash"].get<int>()));
    EXPECT_TRUE(screen->topButtons()->stage());
    EXPECT_EQ(screen->topButtons()->getDescendantAs<TextField>("shop")->text(), "Shop");
    EXPECT_EQ(screen->topButtons()->getDescendantAs<TextField>("startGame")->text(), "New game");
    // The first game, a bot's challenge, is the player's turn; the friends area lies below it.
    const auto yourTurn = std::dynamic_pointer_cast<PvpListContainer>(screen->yourTurnContainer());
    ASSERT_TRUE(yourTurn) << "the first game is the player's turn";
    ASSERT_EQ(rows().size(), 1u);
    ASSERT_TRUE(rows().front()->pvpStatus());
    EXPECT_TRUE(serverState()["accounts"][rows().front()->pvpStatus()->getOpponentId()].value("bot", false));
    EXPECT_DOUBLE_EQ(yourTurn->y(), screen->topButtons()->y() + 280);
    ASSERT_TRUE(screen->friendsArea());
    EXPECT_TRUE(screen->friendsArea()->stage());
    EXPECT_DOUBLE_EQ(screen->friendsArea()->y(),
                     yourTurn->y() + yourTurn->suggestedHeight - 10 + screen->friendsArea()->height() / 2);
    EXPECT_GE(answered("api/v3/me/flags/get"), 1) << heard();
}

// Home straight away, or past the timed sale's interstitial that greets the player at arrival:
// either way the rows' pictures load.
class HomeFlowPicturesTest : public HomeFlowTest, public ::testing::WithParamInterface<bool> {
protected:
    bool saleRunning() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Arrival, HomeFlowPicturesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "PastTheSaleInterstitial" : "StraightHome");
                         });

TEST_P(HomeFlowPicturesTest, ThePlayersChallengesShowInBothSectionsWithNamesAndPictures) {
    if (!saleRunning()) endTheSale();
    useHttps();
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    const Player cid = createPlayer("cid@example.com", "cid");
    const Player dee = createPlayer("dee@example.com", "dee");
    playRound(bob, ann);   // a challenge received: ann to accept
    playRound(ann, cid);   // ann's round waits for cid
    playRound(dee, ann, Answers::None);  // dee's round, which ann answers: ann won it
    playRound(ann, dee);

    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    if (saleRunning()) {
        // The sale's interstitial comes once the sale is known, and the player closes it.
        bool sawSale = false;
        ASSERT_TRUE(untilPastInterstitials([&] {
            sawSale = sawSale || current<InterstitialScreen>() != nullptr;
            return sawSale && home() != nullptr;
        })) << currentScreenName() << "\n" << heard();
    }
    ASSERT_TRUE(arriveHome([&] { return rows().size() == 3; })) << currentScreenName() << "\n" << heard();
    ASSERT_TRUE(until([&] {
        for (const auto& row : rows())
            if (!showsPicture(*row)) return false;
        return true;
    })) << [&] {
        std::string out;
        for (const auto& row : rows()) out += row->pictureUrl().value_or("<none>") + "\n";
        return out;
    }() << heard();

    auto screen = home();
    auto yourTurn = std::dynamic_pointer_cast<PvpListContainer>(screen->yourTurnContainer());
    auto theirTurn = std::dynamic_pointer_cast<PvpListContainer>(screen->theirTurnContainer());
    ASSERT_TRUE(yourTurn && theirTurn);
    EXPECT_EQ(yourTurn->gamesAmount()->text(), "Games: 2");
    EXPECT_EQ(theirTurn->gamesAmount()->text(), "Games: 1");
    std::map<std::string, NewPvpListElementPtr> byName;
    for (const auto& row : rows()) byName[row->field("userName")->text()] = row;
    ASSERT_EQ(byName.size(), 3u);
    EXPECT_EQ(byName["bob"]->state(), States::ACCEPT_STATE);
    EXPECT_EQ(byName["dee"]->state(), States::PLAY_STATE);
    EXPECT_EQ(byName["dee"]->field("userScore")->text(), "1") << "ann won this week's round against dee";
    EXPECT_EQ(byName["cid"]->state(), States::WAITING_STATE);

    // The next start shows the stored games at once; the profiles it lacks come in one batch.
    run(2000);
    stopApp();
    const std::size_t before = serverLog.size();
    ASSERT_TRUE(startApp());
    ASSERT_TRUE(until([&] { return home() && rows().size() == 3 && answered("api/v3/me/refresh") > 0; })) << heard();
    run(3000);
    int batches = 0;
    for (std::size_t i = before; i < serverLog.size(); ++i)
        batches += serverLog[i] == "POST api/v3/profile/get -> 200 ok" ? 1 : 0;
    EXPECT_LE(batches, 1) << heard();
    for (const auto& row : rows()) EXPECT_TRUE(row->profileSummary()) << row->field("userName")->text();
}

// Stopped while its requests are on their way, as when the player kills it mid-refresh or
// mid-start: no reply reaches what the stopped app left, and the same process starts it again
// home with the same player and games.
TEST_F(HomeFlowTest, AnAppStoppedWithRequestsOnTheirWayStartsAgainCleanlyInTheSameProcess) {
    endTheSale();
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    playRound(bob, ann);
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    ASSERT_TRUE(arriveHome([&] { return rows().size() == 1; })) << heard();
    run(2000);

    int stoppedWithRequestsOut = 0;
    const auto stopNow = [&] {
        stoppedWithRequestsOut += transport.numOpen() > 0 ? 1 : 0;
        stopApp(false);
        EXPECT_EQ(transport.numOpen(), 0u);
        // What reached the server is answered meanwhile; nothing of the stopped app hears it.
        const std::size_t heardBefore = serverLog.size();
        run(1000);
        EXPECT_EQ(Game::current(), nullptr);
        EXPECT_FALSE(SessionProxy::exists()) << "a late reply made a session: " << serverLog.size() - heardBefore;
    };
    // A refresh pulled down, then the app stopped as its requests go out.
    const int refreshes = asked("api/v3/me/refresh");
    pullDownAndLetGo();
    ASSERT_TRUE(until([&] { return asked("api/v3/me/refresh") > refreshes || transport.numOpen() > 0; }, 5000));
    stopNow();
    // Twice stopped again while its start's requests are out.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(startApp());
        stopNow();
    }
    EXPECT_GE(stoppedWithRequestsOut, 2) << "the app stopped with requests out";

    const int before = answered("api/v3/me/refresh");
    ASSERT_TRUE(startApp());
    ASSERT_TRUE(arriveHome([&] { return rows().size() == 1 && answered("api/v3/me/refresh") > before; })) << heard();
    EXPECT_EQ(signedInId(), ann.id);
    EXPECT_EQ(rows().front()->field("userName")->text(), "bob");
}

TEST_F(HomeFlowTest, ASwipedGameDeletedAfterConfirmingStaysGoneAfterARefreshAndARestart) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    const Player dee = createPlayer("dee@example.com", "dee");
    playRound(bob, ann);  // ann's turn with bob
    playRound(dee, ann);  // and with dee
    ASSERT_TRUE(startApp());
    FuturePtr login = MobileAuthController::instance().loginWithEmail("ann@example.com", "pw");
    ASSERT_TRUE(until([&] { return login->isComplete(); }));
    ASSERT_TRUE(arriveHome([&] { return rows().size() == 2; })) << currentScreenName() << "\n" << heard();
    run(3000);
    auto byName = [&](const std::string& name) -> NewPvpListElementPtr {
        for (const auto& row : rows())
            if (row->field("userName")->text() == name) return row;
        return nullptr;
    };
    const auto stage = UIUtils::stage();
    // Slide dee's game open and tap the delete button behind it.
    auto deeRow = byName("dee");
    ASSERT_TRUE(deeRow);
    const Point from = deeRow->localToGlobal({0, 0});
    stage->pointerDown(from);
    for (double dx = -40; dx >= -200; dx -= 40) {
        stage->pointerMove({from.x + dx, from.y});
        run(16);
    }
    stage->pointerUp({from.x - 200, from.y});
    run(500);
    ASSERT_DOUBLE_EQ(deeRow->x(), 170);
    auto screen = home();
    ASSERT_TRUE(screen->deleteButton() && screen->deleteButton()->stage());
    const Point button = screen->deleteButton()->localToGlobal({565, 65});
    stage->pointerDown(button);
    stage->pointerUp(button);
    ASSERT_TRUE(until([&] { return popupShows("DELETE_THIS_GAME"); })) << heard();
    auto popup = std::dynamic_pointer_cast<DeleteUserConfirmationPopup>(currentScreenManager()->getCurrentPopUp());
    ASSERT_TRUE(popup);
    const auto yes = popup->clip()->getChildByName("yesButton");
    ASSERT_TRUE(yes);
    yes->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(until([&] { return !byName("dee") && rows().size() == 1; })) << heard();
    ASSERT_TRUE(until([&] { return answered("api/v3/pvp/quiz/delete") == 1; })) << heard();
    const std::string annId = ann.id;
    bool ended = false;
    for (const auto& [id, challenge] : serverState()["challenges"].items())
        if (challenge.value("bId", "") == dee.id || challenge.value("aId", "") == dee.id)
            ended = challenge.value("deletedBy", localserver::Json::array()).dump().find(annId) != std::string::npos;
    EXPECT_TRUE(ended) << serverState()["challenges"].dump();

    // Pulled down past the release point and let go: one refresh, and the game stays gone.
    run(3000);
    const int refreshesBefore = answered("api/v3/me/refresh");
    pullDownAndLetGo();
    ASSERT_TRUE(until([&] { return answered("api/v3/me/refresh") > refreshesBefore; })) << heard();
    ASSERT_TRUE(until([&] { return home() && !home()->homePullToRefresh().isLoading(); }));
    run(1000);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_FALSE(byName("dee"));

    // Tapping the play zone of bob's game starts that game's flow.
    auto bobRow = byName("bob");
    ASSERT_TRUE(bobRow);
    std::vector<std::string> started;
    ScopedConnection startedConnection =
        home()->startGameFromPvPListScreen.add([&](const std::string& id) { started.push_back(id); });
    const Point play = bobRow->localToGlobal({250, 0});
    stage->pointerDown(play);
    stage->pointerUp(play);
    EXPECT_EQ(started, std::vector<std::string>{bob.id});
    ASSERT_TRUE(until([&] { return answered("api/v3/pvp/quiz/get/") > 0; })) << heard();
    EXPECT_TRUE(QuizController::instance() && QuizController::instance()->isActive());

    // And after a restart.
    stopApp();
    ASSERT_TRUE(startApp());
    ASSERT_TRUE(until([&] { return home() && rows().size() == 1 && answered("api/v3/me/refresh") > refreshesBefore + 1; }))
        << heard();
    run(2000);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_FALSE(byName("dee"));
}

}  // namespace
}  // namespace qx::test
