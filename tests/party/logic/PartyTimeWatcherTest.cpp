#include "party/logic/PartyTimeWatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "party/PartyViewFixture.h"

namespace qx {
namespace {

// A watcher that logs its events and hooks as "<event>@<seconds since the start>".
class RecordingWatcher : public PartyTimeWatcher {
public:
    explicit RecordingWatcher(Loop& loop) : _loop(loop), _start(loop.now()) {
        addEventListener(UPDATE_STATE, [this] { log.push_back("state:" + lastState().value_or("") + "@" + at()); });
        addEventListener(UPDATE_TIME, [this] { log.push_back("time@" + at()); });
    }
    std::vector<std::string> log;
    int stateHooks = 0;
    int timeHooks = 0;

protected:
    void onUpdateState() override { ++stateHooks; }
    void onUpdateTime() override { ++timeHooks; }

private:
    std::string at() const { return std::to_string((_loop.now() - _start) / 1000); }
    Loop& _loop;
    TimeMs _start;
};

class PartyTimeWatcherTest : public test::PartyViewFixture {
protected:
    // Ends 3 s from now, with its results 300 s later.
    PartyPtr endingSoon() {
        return party("soon", Value::object({{"startTime", NOW - 60}, {"endTime", NOW + 3}, {"completeTime", NOW + 303}}));
    }
    PartyPtr running(const std::string& id = "run") {
        return party(id, Value::object({{"startTime", NOW - 60}, {"endTime", NOW + 3600}}));
    }
    void seconds(double s) { loop().advance(static_cast<TimeMs>(s * 1000)); }
};

TEST_F(PartyTimeWatcherTest, ARunningPartyTicksEverySecondUntilItsResultsAreDue) {
    RecordingWatcher watcher(loop());
    watcher.setParty(endingSoon());
    EXPECT_EQ(watcher.log, (std::vector<std::string>{"state:current@0", "time@0"}));
    seconds(3);
    EXPECT_EQ(watcher.log, (std::vector<std::string>{"state:current@0", "time@0", "time@1", "time@2", "time@3"}));
    // The fourth tick finds the party ended with 300 s to go; the next one comes when they are up.
    watcher.log.clear();
    seconds(1);
    EXPECT_EQ(watcher.log, (std::vector<std::string>{"state:waiting@4", "time@4"}));
    seconds(298.5);
    EXPECT_EQ(watcher.log.size(), 2u) << "no tick while waiting";
    seconds(0.5);
    EXPECT_EQ(watcher.log.back(), "time@303");
    // Due but not yet past its complete time: one more second, then collect and silence.
    seconds(1);
    EXPECT_EQ(watcher.log, (std::vector<std::string>{"state:waiting@4", "time@4", "time@303", "state:collect@304", "time@304"}));
    EXPECT_FALSE(watcher.isRunning());
    seconds(3600);
    EXPECT_EQ(watcher.log.size(), 5u);
    EXPECT_EQ(watcher.stateHooks, 3);
    EXPECT_EQ(watcher.timeHooks, 7);
}

TEST_F(PartyTimeWatcherTest, ACollectPartyIsToldOnceAndNeverTicks) {
    RecordingWatcher watcher(loop());
    watcher.setParty(party("done", Value::object({{"startTime", NOW - 9000}, {"endTime", NOW - 5000}, {"completeTime", NOW - 4000}})));
    EXPECT_EQ(watcher.log, (std::vector<std::string>{"state:collect@0", "time@0"}));
    EXPECT_FALSE(watcher.isRunning());
    seconds(10);
    EXPECT_EQ(watcher.log.size(), 2u);
}

TEST_F(PartyTimeWatcherTest, TheSamePartyAgainDoesNothingAndTheLastStateOutlivesAChange) {
    RecordingWatcher watcher(loop());
    const PartyPtr first = running();
    watcher.setParty(first);
    watcher.setParty(first);
    EXPECT_EQ(watcher.log, (std::vector<std::string>{"state:current@0", "time@0"}));
    // Another running party: its state was seen last, so only the time.
    watcher.setParty(running("other"));
    EXPECT_EQ(watcher.log, (std::vector<std::string>{"state:current@0", "time@0", "time@0"}));
    seconds(1);
    EXPECT_EQ(watcher.log.size(), 4u) << "one clock for the new party";
    EXPECT_EQ(watcher.party()->id(), "other");

    watcher.setParty(nullptr);
    EXPECT_FALSE(watcher.party());
    EXPECT_FALSE(watcher.isRunning());
    EXPECT_EQ(watcher.lastState(), "current");
    seconds(5);
    EXPECT_EQ(watcher.log.size(), 4u);
    // After destroy the same party counts as new again, with its state already seen.
    watcher.setParty(first);
    EXPECT_EQ(watcher.log.back(), "time@6");
    EXPECT_EQ(watcher.log.size(), 5u);
}

TEST_F(PartyTimeWatcherTest, AComingPartyAnnouncesItsStartAndAListenerMaySwitchParties) {
    RecordingWatcher watcher(loop());
    const PartyPtr later = running();
    watcher.setParty(party("coming", Value::object({{"startTime", NOW + 2}, {"endTime", NOW + 100}})));
    seconds(2);
    EXPECT_EQ(watcher.log, (std::vector<std::string>{"state:future@0", "time@0", "time@1", "state:current@2", "time@2"}));
    // A listener that moves the watcher to another party mid-update leaves one clock behind.
    auto switched = std::make_shared<bool>(false);
    watcher.addEventListener(PartyTimeWatcher::UPDATE_TIME, [&watcher, later, switched] {
        if (*switched) return;
        *switched = true;
        watcher.setParty(later);
    });
    watcher.log.clear();
    seconds(1);
    seconds(1);
    EXPECT_EQ(watcher.party(), later);
    EXPECT_EQ(watcher.log, (std::vector<std::string>{"time@3", "time@3", "time@4"}));
}

}  // namespace
}  // namespace qx
