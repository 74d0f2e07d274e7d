/*
 * Checks how progress reports and results travel through progressors, single, wrapped around a
 * future or another progressor, and chained. The fixture's listener collects reported values in
 * one vector, so a test compares the exact sequence and not just the last value. Listeners are
 * attached before the step under test, since a report made earlier would not reach them.
 */
#include "core/async/Progressor.h"

#include <gtest/gtest.h>

#include "core/async/TriggerFuture.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class ProgressorTest : public test::CoreFixture {
protected:
    std::vector<double> reports;
    void listen(Progressor& p) {
        p.onProgress.add([this](double v) { reports.push_back(v); });
    }
};

TEST_F(ProgressorTest, ProgressNeverGoesBackAndIsCappedAtOne) {
    auto p = std::make_shared<TriggerProgressor>();
    listen(*p);
    // 0.3 is reported, 0.2 is dropped because it is lower, 0.5 is reported twice because an equal
    // value still counts, and 1.7 arrives as 1.
    for (double v : {0.3, 0.2, 0.5, 0.5, 1.7}) p->updateProgress(v);
    EXPECT_EQ(reports, (std::vector<double>{0.3, 0.5, 0.5, 1}));
}

TEST_F(ProgressorTest, CompletionSetsOneWithoutAReportAndDropsListeners) {
    auto p = std::make_shared<TriggerProgressor>();
    listen(*p);
    int pauses = 0;
    p->onPause.add([&] { ++pauses; });
    p->pause();
    EXPECT_TRUE(p->isPaused());
    // Completion moves progress to 1 and clears the paused state without calling onProgress. The
    // later pause() no longer reaches its listener, so pauses stays at 1.
    p->complete();
    EXPECT_EQ(p->progress(), 1);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(p->isPaused());
    p->updateProgress(1);
    p->pause();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(p->onProgress.numListeners(), 0u);
}

TEST_F(ProgressorTest, FromFutureReportsOneOnce) {
    auto source = std::make_shared<TriggerFuture>();
    auto p = Progressor::fromFuture(source);
    listen(*p);
    source->complete("done");
    EXPECT_EQ(reports, (std::vector<double>{1}));
    EXPECT_EQ(p->result()->getRight().text(), "done");

    reports.clear();
    // The future has ended before anyone can listen, so progress is already 1 and no report
    // follows.
    auto silent = TriggerProgressor::fromFuture(Future::completed());
    listen(*silent);
    EXPECT_EQ(silent->progress(), 1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ProgressorTest, FromProgressorPassesReportsOn) {
    auto inner = std::make_shared<TriggerProgressor>();
    auto outer = TriggerProgressor::fromProgressor(inner);
    listen(*outer);
    inner->updateProgress(0.25);
    // The 1 here is the result value, not a progress, so 0.25 stays the sole report.
    inner->complete(1);
    EXPECT_EQ(reports, (std::vector<double>{0.25}));
    EXPECT_TRUE(outer->isSuccess());
}

TEST_F(ProgressorTest, ChainProgressSplitsInHalves) {
    auto first = std::make_shared<TriggerProgressor>();
    auto second = std::make_shared<TriggerProgressor>();
    Value passed;
    auto chained = first->chainProgress([&](const Value& v) {
        passed = v;
        return second;
    });
    listen(*chained);
    // The first half maps 0.4 to 0.2, and its completion gives 0.5. The second then adds half of
    // its own progress: 0.5 + 0.5 / 2 = 0.75. Its completion adds no report.
    first->updateProgress(0.4);
    first->complete("one");
    second->updateProgress(0.5);
    second->complete("two");
    EXPECT_EQ(reports, (std::vector<double>{0.2, 0.5, 0.75}));
    EXPECT_EQ(passed.text(), "one");
    EXPECT_EQ(chained->result()->getRight().text(), "two");
}

TEST_F(ProgressorTest, ChainProgressWithACompletedSecondShowsOneAtOnce) {
    auto first = std::make_shared<TriggerProgressor>();
    auto done = std::make_shared<TriggerProgressor>();
    done->complete("x");
    auto chained = first->chainProgress([&] { return done; });
    listen(*chained);
    first->complete();
    EXPECT_EQ(reports, (std::vector<double>{0.5, 1}));
    EXPECT_TRUE(chained->isSuccess());
}

TEST_F(ProgressorTest, ChainProgressFailsWithTheFirstError) {
    auto first = std::make_shared<TriggerProgressor>();
    bool called = false;
    auto chained = first->chainProgress([&] {
        called = true;
        return std::make_shared<TriggerProgressor>();
    });
    // A failure skips the callback, so no second progressor is built, and the error becomes the
    // left side of the chained result.
    first->fail("e");
    EXPECT_FALSE(called);
    EXPECT_EQ(chained->result()->getLeft().text(), "e");
}

}  // namespace
}  // namespace qx
