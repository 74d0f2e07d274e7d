#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "app/config/GameConstants.h"
#include "core/value/Json.h"
#include "core/native/DeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/MediaBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "quiz/MobileSongPlayerManager.h"
#include "practice/PracticeModeMachine.h"
#include "pvp/PvPController.h"
#include "pvp/PvPStatus.h"
#include "pvp/PvpMachine.h"
#include "pvp/QuizController.h"
#include "quiz/QuizPresenter.h"
#include "quiz/screen/CountdownAnimator.h"
#include "quiz/screen/HighScoreAnimator.h"
#include "quiz/screen/ProgressTimer.h"
#include "quiz/screen/QuizScreenFixture.h"
#include "server/User.h"
#include "support/FakeDeviceCapabilities.h"
#include "support/FakeGameHost.h"
#include "support/FakeQuizController.h"
#include "support/FakeSettingsController.h"
#include "support/LoopbackHttpServer.h"
#include "support/QuizFlowDriver.h"
#include "support/RecordingScreen.h"
#include "support/TextLayoutCheck.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

constexpr const char* LANDSCAPE = "-landscape";

// The device profile of a parameter ("ipad-landscape" is the iPad turned on its side; what follows
// a '|' is the test's own).
std::string profileOf(const std::string& param) {
    // The part from '|' on is cut first, then the orientation: "ipad-landscape|Eighties Pop Gold"
    // gives "ipad". A mark that is missing makes find return npos, and substr then keeps the whole
    // text, so "iphone" stays as it is.
    const std::string device = param.substr(0, param.find('|'));
    return device.substr(0, device.find(LANDSCAPE));
}

// Whole rounds through the real round machine: the quiz screen shown by the screen manager,
// clips from the loopback server played on the recording audio backend, answers given by taps
// on the stage, and the result screen's stand-in at the end.
class QuizRoundFlowTest : public QuizScreenFixture, public ::testing::WithParamInterface<std::string> {
protected:
    QuizRoundFlowTest() : QuizScreenFixture(profileOf(GetParam())) {
        if (GetParam().find(LANDSCAPE) != std::string::npos) turn();
        GameConstants::isMobile = true;
        AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>());
        NativeServiceRegistry::Services services;
        services.deviceCapabilities = capabilities;
        NativeServiceRegistry::create(std::move(services));
        // A raw pointer is installed, so songs keeps the ownership and the destructor has to
        // uninstall it before the members go.
        SongPlayerManager::install(songs.get());
        UIUtils::setSettingsController(&settings);
        user->updateWithObject(Value::object({{"id", "me"}}), false);
        SessionProxy::instance().setUser(user);
        translations.texts.insert({{"NEXT_UP_LABEL", "Next up"},
                                   {"SENT_BY_LABEL", "Sent by Alexandra"},
                                   {"PICKED_BY_ME_LABEL", "Picked by you"},
                                   {"PICK_AN_ANSWER", "Pick an answer!"},
                                   {"DELETE_ARTISTS", "Remove 2 artists"},
                                   {"DELETE_SONGS", "Remove 2 songs"}});
        // Registered before any round starts, so the screen that ends it is a RecordingScreen the
        // tests can look at instead of the real results.
        standIns.screen("ResultScreen");
        screens = std::make_unique<ScreenManager>(stage);
        driver = std::make_unique<QuizFlowDriver>(*screens, server);
    }
    ~QuizRoundFlowTest() override {
        // The driver was built on the screen manager and the server, so it goes first. The global
        // pointers are cleared afterwards, while songs and settings still exist.
        driver.reset();
        screens.reset();
        SongPlayerManager::install(nullptr);
        UIUtils::setSettingsController(nullptr);
    }

    // The stage takes the other orientation.
    void turn() {
        DeviceProfile p = DeviceProfile::current();
        std::swap(p.screenWidth, p.screenHeight);
        turned = std::make_unique<DeviceProfileScope>(p);
        stage->setSize(p.screenWidth, p.screenHeight);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        // Runs last, once the profile, the stage and UIUtils all hold the swapped size: 768 by
        // 1024 has become 1024 by 768.
        UIUtils::computeScaleRatios();
    }
    std::string shot(const std::string& state) const { return "quiz_round_" + GetParam() + "_" + state; }

    // Counts starts, not clips, so a clip played twice adds two. Other sounds on the backend are
    // left out by the file name.
    int clipPlays() const {
        int plays = 0;
        for (const auto& entry : AudioEngine::instance().recording()->entries())
            plays += entry.action == "play" && entry.source.find("clip.m4a") != std::string::npos;
        return plays;
    }

    std::unique_ptr<DeviceProfileScope> turned;
    LoopbackHttpServer server;
    ScreenStandIns standIns;
    std::shared_ptr<FakeDeviceCapabilities> capabilities = std::make_shared<FakeDeviceCapabilities>();
    std::shared_ptr<MobileSongPlayerManager> songs = std::make_shared<MobileSongPlayerManager>();
    std::shared_ptr<User> user = std::make_shared<User>();
    FakeGameHost host;
    FakeQuizController controller;
    FakeSettingsController settings;
    std::unique_ptr<ScreenManager> screens;
    std::unique_ptr<QuizFlowDriver> driver;
};

