/*
 * Follows the start of the app from begin() through frames and the first screen to its end, where
 * ended() is dispatched and work handed to afterStartup() is released to the loop. The state is
 * static and shared by the process, so a test that needs a start in progress calls begin() itself,
 * and the first test relies on none having begun. The tests that read the report pass true to
 * begin(), the others false.
 */
#include "platform/StartupPhase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/CoreFixture.h"

namespace qx {
namespace {

class StartupPhaseTest : public test::CoreFixture {
protected:
    // The environment belongs to the whole process, so a launch time left set would reach later
    // tests. The destructor runs after a failed test too.
    ~StartupPhaseTest() override { unsetenv(StartupPhase::LAUNCH_TIME_VARIABLE); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& step : StartupPhase::steps()) out.push_back(step.name);
        return out;
    }
    Lifetime lifetime;
};

TEST_F(StartupPhaseTest, WithoutTheAppsEntryTheStartIsOverAndWaitingWorkRunsOnTheNextPass) {
    EXPECT_TRUE(StartupPhase::over());
    int runs = 0;
    StartupPhase::afterStartup([&] { ++runs; }, lifetime.guard());
    EXPECT_EQ(runs, 0) << "never inside the call";
    loop().flush();
    EXPECT_EQ(runs, 1);
    // A step marked when no start is in progress is dropped.
    StartupPhase::mark("ignored");
    EXPECT_TRUE(StartupPhase::steps().empty());
}

TEST_F(StartupPhaseTest, TheStartEndsWithTheFirstFrameDrawnWithTheFirstScreenShown) {
    StartupPhase::begin(false);
    int runs = 0, ended = 0;
    StartupPhase::ended().add([&] { ++ended; }, lifetime);
    StartupPhase::afterStartup([&] { ++runs; }, lifetime.guard());
    {
        Lifetime gone;
        // This owner ends with the block, before the work could run; the 100 would stand out in
        // the count if it ran anyway.
        StartupPhase::afterStartup([&] { runs += 100; }, gone.guard());
    }
    StartupPhase::frameDrawn();  // the splash
    loop().advance(1000);
    // Neither a frame without a screen nor a second of waiting ends the start.
    EXPECT_FALSE(StartupPhase::over());
    StartupPhase::firstScreenShown("WelcomeScreen");
    StartupPhase::firstScreenShown("HomeScreen");
    loop().flush();
    // A screen that is shown but not yet drawn does not release the work.
    EXPECT_EQ(runs, 0);
    StartupPhase::frameDrawn();
    EXPECT_TRUE(StartupPhase::over());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(runs, 0) << "not inside the frame";
    loop().flush();
    EXPECT_EQ(runs, 1) << "the ended owner's work is dropped";
    StartupPhase::frameDrawn();
    EXPECT_EQ(ended, 1);
}

TEST_F(StartupPhaseTest, AStartThatShowsNoScreenCountsAsOverAtItsLimit) {
    StartupPhase::begin(false);
    int runs = 0;
    StartupPhase::afterStartup([&] { ++runs; }, lifetime.guard());
    StartupPhase::frameDrawn();
    // A frame was drawn but no screen shown, so only the time limit can end this start: not yet at
    // 100 ms short of it, but once those have passed.
    loop().advance(StartupPhase::LONGEST_START_MS - 100);
    EXPECT_FALSE(StartupPhase::over());
    loop().advance(100);
    loop().flush();
    EXPECT_TRUE(StartupPhase::over());
    EXPECT_EQ(runs, 1);
}

TEST_F(StartupPhaseTest, TheBreakdownTimesTheStepsFromTheLaunchAndSumsUpTheFirstScreen) {
    // The variable carries nanoseconds of the steady clock. Taking off 5,000,000 places the launch
    // 5 ms before this moment, which leaves the report some loader time to show.
    const auto launch = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count() -
                        5'000'000;
    setenv(StartupPhase::LAUNCH_TIME_VARIABLE, std::to_string(launch).c_str(), 1);
    StartupPhase::begin(true);
    StartupPhase::mark("Qt application");
    StartupPhase::frameDrawn();
    StartupPhase::mark("Game: session");
    StartupPhase::firstScreenShown("WelcomeScreen");
    StartupPhase::frameDrawn();
    StartupPhase::mark("after the start");
    // The two frameDrawn() calls give different steps, as the screen was shown between them. The
    // last mark is missing because the start was over by then.
    EXPECT_EQ(names(), (std::vector<std::string>{"entry", "Qt application", "first frame drawn", "Game: session",
                                                 "first screen shown: WelcomeScreen",
                                                 "first screen's first frame drawn"}));
    const auto& steps = StartupPhase::steps();
    // Two steps may share a time, so the times need only never go back.
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i].atNs, steps[i - 1].atNs);

    const std::string report = StartupPhase::report();
    EXPECT_NE(report.find("[startup] ms from the launch"), std::string::npos) << report;
    EXPECT_NE(report.find(" loader and static initialisers (processor "), std::string::npos) << report;
    EXPECT_NE(report.find(") Game: session\n"), std::string::npos) << report;
    EXPECT_NE(report.find("codec libraries mapped: "), std::string::npos) << report;
    // The keys below are searched from this position on, so the same words earlier in the report
    // do not count.
    const auto summary = report.find("[startup] summary from=launch loader_ms=");
    ASSERT_NE(summary, std::string::npos) << report;
    for (const char* key : {" first_frame_ms=", " first_screen_frame_ms=", " first_screen=WelcomeScreen ",
                            " private_kib=", " resident_kib=", " libraries=", " codec_libraries="})
        EXPECT_NE(report.find(key, summary), std::string::npos) << key;
    EXPECT_EQ(report.back(), '\n');
}

TEST_F(StartupPhaseTest, WithoutALaunchTimeTheBreakdownCountsFromTheEntry) {
    // Text that is no number counts as no launch time: the report starts at the entry, has no
    // loader line and gives "-" for loader_ms.
    setenv(StartupPhase::LAUNCH_TIME_VARIABLE, "not a time", 1);
    StartupPhase::begin(true);
    StartupPhase::firstScreenShown("HomeScreen");
    StartupPhase::frameDrawn();
    const std::string report = StartupPhase::report();
    EXPECT_NE(report.find("[startup] ms from the entry"), std::string::npos) << report;
    EXPECT_EQ(report.find("loader and static"), std::string::npos) << report;
    EXPECT_NE(report.find("summary from=entry loader_ms=- "), std::string::npos) << report;
}

}  // namespace
}  // namespace qx
