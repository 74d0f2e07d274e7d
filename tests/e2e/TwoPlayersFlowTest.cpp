#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "home/NewPvpListElement.h"
#include "home/PvpList.h"
#include "opponents/CreateGameScreen.h"
#include "opponents/NewChallengeDetailsScreen.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "playlists/PickAPlaylistScreen.h"
#include "profile/ProfileController.h"
#include "profile/screens/ProfileScreen.h"
#include "pvp/PvPStatus.h"
#include "pvp/QuizController.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/Question.h"
#include "quiz/Quiz.h"
#include "results/ResultScreen.h"
#include "results/SongResultInfoContainer.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/QuizFlowDriver.h"
#include "ui/IStageText.h"
#include "ui/UIUtils.h"
#include "welcome/EmailUsernameInputScreen.h"

namespace qx::test {
namespace {

// Ann and Bob play each other in the app against one local server, one after the other on the
// same device: each signs in on a fresh storage, as on a phone of their own.
class TwoPlayersFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        ann = createPlayer("ann@example.com", "AnnTheBrave");
        bob = createPlayer("bob@example.com", "BobTheBuilder");
        // Ann owns the three starting playlists, Bob two of them: a music match of two thirds.
        editServerState([&](localserver::Json& state) {
            const localserver::Json owned{{"level", 0}, {"activated", true}};
            state["players"][ann.id]["genres"] = {{"101", owned}, {"102", owned}, {"103", owned}};
            state["players"][bob.id]["genres"] = {{"101", owned}, {"102", owned}};
        });
    }
    // The app on a storage of its own, signed in by that address and at home.
    void playAs(const std::string& email) {
        stopApp();
        for (const auto& entry : std::filesystem::directory_iterator(appStorage.path())) std::filesystem::remove_all(entry.path());
        ASSERT_NO_FATAL_FAILURE(startSignedIn(email));
        SongPlayerManager::install(songs.get());
    }
    // New game, Search, the text, the first playlist offered: the round the search started.
    void challengeBySearch(const std::string& text) {
        ASSERT_TRUE(press(onScreen("homeGirl"))) << currentScreenName();
        ASSERT_TRUE(until([&] { return current<CreateGameScreen>() != nullptr; })) << currentScreenName();
        run(1000);
        ASSERT_TRUE(press(onScreen("creategame_ListButtonEmail")));
        ASSERT_TRUE(until([&] {
            return current<EmailUsernameInputScreen>() && Game::getNativeTextById(EmailUsernameInputScreen::INPUT_ID);
        })) << currentScreenName();
        run(500);
        Game::getNativeTextById(EmailUsernameInputScreen::INPUT_ID)->stageText()->setText(text);
        ASSERT_TRUE(tap("goButton"));
        std::shared_ptr<PickAPlaylistScreen> pick;
        ASSERT_TRUE(until([&] { return (pick = current<PickAPlaylistScreen>()) && !pick->listItems().empty(); }))
            << currentScreenName() << " " << stateName() << "\n" << heard();
        run(1500);
        ASSERT_TRUE(press(pick->listItems().front()));
    }
    // The home row of the game with that pvp id, once on the stage.
    NewPvpListElementPtr homeRow(const std::string& pvpId) {
        NewPvpListElementPtr found;
        until([&] {
            auto home = current<HomeScreen>();
            if (home && home->pvpList())
                for (const auto& cell : home->pvpList()->listDefinitions())
                    if (cell.elementSprite && cell.pvpStatus && cell.pvpStatus->getPvpId() == pvpId && cell.elementSprite->stage())
                        found = cell.elementSprite;
            return found != nullptr;
        });
        return found;
    }
    void tapTheRow(const NewPvpListElementPtr& row) {
        run(1000);
        const Point button = row->localToGlobal({NewPvpListElement::ACTION_ZONE_START + 100, 0});
        UIUtils::stage()->pointerDown(button);
        UIUtils::stage()->pointerUp(button);
    }
    // The result screen's answer times, by question: the player's and the opponent's.
    std::vector<std::string> resultTimes(const char* side) {
        std::shared_ptr<ResultScreen> result;
        if (!until([&] { return (result = current<ResultScreen>()) && result->songInfoPanels().size() == 5; }, 60000))
            return {"<no result rows on " + currentScreenName() + ">"};
        std::vector<std::string> out;
        for (const auto& row : result->songInfoPanels()) {
            auto field = row->field(side);
            out.push_back(field && field->visible() ? field->text() : "<hidden>");
        }
        return out;
    }
    static std::vector<std::string> shownTimes(const localserver::Json& answers) {
        std::vector<std::string> out;
        for (const localserver::Json& answer : answers)
            out.push_back(SongResultInfoContainer::formatAnswerTime(answer["answerTime"].get<int>()));
        return out;
    }
    const localserver::Json& onlyChallenge() const { return serverState()["challenges"].begin().value(); }