INSTANTIATE_TEST_SUITE_P(Devices, QuizRoundFlowTest, ::testing::Values("iphone", "ipad"));

// The main states drawn headless; with QX_SCREENSHOT_DIR set the pictures are written there.
class QuizRoundRenderTest : public QuizRoundFlowTest {};

// gtest ties a TEST_P to the suite it names, so this list runs the drawing test three times and
// does not repeat the tests of QuizRoundFlowTest.
INSTANTIATE_TEST_SUITE_P(Devices, QuizRoundRenderTest, ::testing::Values("iphone", "ipad", "ipad-landscape"));

TEST_P(QuizRoundRenderTest, RendersLoadingCountdownQuestionJudgementAndHighScore) {
    // A best of 1 is low enough for this round of right answers to beat, which the high score
    // panel at the end depends on.
    user->setBestWeeklyScore(1);
    driver->start({});
    ASSERT_TRUE(driver->screen);
    QuizScreen& quiz = *driver->screen;
    EXPECT_TRUE(QuizFlowDriver::advanceUntil([&] { return quiz.loadingWheel->visible(); }, 8000));
    seconds(0.5);
    render(shot("loading"));

    ASSERT_TRUE(driver->loadClips());
    ASSERT_TRUE(
        QuizFlowDriver::advanceUntil([&] { return quiz.countdown && quiz.countdown->currentStep() >= 2; }, 5000));
    seconds(0.25);
    render(shot("countdown"));

    ASSERT_TRUE(QuizFlowDriver::advanceUntil([&] { return !driver->displayed.empty(); }, 10000));
    seconds(3);
    ASSERT_TRUE(quiz.answerTimer);
    render(shot("question"));

    driver->tapAnswer(driver->rightButton(), 300);
    seconds(0.5);
    ASSERT_GE(quiz.currentCombo, 0) << "a right answer's combo clip plays";
    render(shot("judged"));

    for (int q = 1; q < 5; ++q) {
        // Question 0 was answered above, so q = 1 waits for a second entry in displayed. Waiting
        // on the count keeps a tap from landing on the previous question.
        ASSERT_TRUE(QuizFlowDriver::advanceUntil([&] { return driver->displayed.size() > static_cast<std::size_t>(q); },
                                                 10000));
        seconds(0.6);
        driver->tapAnswer(driver->rightButton(), 200);
    }
    ASSERT_TRUE(QuizFlowDriver::advanceUntil(
        [&] {
            const auto& animator = quiz.highScoreAnimator;
            return animator && animator->panel() && animator->panel()->visible();
        },
        8000));
    seconds(0.8);
    render(shot("high_score"));
    EXPECT_TRUE(QuizFlowDriver::advanceUntil([&] { return driver->resultScreen != nullptr; }, 10000));
}

