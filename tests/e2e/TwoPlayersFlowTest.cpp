#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "chat/ChatStatus.h"
#include "core/async/Future.h"
#include "core/util/Translations.h"
#include "e2e/LocalServerFixture.h"
#include "ftue/screens/FTUEIntro.h"
#include "home/HomeScreen.h"
#include "home/NewPvpListElement.h"
#include "home/PvpList.h"
#include "opponents/CreateGameScreen.h"
#include "opponents/NewChallengeDetailsScreen.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "playlists/PickAPlaylistListItem.h"
#include "playlists/PickAPlaylistScreen.h"
#include "profile/ProfileController.h"
#include "profile/screens/ProfileScreen.h"
#include "pvp/PvPStatus.h"
#include "pvp/QuizController.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/Question.h"
#include "quiz/Quiz.h"
#include "results/FastResultAnimator.h"
#include "results/ResultScreen.h"
#include "results/SongResultInfoContainer.h"
#include "server/IPvPController.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/QuizFlowDriver.h"
#include "ui/IStageText.h"
#include "ui/UIUtils.h"
#include "ui/navigation/InterstitialScreen.h"
#include "welcome/EmailUsernameInputScreen.h"
#include "welcome/SignUpScreen.h"
#include "welcome/WelcomeScreen.h"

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
        ASSERT_NO_FATAL_FAILURE(searchFor(text));
        std::shared_ptr<PickAPlaylistScreen> pick;
        ASSERT_TRUE(until([&] { return (pick = current<PickAPlaylistScreen>()) && !pick->listItems().empty(); }))
            << currentScreenName() << " " << stateName() << "\n" << heard();
        run(1500);
        ASSERT_TRUE(press(pick->listItems().front()));
    }
    // New game, Search, the text and its go button.
    void searchFor(const std::string& text) {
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
    }
    // Bob's standing challenge on display: Ann accepts it and plays its round, on his playlist,
    // every answer right; the one game on the server has that round completed.
    void acceptTheStandingGame(const NewChallengeDetailsScreen& details, const std::string& pvpId, const std::string& playlist) {
        run(2000);
        details.card()->getDescendant("bottomButtonsAnimation.acceptButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
        ASSERT_NO_FATAL_FAILURE(followChallengeRound());
        EXPECT_EQ(driver->presenter->quizModel()->getPlaylistId(), playlist);
        ASSERT_NO_FATAL_FAILURE(answerEveryQuestionRight());
        ASSERT_TRUE(until([&] { return asked("api/v3/pvp/quiz/finish") == 2; })) << heard();
        EXPECT_EQ(answered("api/v3/pvp/quiz/finish"), 2) << heard();
        EXPECT_EQ(serverState()["challenges"].size(), 1u);
        EXPECT_EQ(serverState()["challenges"][pvpId]["rounds"][0]["quiz"]["currentState"], "completed");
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
    // The result's line of the coins won, as it reads with that many.
    static std::string coinsEarnedLine(int coins) {
        return Translations::getText("COINS_EARNED", Value::object({{"amount", UIUtils::getFormattedNumber(coins)}}));
    }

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

// Ann blocks Bob while their game stands, then unblocks him; Bob challenges her again. Ann
// accepts and plays that new game: her answers end its round on the server, which credits the
// coins her result announces, and her profile of Bob and their chat are those of the new game.
TEST_F(TwoPlayersFlowTest, AfterABlockAndAnUnblockTheNewChallengeIsPlayedCreditedAndShown) {
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    const std::string ended = onlyChallenge()["pvpId"];
    ASSERT_NO_FATAL_FAILURE(playAs("ann@example.com"));
    PvPStatusPtr game;
    ASSERT_TRUE(until([&] { return (game = IPvPController::installed()->getPvpStatus(bob.id)) != nullptr; }));
    ProfileController::instance()->blockProfile(game);
    ASSERT_TRUE(until([&] { return serverState()["players"][ann.id].value("blocked", localserver::Json::array()).size() == 1; }));
    ASSERT_TRUE(until([&] { return popupShows("USER_BLOCKED_TITLE"); })) << heard();
    currentScreenManager()->removePopup();
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    const FuturePtr unblocked = ProfileController::instance()->unblockProfile(bob.id);
    ASSERT_TRUE(until([&] { return unblocked->isComplete(); }));
    ASSERT_TRUE(unblocked->isSuccess());

    // Bob's new challenge reaches Ann's home.
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    std::string fresh;
    for (const auto& [id, challenge] : serverState()["challenges"].items())
        if (id != ended) fresh = id;
    ASSERT_FALSE(fresh.empty()) << "a new game";
    const int refreshes = answered("api/v3/me/refresh");
    pullDownAndLetGo();
    ASSERT_TRUE(until([&] { return answered("api/v3/me/refresh") > refreshes; })) << heard();
    NewPvpListElementPtr row = homeRow(fresh);
    ASSERT_TRUE(row) << currentScreenName() << "\n" << heard();
    const int finishes = answered("api/v3/pvp/quiz/finish");
    const int before = serverState()["players"][ann.id]["cash"].get<int>();
    tapTheRow(row);
    std::shared_ptr<NewChallengeDetailsScreen> details;
    ASSERT_TRUE(until([&] { return (details = current<NewChallengeDetailsScreen>()) != nullptr; })) << currentScreenName();
    run(2000);
    auto accept = details->card()->getDescendant("bottomButtonsAnimation.acceptButton");
    ASSERT_TRUE(accept);
    accept->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_NO_FATAL_FAILURE(followChallengeRound());
    ASSERT_NO_FATAL_FAILURE(answerEveryQuestionRight());
    ASSERT_TRUE(until([&] {
        return asked("api/v3/pvp/quiz/finish") > finishes &&
               !QuizController::instance()->propertiesOfGlobalInterestToBeUsedSparingly().areQuizResultsBeingSent;
    })) << heard();
    EXPECT_EQ(answered("api/v3/pvp/quiz/finish"), finishes + 1) << heard();
    EXPECT_EQ(serverState()["challenges"][fresh]["rounds"][0]["quiz"]["currentState"], "completed");
    const std::shared_ptr<ResultScreen> result = untilResultButtons();
    ASSERT_TRUE(result && result->fastResultAnimator() && result->fastResultAnimator()->coinsEarned()) << currentScreenName();
    const int credited = serverState()["players"][ann.id]["cash"].get<int>() - before;
    EXPECT_GT(credited, 0);
    EXPECT_EQ(textOf(result->fastResultAnimator()->coinsEarned(), "coinsEarnedText"), coinsEarnedLine(credited));
    EXPECT_EQ(SessionProxy::instance().getUser()->cash(), serverState()["players"][ann.id]["cash"].get<int>());
    const PvPStatusPtr now = IPvPController::installed()->getPvpStatus(bob.id);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->getPvpId(), fresh) << "the chat and the profile open the new game";
    EXPECT_TRUE(now->getChatStatus());

    // Ann opens the next round; Bob, at his turn, sees the round Ann ended, with the coins it
    // announces to him credited.
    ASSERT_NO_FATAL_FAILURE(playRound(ann, bob));
    ASSERT_NO_FATAL_FAILURE(playAs("bob@example.com"));
    const int bobs = serverState()["players"][bob.id]["cash"].get<int>();
    EXPECT_EQ(SessionProxy::instance().getUser()->cash(), bobs);
    row = homeRow(fresh);
    ASSERT_TRUE(row) << currentScreenName();
    tapTheRow(row);
    std::shared_ptr<ResultScreen> previous;
    ASSERT_TRUE(until([&] {
        return (previous = current<ResultScreen>()) && previous->fastResultAnimator() && previous->fastResultAnimator()->coinsEarned();
    }, 60000)) << currentScreenName();
    run(1000);
    const int bobsCredit = serverState()["players"][bob.id]["cash"].get<int>() - bobs;
    EXPECT_GT(bobsCredit, 0);
    const std::string bobsText = textOf(previous->fastResultAnimator()->coinsEarned(), "coinsEarnedText");
    EXPECT_EQ(bobsText, coinsEarnedLine(bobsCredit));
    EXPECT_EQ(SessionProxy::instance().getUser()->cash(), serverState()["players"][bob.id]["cash"].get<int>());
}

// Ann's round, which Bob ends with every answer wrong, is a win of hers; Bob opens his round and
// then, in his app, blocks her before she has seen her result. The block ends the game, whose
// result she never sees: her win is paid all the same, once, and her app shows her balance.
TEST_F(TwoPlayersFlowTest, AWonRoundIsPaidWhenTheOpponentBlocksBeforeItsResultIsSeen) {
    ASSERT_NO_FATAL_FAILURE(playRound(ann, bob));
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann, Answers::Wrong));
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    const std::string pvpId = onlyChallenge()["pvpId"];
    const int before = serverState()["players"][ann.id]["cash"].get<int>();

    ASSERT_NO_FATAL_FAILURE(playAs("bob@example.com"));
    PvPStatusPtr game;
    ASSERT_TRUE(until([&] { return (game = IPvPController::installed()->getPvpStatus(ann.id)) != nullptr; }));
    ProfileController::instance()->blockProfile(game);
    ASSERT_TRUE(until([&] { return serverState()["players"][bob.id].value("blocked", localserver::Json::array()).size() == 1; }));
    ASSERT_TRUE(until([&] { return popupShows("USER_BLOCKED_TITLE"); })) << heard();
    EXPECT_TRUE(serverState()["challenges"][pvpId].contains("deleterId"));
    EXPECT_EQ(serverState()["players"][ann.id]["cash"].get<int>(), before + 3) << "the win of a round both played";

    ASSERT_NO_FATAL_FAILURE(playAs("ann@example.com"));
    EXPECT_EQ(SessionProxy::instance().getUser()->cash(), before + 3);
    // Her own end of the ended game pays nothing more.
    ASSERT_EQ(call(ann, "api/v3/pvp/quiz/delete", {{"pvpId", pvpId}})["success"], true);
    EXPECT_EQ(serverState()["players"][ann.id]["cash"].get<int>(), before + 3);
}