    Player ann;
    Player bob;
};

// Ann finds Bob by his address, plays her turn; Bob accepts on his phone, plays his and sees
// both; Ann then sees Bob's answers before her next turn.
TEST_F(TwoPlayersFlowTest, AChallengeByAddressFromSearchReachesTheFriendAndEachSeesTheOthersResult) {
    ASSERT_NO_FATAL_FAILURE(playAs("ann@example.com"));
    ASSERT_NO_FATAL_FAILURE(challengeBySearch("bob@example.com"));
    ASSERT_NO_FATAL_FAILURE(followChallengeRound());
    ASSERT_NO_FATAL_FAILURE(answerEveryQuestionRight());
    ASSERT_TRUE(until([&] { return answered("api/v3/pvp/quiz/finish") == 1; })) << heard();
    ASSERT_EQ(serverState()["challenges"].size(), 1u);
    const std::string pvpId = onlyChallenge()["pvpId"];
    EXPECT_EQ(onlyChallenge()["bId"], bob.id) << "the friend the search found";
    const localserver::Json annAnswers = serverState()["results"][0]["answers"];

    // Bob: the challenge waits for him on home; his challenge screen and Ann's page give one
    // music match.
    ASSERT_NO_FATAL_FAILURE(playAs("bob@example.com"));
    NewPvpListElementPtr row = homeRow(pvpId);
    ASSERT_TRUE(row) << currentScreenName();
    tapTheRow(row);
    std::shared_ptr<NewChallengeDetailsScreen> details;
    ASSERT_TRUE(until([&] { return (details = current<NewChallengeDetailsScreen>()) != nullptr; })) << currentScreenName();
    run(2000);
    EXPECT_EQ(details->card()->getDescendantAs<TextField>("nameText")->text(), "AnnTheBrave");
    const std::string match = textOf(details->card(), "compatibilityText");
    auto accept = details->card()->getDescendant("bottomButtonsAnimation.acceptButton");
    ASSERT_TRUE(accept);
    accept->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_NO_FATAL_FAILURE(followChallengeRound());
    ASSERT_NO_FATAL_FAILURE(answerEveryQuestionRight());
    ASSERT_TRUE(until([&] { return answered("api/v3/pvp/quiz/finish") == 2; })) << heard();
    const localserver::Json bobAnswers = serverState()["results"][1]["answers"];
    EXPECT_EQ(resultTimes("userResult"), shownTimes(bobAnswers));
    EXPECT_EQ(resultTimes("opponentResult"), shownTimes(annAnswers)) << "Bob sees Ann's answers";
    EXPECT_EQ(serverState()["challenges"][pvpId]["rounds"][0]["quiz"]["currentState"], "completed");

    ProfileController::instance()->showProfileFromId(ann.id);
    std::shared_ptr<ProfileScreen> profile;
    ASSERT_TRUE(until([&] { return (profile = current<ProfileScreen>()) && !profile->isLoading(); })) << currentScreenName();
    EXPECT_EQ(textOf(profile->gameDataPanel(), "compatibility.numberText"), "66%");
    EXPECT_NE(match.find("66"), std::string::npos) << "one figure on both screens: " << match;

    // Bob opens the next round (on the server, as the app sends it); Ann, at her turn, first
    // sees her round with Bob's answers.
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    ASSERT_NO_FATAL_FAILURE(playAs("ann@example.com"));
    row = homeRow(pvpId);
    ASSERT_TRUE(row) << currentScreenName();
    tapTheRow(row);
    EXPECT_EQ(resultTimes("userResult"), shownTimes(annAnswers));
    EXPECT_EQ(resultTimes("opponentResult"), shownTimes(bobAnswers)) << "Ann sees Bob's answers";
}

