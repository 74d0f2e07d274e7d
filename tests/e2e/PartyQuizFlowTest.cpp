#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/sdk/Vono.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartyQuizScreenController.h"
#include "party/round/PartyGameplayView.h"
#include "party/round/PartyQuizScreen.h"
#include "party/round/PostgameView.h"
#include "party/round/PregameView.h"
#include "platform/display/MouseEvent.h"
#include "quiz/MobileSongPlayerManager.h"
#include "server/MobileAuthController.h"

namespace qx::test {
namespace {

// A party round on its screen, from the party's play button to the songs recap, against the
// local server: the real manager, round controller, screen and views, clips from the server.
class PartyQuizFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        createAccount();
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        afterStart();
    }

    // The app installs no clip player manager yet: the client's one, as the round tests do.
    void afterStart() {
        ASSERT_TRUE(until([&] { return dailyParty() != nullptr; }));
        songs = std::make_shared<MobileSongPlayerManager>();
        SongPlayerManager::install(songs.get());
        for (const char* name : {"PartySongsScreen", "PartyListScreen", "PartyDetailsScreen", "PartyFTUEScreen"})
            if (!ClassName::isRegistered(name)) standIns().screen(name);
    }
    const localserver::Json& standing() const { return serverState()["players"][signedInId()]["party"]["events"][dailyPartyId()]; }
    PartyQuizPlaythroughPtr round() const {
        auto* manager = PartyManager::installed();
        return manager && manager->roundController() ? manager->roundController()->playthrough() : nullptr;
    }

    // Answers the question up right once its buttons take touches; false when none comes.
    bool answerRight() {
        std::shared_ptr<PartyQuizScreen> screen = current<PartyQuizScreen>();
        if (!screen) return false;
        if (!until([&] { return screen->gameplayView() && screen->gameplayView()->listeningForPresses(); }, 60000)) {
            ADD_FAILURE() << "countdown " << (screen->pregameView() && screen->pregameView()->countdown()) << " gameplay visible "
                          << screen->gameplayClip()->visible() << " starts " << answered("api/v3/party/quiz/start") << " state "
                          << (round() ? round()->state() : "none") << " loaded " << (songs != nullptr);
            return false;
        }
        run(700);
        const int index = round() ? round()->getCurrentQuestionIndex() : -1;
        const DisplayObjectPtr button = screen->gameplayView()->answerButton(screen->gameplayView()->correctIndex());
        button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_DOWN));
        button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_UP));
        if (!until([&] {
                const auto now = round();
                return now && now->myQuizAnswers()->answers().size() > static_cast<std::size_t>(index);
            }, 5000)) {
            ADD_FAILURE() << "no answer: index " << index << " right " << screen->gameplayView()->correctIndex() << " paused "
                          << screen->gameplayView()->paused << " held " << screen->gameplayView()->answerHeld();
            return false;
        }
        return until([&] { return round() && round()->getCurrentQuestionIndex() > index; }, 10000) || index == 9;
    }
};

TEST_F(PartyQuizFlowTest, FromThePlayButtonThePlayerSeesThePregameTenQuestionsAndThePostgameThenTheSongsRecap) {
    FuturePtr play = PartyManager::installed()->playOrChoosePowerups(dailyParty());
    ASSERT_TRUE(until([&] { return current<PartyQuizScreen>() != nullptr; }));
    std::shared_ptr<PartyQuizScreen> screen = current<PartyQuizScreen>();
    EXPECT_EQ(screen->tournamentId(), dailyPartyId());
    ASSERT_TRUE(until([&] { return screen->pregameView() && screen->pregameView()->flipped(); }, 60000))
        << "the pregame reveals the playlist and the opponents";
    for (int q = 0; q < 10; ++q) ASSERT_TRUE(answerRight()) << "question " << q + 1;
    EXPECT_EQ(answered("api/v3/party/quiz/start"), 1);
    ASSERT_TRUE(until([&] { return answered("api/v3/party/quiz/finish") == 1; }));
    ASSERT_TRUE(until([&] { return screen->postgameView() && screen->postgameView()->footerShownCount() > 0; }, 60000))
        << "the postgame runs to its footer";
    const MovieClipPtr& footer = screen->postgameView()->footer();
    ASSERT_TRUE(footer && footer->getChildByName("nextButton"));
    footer->getChildByName("nextButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(until([&] { return currentScreenName() == "PartySongsScreen"; }));
    EXPECT_EQ(standing()["roundsPlayed"], 1);
    EXPECT_TRUE(standing()["myScore"].get<int>() > 0);
}

TEST_F(PartyQuizFlowTest, KilledMidRoundAndRestartedThePlayButtonResumesAfterTheAnswersGiven) {
    PartyManager::installed()->playOrChoosePowerups(dailyParty());
    ASSERT_TRUE(until([&] { return current<PartyQuizScreen>() != nullptr; }));
    for (int q = 0; q < 4; ++q) ASSERT_TRUE(answerRight()) << "question " << q + 1;
    ASSERT_EQ(answered("api/v3/party/quiz/start"), 1);

    stopApp();
    ASSERT_TRUE(startApp());
    afterStart();
    PartyManager::installed()->playOrChoosePowerups(dailyParty());
    ASSERT_TRUE(until([&] { return current<PartyQuizScreen>() != nullptr; }));
    ASSERT_TRUE(round());
    EXPECT_EQ(round()->myQuizAnswers()->answers().size(), 4u) << "the answers given before";
    ASSERT_TRUE(until([&] { return round()->getCurrentQuestionIndex() == 4; }, 60000)) << "the round goes on at question 5";
    for (int q = 4; q < 10; ++q) ASSERT_TRUE(answerRight()) << "question " << q + 1;
    ASSERT_TRUE(until([&] { return answered("api/v3/party/quiz/finish") == 1; }));
    EXPECT_EQ(answered("api/v3/party/quiz/start"), 1) << "the resumed round is not started again";
    EXPECT_EQ(standing()["roundsPlayed"], 1);
    const localserver::Json& rounds = serverState()["partyRounds"];
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds.begin().value()["answers"].size(), 10u) << "the server keeps the round's ten answers";
}

}  // namespace
}  // namespace qx::test