// A challenge round as the home list's rows start it: the real quiz controller and challenge
// list over the session's list, the round and the answers through the loopback server.
class QuizChallengeRoundFlowTest : public QuizRoundFlowTest {
protected:
    static constexpr const char* QUIZ_GET = "api/v3/pvp/quiz/get/";
    static constexpr const char* FINISH = "api/v3/pvp/quiz/finish";

    QuizChallengeRoundFlowTest() {
        // EXPECT, because gtest's ASSERT macros return a void expression, which does not compile
        // in a constructor. With the address set, the relative paths above resolve to the loopback
        // server.
        EXPECT_TRUE(GameConfig::setServerUrl(server.url()));
        round = driver->roundData({});
        auto listed = std::make_shared<PvPStatus>();
        listed->initWithObject(Value::object(
            {{"aId", "me"}, {"bId", "opp"}, {"pvpId", "p1"}, {"opponentName", "Alexandra"}, {"quiz", round}}));
        SessionProxy::instance().setPvpStatusArray(Value::list({Value(listed)}));
        server.respond(QUIZ_GET, LoopbackHttpServer::Response::ok(Json::stringify(
                                     Value::object({{"quiz", round}, {"opponentId", "opp"}, {"opponentName", "Alexandra"}}))));
        server.respond(FINISH, LoopbackHttpServer::Response::ok(Json::stringify(Value::object({{"cash", 7}}))));
    }
    // Runs before the base destructor, so the quiz is cancelled while the screen manager, driver
    // and song manager it may use are still in place.
    ~QuizChallengeRoundFlowTest() override { quizController.cancelQuiz(); }

    // Null when no machine runs or when it is of another type; callers that dereference it first
    // wait for a PvP state name.
    std::shared_ptr<PvpMachine> pvp() const { return std::dynamic_pointer_cast<PvpMachine>(quizController.stateMachine()); }
    std::string pvpState() const {
        const auto machine = pvp();
        return machine && machine->currentState() ? machine->currentState()->getStateName() : "none";
    }

    // Starts the challenge against "opp" and plays its round up to the first question shown.
    ::testing::AssertionResult startsAtItsFirstQuestion() {
        // Each step needs the one before: the quiz machine to follow exists once the state is
        // PvpStatePlayQuiz, following it gives the screen, and the clips must load before a
        // question shows. The returned result names the step that failed, so a caller uses it in
        // ASSERT_TRUE.
        quizController.playChallengeWithUserId("opp");
        if (!LoopbackHttpServer::processEventsUntil([&] { return pvpState() == "PvpStatePlayQuiz"; }))
            return ::testing::AssertionFailure() << "the challenge stopped at " << pvpState();
        driver->follow(pvp()->currentQuizMachine);
        if (!driver->screen) return ::testing::AssertionFailure() << "no quiz screen";
        if (!driver->loadClips()) return ::testing::AssertionFailure() << "the round's clips did not load";
        if (!QuizFlowDriver::advanceUntil([&] { return !driver->displayed.empty(); }, 15000))
            return ::testing::AssertionFailure() << "no question shown";
        return ::testing::AssertionSuccess();
    }

    Value round;
    PvPController challenges;
    QuizController quizController;
};

INSTANTIATE_TEST_SUITE_P(Devices, QuizChallengeRoundFlowTest, ::testing::Values("iphone", "ipad"));

