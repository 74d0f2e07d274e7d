/*
 * Checks how client logs travel from Logger, or from direct calls on the tracker, to a receiver:
 * kept while none is connected, handed over in order, and stripped of credentials. The fixture
 * installs its own tracker as Logger's sink, so most tests log through Logger and read what
 * RecordingReceiver collected. Logger and LogContext hold state shared by the whole process, so
 * the fixture resets both before and after each test. Time moves when a test advances the loop,
 * which makes the expected durations exact.
 */
#include "tracking/ClientLogTracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/value/Json.h"
#include "core/log/Logger.h"
#include "platform/Loop.h"

namespace qx {

// A named caller whose frame shows in the stack.
[[gnu::noinline]] std::string stackTraceFromNamedCaller() {
    // With no Error given, the header line is built from the ErrorType, here "Error: Error
    // #60000". The function stands outside the unnamed namespace so that its frame reads exactly
    // qx::stackTraceFromNamedCaller.
    return LogContext::createStackTrace(nullptr, &ErrorType::ERROR_VONO_SDK);
}

namespace {

// Records what it receives; can log from inside its own tracking.
class RecordingReceiver : public IClientLogReceiver {
public:
    std::vector<ClientLog> logs;
    // Optional hook, run after the log is stored. It gets the caller's reference, not the vector's
    // element, so it stays valid if the hook causes another log to be pushed.
    std::function<void(const ClientLog&)> onLog;
    void clientLog(const ClientLog& log) override {
        logs.push_back(log);
        if (onLog) onLog(log);
    }
};

// A fresh loop and tracker installed as the log's sink, the shipped levels, the log context of
// app start.
class ClientLogTrackerTest : public ::testing::Test {
protected:
    // The sink and the console lambda point into this fixture. The destructor therefore resets
    // Logger in its body, while tracker and console still exist; members are destroyed after that.
    ClientLogTrackerTest() {
        Logger::reset();
        Logger::setConsole([this](const std::string& line) { console.push_back(line); });
        Logger::setClientLogSink(&tracker);
        LogContext::resetState();
    }
    ~ClientLogTrackerTest() override {
        LogContext::resetState();
        Logger::reset();
    }

    // Declared first, so it is constructed before the tracker and destroyed after it.
    LoopScope loop;
    ClientLogTracker tracker;
    RecordingReceiver receiver;
    std::vector<std::string> console;
};

TEST_F(ClientLogTrackerTest, LogsAreKeptUntilTheReceiverConnectsThenSentOnceInOrder) {
    // The first level is the console's and the second the client log's. With nullopt and WARN,
    // warnings reach the tracker, which the shipped levels would not let through.
    Logger::init(std::nullopt, LogLevel::WARN);
    Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "first");
    Logger::warn("second");
    Logger::caughtError(Error("third", 1009, "TypeError"), true);
    EXPECT_EQ(tracker.numKept(), 3u);

    // Connecting delivers the kept logs within this call, so the test can check them without
    // advancing the loop.
    tracker.setReceiver(&receiver);
    ASSERT_EQ(receiver.logs.size(), 3u);
    EXPECT_EQ(receiver.logs[0].message(), "first");
    EXPECT_EQ(receiver.logs[1].message(), "[Warn] - second");
    EXPECT_EQ(receiver.logs[2].message(), "third");
    EXPECT_EQ(tracker.numKept(), 0u);

    Logger::customError(ErrorType::ERROR_DATE_COMPARE, "fourth");
    tracker.setReceiver(&receiver);  // connecting again sends nothing twice
    ASSERT_EQ(receiver.logs.size(), 4u);
    EXPECT_EQ(receiver.logs[3].errorId(), 30400);