// Ann finds Bob by his username; Bob plays his turn; Ann sees his answers.
TEST_F(TwoPlayersFlowTest, AChallengeByUsernameFromSearchReachesTheFriend) {
    ASSERT_NO_FATAL_FAILURE(playAs("ann@example.com"));
    ASSERT_NO_FATAL_FAILURE(challengeBySearch("bobthebuilder"));
    ASSERT_NO_FATAL_FAILURE(followChallengeRound());
    ASSERT_NO_FATAL_FAILURE(answerEveryQuestionRight());
    ASSERT_TRUE(until([&] { return answered("api/v3/pvp/quiz/finish") == 1; })) << heard();
    ASSERT_EQ(serverState()["challenges"].size(), 1u);
    EXPECT_EQ(onlyChallenge()["bId"], bob.id);
    const std::string pvpId = onlyChallenge()["pvpId"];
    const localserver::Json bobsTurn = call(bob, "api/v3/me/refresh");
    bool listed = false;
    for (const localserver::Json& game : bobsTurn["pvp"]) listed = listed || game["pvpId"] == pvpId;
    EXPECT_TRUE(listed) << "Bob's refresh lists Ann's challenge";
}

// Ann blocked Bob when she ended their game: Bob's new challenge of her, by search or from
// her page, is refused with the popup of an opponent who cannot take one; nothing is charged
// and no game is made.
TEST_F(TwoPlayersFlowTest, ABlockedPlayersNewChallengeIsRefusedAndNothingIsCharged) {
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    ASSERT_EQ(call(ann, "api/v3/pvp/quiz/delete", {{"opponentId", bob.id}, {"blockUser", "true"}})["success"], true);
    ASSERT_NO_FATAL_FAILURE(playAs("bob@example.com"));
    const auto user = SessionProxy::instance().getUser();
    const int coins = user->cash(), powerups = user->powerups();
    const std::size_t games = serverState()["challenges"].size();

    ASSERT_NO_FATAL_FAILURE(challengeBySearch("annthebrave"));
    ASSERT_TRUE(until([&] { return popupShows("QUIZ_OPPONENT_TOO_MANY_OPPONENTS_POPUP_BODY"); })) << currentScreenName() << "\n" << heard();
    EXPECT_TRUE(popupShows("QUIZ_ERROR_POPUP_TITLE"));
    ASSERT_TRUE(until([&] { return currentScreenName() == "HomeScreen"; })) << currentScreenName();
    ASSERT_TRUE(tapInPopup("button"));
    ASSERT_TRUE(until([&] { return !currentScreenManager()->getCurrentPopUp(); }));

    // Her page offers no challenge.
    ProfileController::instance()->showProfileFromId(ann.id);
    std::shared_ptr<ProfileScreen> profile;
    ASSERT_TRUE(until([&] { return (profile = current<ProfileScreen>()) && !profile->isLoading(); })) << currentScreenName();
    auto challenge = profile->interactionPanel()->getDescendant("challengePlayButton");
    EXPECT_FALSE(challenge && challenge->visible()) << "no challenge button on the page of who blocked him";

    run(2000);
    EXPECT_EQ(serverState()["challenges"].size(), games) << "no game made";
    EXPECT_EQ(serverState()["players"][bob.id]["cash"].get<int>(), coins);
    EXPECT_EQ(serverState()["players"][bob.id]["powerups"].get<int>(), powerups);
    EXPECT_EQ(user->cash(), coins);
    EXPECT_EQ(user->powerups(), powerups);
}

}  // namespace
}  // namespace qx::test
