#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "localserver/ApiMessage.h"
#include "opponents/FriendsHomeList.h"
#include "opponents/PreviousOpponentsScreen.h"
#include "platform/Event.h"
#include "server/MobileAuthController.h"
#include "server/SessionController.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx::test {
namespace {

// The previous opponents of a signed-in player, the app against the local server.
class PreviousOpponentsFlowTest : public LocalServerFixture {
protected:
    struct Player {
        std::string id;
        std::string token;
    };

    Player createPlayer(const std::string& email, const std::string& username) {
        const localserver::ApiReply reply = server().handle(localserver::ApiRequest::form(
            "api/v3/account/create",
            {{"email", email}, {"username", username}, {"passwordHash", MobileAuthController::hash("pw")}}));
        const localserver::Json body = localserver::Json::parse(reply.body);
        return {body["meData"].value("userId", ""), body["meData"].value("authToken", "")};
    }
    // A round of who against opponent, asked for and answered.
    void playRound(const Player& who, const Player& opponent) {
        const localserver::Json round = call(who, "api/v3/pvp/quiz/get/", {{"opponentId", opponent.id}});
        ASSERT_TRUE(round.contains("quiz")) << round.dump();
        localserver::Json answers = localserver::Json::array();
        for (const auto& question : round["quiz"]["questions"])
            answers.push_back({{"answerTime", 2000}, {"answerIndex", question.value("answerIndex", 0)}});
        const localserver::Json done = call(who, "api/v3/pvp/quiz/finish",
                                            {{"pvpId", round["pvpId"].get<std::string>()}, {"answers", answers.dump()}});
        ASSERT_FALSE(done.contains("error")) << done.dump();
    }
    localserver::Json call(const Player& who, const std::string& path,
                           std::vector<std::pair<std::string, std::string>> fields) {
        fields.emplace_back("userId", who.id);
        fields.emplace_back("authToken", who.token);
        return localserver::Json::parse(server().handle(localserver::ApiRequest::form(path, fields)).body);
    }
    int asked(const std::string& path) const {
        int n = 0;
        for (const std::string& line : serverLog) n += line.rfind("POST " + path, 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(PreviousOpponentsFlowTest, TheListShowsTwentyThenTheRestOnScrolling) {
    const Player ann = createPlayer("ann@example.com", "ann");
    for (int i = 0; i < 23; ++i) {
        const Player opponent = createPlayer("p" + std::to_string(i) + "@example.com", "player" + std::to_string(i));
        playRound(ann, opponent);
    }
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    // No Facebook on the desktop: the friends area is the connect button.
    auto home = current<HomeScreen>();
    ASSERT_TRUE(until([&] { return home->friendsArea() != nullptr; }));
    EXPECT_EQ(home->friendsArea(), home->friendsHomeList().connectButton());

    SessionController::instance().showPreviousOpponents();
    std::shared_ptr<PreviousOpponentsScreen> screen;
    ASSERT_TRUE(until([&] {
        screen = current<PreviousOpponentsScreen>();
        return screen && screen->rows().size() == 20;
    })) << currentScreenName();
    EXPECT_EQ(asked("api/v3/pvp/opponents/previous"), 1);
    screen->scrollController()->scrollToXY(0, 400);
    screen->scrollController()->dispatchEvent(std::make_shared<Event>(ScrollController::SCROLL_MOVE_STOP));
    ASSERT_TRUE(until([&] { return screen->rows().size() == 23; }));
    EXPECT_EQ(asked("api/v3/pvp/opponents/previous"), 2);
}

}  // namespace
}  // namespace qx::test