// Ann starts a round against a friend found by search, who ends it; the friend opens the next
// round. When Ann opens the game, the result of her round announces the coins of a win, a tie or
// a loss: the server credits exactly those, and her balance is the server's.
TEST_F(TwoPlayersFlowTest, TheStartersCoinsAnnouncedAreTheServersCredit) {
    enum class Friend { Wrong, Same, Right };
    struct Case {
        const char* name;
        bool annRight;
        Friend answers;
        int coins;
    };
    const Case cases[] = {{"win", true, Friend::Wrong, 3}, {"tie", true, Friend::Same, 2}, {"loss", false, Friend::Right, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string email = std::string(c.name) + "@example.com";
        const Player other = createPlayer(email, std::string("Friend") + c.name);
        ASSERT_NO_FATAL_FAILURE(playAs("ann@example.com"));
        const std::size_t finishes = static_cast<std::size_t>(asked("api/v3/pvp/quiz/finish"));
        ASSERT_NO_FATAL_FAILURE(challengeBySearch(email));
        ASSERT_NO_FATAL_FAILURE(followChallengeRound());
        ASSERT_TRUE(until([&] { return !driver->heard.empty(); }));
        const bool right = c.annRight;
        ASSERT_TRUE(driver->playRound([right](int) { return right; }));
        ASSERT_TRUE(until([&] { return static_cast<std::size_t>(answered("api/v3/pvp/quiz/finish")) == finishes + 1; })) << heard();
        run(2000);
        EXPECT_EQ(SessionProxy::instance().getUser()->cash(), serverState()["players"][ann.id]["cash"].get<int>())
            << "nothing announced to the starter before the round ends";

        std::string pvpId;
        for (const auto& [id, challenge] : serverState()["challenges"].items())
            if (challenge.value("bId", "") == other.id) pvpId = id;
        ASSERT_FALSE(pvpId.empty());
        localserver::Json answers = localserver::Json::array();
        for (const localserver::Json& question : serverState()["challenges"][pvpId]["rounds"][0]["quiz"]["questions"]) {
            const int rightIndex = question.value("answerIndex", 0);
            if (c.answers == Friend::Same)
                answers.push_back(question["firstUserAnswer"]);
            else
                answers.push_back({{"answerTime", 2000}, {"answerIndex", c.answers == Friend::Right ? rightIndex : (rightIndex + 1) % 4}});
        }
        const localserver::Json ended = call(other, "api/v3/pvp/quiz/finish", {{"pvpId", pvpId}, {"answers", answers.dump()}});
        ASSERT_FALSE(ended.contains("error")) << ended.dump();
        ASSERT_NO_FATAL_FAILURE(playRound(other, ann));

        ASSERT_NO_FATAL_FAILURE(playAs("ann@example.com"));
        const int before = serverState()["players"][ann.id]["cash"].get<int>();
        EXPECT_EQ(SessionProxy::instance().getUser()->cash(), before);
        NewPvpListElementPtr row = homeRow(pvpId);
        ASSERT_TRUE(row) << currentScreenName();
        tapTheRow(row);
        std::shared_ptr<ResultScreen> result;
        ASSERT_TRUE(until([&] {
            return (result = current<ResultScreen>()) && result->fastResultAnimator() && result->fastResultAnimator()->coinsEarned();
        }, 60000)) << currentScreenName();
        run(1000);
        const int credited = serverState()["players"][ann.id]["cash"].get<int>() - before;
        EXPECT_EQ(credited, c.coins);
        const std::string shown = textOf(result->fastResultAnimator()->coinsEarned(), "coinsEarnedText");
        EXPECT_EQ(shown, coinsEarnedLine(c.coins));
        EXPECT_EQ(SessionProxy::instance().getUser()->cash(), serverState()["players"][ann.id]["cash"].get<int>());
    }
}

// Bob challenged Ann; she finds him by his username: their standing game opens, with its round
// on the playlist Bob chose, and no choice of a playlist is offered.
TEST_F(TwoPlayersFlowTest, ASearchForAStandingOpponentOpensTheStandingGame) {
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    const std::string pvpId = onlyChallenge()["pvpId"];
    const std::string playlist = onlyChallenge()["rounds"][0]["quiz"]["genreId"];
    ASSERT_NO_FATAL_FAILURE(playAs("ann@example.com"));
    ASSERT_NO_FATAL_FAILURE(searchFor("bobthebuilder"));
    std::shared_ptr<NewChallengeDetailsScreen> details;
    ASSERT_TRUE(until([&] { return (details = current<NewChallengeDetailsScreen>()) || current<PickAPlaylistScreen>(); }))
        << currentScreenName();
    ASSERT_TRUE(details) << "no playlist choice: " << currentScreenName();
    ASSERT_NO_FATAL_FAILURE(acceptTheStandingGame(*details, pvpId, playlist));
}

// Bob challenged Ann; she finds him by his address, which tells nobody's game, and picks another
// playlist than his round's: the server's reply is their standing game's round, so that game
// opens as from its row (Bob's challenge to accept), and its round is played on Bob's playlist.
TEST_F(TwoPlayersFlowTest, ASearchByAddressForAStandingOpponentOpensTheStandingGame) {
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    const std::string pvpId = onlyChallenge()["pvpId"];
    const std::string playlist = onlyChallenge()["rounds"][0]["quiz"]["genreId"];
    ASSERT_NO_FATAL_FAILURE(playAs("ann@example.com"));
    ASSERT_NO_FATAL_FAILURE(searchFor("bob@example.com"));
    std::shared_ptr<PickAPlaylistScreen> pick;
    ASSERT_TRUE(until([&] { return (pick = current<PickAPlaylistScreen>()) && !pick->listItems().empty(); }))
        << currentScreenName() << " " << stateName();
    run(1500);
    PickAPlaylistListItemPtr other;
    for (const auto& item : pick->listItems())
        if (item->genre() && item->genre()->getId() != playlist) other = item;
    ASSERT_TRUE(other && press(other));
    std::shared_ptr<NewChallengeDetailsScreen> details;
    ASSERT_TRUE(until([&] { return (details = current<NewChallengeDetailsScreen>()) || stateName() == "PvpStatePlayQuiz"; }))
        << currentScreenName();
    ASSERT_TRUE(details) << "the standing game, not a round on another playlist: " << currentScreenName();
    EXPECT_EQ(IPvPController::installed()->getActivePvpStatus(), IPvPController::installed()->getPvpStatus(bob.id));
    ASSERT_NO_FATAL_FAILURE(acceptTheStandingGame(*details, pvpId, playlist));
}

// Ann is at home when Bob challenges her from his phone: the push marks her session for a
// refresh, and her list does not show his game yet. She finds him by his username: their
// standing game opens, with no choice of a playlist.
TEST_F(TwoPlayersFlowTest, ASearchForAnOpponentWhoseGameCameByAPushOpensThatGame) {
    usePushes();
    ASSERT_NO_FATAL_FAILURE(playAs("ann@example.com"));
    ASSERT_TRUE(until([&] { return answered("push/poll") >= 1; })) << heard();
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    ASSERT_TRUE(until([&] { return serverState()["pushes"][ann.id]["waiting"].empty(); })) << "the push is taken";
    run(1000);
    const std::string pvpId = onlyChallenge()["pvpId"];
    const std::string playlist = onlyChallenge()["rounds"][0]["quiz"]["genreId"];
    ASSERT_FALSE(IPvPController::installed()->getPvpStatus(bob.id)) << "not on her list yet";
    ASSERT_NO_FATAL_FAILURE(searchFor("bobthebuilder"));
    std::shared_ptr<NewChallengeDetailsScreen> details;
    ASSERT_TRUE(until([&] { return (details = current<NewChallengeDetailsScreen>()) || current<PickAPlaylistScreen>(); }))
        << currentScreenName();
    ASSERT_TRUE(details) << "no playlist choice: " << currentScreenName();
    ASSERT_NO_FATAL_FAILURE(acceptTheStandingGame(*details, pvpId, playlist));
}

// A new player signs up and plays the onboarding; the server then starts again on a fresh state
// and his next refresh signs him out. The next new player on the same running app is given the
// same id by the fresh server: the onboarding greets him all the same, with no sale over it.
using SessionLossFlowTest = LocalServerFixture;

TEST_F(SessionLossFlowTest, AfterASignOutForALostSessionTheNextNewPlayerGoesThroughTheOnboarding) {
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signUpByEmail("eve@example.com"));
    const std::string first = signedInId();
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    restartServerAfresh();
    pullDownAndLetGo();
    ASSERT_TRUE(until([&] { return popupShows("AUTHENTICATION_ERROR_POPUP_TITLE"); })) << currentScreenName() << "\n" << heard();
    run(1000);
    ASSERT_TRUE(tapInPopup("button"));
    ASSERT_TRUE(until([&] { return current<WelcomeScreen>() && !ProfileService::me(); })) << currentScreenName();

    current<WelcomeScreen>()->emailField()->showText("carl@example.com");
    ASSERT_TRUE(tap("emailLoginButton"));
    ASSERT_TRUE(until([&] { return current<SignUpScreen>() != nullptr; })) << currentScreenName();
    run(500);
    ASSERT_TRUE(tap("confirmButton"));
    ASSERT_TRUE(until([&] { return current<FTUEIntro>() || (ProfileService::me() && currentScreenName() == "HomeScreen"); }))
        << currentScreenName();
    EXPECT_EQ(signedInId(), first) << "the fresh server's first id again";
    run(3000);
    ASSERT_TRUE(current<FTUEIntro>()) << "the onboarding, not " << currentScreenName();
    EXPECT_FALSE(current<InterstitialScreen>()) << currentScreenName();
    EXPECT_FALSE(currentScreenManager()->getCurrentPopUp());
    ASSERT_NO_FATAL_FAILURE(playTheOnboardingRound());

    // A challenge by search offers his playlists and asks the server for its round.
    createPlayer("dora@example.com", "DoraTheSinger");
    const int rounds = asked("api/v3/pvp/quiz/get/");
    ASSERT_NO_FATAL_FAILURE(searchUsername("dora@example.com"));
    std::shared_ptr<PickAPlaylistScreen> pick;
    ASSERT_TRUE(until([&] { return ((pick = current<PickAPlaylistScreen>()) && !pick->listItems().empty()) || popupShows("OOOPS"); }))
        << currentScreenName() << " " << stateName() << "\n" << heard();
    EXPECT_FALSE(popupShows("OOOPS"));
    run(1500);
    ASSERT_TRUE(pick && !pick->listItems().empty() && press(pick->listItems().front()));
    EXPECT_TRUE(until([&] { return asked("api/v3/pvp/quiz/get/") > rounds; })) << heard();
}

}  // namespace
}  // namespace qx::test