    // A null receiver disconnects: later logs are kept again instead of being lost, and the former
    // receiver gets nothing more.
    tracker.setReceiver(nullptr);
    Logger::customError(ErrorType::ERROR_DATE_COMPARE, "fifth");
    EXPECT_EQ(receiver.logs.size(), 4u);
    EXPECT_EQ(tracker.numKept(), 1u);
}

// No Logger::init here, so the levels are those left by Logger::reset: info and warn stop before
// the tracker, and even the error prints nothing on the console.
TEST_F(ClientLogTrackerTest, ShippedLevelsSendOnlyErrors) {
    tracker.setReceiver(&receiver);
    Logger::info("a");
    Logger::warn("a", "b");
    Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "No special parties to show in carousel");
    ASSERT_EQ(receiver.logs.size(), 1u);
    const Value o = receiver.logs[0].toObject();
    EXPECT_EQ(o["level"].toInt(), 4);
    EXPECT_EQ(o["errorId"].toInt(), 30000);
    EXPECT_EQ(o["message"].text(), "No special parties to show in carousel");
    // rfind with position 0 can match at the very start only, so this is a prefix test; the frames
    // after the header vary by build.
    EXPECT_EQ(o["stackTrace"].text().rfind("Error: Error #30000", 0), 0u) << o["stackTrace"].text();
    EXPECT_TRUE(console.empty());
}

// Each refused call leaves one warning on the console, hence two equal lines. The INFO log arrives
// although the client level is ERROR, because tracker.log does not pass through Logger's level
// check.
TEST_F(ClientLogTrackerTest, ErrorLevelsAreRefusedByLog) {
    Logger::init(LogLevel::WARN, LogLevel::ERROR);
    tracker.setReceiver(&receiver);
    tracker.log(LogLevel::ERROR, "x");
    tracker.log(LogLevel::CRITICAL, "x");
    tracker.log(LogLevel::INFO, "kept", 42);
    ASSERT_EQ(receiver.logs.size(), 1u);
    EXPECT_EQ(receiver.logs[0].level(), LogLevel::INFO);
    EXPECT_EQ(receiver.logs[0].errorId(), 42);
    EXPECT_EQ(console, std::vector<std::string>(
                           2, "[Warn] - You should not be using ClientLogTracker.log to log Errors or Criticals!"));
}

// The context is captured by tracker.log, not on delivery. Three PvP quizzes before the session
// and one after give 4 since app start and 1 since session start; 2000 + 3000 ms give 5000 and
// 3000. The page, quiz and 1000 ms added before the receiver connects must not show.
TEST_F(ClientLogTrackerTest, ObjectKeysAndContextOfTheMomentOfBuilding) {
    LogContext::addPageToStack("WelcomeScreen");
    LogContext::addPageToStack("HomeScreen");
    for (int i = 0; i < 3; ++i) LogContext::incrementPvpQuiz();
    LogContext::incrementPracticeQuiz();
    loop->advance(2000);
    LogContext::onNewSessionStarted();
    LogContext::incrementPvpQuiz();
    LogContext::incrementPartyQuiz();
    LogContext::incrementPartyQuiz();
    loop->advance(3000);
    tracker.log(LogLevel::WARN, "m");
    LogContext::addPageToStack("QuizScreen");
    LogContext::incrementPvpQuiz();
    loop->advance(1000);
    tracker.setReceiver(&receiver);
    ASSERT_EQ(receiver.logs.size(), 1u);
    EXPECT_EQ(Json::stringify(receiver.logs[0].toObject()),
              R"({"level":3,"message":"m","timeSinceAppStart":5000,"timeSinceSessionStart":3000,)"
              R"("pageName":"HomeScreen","pageSource":"WelcomeScreen","nbPvpQuizSinceAppStart":4,)"
              R"("nbPvpQuizSinceSessionStart":1,"nbPartyQuizSinceAppStart":2,"nbPartyQuizSinceSessionStart":2,)"
              R"("nbPracticeQuizSinceAppStart":1,"nbPracticeQuizSinceSessionStart":0})");
}