TEST_P(QuizChallengeRoundFlowTest, AChallengeRoundPlaysItsFiveQuestionsAndEndsOnTheResultScreen) {
    quizController.playChallengeWithUserId("opp");
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return pvpState() == "PvpStatePlayQuiz"; })) << pvpState();
    ASSERT_EQ(server.requestsTo(QUIZ_GET).size(), 1u);
    EXPECT_EQ(server.requestsTo(QUIZ_GET)[0].field("opponentId"), "opp");
    driver->follow(pvp()->currentQuizMachine);
    ASSERT_TRUE(driver->screen) << "the screen manager built the quiz screen";
    EXPECT_EQ(screens->getCurrentScreen(), driver->screen);
    ASSERT_TRUE(driver->loadClips());
    // The callback says whether question q is to be answered right. Only question 2 is missed, so
    // four of five are correct below.
    ASSERT_TRUE(driver->playRound([](int q) { return q != 2; }));

    EXPECT_EQ(driver->displayed, (std::vector<int>{0, 1, 2, 3, 4}));
    // The exact order matters: one set-up, five answers, then the end of the round before the
    // result screen.
    EXPECT_EQ(driver->heard, (std::vector<std::string>{"setup:true", "answered", "answered", "answered", "answered",
                                                       "answered", "finished", "resultScreen"}));
    EXPECT_EQ(driver->presenter->numberCorrectAnswers, 4);
    EXPECT_GT(driver->presenter->currentScore, 0);
    EXPECT_GE(clipPlays(), 5) << "each question's clip played";
    // Checked before the wait below, which dereferences it on every poll. Sending runs beside the
    // result screen, so the round can be over while the request is still open.
    ASSERT_TRUE(pvp()->waitingForAllAsyncCalls) << "the answers are being sent";
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return pvp()->waitingForAllAsyncCalls->isComplete(); }));
    EXPECT_TRUE(pvp()->waitingForAllAsyncCalls->isSuccess());
    ASSERT_EQ(server.requestsTo(FINISH).size(), 1u);
    const Value answers = Json::parse(server.requestsTo(FINISH)[0].field("answers")).getRight();
    ASSERT_EQ(answers.size(), 5u) << "the server holds every answer";
    for (std::size_t q = 0; q < 5; ++q) EXPECT_GT(answers[q]["answerTime"].toInt(), 0) << q;
    EXPECT_EQ(pvpState(), "PvpStatePostPlayQuiz");
    EXPECT_TRUE(user->getQuizProgressWith("opp", driver->presenter->quizModel()->getQuizUId()).empty())
        << "the reply cleared the saved answers";
    EXPECT_EQ(user->cash(), 7);

    auto result = std::dynamic_pointer_cast<RecordingScreen>(driver->resultScreen);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->className, "ResultScreen");
    // The result screen is created before it becomes the current one, and the old screen may be
    // cleaned up later still, so each is given up to 3 seconds. The wait's outcome is ignored
    // because the check after it reports the failure.
    QuizFlowDriver::advanceUntil([&] { return screens->getCurrentScreen() == result; }, 3000);
    EXPECT_EQ(screens->getCurrentScreen(), result);
    QuizFlowDriver::advanceUntil([&] { return driver->screen->hasBeenCleanedUp; }, 3000);
    EXPECT_TRUE(driver->screen->hasBeenCleanedUp) << "replaced, it left the display";
}

TEST_P(QuizChallengeRoundFlowTest, AtTheFirstQuestionThePlaylistsNameStandsClearOfTheLeadersBarAndTheVsGraphic) {
    ASSERT_TRUE(startsAtItsFirstQuestion());
    // A condition that is never true just lets the loop run for 1000 ms, so the layout is measured
    // after any movement at the question's start.
    QuizFlowDriver::advanceUntil([] { return false; }, 1000);
    const auto& screen = driver->screen;
    const auto name = screen->playlistTextfield->getDescendantAs<TextField>("textfield");
    ASSERT_TRUE(name && screen->playlistTextfield->visible());
    const Rectangle title = name->getBounds(stage.get());
    const Rectangle bar = screen->leaderIndicator->getBounds(stage.get());
    const Rectangle vs = screen->vsGraphics->getBounds(stage.get());
    // y grows downwards: a bar at 20 with height 30 ends at 50, so the title has to start at 50 or
    // lower down the screen.
    EXPECT_GE(title.y, bar.y + bar.height) << "under the leader's bar";
    EXPECT_LE(title.y + title.height, vs.y) << "above the VS graphic";
    // The round goes on from its first question on screen.
    ASSERT_TRUE(driver->playRound([](int) { return true; }));
    EXPECT_EQ(driver->displayed, (std::vector<int>{0, 1, 2, 3, 4}));
}

