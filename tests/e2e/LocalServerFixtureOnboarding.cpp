// The fixture's player on the onboarding of a new account: touches on the stage, as a finger
// gives them.
#include "e2e/LocalServerFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "ftue/SpecialEventScreenController.h"
#include "platform/DeviceProfile.h"
#include "ftue/screens/FTUEIntro.h"
#include "ftue/screens/FTUELoadingPlaylists.h"
#include "ftue/screens/FTUENewUserPickPlaylist.h"
#include "ftue/screens/FTUEPersonalizePlaylists.h"
#include "practice/PracticeModeMachine.h"
#include "quiz/QuizMachine.h"
#include "quiz/screen/AnswerButtonsHelper.h"
#include "quiz/screen/QuizScreen.h"
#include "results/ResultScreen.h"
#include "shop/vip/VipTrialOfferInterstitial.h"

namespace qx::test {

// Takes the target's box in stage coordinates and touches its centre, but only if the pointer
// would really land on the target there. It returns false, with nothing sent or recorded, for a
// null target, a missing stage or a centre that something else takes. Callers can therefore put it
// in an until condition and have it tried again.
bool LocalServerFixture::press(const DisplayObjectPtr& target) {
    if (!target || !stage) return false;
    const Rectangle box = target->getBounds(stage.get());
    const Point centre{box.x + box.width / 2, box.y + box.height / 2};
    bool reaches = false;
    // The stage may answer with a child, such as a label inside a button, so the search climbs the
    // parents until it meets the target or runs out of nodes.
    for (DisplayObject* node = stage->pointerTargetAt(centre).get(); node && !reaches; node = node->parent())
        reaches = node == target.get();
    if (!reaches) return false;
    // The step is worked out before the touch, because the touch may move the target or close its
    // screen, and the bounds would then be different.
    windowStep(clickStep(target));
    stage->pointerDown(centre);
    stage->pointerUp(centre);
    return true;
}

// A looser form of press: whatever takes the pointer at the centre will do, even if it is neither
// the spot nor one of its children. It fails only when the spot or stage is null or nothing there
// takes the pointer.
bool LocalServerFixture::pressOn(const DisplayObjectPtr& spot) {
    if (!spot || !stage) return false;
    const Rectangle box = spot->getBounds(stage.get());
    const Point centre{box.x + box.width / 2, box.y + box.height / 2};
    if (!stage->pointerTargetAt(centre)) return false;
    windowStep(clickStep(spot));
    stage->pointerDown(centre);
    stage->pointerUp(centre);
    return true;
}

// Gives the centre as fractions of the stage, so the step does not depend on the stage's size in
// pixels. A box at x 100, 200 wide, on a stage 800 wide gives (100 + 100) / 800, written 0.2500.
// The target's name, if it has one, follows after a # sign.
std::string LocalServerFixture::clickStep(const DisplayObjectPtr& target) const {
    if (!target || !stage) return {};
    const Rectangle box = target->getBounds(stage.get());
    char step[64];
    std::snprintf(step, sizeof step, "click %.4f %.4f", (box.x + box.width / 2) / stage->stageWidth(),
                  (box.y + box.height / 2) / stage->stageHeight());
    return step + (target->name().empty() ? std::string() : " # " + target->name());
}

// Plays five questions through a driver that must already follow a round and have its screen. A
// failed assertion leaves only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// as well.
void LocalServerFixture::answerTheFollowedRound(const std::string& shot) {
    ASSERT_TRUE(driver && driver->screen);
    for (int q = 0; q < 5; ++q) {
        const auto shownBefore = driver->displayed.size();
        ASSERT_TRUE(until([&] { return driver->displayed.size() > shownBefore || driver->resultScreen; }, 15000)) << q;
        // The buttons come to rest by half a second after the question shows.
        run(600);
        const int right = driver->rightButton();
        ASSERT_GE(right, 0) << q;
        if (q == 0 && !shot.empty()) screenshot(shot);
        // In the window the first answer is taken, right or not, on the round's own clock.
        windowStep(clickStep(driver->screen->answerButtonsHelper->answerButtons().at(0)), q == 0 ? 2 : 0);
        driver->tapAnswer(right, 200);
    }
    ASSERT_TRUE(until([&] { return driver->resultScreen != nullptr; }, 15000));
}

// Appends a wait line and then the step to the file named by QX_WINDOW_STEPS, and does nothing
// when that is unset or empty. The wait is the loop time since the previous step plus the margin:
// steps at 1500 and 4000 ms with a margin of 2 give 2.5 + 2, so "wait 4.5".
void LocalServerFixture::windowStep(const std::string& step, double marginSeconds) {
    const char* file = std::getenv("QX_WINDOW_STEPS");
    if (!file || !*file) return;
    std::ofstream out(file, std::ios::app);
    const TimeMs now = loop().now();
    // The window's app runs on real time over real sockets: each wait gets a margin, and the
    // app's start (its build, the server's) some seconds.
    if (_lastWindowStep >= 0)
        out << "wait " << (now - _lastWindowStep) / 1000.0 + marginSeconds << "\n";
    else
        out << "wait 10\n";
    _lastWindowStep = now;
    out << step << "\n";
    // After a restart the negative value sends the next step down the start-up branch, which
    // writes the fixed wait of 10 and not a measured one.
    if (step == "restart") _lastWindowStep = -1;
}

std::string LocalServerFixture::shotName(const std::string& step) { return DeviceProfile::current().name + "-" + step; }

// Takes two touches: the first, on the intro itself, brings the button in, and the second presses
// that button.
void LocalServerFixture::passTheIntro() {
    auto intro = current<FTUEIntro>();
    ASSERT_TRUE(intro) << currentScreenName();
    ASSERT_TRUE(until([&] { return intro->buttonClip() != nullptr; }));
    run(500);
    ASSERT_TRUE(press(intro));
    ASSERT_TRUE(until([&] { return intro->buttonIn(); })) << "the intro's button slides in";
    ASSERT_TRUE(press(intro->buttonClip()->getChildByName("button")));
    // Compares with the instance held from the start, so the wait ends whether no intro is current
    // any more or a different one is.
    ASSERT_TRUE(until([&] { return current<FTUEIntro>() != intro; })) << currentScreenName();
}

std::shared_ptr<FTUENewUserPickPlaylist> LocalServerFixture::chooseTastes(const std::vector<std::size_t>& genres,
                                                                          std::size_t decade) {
    std::shared_ptr<FTUENewUserPickPlaylist> picks;
    // The ASSERT macros return without a value, so they cannot stand directly in a method that
    // returns a pointer. In this void lambda a failure ends the lambda, and the return below still
    // runs.
    [&] {
        ASSERT_TRUE(until([&] { return current<FTUEIntro>() != nullptr; }, 60000)) << currentScreenName();
        run(1000);
        screenshot(shotName("intro"));
        ASSERT_NO_FATAL_FAILURE(passTheIntro());
        std::shared_ptr<FTUEPersonalizePlaylists> tastes;
        ASSERT_TRUE(until([&] { return (tastes = current<FTUEPersonalizePlaylists>()) && tastes->view(); }))
            << currentScreenName();
        for (std::size_t i = 0; i < genres.size(); ++i) {
            ASSERT_GT(tastes->genreButtons().size(), genres[i]);
            // The touch is part of the condition, so it is tried again for as long as the button
            // cannot be reached. The count proves that this genre was added: the third one, i = 2,
            // needs three chosen.
            ASSERT_TRUE(until([&] { return press(tastes->genreButtons()[genres[i]]) && tastes->chosenGenres().size() == i + 1; }))
                << i;
        }
        ASSERT_TRUE(until([&] { return press(tastes->decadeButton(decade)) && tastes->chosenDecade(); }));
        ASSERT_TRUE(until([&] { return tastes->isNextShown(); }));
        run(500);
        screenshot(shotName("tastes"));
        ASSERT_TRUE(press(tastes->nextStrip()->getChildByName("button")));
        ASSERT_TRUE(until([&] { return current<FTUELoadingPlaylists>() != nullptr; })) << currentScreenName();
        ASSERT_TRUE(until([&] { return (picks = current<FTUENewUserPickPlaylist>()) && picks->isChoosing(); }, 60000))
            << currentScreenName();
    }();
    // The wait above assigns picks before it checks isChoosing, so after a timeout picks may hold
    // a screen that is not ready. Checking again turns that case into null.
    return picks && picks->isChoosing() ? picks : nullptr;
}

void LocalServerFixture::playTheOnboardingRound(std::string* playlistId) {
    // The intro, then the tastes: three genres and a decade; the playlists granted after the
    // loading screen; the first one is picked.
    const std::shared_ptr<FTUENewUserPickPlaylist> picks = chooseTastes({0, 1, 2}, 0);
    ASSERT_TRUE(picks);
    ASSERT_TRUE(picks->playlistOfSlot(0)) << "the server granted playlists of those tastes";
    run(500);
    screenshot(shotName("pick"));
    const std::string picked = picks->playlistOfSlot(0)->getId();
    // Written before the slot is pressed, so a caller that passed a pointer has the id even if a
    // later step fails.
    if (playlistId) *playlistId = picked;
    ASSERT_TRUE(press(picks->slot(0)));
    // Picking a playlist leads to a second intro, which passTheIntro handles like the first.
    ASSERT_TRUE(until([&] { return current<FTUEIntro>() != nullptr; })) << currentScreenName();
    EXPECT_EQ(SpecialEventScreenController::instance()->ftueCurrentStateName(), "FTUEStatePlaylistSelected");
    ASSERT_NO_FATAL_FAILURE(passTheIntro());

    // The first game, on the picked playlist, every answer right, left by continue.
    const auto practice = untilPracticeRound();
    ASSERT_TRUE(practice) << currentScreenName();
    EXPECT_EQ(practice->quizMachine->getPresenter()->quizModel()->getPlaylistId(), picked);
    driver = std::make_unique<QuizFlowDriver>(*currentScreenManager());
    driver->follow(practice->quizMachine);
    ASSERT_TRUE(until([&] { return !driver->heard.empty(); })) << "the clips come from the local server";
    ASSERT_NO_FATAL_FAILURE(answerTheFollowedRound(shotName("first-round")));
    std::shared_ptr<ResultScreen> result;
    ASSERT_TRUE(until([&] { return (result = current<ResultScreen>()) != nullptr; })) << currentScreenName();
    ASSERT_TRUE(until([&] { return result->bottomSet() == ResultScreen::BottomSet::ContinueButton; }));
    run(1000);
    screenshot(shotName("first-result"));
    ASSERT_TRUE(press(result->bottomClip()));

    // The VIP trial offered after the first game, declined: home.
    std::shared_ptr<VipTrialOfferInterstitial> offer;
    ASSERT_TRUE(until([&] { return (offer = current<VipTrialOfferInterstitial>()) != nullptr; })) << currentScreenName();
    DisplayObjectPtr decline;
    // The button is looked up afresh on each check, since it may not exist yet or may still be
    // hidden. If the wait fails, the comma expression takes a screenshot first and then yields the
    // message.
    ASSERT_TRUE(until([&] {
        decline = below(offer, "noVipButton");
        return decline && decline->visible();
    })) << (screenshot(shotName("vip-trial-failed")), "the VIP trial's decline button");
    run(500);
    screenshot(shotName("vip-trial"));
    ASSERT_TRUE(press(decline));
    driver.reset();
    ASSERT_TRUE(arriveHome()) << currentScreenName();
}

}  // namespace qx::test