TEST_F(ClientLogTrackerTest, CaughtErrorsCarryTheirOwnShortenedStack) {
    tracker.setReceiver(&receiver);
    Error e("couldn't parse", 1009, "TypeError");
    // Seven frames, of which the first five are sent: f5() and f6() are cut. The stack set on the
    // error is used instead of a new one from the logging site.
    e.setStackTrace("TypeError: couldn't parse\n\tat f0()\n\tat f1()\n\tat f2()\n\tat f3()\n\tat f4()\n\tat f5()\n\tat f6()");
    Logger::caughtError(e, true, "couldn't load local user data");
    ASSERT_EQ(receiver.logs.size(), 1u);
    EXPECT_EQ(receiver.logs[0].level(), LogLevel::CRITICAL);
    EXPECT_EQ(receiver.logs[0].errorId(), 1009);
    EXPECT_EQ(receiver.logs[0].message(), "couldn't parse") << "the caller's message stays on the device";
    EXPECT_EQ(receiver.logs[0].stackTrace(), "TypeError: couldn't parse,f0(),f1(),f2(),f3(),f4()");
}

TEST_F(ClientLogTrackerTest, StackTraceShortening) {
    const std::string stack = "Error: m\n\tat a()\n\tat b()\n\tat c()\n\tat d()\n\tat e()\n\tat f()\n\tat g()";
    // The number is how many frames to skip after the header, which is always kept; at most five
    // frames follow. Skipping 2 of 7 leaves c() to g(), skipping 5 leaves f() and g(), and
    // skipping 9 runs past the end and leaves the header alone.
    const std::pair<int, const char*> cases[] = {
        {0, "Error: m,a(),b(),c(),d(),e()"},
        {2, "Error: m,c(),d(),e(),f(),g()"},
        {5, "Error: m,f(),g()"},
        {9, "Error: m"},
    };
    for (auto [start, expected] : cases) EXPECT_EQ(LogContext::shortenStackTrace(stack, start), expected) << start;
    EXPECT_EQ(LogContext::shortenStackTrace(""), "");
    EXPECT_EQ(LogContext::shortenStackTrace("Error: alone"), "Error: alone");
    // Split at the frame delimiter only: the frames lose their "at ", other lines stay in place.
    EXPECT_EQ(LogContext::shortenStackTrace("Error\n\tat b\n\tat c"), "Error,b,c");
    EXPECT_EQ(LogContext::shortenStackTrace("Error: two\nlines\n\tat b"), "Error: two\nlines,b");
}

TEST_F(ClientLogTrackerTest, NewStackTracesComeFromTheCallSite) {
    const std::string withType = stackTraceFromNamedCaller();
    EXPECT_EQ(withType.rfind("Error: Error #60000,qx::stackTraceFromNamedCaller,", 0), 0u) << withType;
    EXPECT_EQ(withType.find("createStackTrace"), std::string::npos) << "its own frame is skipped: " << withType;
    // Each frame is preceded by one comma and the header has none, so the commas count the frames.
    EXPECT_LE(std::count(withType.begin(), withType.end(), ','), LogContext::MAX_FRAMES);

    // An Error without a stack of its own gets a new one, headed by its name and message.
    const Error noStack("lost", 7, "RangeError");
    const std::string fromError = LogContext::createStackTrace(&noStack);
    EXPECT_EQ(fromError.rfind("RangeError: lost,", 0), 0u) << fromError;
}

TEST_F(ClientLogTrackerTest, CredentialsNeverReachAClientLog) {
    tracker.setReceiver(&receiver);
    tracker.log(LogLevel::WARN, R"({"userId":"u1","authToken":"s3cr3t"})");
    Error e("reply passwordHash=s3cr3t", 1, "Error");
    // The value is in both the message and the stack header, because each is a separate field of
    // the sent object. The loop below searches the whole JSON, so a leak through either one fails.
    e.setStackTrace("Error: reply passwordHash=s3cr3t\n\tat f()");
    tracker.logASError(e);
    ASSERT_EQ(receiver.logs.size(), 2u);
    for (const auto& log : receiver.logs) {
        const std::string text = Json::stringify(log.toObject());
        EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
    }
}