// The round of a playlist whose name takes two lines on a tablet, at its first question.
class QuizLongPlaylistRoundTest : public QuizChallengeRoundFlowTest {
protected:
    // The base constructor has already put its own round in the session's list; only the reply for
    // QUIZ_GET is set again, and it carries the long name.
    QuizLongPlaylistRoundTest() {
        round = driver->roundData({.playlistName = "Seventies Rock Radio"});
        server.respond(QUIZ_GET, LoopbackHttpServer::Response::ok(Json::stringify(Value::object(
                                     {{"quiz", round}, {"opponentId", "opp"}, {"opponentName", "Alexandra"}}))));
    }
};

INSTANTIATE_TEST_SUITE_P(Devices, QuizLongPlaylistRoundTest, ::testing::Values("iphone", "ipad"));

TEST_P(QuizLongPlaylistRoundTest, TheTimerRingAndThePlaylistsNameKeepClearOfTheButtonsAndTheRings) {
    ASSERT_TRUE(startsAtItsFirstQuestion());
    const auto& screen = driver->screen;
    const auto& buttons = screen->answerButtonsHelper->answerButtons();
    ASSERT_FALSE(buttons.empty());
    // Scales the 8-unit margins below to the stage: a ratio of 2 makes them 16.
    const double w = UIUtils::widthScaleRatio;
    // The current record's ring, through its growth and at rest, above the first answer.
    double lowest = 0;
    // Sixty steps of 16 ms cover 960 ms. The lowest bottom edge of all of them is kept, as a ring
    // that overshoots while growing could look fine once at rest.
    for (int frame = 0; frame < 60; ++frame) {
        QuizFlowDriver::advanceUntil([] { return false; }, 16);
        const Rectangle ring = screen->pieGraphic->getBounds(stage.get());
        lowest = std::max(lowest, ring.y + ring.height);
    }
    ASSERT_TRUE(screen->pieGraphic->visible());
    EXPECT_LE(lowest, buttons.front()->getBounds(stage.get()).y) << "the timer ring over the first answer";

    // Each line of the name stays a margin from both players' rings.
    const auto name = screen->playlistTextfield->getDescendantAs<TextField>("textfield");
    ASSERT_TRUE(name);
    const Rectangle left = screen->opponentPanel->pictureClip()->getBounds(stage.get());
    const Rectangle right = screen->userPanel->pictureClip()->getBounds(stage.get());
    int lines = 0;
    for (const auto& shown : shownTexts(*stage)) {
        if (shown.field != name.get()) continue;
        for (const Rectangle& line : shown.lines) {
            // Counted before the skip below, so lines above the rings still enter the total
            // checked at the end.
            ++lines;
            // Only a line between the rings, not one above them (a phone's).
            const double middle = line.y + line.height / 2;
            if (middle < left.y || middle > left.y + left.height) continue;
            EXPECT_GE(line.x, left.x + left.width + 8 * w) << "beside the opponent's ring";
            EXPECT_LE(line.x + line.width, right.x - 8 * w) << "beside the player's ring";
        }
    }
    EXPECT_EQ(lines, DeviceUtil::isTablet() ? 2 : 1);
}

// The round of a playlist by its name ("ipad|Outlaw Country"): on a tablet the name takes one line
// where the room between the players' rings holds it at about its size, two even lines otherwise.
class QuizPlaylistNameRoundTest : public QuizChallengeRoundFlowTest {
protected:
    QuizPlaylistNameRoundTest() {
        round = driver->roundData({.playlistName = nameOf(GetParam())});
        server.respond(QUIZ_GET, LoopbackHttpServer::Response::ok(Json::stringify(Value::object(
                                     {{"quiz", round}, {"opponentId", "opp"}, {"opponentName", "Alexandra"}}))));
    }
    // Takes what follows '|': "ipad|Pop Hits" gives "Pop Hits". Without a '|', npos + 1 wraps to 0
    // and the whole parameter comes back.
    static std::string nameOf(const std::string& param) { return param.substr(param.find('|') + 1); }
};

