#include "server/UserCounterController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "core/sdk/Vono.h"
#include "core/storage/StorageManager.h"
#include "core/value/Json.h"
#include "server/Counter.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "support/FakeUserFlagsAccess.h"
#include "support/ServerFixture.h"
#include "support/TempDirectory.h"

namespace qx {
namespace {

constexpr const char* SESSIONS = "counter_numSessions";
constexpr const char* PVP_PLAYED = "counter_numPvPQuizzesPlayed";

// The counters of player "u1" over storage in a temporary folder, with the player's flags.
class UserCounterControllerTest : public test::ServerFixture {
protected:
    UserCounterControllerTest() {
        Vono::setStorage(storage);
        signIn("u1", "token-1");
        counters().setFlagsAccess(flags);
    }

    static UserCounterController& counters() { return UserCounterController::instance(); }
    // The JSON text of the stored record of that key; "none" when nothing is stored.
    std::string stored(const std::string& key = "counters_u1") {
        const Value record = storage->loadObject(key);
        return record.isNull() ? "none" : Json::stringify(record);
    }
    void store(const Value& record, const std::string& key = "counters_u1") { storage->storeObject(key, record); }

    test::TempDirectory dir;
    std::shared_ptr<StorageManager> storage = std::make_shared<StorageManager>(dir.path());
    std::shared_ptr<test::FakeUserFlagsAccess> flags = std::make_shared<test::FakeUserFlagsAccess>();
};

TEST_F(UserCounterControllerTest, CountsMadeBeforeLoadingWaitAndAreAddedToTheStoredRecord) {
    store(Value::object({{SESSIONS, 10}}));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(counters().incrementCounter(SESSIONS), i);
    EXPECT_EQ(counters().getCounterValue(SESSIONS), 3) << "reads give the pending count";
    EXPECT_EQ(stored(), R"({"counter_numSessions":10})") << "nothing is written before loading";

    counters().initializeCounters();
    EXPECT_EQ(counters().getCounterValue(SESSIONS), 13);
    EXPECT_EQ(stored(), R"({"counter_numSessions":13})");

    counters().incrementCounter(SESSIONS);
    counters().initializeCounters();
    EXPECT_EQ(counters().getCounterValue(SESSIONS), 14) << "one load per login";
    EXPECT_EQ(stored(), R"({"counter_numSessions":14})");
    EXPECT_TRUE(flags->deleted.empty()) << "a stored record leaves the flags alone";
}

TEST_F(UserCounterControllerTest, WithoutAStoredRecordTheCounterFlagsAreTakenOver) {
    struct Case {
        const char* name;
        Value flags;  // null: no signed-in player
        bool flagsAccess;
        const char* record;
        std::vector<std::string> deleted;
        const char* flagsLeft;
    };
    const Case cases[] = {
        {"a counter flag and another flag", Value::object({{PVP_PLAYED, 7}, {"PartyButtonHit", 1}}), true,
         R"({"counter_numPvPQuizzesPlayed":7})", {PVP_PLAYED}, R"({"PartyButtonHit":1})"},
        {"a counter flag held as text", Value::object({{SESSIONS, "4"}}), true, R"({"counter_numSessions":4})",
         {SESSIONS}, "{}"},
        {"no counter flags", Value::object({{"PartyButtonHit", 1}}), true, "{}", {}, R"({"PartyButtonHit":1})"},
        {"no signed-in player", Value(), true, "{}", {}, "null"},
        {"no flags at all", Value(), false, "{}", {}, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counters().purge();
        storage->remove("counters_u1");
        flags->flags = c.flags.deepCopy();
        flags->deleted.clear();
        counters().setFlagsAccess(c.flagsAccess ? flags : nullptr);

        counters().initializeCounters();
        EXPECT_EQ(stored(), c.record) << "the record is saved, even empty";
        EXPECT_EQ(flags->deleted, c.deleted);
        EXPECT_EQ(Json::stringify(flags->flags), c.flagsLeft);
    }
    EXPECT_EQ(counters().getCounterValue(PVP_PLAYED), 0);
}

TEST_F(UserCounterControllerTest, CountingHoldsBetweenZeroAndTheBoundWhileCreationAndResetTakeAnyValue) {
    struct Case {
        const char* name;
        Value storedValue;
        int step;  // +1 increment, -1 decrement, 0 reset
        std::int32_t result;
        std::int32_t loaded;
    };
    const Case cases[] = {
        {"up at the bound", Counter::MAX_VALUE, +1, Counter::MAX_VALUE, Counter::MAX_VALUE},
        {"up to the bound", Counter::MAX_VALUE - 1, +1, Counter::MAX_VALUE, Counter::MAX_VALUE - 1},
        {"down at 0", 0, -1, 0, 0},
        {"down from 1", 1, -1, 0, 1},
        {"a stored value above the bound loads as it is and counts down into it", 2147483647, -1, Counter::MAX_VALUE,
         2147483647},
        {"a negative stored value counts up to 0", -5, +1, 0, -5},
        {"reset", 42, 0, 0, 42},
        {"a fraction is cut", 4.7, +1, 5, 4},
        {"a value that is no number loads as 0", "abc", +1, 1, 0},
        {"a stored list loads as 0", Value::list({1}), -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counters().purge();
        store(Value::object({{SESSIONS, c.storedValue}}));
        counters().initializeCounters();
        EXPECT_EQ(counters().getCounterValue(SESSIONS), c.loaded);
        const std::int32_t result = c.step > 0   ? counters().incrementCounter(SESSIONS)
                                    : c.step < 0 ? counters().decrementCounter(SESSIONS)
                                                 : counters().resetCounter(SESSIONS);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(stored(), R"({"counter_numSessions":)" + std::to_string(c.result) + "}");
    }
}

TEST_F(UserCounterControllerTest, ReadingANewNameSavesNothingUntilTheNextChange) {
    store(Value::object({{SESSIONS, 2}}));
    counters().initializeCounters();
    EXPECT_EQ(counters().getCounterValue(PVP_PLAYED), 0);
    EXPECT_EQ(stored(), R"({"counter_numSessions":2})");
    counters().incrementCounter(SESSIONS);
    EXPECT_EQ(stored(), R"({"counter_numPvPQuizzesPlayed":0,"counter_numSessions":3})");
}

TEST_F(UserCounterControllerTest, AfterAPurgeCountsWaitForTheNextPlayersLoad) {
    store(Value::object({{SESSIONS, 5}}));
    store(Value::object({{SESSIONS, 20}}), "counters_u2");
    counters().initializeCounters();
    counters().purge();
    EXPECT_FALSE(counters().isLoaded());

    EXPECT_EQ(counters().incrementCounter(SESSIONS), 1) << "a new pending count";
    EXPECT_EQ(stored(), R"({"counter_numSessions":5})");

    signIn("u2", "token-2");
    counters().initializeCounters();
    EXPECT_EQ(counters().getCounterValue(SESSIONS), 21);
    EXPECT_EQ(stored("counters_u2"), R"({"counter_numSessions":21})");
    EXPECT_EQ(stored(), R"({"counter_numSessions":5})");
}

TEST_F(UserCounterControllerTest, WithoutAUserIdTheDefaultKeyIsUsedWithAWarning) {
    Logger::init(LogLevel::WARN, LogLevel::ERROR);
    ProfileService::resetInstance();
    SessionProxy::resetInstance();
    counters().incrementCounter(SESSIONS);
    counters().initializeCounters();
    EXPECT_EQ(stored("counters_DEFAULT"), R"({"counter_numSessions":1})");
    EXPECT_TRUE(std::any_of(console.begin(), console.end(), [](const std::string& line) {
        return line.find("getting StorageKey with NO USER ID") != std::string::npos;
    }));
}

TEST_F(UserCounterControllerTest, WithoutStorageCountsStayInMemory) {
    Vono::setStorage(nullptr);
    counters().initializeCounters();
    EXPECT_EQ(counters().incrementCounter(SESSIONS), 1);
    EXPECT_EQ(counters().getCounterValue(SESSIONS), 1);
    Vono::setStorage(storage);
    EXPECT_EQ(stored(), "none");
    counters().incrementCounter(SESSIONS);
    EXPECT_EQ(stored(), R"({"counter_numSessions":2})") << "written again at the next change";
}

TEST_F(UserCounterControllerTest, ACounterWithoutANameIsRefused) {
    EXPECT_FALSE(Counter::create("").has_value());
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].message, "Attempting to create a Counter without a name");
    EXPECT_EQ(counters().incrementCounter(""), 0);
    counters().initializeCounters();
    EXPECT_EQ(stored(), "{}");

    const auto counter = Counter::create(SESSIONS, 2147483647);
    ASSERT_TRUE(counter.has_value());
    EXPECT_EQ(counter->value(), 2147483647) << "made with a value, the bound is not applied";
}

}  // namespace
}  // namespace qx
