/*
 * Plays whole rounds in the app against the local server and checks the result screen they end on.
 * A test first sends the server any request its round depends on, then signs in, starts a practice
 * round or a challenge through QuizController and hands the round's quiz machine to playTo. That
 * answers the questions and leaves the screen in result, which the checks read, in some tests even
 * after the app has moved on to another screen. The scroll suite plays the same challenge round
 * under each of its device profiles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/config/GameConstants.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "platform/display/Stage.h"
#include "practice/PracticeModeMachine.h"
#include "pvp/PvpMachine.h"
#include "pvp/PvpStateNewChallengeScreen.h"
#include "pvp/QuizController.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/Song.h"
#include "platform/DeviceProfile.h"
#include "quiz/screen/QuizScreen.h"
#include "results/GameHeader.h"
#include "results/ResultScreen.h"
#include "results/SongResultInfoContainer.h"
#include "server/UserStatusService.h"
#include "quiz/SoundBundler.h"
#include "support/FakeSoundManager.h"
#include "support/QuizFlowDriver.h"
#include "support/RecordingScreen.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenCallback.h"

namespace qx::test {
namespace {

// Rounds in the app against the local server that end on the real result screen, and leave it
// through its bottom set.
class ResultScreenFlowTest : public LocalServerFixture {
protected:
    // Signing in is left to each test, so that purchases, likes and challenges can be put on the
    // server first.
    void SetUp() override {
        me = createPlayer("ann@example.com");
    }
    void signIn() {
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
        SongPlayerManager::install(songs.get());
    }
    // Plays the round of the game machine on the quiz screen, every answer right, until the
    // result screen is current and its entry has settled.
    void playTo(const std::shared_ptr<QuizMachine>& quizMachine) {
        // The driver is made and attached only once the quiz screen is current.
        ASSERT_TRUE(until([&] { return current<QuizScreen>() != nullptr; })) << currentScreenName();
        driver = std::make_unique<QuizFlowDriver>(*Game::current()->screenManager());
        driver->follow(quizMachine);
        ASSERT_NO_FATAL_FAILURE(answerEveryQuestionRight());
        ASSERT_TRUE(until([&] { return current<ResultScreen>() != nullptr; })) << currentScreenName();
        Loop::current().advance(4000);
        result = current<ResultScreen>();
        ASSERT_TRUE(result);
    }
    // A challenge opened on the server against the bot, accepted and played to its result.
    void playChallengeRoundAgainstTheBot() {
        // Opened by a direct request in the player's name, before the app signs in, so the
        // challenge is already on the server when the app asks to play it.
        const localserver::ApiReply opened = server().handle(localserver::ApiRequest::form(
            "api/v3/pvp/quiz/get/", {{"opponentId", "bot-ava"}, {"userId", me.id}, {"authToken", me.token}}));
        ASSERT_NE(opened.body.find("quiz"), std::string::npos) << opened.body;
        signIn();
        standIns().screen("NewChallengeDetailsScreen");
        QuizController::instance()->playChallengeWithUserId("bot-ava");
        ASSERT_TRUE(until([&] { return currentScreenName() == "NewChallengeDetailsScreen"; })) << currentScreenName();
        current<RecordingScreen>()->dispatchEvent(PvpStateNewChallengeScreen::EVENT_ACCEPT_CHALLENGE);
        auto pvp = std::dynamic_pointer_cast<PvpMachine>(QuizController::instance()->stateMachine());
        // currentQuizMachine is read only after the machine has reached this state. currentState()
        // may still be null while waiting, hence the check before its name is read.
        ASSERT_TRUE(until([&] { return pvp->currentState() && pvp->currentState()->getStateName() == "PvpStatePlayQuiz"; }));
        playTo(pvp->currentQuizMachine);
    }
    // The checks that practice and challenge rounds share: five song rows, a header and a bottom
    // set. The clip is asserted before its position is read, since a null one would crash the
    // test.
    void expectShown() {
        EXPECT_EQ(result->songInfoPanels().size(), 5u);
        EXPECT_TRUE(result->gameResultHeader());
        ASSERT_TRUE(result->bottomClip());
        EXPECT_LT(result->bottomClip()->y(), UIUtils::stageHeight()) << "the bottom set slid in";
    }

    Player me;
    // Held by the test as well as by the app, so isCleanedUp() can still be asked after the screen
    // has been left.
    std::shared_ptr<ResultScreen> result;
};

// The home tip is left incomplete here, which gives the single continue button; the next test
// completes it and gets the try-again set.
TEST_F(ResultScreenFlowTest, APracticeRoundEndsOnTheResultScreenAndContinueLeadsHome) {
    signIn();
    QuizController::instance()->playPracticeMode("102");
    const auto practice = untilPracticeRound();
    ASSERT_TRUE(practice) << currentScreenName();
    playTo(practice->quizMachine);
    expectShown();
    EXPECT_EQ(UIUtils::stage()->color(), ResultScreen::PRACTICE_COLOR);
    ASSERT_EQ(result->bottomSet(), ResultScreen::BottomSet::ContinueButton) << "the home tip is not complete yet";
    click(result->bottomClip());
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    EXPECT_TRUE(result->isCleanedUp());
}

// Buys playlist 102 on the server before signing in and completes the home tip before the round,
// then expects the try-again set.
TEST_F(ResultScreenFlowTest, TryAgainOnAnOwnedPlaylistStartsANewPracticeRound) {
    const localserver::ApiReply bought = server().handle(localserver::ApiRequest::form(
        "api/v3/playlist/purchase", {{"genreId", "102"}, {"userId", me.id}, {"authToken", me.token}}));
    ASSERT_EQ(bought.body.find("error"), std::string::npos) << bought.body;
    signIn();
    UserStatusService::setHomeTipComplete();
    QuizController::instance()->playPracticeMode("102");
    const auto first = untilPracticeRound();
    ASSERT_TRUE(first) << currentScreenName();
    playTo(first->quizMachine);
    expectShown();
    ASSERT_EQ(result->bottomSet(), ResultScreen::BottomSet::TryAgain);
    auto set = std::dynamic_pointer_cast<DisplayObjectContainer>(result->bottomClip());
    click(set->getChildByName("nextChallengeButton"));
    // The old machine could satisfy the state name too, so the new one must also differ from
    // first. Because first is still held here, its address cannot be reused by the new machine,
    // and the pointer comparison is reliable.
    ASSERT_TRUE(until([&] {
        auto next = std::dynamic_pointer_cast<PracticeModeMachine>(QuizController::instance()->stateMachine());
        return next && next != first && next->currentState() &&
               next->currentState()->getStateName() == "PracticeModeStatePlayQuiz" && current<QuizScreen>() != nullptr;
    })) << currentScreenName();
    EXPECT_TRUE(result->isCleanedUp());
}

TEST_F(ResultScreenFlowTest, AChallengeRoundEndsOnTheResultScreenWithTheFooter) {
    ASSERT_NO_FATAL_FAILURE(playChallengeRoundAgainstTheBot());
    expectShown();
    EXPECT_EQ(UIUtils::stage()->color(), ResultScreen::BG_COLOR);
    EXPECT_NE(result->flow(), ResultScreen::Flow::Waiting) << "the bot had played the round";
    EXPECT_EQ(result->bottomSet(), ResultScreen::BottomSet::Footer);
}

// A round whose opponent had played it, on the tall phones: the rows reach below the bottom
// button, and drags bring the last one above it.
class ResultScreenScrollFlowTest : public ResultScreenFlowTest, public ::testing::WithParamInterface<const char*> {
protected:
    ResultScreenScrollFlowTest() : device(GetParam()) {}
    // Built in the constructor, which runs before SetUp, so the profile is in place before the app
    // starts. It is destroyed before the base fixture.
    DeviceProfileScope device;
};

TEST_P(ResultScreenScrollFlowTest, DragsBringTheLastSongAboveTheBottomButton) {
    ASSERT_NO_FATAL_FAILURE(playChallengeRoundAgainstTheBot());
    run(3000);
    ASSERT_EQ(result->songInfoPanels().size(), 5u);
    ASSERT_TRUE(result->bottomClip() && result->scrollController());
    // Measured afresh on each call, because the rows move with every drag.
    const auto lastBottom = [&] { return result->songInfoPanels().back()->getBounds(nullptr).bottom(); };
    const double buttonTop = result->bottomClip()->getBounds(nullptr).y;
    // At most six drags, fewer once the last row clears the button. Each starts at 0.7 of the
    // height and makes 30 moves of a hundredth: on a stage 1000 high the finger goes from 700 to
    // 400.
    for (int drag = 0; drag < 6 && lastBottom() > buttonTop; ++drag) {
        const double h = UIUtils::stageHeight();
        Point p{UIUtils::stageWidth() / 2.0, h * 0.7};
        stage->pointerDown(p);
        for (int i = 0; i < 30; ++i) {
            p.y -= h / 100;
            stage->pointerMove(p);
            run(16);
        }
        // The finger rests before it lifts, and the list gets time to settle before the loop
        // measures it again.
        run(200);
        stage->pointerUp(p);
        run(1500);
    }
    screenshot(shotName("result-scrolled-to-the-last-song"));
    // The loop stops at buttonTop itself, so the one unit of slack matters only when all six drags
    // were used.
    EXPECT_LE(lastBottom(), buttonTop + 1) << "the last song stays under the bottom button";
}

INSTANTIATE_TEST_SUITE_P(Devices, ResultScreenScrollFlowTest, ::testing::Values("android", "iphone"));

// Opens the challenge itself instead of using playChallengeRoundAgainstTheBot, because it needs
// the song ids from the reply and must swap the sound manager between accepting and playing.
TEST_F(ResultScreenFlowTest, ASongBothPlayersLikeShowsBothHeartsAndDingsOnce) {
    const localserver::ApiReply opened = server().handle(localserver::ApiRequest::form(
        "api/v3/pvp/quiz/get/", {{"opponentId", "bot-ava"}, {"userId", me.id}, {"authToken", me.token}}));
    const localserver::Json body = localserver::Json::parse(opened.body);
    const localserver::Json& questions = body["quiz"]["questions"];
    ASSERT_TRUE(questions.is_array() && !questions.empty()) << opened.body;
    const localserver::Json& first = questions[0];
    // answerIndex points into the question's own songs: with an index of 2, the liked song is
    // songs[2].
    const std::string liked = first["songs"][first["answerIndex"].get<int>()]["id"].get<std::string>();
    // bot-ava likes every song; the player likes the first question's answer song.
    server().handle(localserver::ApiRequest::form(
        "api/v3/songs/likes/like", {{"songs", "[\"" + liked + "\"]"}, {"userId", me.id}, {"authToken", me.token}}));
    signIn();
    standIns().screen("NewChallengeDetailsScreen");
    QuizController::instance()->playChallengeWithUserId("bot-ava");
    ASSERT_TRUE(until([&] { return currentScreenName() == "NewChallengeDetailsScreen"; })) << currentScreenName();
    current<RecordingScreen>()->dispatchEvent(PvpStateNewChallengeScreen::EVENT_ACCEPT_CHALLENGE);
    auto pvp = std::dynamic_pointer_cast<PvpMachine>(QuizController::instance()->stateMachine());
    ASSERT_TRUE(until([&] { return pvp->currentState() && pvp->currentState()->getStateName() == "PvpStatePlayQuiz"; }));
    // The effects the screen asks for, recorded at the sound manager.
    FakeSoundManager effects;
    // Puts the former sound manager back on every way out, including a failed ASSERT. Declared
    // after effects, it is destroyed first, so UIUtils is never left pointing at a dead object.
    struct Restore {
        ISoundManager* sounds;
        ~Restore() { UIUtils::setSoundManager(sounds); }
    } restore{UIUtils::soundManager()};
    UIUtils::setSoundManager(&effects);
    playTo(pvp->currentQuizMachine);
    // Sums up a row's visible hearts as text: "u" for the player's, "o" for the opponent's, "uo"
    // for both, empty for none.
    const auto hearts = [&](std::size_t row) {
        const auto& panel = result->songInfoPanels().at(row);
        std::string m;
        if (auto h = panel->child("userHeartLeft"); h && h->visible()) m += "u";
        if (auto h = panel->child("oppHeartLeft"); h && h->visible()) m += "o";
        return m;
    };
    ASSERT_TRUE(until([&] { return hearts(0) == "uo"; })) << hearts(0);
    // Leaves time for the remaining rows and for any second ding, so that the count of one below
    // means something.
    run(5000);
    EXPECT_EQ(result->songInfoPanels().front()->answerSong()->getBackEndLikeId(), liked);
    for (std::size_t row = 1; row < result->songInfoPanels().size(); ++row)
        EXPECT_EQ(hearts(row), "o") << "the bot likes every song, the player only the first";
    EXPECT_EQ(std::count(effects.played.begin(), effects.played.end(), SoundBundler::SoundResultLikeSameSong), 1);
    // Compares the whole list, so a like lost or added during the round would fail here.
    EXPECT_EQ(serverState()["likes"][me.id], localserver::Json::array({liked})) << "the like stays";
}

TEST_F(ResultScreenFlowTest, RowsOfArtistsOnTourShowTheMarkAndARowOpensItsSongDetails) {
    signIn();
    GameConstants::isBandsInTownActivated = true;
    // The flag is static and would outlast this test, so it is reset even when an ASSERT returns
    // early.
    struct Restore {
        ~Restore() { GameConstants::isBandsInTownActivated = false; }
    } restore;
    standIns().screen("SongDetailScreen");
    UserStatusService::setHomeTipComplete();
    QuizController::instance()->playPracticeMode("102");
    const auto practice = untilPracticeRound();
    ASSERT_TRUE(practice) << currentScreenName();
    playTo(practice->quizMachine);
    ASSERT_EQ(result->songInfoPanels().size(), 5u);
    ASSERT_TRUE(result->concertLookup());
    // Counts the successful concert lookups in the server's log; each matching line adds 1.
    const auto lookups = [&] {
        int n = 0;
        for (const auto& line : serverLog) n += line.find("api/v3/songs/bandsintown -> 200 ok") != std::string::npos;
        return n;
    };
    ASSERT_TRUE(until([&] { return lookups() > 0; })) << [&] {
        std::string heard;
        for (const auto& line : serverLog) heard += line + "\n";
        return heard;
    }();
    // Time for the reply to reach the rows, and for a second lookup to show up if there were one.
    run(1000);
    // The catalogue lists concerts of three of the playlist's artists.
    const std::set<std::string> touring{"Lola Vance", "Milo Sunday", "The Bright Idea"};
    int marked = 0;
    for (const auto& row : result->songInfoPanels()) {
        SCOPED_TRACE(row->answerSong()->getArtist());
        auto mark = row->child("onTour");
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->visible(), touring.count(row->answerSong()->getArtist()) == 1);
        marked += mark->visible();
    }
    // Without this the loop would also pass when no row had a touring artist and no mark was
    // shown.
    EXPECT_GT(marked, 0);
    EXPECT_EQ(lookups(), 1) << "one lookup for the whole round";

    auto row = result->songInfoPanels().at(1);
    // Noted before the details screen opens, to be compared after the return.
    const bool backKey = NativeApplicationBackButtonUtil::backButtonEnabled();
    click(row);
    ASSERT_TRUE(until([&] { return currentScreenName() == "SongDetailScreen"; })) << currentScreenName();
    auto details = current<RecordingScreen>();
    // Checked before the indexed reads below: 0 is the song, 2 the playlist id, 3 is left unset
    // and 4 is the callback for the return.
    ASSERT_EQ(details->arguments.size(), 5u);
    EXPECT_EQ(details->arguments[0].as<Song>(), row->answerSong());
    EXPECT_EQ(details->arguments[2].toText(), "102");
    EXPECT_FALSE(details->arguments[3].isSet()) << "the song stays for the result screen";
    // The player likes the song on the details screen, then goes back.
    Game::current()->like(row->answerSong());
    Game::current()->screenManager()->showPreviousScreen();
    ASSERT_TRUE(until([&] { return current<ResultScreen>() == result; })) << currentScreenName();
    ScreenCallback::run(details->arguments[4]);
    ASSERT_TRUE(until([&] {
        auto heart = row->child("userHeartLeft");
        return heart && heart->visible();
    }));
    EXPECT_EQ(NativeApplicationBackButtonUtil::backButtonEnabled(), backKey) << "the back key as it was";
}

}  // namespace
}  // namespace qx::test
