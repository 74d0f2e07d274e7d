/*
 * Runs the performance sampler on the fixture's event loop, whose clock moves when a test calls
 * advance(), and checks the client logs that come out. The sampler listens for frames on a Stage,
 * reads memory through two callbacks and reports through ClientLogTracker to a recording receiver,
 * which parses the JSON and notes the arrival time. Its own log lines are read from the captured
 * console and show starts, stops and refusals. The day of a start is kept in storage, so a test
 * that needs a second sampler to run must move the clock to another day or remove the stored date.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/native/VonoTools.h"
#include "core/value/Date.h"
#include "core/value/Json.h"
#include "platform/RuntimeVersion.h"
#include "platform/display/Stage.h"
#include "support/TrackingFixture.h"
#include "tracking/ClientLog.h"
#include "tracking/ClientLogTracker.h"
#include "tracking/IClientLogReceiver.h"
#include "tracking/sdk/PerformanceMeasureService.h"

namespace qx {
namespace {

using test::TrackingFixture;

constexpr std::uint64_t MB = 1024 * 1024;

// The client logs that reach the facade, with the app clock when each arrived.
struct PerformanceMeasureServiceRecordingReceiver : IClientLogReceiver {
    struct Entry {
        int level;
        int errorId;
        Value report;
        TimeMs at;
    };
    std::vector<Entry> entries;
    // A message that does not parse is kept as a default Value rather than dropped, so the entry
    // count still tells how many logs arrived and the field checks fail instead.
    void clientLog(const ClientLog& log) override {
        Either parsed = Json::parse(log.message());
        entries.push_back({log.level().value(), log.errorId(), parsed.isRight() ? parsed.getRight() : Value(),
                           Loop::current().now()});
    }
};

class PerformanceMeasureServiceTest : public TrackingFixture {
protected:
    // 20 frames a second means one frame every 50 ms, the margin that the timing checks below
    // allow.
    PerformanceMeasureServiceTest() {
        configure();
        ClientLogTracker::instance().setReceiver(&receiver);
        // Every log line printed into the console.
        Logger::init(LogLevel::INFO, LogLevel::ERROR);
        loop().setFrameRate(20);
    }
    // The tracker outlives the fixture and was given a plain pointer to a member, so the pointer
    // is cleared before that member is destroyed.
    ~PerformanceMeasureServiceTest() override { ClientLogTracker::instance().setReceiver(nullptr); }

    // The callbacks read `memory` at the time they are called, so a test can change the figures
    // while the sampler runs. They capture the fixture, so the service must not outlive it.
    std::unique_ptr<PerformanceMeasureService> makeService(std::optional<std::vector<double>> seconds = {}) {
        return std::make_unique<PerformanceMeasureService>(
            &stage, storage, seconds, [this] { return memory.resident; }, [this] { return memory.privateResident; });
    }
    std::vector<std::int64_t> reportedSeconds() const {
        std::vector<std::int64_t> out;
        for (const auto& e : receiver.entries) out.push_back(e.report["elapsedSeconds"].toInt());
        return out;
    }
    std::vector<std::string> serviceLines() const {
        std::vector<std::string> out;
        for (const auto& line : console)
            if (line.find(PerformanceMeasureService::LOG_TAG) != std::string::npos) out.push_back(line);
        return out;
    }

    Stage stage;
    PerformanceMeasureServiceRecordingReceiver receiver;
    // The resident figure comes out in the report as Flash memory, the private one as total
    // memory; different values show a mix-up.
    ProcessMemory::Figures memory{100 * MB, 50 * MB, 0, 0};
};

// Running 100 s past the last default checkpoint shows that no ninth report follows.
TEST_F(PerformanceMeasureServiceTest, EightReportsAtTheDefaultCheckpointsThenSamplingStops) {
    auto service = makeService();
    loop().advance(7300 * 1000);

    EXPECT_EQ(reportedSeconds(), (std::vector<std::int64_t>{60, 120, 300, 600, 1200, 2400, 3600, 7200}));
    for (const auto& e : receiver.entries) {
        EXPECT_EQ(e.level, 1);
        EXPECT_EQ(e.errorId, 90000);
        // The frame right after the checkpoint's tick.
        EXPECT_LE(e.at - e.report["elapsedSeconds"].toInt() * 1000, 50);
    }
    // The frame listener is how the sampler measures, so its absence is the sign that sampling has
    // really ended.
    EXPECT_FALSE(stage.hasEventListener("enterFrame"));
    const auto lines = serviceLines();
    // Guards the indexing from the end below; the closing pair is "All tracking done", then
    // "Stopped".
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines.front().find("Initialized with Will track after 60, 120, 300, 600, 1200, 2400, 3600, 7200 seconds"),
              std::string::npos);
    EXPECT_NE(lines[lines.size() - 2].find("All tracking done"), std::string::npos);
    EXPECT_NE(lines.back().find("Stopped at 7200 seconds"), std::string::npos);
}

TEST_F(PerformanceMeasureServiceTest, TheDayIsStoredBeforeAnySampleAndASecondStartThatDayIsInert) {
    loop().setTimezoneOffsetMinutes(120);
    // 21:00 local time.
    loop().setEpochMs((1'700'006'400.0 + 19 * 3600) * 1000);
    // The returned service is destroyed at the end of this statement, before the loop advances.
    // The date found next was therefore written during construction, not with a first report.
    makeService();
    const auto stored = Date::from(storage->loadObject(PerformanceMeasureService::LAST_SESSION_DATE_STORAGE_KEY));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->time(), loop().epochMs());

    struct Case {
        double hoursLater;
        bool samples;
    };
    // 23:59 local the same day, then 00:01 local the next day (still the same UTC day).
    for (const Case c : {Case{2.98, false}, Case{3.02, true}}) {
        SCOPED_TRACE(c.hoursLater);
        loop().setEpochMs(stored->time() + c.hoursLater * 3600 * 1000);
        receiver.entries.clear();
        console.clear();
        auto service = makeService(std::vector<double>{1});
        loop().advance(2000);
        EXPECT_EQ(receiver.entries.size(), c.samples ? 1u : 0u);
        const bool inert =
            !serviceLines().empty() && serviceLines()[0].find(
                                           "Already tracked performances on this device today. Will track again "
                                           "tomorrow.") != std::string::npos;
        EXPECT_EQ(inert, !c.samples);
    }
}

// The half second before the pause is lost: 50.5 s counts as 50, so 10 more seconds are needed. At
// 9.9 s after the return nothing is reported, though 50.5 + 9.9 is already over 60.
TEST_F(PerformanceMeasureServiceTest, BackgroundTimeIsNotCounted) {
    auto service = makeService();
    loop().advance(50'500);
    fakes.application->deactivate();
    loop().advance(600'000);
    EXPECT_TRUE(receiver.entries.empty());
    EXPECT_FALSE(stage.hasEventListener("enterFrame"));

    const TimeMs back = loop().now();
    fakes.application->activate();
    loop().advance(9'900);
    EXPECT_TRUE(receiver.entries.empty());
    loop().advance(200);
    ASSERT_EQ(receiver.entries.size(), 1u);
    EXPECT_EQ(receiver.entries[0].report["elapsedSeconds"].toInt(), 60);
    EXPECT_LE(receiver.entries[0].at - back, 10'050);
    // No frame spans the background: the longest measured frame is the 50 ms of 20 fps.
    EXPECT_EQ(receiver.entries[0].report["relativeLagTime"].toNumber(), 0.0);
    EXPECT_EQ(receiver.entries[0].report["averageFPS"].toInt(), 20);

    const auto lines = serviceLines();
    // The last line belongs to the 60 s checkpoint, so the stop and the resume are the two lines
    // before it.
    EXPECT_NE(lines[lines.size() - 3].find("Stopped at 50 seconds"), std::string::npos);
    EXPECT_NE(lines[lines.size() - 2].find("Resuming at 50 seconds"), std::string::npos);
}

// The limit is exclusive: 100 ms frames give no lag at all. With 150 ms frames, 900 ms of lag in a
// one-second run gives 0.9, and 6.67 frames a second are reported as 7.
TEST_F(PerformanceMeasureServiceTest, FramesLongerThanOneHundredMillisecondsAreLag) {
    struct Case {
        double frameMs;
        double relativeLag;
        std::int64_t fps;
    };
    // Frames of 150 ms: the first is not measured, the next six (900 ms) are lag.
    for (const Case c : {Case{150, 0.9, 7}, Case{100, 0, 10}}) {
        SCOPED_TRACE(c.frameMs);
        // Without this the second case would find today's date from the first one and stay inert.
        storage->remove(PerformanceMeasureService::LAST_SESSION_DATE_STORAGE_KEY);
        receiver.entries.clear();
        loop().setFrameRate(1000.0 / c.frameMs);
        auto service = makeService(std::vector<double>{1});
        loop().advance(1100);
        ASSERT_EQ(receiver.entries.size(), 1u);
        EXPECT_EQ(receiver.entries[0].report["relativeLagTime"].toNumber(), c.relativeLag);
        EXPECT_EQ(receiver.entries[0].report["averageFPS"].toInt(), c.fps);
    }
}

TEST_F(PerformanceMeasureServiceTest, TheReportHoldsRoundedFiguresOverEveryFrameThenTheContext) {
    auto service = makeService(std::vector<double>{1, 2});
    loop().advance(1000);
    // Raised between the checkpoints, so the current and the average figure of the second report
    // must differ.
    memory.resident = 300 * MB;
    loop().advance(1000);
    ASSERT_EQ(receiver.entries.size(), 2u);
    const Value first = receiver.entries[0].report;
    const Value second = receiver.entries[1].report;
    EXPECT_EQ(first.keys(), (std::vector<std::string>{"averageFPS", "relativeLagTime", "currentTotalMemoryMB",
                                                      "currentFlashMemoryMB", "averageFlashMemoryMB", "elapsedSeconds",
                                                      "os", "appVersion", "flashVersion", "device"}));
    // 100 MiB and 50 MiB times 0.000000954.
    EXPECT_EQ(first["currentFlashMemoryMB"].toInt(), 100);
    EXPECT_EQ(first["averageFlashMemoryMB"].toInt(), 100);
    EXPECT_EQ(first["currentTotalMemoryMB"].toInt(), 50);
    // The second covers the first second too: 19 frames at 100 MiB, then 20 at 300 MiB.
    EXPECT_EQ(second["currentFlashMemoryMB"].toInt(), 300);
    // (19 * 100 + 20 * 300) / 39 is 202.6, reported as 203. An average that began again at each
    // checkpoint would give 300.
    EXPECT_EQ(second["averageFlashMemoryMB"].toInt(), 203);
    EXPECT_EQ(second["elapsedSeconds"].toInt(), 2);
    EXPECT_EQ(first["os"].text(), Vono::tools()->os());
    EXPECT_EQ(first["device"].text(), Vono::tools()->deviceModel());
    EXPECT_EQ(first["appVersion"].text(), "2.1.0");
    EXPECT_EQ(first["flashVersion"].text(), RuntimeVersion::numbers());
    const auto lines = serviceLines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.ends_with("Remaining tracking times: 2 seconds"); }),
        1);
}

// Advancing past 60 s, the first default checkpoint, would bring out a report if either service
// sampled. The one without a stage did get the storage, yet leaves no date there, so a failed
// start does not use up the day.
TEST_F(PerformanceMeasureServiceTest, WithoutStageOrStorageNothingIsSampled) {
    PerformanceMeasureService noStage(nullptr, storage);
    PerformanceMeasureService noStorage(&stage, nullptr);
    loop().advance(61'000);
    EXPECT_TRUE(receiver.entries.empty());
    EXPECT_FALSE(storage->exists(PerformanceMeasureService::LAST_SESSION_DATE_STORAGE_KEY));
    const auto lines = serviceLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("stage can't be null"), std::string::npos);
    EXPECT_NE(lines[1].find("storageManager can't be null"), std::string::npos);
}

// Nothing is returned to hold here, yet the report arrives later, so the sampler lives on after
// the call. Its memory sources are not the fixture's, hence no check of memory figures.
TEST_F(PerformanceMeasureServiceTest, TheSinkMakesTheSamplerOverTheStage) {
    tracking().startPerformanceMeasureService(&stage, storage, std::vector<double>{1});
    loop().advance(1100);
    ASSERT_EQ(receiver.entries.size(), 1u);
    EXPECT_EQ(receiver.entries[0].report["elapsedSeconds"].toInt(), 1);
}

}  // namespace
}  // namespace qx
