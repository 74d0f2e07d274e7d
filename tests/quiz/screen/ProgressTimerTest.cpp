/*
 * Drives ProgressTimer with a hand-moved clock and records what its two signals report and when.
 * Progress runs from 0 to 1 over the timer's duration, paused time left out, and frames set the
 * rhythm of the signals: the bar signal on every tenth, the long-answer signal on every second.
 * The tests pin down the end of a run, where listeners hear exactly 1 a single time and then
 * nothing, and what stop, reset, start and destroy each leave in place.
 */
#include "quiz/screen/ProgressTimer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/CoreFixture.h"

namespace qx {
namespace {

class ProgressTimerTest : public test::CoreFixture {
protected:
    // Records (app time, progress) at every dispatch of each signal.
    struct Heard {
        std::vector<std::pair<TimeMs, double>> bar, hold;
        int finalsBar() const { return count(bar); }
        int finalsHold() const { return count(hold); }
        // Counts entries equal to exactly 1, with no tolerance, so the timer has to end on 1
        // itself and not on a value just beside it.
        static int count(const std::vector<std::pair<TimeMs, double>>& v) {
            int n = 0;
            for (const auto& [t, p] : v) n += p == 1;
            return n;
        }
    };
    // The listeners hold references to both arguments, so heard has to outlive the timer's last
    // dispatch.
    void listen(ProgressTimer& timer, Heard& heard) {
        timer.progressBarUpdate.add([&] { heard.bar.emplace_back(loop().now(), timer.progress()); });
        timer.longAnswerUpdate.add([&] { heard.hold.emplace_back(loop().now(), timer.progress()); });
    }
};

TEST_F(ProgressTimerTest, NotifiesEveryTenthAndEverySecondFrame) {
    ProgressTimer timer(10000);
    Heard heard;
    listen(timer, heard);
    timer.start();
    EXPECT_FALSE(timer.isStopped());
    // At 60 fps, 60 frames take 1000 ms, and the spare 5 ms absorb rounding. That gives 60 / 10 =
    // 6 bar updates, 60 / 2 = 30 hold updates and a progress of 1000 / 10000 = 0.1.
    loop().advance(1005);  // 60 frames
    EXPECT_EQ(timer.frameCount(), 60);
    EXPECT_EQ(heard.bar.size(), 6u);
    EXPECT_EQ(heard.hold.size(), 30u);
    EXPECT_NEAR(heard.bar.back().second, 0.1, 0.002);
    for (std::size_t i = 1; i < heard.hold.size(); ++i) EXPECT_GT(heard.hold[i].second, heard.hold[i - 1].second);
}

TEST_F(ProgressTimerTest, APausedTimerReachesOneLaterAndEveryListenerSeesOneExactlyOnce) {
    ProgressTimer timer(10000);
    Heard heard, second;
    listen(timer, heard);
    listen(timer, second);
    timer.start();
    loop().advance(3000);
    timer.pause();
    const double atPause = timer.progress();
    loop().advance(2000);
    EXPECT_DOUBLE_EQ(timer.progress(), atPause) << "no frames while paused";
    timer.resume();
    // The timer has now run 3000 + 6900 = 9900 ms of its 10000, at app time 11900. The next 200 ms
    // take it past the end, which falls at app time 12000 (10000 plus the 2000 paused), give or
    // take one frame.
    loop().advance(6900);
    EXPECT_LT(timer.progress(), 1);
    EXPECT_FALSE(timer.isStopped());
    loop().advance(200);
    EXPECT_DOUBLE_EQ(timer.progress(), 1);
    EXPECT_TRUE(timer.isStopped());
    for (const Heard* h : {&heard, &second}) {
        EXPECT_EQ(h->finalsBar(), 1);
        EXPECT_EQ(h->finalsHold(), 1);
        EXPECT_DOUBLE_EQ(h->bar.back().second, 1);
        EXPECT_DOUBLE_EQ(h->hold.back().second, 1);
        EXPECT_NEAR(static_cast<double>(h->bar.back().first), 12000, 17);
    }
    const std::size_t bars = heard.bar.size(), holds = heard.hold.size();
    loop().advance(5000);
    // Pausing and resuming a finished timer must not set it going again.
    timer.pause();
    timer.resume();
    loop().advance(1000);
    EXPECT_EQ(heard.bar.size(), bars) << "nothing after the final 1";
    EXPECT_EQ(heard.hold.size(), holds);
    EXPECT_TRUE(timer.isStopped());
}

TEST_F(ProgressTimerTest, StopResetAndDestroy) {
    ProgressTimer timer(1000);
    Heard heard;
    listen(timer, heard);
    timer.start();
    loop().advance(500);
    timer.stop();
    EXPECT_TRUE(timer.isStopped());
    const std::size_t bars = heard.bar.size();
    loop().advance(1000);
    EXPECT_EQ(heard.bar.size(), bars) << "stop dispatches nothing more";
    EXPECT_EQ(heard.finalsBar(), 0);

    timer.reset();
    EXPECT_DOUBLE_EQ(timer.progress(), 0);
    EXPECT_EQ(timer.frameCount(), 0);
    EXPECT_TRUE(timer.isStopped()) << "reset keeps the flag";
    loop().advance(500);
    EXPECT_EQ(timer.frameCount(), 0) << "reset alone does not restart a stopped timer";

    timer.start();
    // The 1100 ms cover the whole 1000 ms window, so the same listeners hear their first final 1
    // here.
    loop().advance(1100);
    EXPECT_EQ(heard.finalsBar(), 1) << "the listeners stay through a reset";

    timer.reset();
    timer.start();
    loop().advance(100);
    timer.destroy();
    EXPECT_EQ(timer.progressBarUpdate.numListeners(), 0u);
    EXPECT_EQ(timer.longAnswerUpdate.numListeners(), 0u);
    const int frames = timer.frameCount();
    loop().advance(2000);
    EXPECT_EQ(timer.frameCount(), frames);
}

TEST_F(ProgressTimerTest, AListenerThatRestartsTheTimerOnTheFinalOneRunsAFreshWindow) {
    ProgressTimer timer(500);
    int finals = 0;
    timer.progressBarUpdate.add([&] {
        // The signal also fires during the run, so the listener ignores everything below 1. Only
        // the first final restarts the timer; the second lets it end.
        if (timer.progress() < 1) return;
        if (++finals == 1) {
            timer.reset();
            timer.start();
        }
    });
    timer.start();
    loop().advance(600);
    EXPECT_EQ(finals, 1);
    // The restart happened inside the final dispatch, so the timer must not mark itself stopped
    // after its listeners return. About 100 ms of the second 500 ms window have passed at this
    // point.
    EXPECT_FALSE(timer.isStopped());
    loop().advance(600);
    EXPECT_EQ(finals, 2);
}

}  // namespace
}  // namespace qx
