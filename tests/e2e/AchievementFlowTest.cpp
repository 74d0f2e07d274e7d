/*
 * Plays a five-question practice round in the running app with the right answer each time, then
 * checks what the finished game earned in two places. The toasts are read from the notification
 * layer while they come and go, the list from the slots of the achievements screen. The driver can
 * follow the round once the practice machine is in place, so the waits must keep their order. The
 * progress checked at the end counts this one game, which relies on the account made in SetUp
 * having played no other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "home/carousel/CarouselHighScoreView.h"
#include "home/carousel/PvpListScreenCarousel.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "practice/PracticeModeMachine.h"
#include "profile/AchievementController.h"
#include "profile/screens/AchievementNotification.h"
#include "profile/screens/AchievementsScreen.h"
#include "pvp/QuizController.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/screen/QuizScreen.h"
#include "support/QuizFlowDriver.h"

namespace qx::test {
namespace {

// A practice game in the app against the local server that earns the first levels: their
// toasts come one after another; back home, the high-score slide's button opens the
// achievements screen, which lists the next level with the progress the server keeps.
class AchievementFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        createAccount();
    }
    // Null without a quiz controller and also when another kind of state machine is running, so it
    // is dereferenced only after the wait for the practice round.
    static std::shared_ptr<PracticeModeMachine> machine() {
        QuizController* quiz = QuizController::instance();
        return quiz ? std::dynamic_pointer_cast<PracticeModeMachine>(quiz->stateMachine()) : nullptr;
    }
    // Looks at the lowest child of the layer alone: null when the layer is empty or when that
    // child is something other than an achievement toast.
    static std::shared_ptr<AchievementNotification> toast() {
        ScreenManager* screens = currentScreenManager();
        const auto& layer = screens->notificationLayer();
        return layer->numChildren() > 0 ? std::dynamic_pointer_cast<AchievementNotification>(layer->getChildAt(0)) : nullptr;
    }
};

TEST_F(AchievementFlowTest, AGameThatEarnsAnAchievementShowsItsToastAndTheListThenShowsItsProgress) {
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_TRUE(AchievementController::instance()) << "the game object made it";
    standIns().screen("ResultScreen");
    SongPlayerManager::install(songs.get());

    QuizController::instance()->playPracticeMode("102");
    ASSERT_TRUE(untilPracticeRound()) << currentScreenName();
    driver = std::make_unique<QuizFlowDriver>(*Game::current()->screenManager());
    driver->follow(machine()->quizMachine);
    ASSERT_TRUE(until([&] { return !driver->heard.empty(); })) << "the clips come from the local server";
    for (int q = 0; q < 5; ++q) {
        // Read again for each question, so that the wait ends on a newly displayed question and
        // not on one that was already answered.
        const auto shownBefore = driver->displayed.size();
        ASSERT_TRUE(QuizFlowDriver::advanceUntil([&] { return driver->displayed.size() > shownBefore; }, 15000)) << q;
        Loop::current().advance(600);
        driver->tapAnswer(driver->rightButton(), 200);
    }
    ASSERT_TRUE(until([&] { return toast() != nullptr; })) << "the finish reply announces the levels";

    // One toast at a time, in the reply's order.
    std::vector<std::string> shown;
    // A toast stays up over many polls, so a title is kept only when it differs from the last one
    // kept: polls seeing A, A, nothing, B give A, B. The wait ends once three titles are in and no
    // toast is left.
    ASSERT_TRUE(until([&] {
        if (auto t = toast(); t && (shown.empty() || shown.back() != t->title())) shown.push_back(t->title());
        return shown.size() >= 3 && toast() == nullptr;
    }, 60000));
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "Duelist: I");
    EXPECT_EQ(shown[1], "Name That Tune: I");
    EXPECT_EQ(shown[2], "High Scorer: I");

    // Home, then the high-score slide's see-achievements button.
    Game::current()->showMainScreenNoUpdate();
    std::shared_ptr<CarouselHighScoreView> slide;
    // The carousel may still be unbuilt when the home screen appears, so the search starts over on
    // each poll; it hands its find out through slide.
    ASSERT_TRUE(until([&] {
        auto home = current<HomeScreen>();
        auto carousel = home ? home->carousel() : nullptr;
        if (!carousel || !carousel->isBuilt()) return false;
        for (const auto& view : carousel->slides())
            if (auto found = std::dynamic_pointer_cast<CarouselHighScoreView>(view)) slide = found;
        return slide != nullptr;
    })) << currentScreenName();
    // The bounds are taken in the slide's own coordinates, as the click's point is: a button at x
    // 40 and 100 wide is clicked at x 90. The height is a fixed 130.
    const Rectangle button = slide->art()->getDescendant("achievementsButton")->getBounds(slide.get());
    slide->handleClick(MouseEvent(MouseEvent::CLICK, true, {}, {button.x + button.width / 2, 130}));
    ASSERT_TRUE(until([&] {
        auto screen = current<AchievementsScreen>();
        return screen && !screen->slots().empty();
    })) << currentScreenName();
    auto screen = current<AchievementsScreen>();
    // Fatal on a mismatch, since the slots are indexed without a further check below.
    ASSERT_EQ(screen->slots().size(), 15u);
    MovieClip& earned = *screen->slots()[0];
    EXPECT_EQ(earned.getDescendantAs<TextField>("title")->text(), "Duelist: I");
    EXPECT_EQ(earned.getDescendantAs<TextField>("progress")->text(), "");
    MovieClip& next = *screen->slots()[1];
    EXPECT_EQ(next.getDescendantAs<TextField>("title")->text(), "Duelist: II");
    EXPECT_EQ(next.getDescendantAs<TextField>("progress")->text(), "1/10");
    EXPECT_EQ(next.getDescendantAs<TextField>("image.percent")->text(), "10%");
    EXPECT_EQ(next.getDescendantAs<TextField>("description")->text(), "Games played: 10");
}

}  // namespace
}  // namespace qx::test