INSTANTIATE_TEST_SUITE_P(Names, QuizPlaylistNameRoundTest,
                         ::testing::Values("ipad|Outlaw Country", "ipad|Eighties Pop Gold", "ipad|Pop Hits",
                                           "ipad|Seventies Rock Radio", "ipad-landscape|Eighties Pop Gold"));

TEST_P(QuizPlaylistNameRoundTest, ATabletShowsTheNameOnOneLineWhereTheRoomBetweenTheRingsHoldsIt) {
    ASSERT_TRUE(startsAtItsFirstQuestion());
    QuizFlowDriver::advanceUntil([] { return false; }, 1000);
    const auto& screen = driver->screen;
    const auto name = screen->playlistTextfield->getDescendantAs<TextField>("textfield");
    ASSERT_TRUE(name);
    const Rectangle left = screen->opponentPanel->pictureClip()->getBounds(stage.get());
    const Rectangle right = screen->userPanel->pictureClip()->getBounds(stage.get());
    const double w = UIUtils::widthScaleRatio;
    // The gap between the rings less an 8-unit margin at each side: with w = 1, one ring ending at
    // 300 and the other starting at 500 leave 200 - 16 = 184.
    const double room = right.x - (left.x + left.width) - 2 * 8 * w;
    std::vector<Rectangle> lines;
    for (const auto& shown : shownTexts(*stage))
        if (shown.field == name.get()) lines = shown.lines;
    ASSERT_FALSE(lines.empty());
    const int style = *name->defaultTextFormat().size;
    const int size = name->getTextFormat().size.value_or(style);
    double widest = 0;
    for (const Rectangle& line : lines) {
        widest = std::max(widest, line.width);
        EXPECT_GE(line.x, left.x + left.width + 8 * w) << "beside the opponent's ring";
        EXPECT_LE(line.x + line.width, right.x - 8 * w) << "beside the player's ring";
    }
    const std::string text = nameOf(GetParam());
    // One line of the whole name at the style's size, measured on the stage.
    TextField probe;
    probe.setDefaultTextFormat(name->defaultTextFormat());
    probe.setText(text);
    const auto first = name->getLineMetrics(0);
    ASSERT_TRUE(first && first->width > 0);
    // The probe is not on the stage, so its width is scaled by the ratio of the first line's width
    // on the stage to its width in the field: 200 * 150 / 100 = 300. A shrunken font cancels out,
    // as both widths of that line have it.
    const double oneLine = probe.textWidth() * lines[0].width / first->width;
    // One line is expected if the name fits after shrinking to 85%. With a room of 184, a width of
    // 200 needs 170 and stays on one line, while 220 needs 187 and is broken in two.
    const bool holdsOne = oneLine * 0.85 <= room;
    EXPECT_EQ(lines.size(), holdsOne ? 1u : 2u) << text << ": one line " << oneLine << ", room " << room;
    EXPECT_GE(size, 0.85 * style) << text << " is not shrunk far below its size";
    if (lines.size() == 2) {
        // Two lines split about evenly, never one word left alone under the rest.
        EXPECT_LE(std::abs(lines[0].width - lines[1].width), 0.5 * widest) << text;
    }
}

// A practice round as its entry starts it with a playlist: the real quiz controller and practice
// machine, the round and the result through the loopback server.
class QuizPracticeRoundFlowTest : public QuizRoundFlowTest {
protected:
    static constexpr const char* PRACTICE_GET = "api/v3/pvp/quiz/bots/get";
    static constexpr const char* PRACTICE_FINISH = "api/v3/pvp/quiz/bots/finish";

    QuizPracticeRoundFlowTest() {
        EXPECT_TRUE(GameConfig::setServerUrl(server.url()));
        user->setCash(5);
        const Value round = driver->roundData({.opponentPlayed = false});
        const Value datas = Value::object({{"genreId", "42"}, {"questions", round.get("questions")}});
        server.respond(PRACTICE_GET, LoopbackHttpServer::Response::ok(
                                         Json::stringify(Value::object({{"quizDatas", datas}, {"userCash", 4}}))));
        server.respond(PRACTICE_FINISH, LoopbackHttpServer::Response::ok(Json::stringify(Value::object({{"cash", 6}}))));
    }
    ~QuizPracticeRoundFlowTest() override { quizController.cancelQuiz(); }

