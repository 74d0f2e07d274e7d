#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConstants.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/QuizPresenter.h"
#include "quiz/screen/QuizScreenFixture.h"
#include "server/User.h"
#include "support/FakeDeviceCapabilities.h"
#include "support/FakeGameHost.h"
#include "support/FakeQuizController.h"
#include "support/FakeSettingsController.h"
#include "support/LoopbackHttpServer.h"
#include "support/QuizFlowDriver.h"
#include "support/RecordingScreen.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

// Whole rounds through the real round machine: the quiz screen shown by the screen manager,
// clips from the loopback server played on the recording audio backend, answers given by taps
// on the stage, and the result screen's stand-in at the end.
class QuizRoundFlowTest : public QuizScreenFixture, public ::testing::WithParamInterface<std::string> {
protected:
    QuizRoundFlowTest() : QuizScreenFixture(GetParam()) {
        GameConstants::isMobile = true;
        AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>());
        NativeServiceRegistry::Services services;
        services.deviceCapabilities = capabilities;
        NativeServiceRegistry::create(std::move(services));
        SongPlayerManager::install(songs.get());
        UIUtils::setSettingsController(&settings);
        user->updateWithObject(Value::object({{"id", "me"}}), false);
        SessionProxy::instance().setUser(user);
        standIns.screen("ResultScreen");
        screens = std::make_unique<ScreenManager>(stage);
        driver = std::make_unique<QuizFlowDriver>(*screens, server);
    }
    ~QuizRoundFlowTest() override {
        driver.reset();
        screens.reset();
        SongPlayerManager::install(nullptr);
        UIUtils::setSettingsController(nullptr);
    }

    // Plays a round: every answer right except the third.
    void playThrough(const QuizFlowDriver::Round& round) {
        driver->start(round);
        ASSERT_TRUE(driver->screen) << "the screen manager built the quiz screen";
        EXPECT_EQ(screens->getCurrentScreen(), driver->screen);
        ASSERT_TRUE(driver->loadClips());
        ASSERT_TRUE(driver->playRound([](int q) { return q != 2; }));
    }
    int clipPlays() const {
        int plays = 0;
        for (const auto& entry : AudioEngine::instance().recording()->entries())
            plays += entry.action == "play" && entry.source.find("clip.m4a") != std::string::npos;
        return plays;
    }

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

TEST_P(QuizRoundFlowTest, AChallengeRoundPlaysItsFiveQuestionsAndEndsOnTheResultScreen) {
    playThrough({});
    EXPECT_EQ(driver->displayed, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(driver->heard, (std::vector<std::string>{"setup:true", "answered", "answered", "answered", "answered",
                                                       "answered", "finished", "resultScreen"}));
    EXPECT_EQ(driver->presenter->numberCorrectAnswers, 4);
    EXPECT_GT(driver->presenter->currentScore, 0);
    EXPECT_EQ(user->getQuizProgressWith("opp", driver->presenter->quizModel()->getQuizUId()).size(), 5u)
        << "every answer saved";
    EXPECT_GE(clipPlays(), 5) << "each question's clip played";

    auto result = std::dynamic_pointer_cast<RecordingScreen>(driver->resultScreen);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->className, "ResultScreen");
    QuizFlowDriver::advanceUntil([&] { return screens->getCurrentScreen() == result; }, 3000);
    EXPECT_EQ(screens->getCurrentScreen(), result);
    QuizFlowDriver::advanceUntil([&] { return driver->screen->hasBeenCleanedUp; }, 3000);
    EXPECT_TRUE(driver->screen->hasBeenCleanedUp) << "replaced, it left the display";
}

TEST_P(QuizRoundFlowTest, APracticeRoundAgainstTheBotPlaysThroughToo) {
    playThrough({.practice = true, .opponentId = "bot-1"});
    EXPECT_EQ(stage->color(), QuizScreen::PRACTICE_STAGE_COLOR);
    EXPECT_EQ(driver->displayed, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(driver->heard.back(), "resultScreen");
    EXPECT_EQ(driver->presenter->numberCorrectAnswers, 4);
    EXPECT_TRUE(driver->presenter->isPractice());
}

}  // namespace
}  // namespace qx::test
