#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "profile/ProfileController.h"
#include "pvp/PvPStatus.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "welcome/WelcomeScreen.h"

namespace qx::test {
namespace {

// The pushes of the local server reaching the desktop as a phone's push service brings them:
// the app signed in as bob, with a game waiting for his turn already (so that home does not
// refresh on every return), while other players play against him on the server.
class PushFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        bobId = createAccount("bob@example.com");
        const Player waiting = createPlayer("wes@example.com", "wes");
        playRound(waiting, Player{bobId, ""});
        usePushes();
        ASSERT_NO_FATAL_FAILURE(startSignedIn("bob@example.com"));
        // The push stand-in listens: its first poll learnt where the player's pushes stand, the
        // next one waits on the server.
        ASSERT_TRUE(until([&] { return answered("push/poll") >= 1; })) << heard();
        run(1000);
        ASSERT_TRUE(hasGameWith(waiting.id));
    }
    static bool hasGameWith(const std::string& opponentId) {
        const Value games = SessionProxy::instance().getPvpStatusArray();
        if (const Value::List* list = games.asList())
            for (const Value& item : *list)
                if (auto game = item.as<PvPStatus>(); game && game->getOpponentId() == opponentId) return true;
        return false;
    }
    // Bob's pushes as the server keeps them.
    const localserver::Json& bobsPushes() const {
        return localserver::memberOf(localserver::memberOf(serverState(), "pushes"), bobId);
    }
    std::int64_t lastPushId() const { return bobsPushes().value("last", std::int64_t(0)); }
    // Bob leaves home for his profile and comes back, as a player looks at something else.
    void awayAndBack() {
        ProfileController::instance()->showUserProfile();
        ASSERT_TRUE(until([&] { return currentScreenName() != "HomeScreen"; })) << currentScreenName();
        run(2000);
        Game::current()->showMainScreen();
        ASSERT_TRUE(until([&] { return currentScreenName() == "HomeScreen"; })) << currentScreenName();
        run(3000);
    }
    std::string bobId;
};

TEST_F(PushFlowTest, ATurnPlayedAgainstThePlayerShowsOnHomeAtTheNextReturnWithoutAPull) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const int refreshes = answered("api/v3/me/refresh");
    const std::int64_t lastBefore = lastPushId();
    playRound(ann, Player{bobId, ""});
    ASSERT_EQ(lastPushId(), lastBefore + 1) << "a push for bob";
    ASSERT_EQ(localserver::memberOf(bobsPushes(), "waiting").size(), 1u) << "kept for him";
    ASSERT_TRUE(until([&] { return localserver::memberOf(bobsPushes(), "waiting").empty(); })) << "the push is taken";
    run(1000);
    ASSERT_NO_FATAL_FAILURE(awayAndBack());
    EXPECT_GT(answered("api/v3/me/refresh"), refreshes) << "the push marked the session for a refresh";
    EXPECT_TRUE(until([&] { return hasGameWith(ann.id); })) << "ann's challenge on home";
}

TEST_F(PushFlowTest, ACategoryThePlayerTurnedOffDeliversNothing) {
    const auto token = SessionController::instance().getServerToken();
    ASSERT_TRUE(token);
    const Player bob{bobId, *token};
    call(bob, "api/v3/me/settings/update", {{"disabledNotifCategories", R"(["PvP_yourTurn"])"}});
    const Player ann = createPlayer("ann@example.com", "ann");
    const int refreshes = answered("api/v3/me/refresh");
    const std::int64_t lastBefore = lastPushId();
    playRound(ann, Player{bobId, ""});
    EXPECT_TRUE(serverState()["pushes"][bobId]["waiting"].empty()) << "nothing kept for bob";
    EXPECT_EQ(lastPushId(), lastBefore) << "nothing sent to him";
    run(3000);
    ASSERT_NO_FATAL_FAILURE(awayAndBack());
    EXPECT_EQ(answered("api/v3/me/refresh"), refreshes) << "no push, no refresh marked";
    EXPECT_FALSE(hasGameWith(ann.id));
}

// The server loses bob's session (it ended on another device): his held poll is refused at
// once, and the authentication-error popup comes from it, before any update of the app meets the
// refusal; closing the popup signs him out, and the lost session is polled no more.
TEST_F(PushFlowTest, TheServerLosingThePlayersSessionSignsHimOutFromThePoll) {
    const auto token = SessionController::instance().getServerToken();
    ASSERT_TRUE(token);
    call(Player{bobId, *token}, "api/v3/account/logout");
    const std::size_t heardBefore = serverLog.size();
    ASSERT_TRUE(until([&] { return popupShows("AUTHENTICATION_ERROR_POPUP_TITLE"); })) << heard();
    const auto refused = [&](const std::string& path) {
        int n = 0;
        for (std::size_t i = heardBefore; i < serverLog.size(); ++i)
            n += serverLog[i].rfind("POST " + path + " ", 0) == 0 && serverLog[i].find("AUTHENTICATION_FAILED") != std::string::npos;
        return n;
    };
    EXPECT_EQ(refused("push/poll"), 1) << heard();
    EXPECT_EQ(refused("api/v3/me/refresh"), 0) << "no update met the refusal first";
    EXPECT_EQ(signedInId(), bobId) << "signed in until the popup is closed";
    ASSERT_TRUE(tapInPopup("button"));
    EXPECT_TRUE(until([&] { return signedInId().empty() && current<WelcomeScreen>() != nullptr; }))
        << currentScreenName();
    run(60000);
    EXPECT_EQ(refused("push/poll"), 1) << "no poll with the lost session after it";
}

}  // namespace
}  // namespace qx::test