TEST_F(ClientLogTrackerTest, ClientLogsHideSocialTokensAndKeysOfAnyCaseAndKeepTheRest) {
    tracker.setReceiver(&receiver);
    // Covers a quoted JSON key, a key=value pair in another letter case, and a value on the line
    // after its key. The neighbours limit, userId and page must come through unchanged, so masking
    // has to stop at the end of each value.
    const std::string message = "friends {\"access_token\":\"EAABsecret\",\"limit\":500} AuthToken=secret&userId=u1 "
                                "{\"authToken\":\n  \"secret\",\"page\":{\"n\":2}}";
    tracker.log(LogLevel::WARN, message);
    Error e(message, 1, "Error");
    e.setStackTrace("Error: AUTHTOKEN: secret\n\tat f()");
    tracker.logASError(e);
    ASSERT_EQ(receiver.logs.size(), 2u);
    const std::string clean = "friends {\"access_token\":\"***\",\"limit\":500} AuthToken=***&userId=u1 "
                              "{\"authToken\":\n  \"***\",\"page\":{\"n\":2}}";
    EXPECT_EQ(receiver.logs[0].message(), clean);
    EXPECT_EQ(receiver.logs[1].message(), clean);
    EXPECT_EQ(receiver.logs[1].stackTrace().find("secret"), std::string::npos) << receiver.logs[1].stackTrace();
    const std::string sent = Json::stringify(receiver.logs[1].toObject());
    EXPECT_EQ(sent.find("secret"), std::string::npos) << sent;
}

TEST_F(ClientLogTrackerTest, AReceiverThatLogsGetsTheNewLogAfterwards) {
    int depth = 0;
    int maxDepth = 0;
    // Depth would reach 2 if "inner" were delivered while clientLog still runs for "outer". It has
    // to wait for that call to return, yet arrive before the outer customError does. Logging for
    // "outer" alone keeps the hook from feeding itself endlessly.
    receiver.onLog = [&](const ClientLog& log) {
        maxDepth = std::max(maxDepth, ++depth);
        if (log.message() == "outer") Logger::customError(ErrorType::ERROR_VONO_SDK, "inner");
        --depth;
    };
    tracker.setReceiver(&receiver);
    Logger::customError(ErrorType::ERROR_VONO_SDK, "outer");
    ASSERT_EQ(receiver.logs.size(), 2u);
    EXPECT_EQ(receiver.logs[1].message(), "inner");
    EXPECT_EQ(maxDepth, 1);
}

TEST_F(ClientLogTrackerTest, KeptLogsAreBoundedKeepingTheNewest) {
    // Five more than fit: "0" to "4" are dropped, so the oldest one left is "5".
    for (std::size_t i = 0; i < ClientLogTracker::MAX_KEPT + 5; ++i) tracker.log(LogLevel::INFO, std::to_string(i));
    EXPECT_EQ(tracker.numKept(), ClientLogTracker::MAX_KEPT);
    tracker.setReceiver(&receiver);
    ASSERT_EQ(receiver.logs.size(), ClientLogTracker::MAX_KEPT);
    EXPECT_EQ(receiver.logs.front().message(), "5");
}

// Runs without the fixture, so that the sink is the shared instance. Logger holds a plain pointer
// to it, so resetInstance must withdraw that pointer or the next log would go through a stale one.
TEST(ClientLogTrackerInstanceTest, ResetDropsTheLogsSink) {
    Logger::reset();
    Logger::setClientLogSink(&ClientLogTracker::instance());
    ClientLogTracker::resetInstance();
    EXPECT_EQ(Logger::clientLogSink(), nullptr);
    Logger::customError(ErrorType::ERROR_VONO_SDK, "no sink, no crash");
    Logger::reset();
}

}  // namespace
}  // namespace qx