    std::shared_ptr<PracticeModeMachine> practice() const {
        return std::dynamic_pointer_cast<PracticeModeMachine>(quizController.stateMachine());
    }
    // Answers "none" until a machine of this type has a state, so it can be polled from the moment
    // the mode is asked for.
    std::string practiceState() const {
        const auto machine = practice();
        return machine && machine->currentState() ? machine->currentState()->getStateName() : "none";
    }

    PvPController challenges;
    QuizController quizController;
};

INSTANTIATE_TEST_SUITE_P(Devices, QuizPracticeRoundFlowTest, ::testing::Values("iphone", "ipad"));

TEST_P(QuizPracticeRoundFlowTest, APracticeRoundAgainstTheBotPlaysThroughToo) {
    quizController.playPracticeMode("42");
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return practiceState() == "PracticeModeStatePlayQuiz"; }))
        << practiceState();
    ASSERT_EQ(server.requestsTo(PRACTICE_GET).size(), 1u);
    EXPECT_EQ(server.requestsTo(PRACTICE_GET)[0].field("genreId"), "42");
    driver->follow(practice()->quizMachine);
    ASSERT_TRUE(driver->screen) << "the screen manager built the quiz screen";
    EXPECT_EQ(screens->getCurrentScreen(), driver->screen);
    ASSERT_TRUE(driver->loadClips());
    ASSERT_TRUE(driver->playRound([](int q) { return q != 2; }));
    EXPECT_EQ(stage->color(), QuizScreen::PRACTICE_STAGE_COLOR);
    EXPECT_EQ(driver->displayed, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(driver->heard.back(), "resultScreen");
    EXPECT_EQ(driver->presenter->numberCorrectAnswers, 4);
    EXPECT_TRUE(driver->presenter->isPractice());
}

TEST_P(QuizRoundFlowTest, TheFirstClipPlaysWithItsQuestionWhenTheMediaBackendCameUpDuringTheLoading) {
    std::function<void()> release;
    // Instead of starting the backend, this keeps the callback that lets it go, so the test
    // decides when playback becomes possible.
    MediaBackend::setStarter([&](std::function<void()> r) { release = std::move(r); });
    driver->start({});
    ASSERT_TRUE(driver->screen);
    std::vector<TimeMs> shownAt;
    auto shown = driver->screen->addEventListener(QuizStateEvent::QUIZ_SONG_PLAY_STARTED,
                                                  [&] { shownAt.push_back(Loop::current().now()); });
    // The clips come in and wait for the backend while the loading screen goes on.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] {
        // Each poll also moves the loop by 16 ms, since the clips arrive as server events while
        // the loading screen runs on loop time. release is empty until the backend's start is
        // asked for.
        Loop::current().advance(16);
        return static_cast<bool>(release);
    }));
    // Half a second more with the backend held back: no clip may start and no question may show
    // without it.
    QuizFlowDriver::advanceUntil([] { return false; }, 500);
    EXPECT_EQ(clipPlays(), 0);
    EXPECT_TRUE(shownAt.empty());

    release();
    ASSERT_TRUE(driver->loadClips());
    ASSERT_TRUE(QuizFlowDriver::advanceUntil([&] { return !shownAt.empty(); }, 10000));
    // Points into the recording's list, so it is used before the loop runs again and could add
    // entries.
    const RecordingAudioBackend::Entry* first = nullptr;
    for (const auto& entry : AudioEngine::instance().recording()->entries())
        if (entry.action == "play" && entry.source.find("clip.m4a") != std::string::npos) {
            first = &entry;
            break;
        }
    ASSERT_NE(first, nullptr) << "the first question's clip played";
    // Compared with no tolerance: the clip's start and the question's event must carry the same
    // loop time.
    EXPECT_EQ(first->atMs, shownAt.front()) << "with its question";
}

}  // namespace
}  // namespace qx::test
