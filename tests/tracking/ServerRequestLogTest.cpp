/*
 * Checks the life of a ServerRequestLog: ServerRequestTracker starts it, a completion call closes
 * it, and a failure is sent through the tracking facade as a "serverRequest" record along with a
 * "clientLog" record. Success and error counts are shared between logs, per session and per URL,
 * so the order of completions within a test decides the numbers it expects. A log can send its
 * request record once at most, while later completions are still counted and logged.
 */
#include "tracking/ServerRequestLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/value/Json.h"
#include "support/NestedValues.h"
#include "support/TrackerFixture.h"
#include "tracking/ServerRequestTracker.h"

namespace qx {

// Named callers whose frames show in the logs' stacks (each does something after its call, so
// the call is no tail call).
[[gnu::noinline]] ServerRequestLogPtr startRequestFromNamedCaller(const std::string& url) {
    ServerRequestLogPtr log = ServerRequestTracker::instance().startServerRequestTracking(url, "req-1");
    log->incrementNumAttempts();
    return log;
}
[[gnu::noinline]] int failRequestFromNamedCaller(ServerRequestLog& log) {
    log.completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_CUSTOM_RESPONSE, "BAD_THING:api/v3/me/refresh", 120);
    return log.errorId();
}

namespace {

using Texts = std::vector<std::string>;

// Logs from start() share one request id and, by default, one URL, so their per-URL counts add up
// within a test.
class ServerRequestLogTest : public test::TrackerFixture {
protected:
    ServerRequestLogPtr start(const std::string& url = "https://server/api/v3/me/refresh") {
        return ServerRequestTracker::instance().startServerRequestTracking(url, "req-1");
    }
    // The sent records with the two stacks left out.
    std::vector<Value> requests() const {
        // Stacks depend on the build and the calling code; without them a record can be compared
        // as exact text.
        std::vector<Value> out = records("serverRequest");
        for (Value& record : out) {
            record.remove("requestStackTrace");
            record.remove("resultStackTrace");
        }
        return out;
    }
};

// Three successes on the full URL and one on the bare path give 4 for the session but 3 for the
// URL. The failure counts itself, so both of its error counts are 1.
TEST_F(ServerRequestLogTest, SuccessesAreCountedPerUrlAndSessionButOnlyFailuresAreSent) {
    const auto facade = makeFacade();
    facade->pageView("home");
    const std::string url = "https://server/api/v3/pvp/quiz/get/";
    for (int i = 0; i < 3; ++i) start(url)->completeWithSuccess(512);
    start("api/v3/pvp/quiz/get/")->completeWithSuccess();  // the path alone is another URL
    loop().advance(1000);
    // The log starts at 1000 and completes at 1250, which gives the duration of 250. The time
    // since the app start is taken at completion and reads 1250.
    const ServerRequestLogPtr log = start(url);
    log->incrementNumAttempts();
    // The page changes while the request is pending, yet the record names "home", the page that
    // was open when the request started.
    facade->pageView("quiz");
    loop().advance(250);
    log->completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_CUSTOM_RESPONSE, std::string("NO_QUIZ:") + url, 64);

    EXPECT_EQ(eventNames(), (Texts{"pageView", "pageView", "serverRequest", "clientLog"}));
    const std::vector<Value> sent = requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Json::stringify(sent[0]),
              R"({"level":4,"requestId":"req-1","url":"https://server/api/v3/pvp/quiz/get/","duration":250,)"
              R"("nbAttempts":1,"nbSuccessSession":4,"nbSuccessSessionUrl":3,"nbErrorsSession":1,"nbErrorsSessionUrl":1,)"
              R"("errorId":20103,"status":"failure_error","message":"NO_QUIZ:https://server/api/v3/pvp/quiz/get/",)"
              R"("responseSize":64,"timeSinceAppStart":1250,"timeSinceSessionStart":1250,"pageName":"home",)"
              R"("pageSource":null,"nbPvpQuizSinceAppStart":0,"nbPvpQuizSinceSessionStart":0,)"
              R"("nbPartyQuizSinceAppStart":0,"nbPartyQuizSinceSessionStart":0,"nbPracticeQuizSinceAppStart":0,)"
              R"("nbPracticeQuizSinceSessionStart":0,"wifi":true})");
    const Value clientLog = records("clientLog").at(0);
    EXPECT_EQ(clientLog["level"].toInt(), 4);
    EXPECT_EQ(clientLog["errorId"].toInt(), 20103);
}

// Before the logout there is one success and one failure, after it one failure. The last record
// therefore has session counts of 0 and 1, and URL counts of 1 and 2.
TEST_F(ServerRequestLogTest, ANewSessionRestartsTheSessionCountsWhileTheUrlCountsGoOn) {
    const auto facade = makeFacade();
    start()->completeWithSuccess();
    start()->completeWithFailureIOError(2032);
    server->fireLoggingOut();  // a new analytics session
    start()->completeWithFailureIOError(2032);
    const std::vector<Value> sent = requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["nbSuccessSession"].toInt(), 0);
    EXPECT_EQ(sent[1]["nbErrorsSession"].toInt(), 1);
    // Despite the "Session" in their names, the two URL counts are not reset by a new session.
    EXPECT_EQ(sent[1]["nbSuccessSessionUrl"].toInt(), 1);
    EXPECT_EQ(sent[1]["nbErrorsSessionUrl"].toInt(), 2);
}

// All cases run in one session on one URL, so their errors add up: the first five bring the count
// to 5, and the time-out then reports 5 without adding to it.
TEST_F(ServerRequestLogTest, EachCompletionIsCountedLoggedAndSentAsItsTableSays) {
    const auto facade = makeFacade();
    const struct {
        const char* name;
        void (*complete)(ServerRequestLog&);
        // The sent record's level, status, errorId and message; level 0: nothing sent.
        int level;
        const char* status;
        int errorId;
        const char* message;
        // The client log's error id and message.
        int clientErrorId;
        const char* clientMessage;
        // Whether this completion raises the error counts; the time-out is the one that does not.
        bool counted;
    } cases[] = {
        {"custom warning",
         [](ServerRequestLog& l) {
             // A warning sends no request record but still counts as an error, so the critical
             // case after it already reports 2.
             l.completeWithCustomWarning(ErrorType::ERROR_SERVER_REQUEST_CUSTOM_RESPONSE, "AuthenticationFailed", 30);
         },
         0, "", 0, "", 20103, "AuthenticationFailed", true},
        {"critical custom error",
         [](ServerRequestLog& l) {
             // With no message the key is left out of the record, and the last argument raises the
             // level from 4 to 5.
             l.completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_NO_DATA, std::nullopt, 0, true);
         },
         5, "failure_error", 20101, "", 20101, "", true},
        {"I/O failure",
         [](ServerRequestLog& l) { l.completeWithFailureIOError(2032, "api/v3/me/refresh : Error #2032"); }, 4,
         "failure_error", 2032, "", 2032, "api/v3/me/refresh : Error #2032", true},
        {"general failure with a text", [](ServerRequestLog& l) { l.completeWithFailureGeneral("NOT_CONNECTED"); }, 4,
         "failure_general", 20000, R"("NOT_CONNECTED")", 20000, R"("NOT_CONNECTED")", true},
        {"general failure without a value", [](ServerRequestLog& l) { l.completeWithFailureGeneral(); }, 4,
         "failure_general", 20000, "", 20000, "", true},
        {"time-out", [](ServerRequestLog& l) { l.completeWithFailureTimeout(); }, 4, "failure_timeout", 20001, "",
         20001, "", false},
    };
    facade->pageView("home");  // the session starts
    int failures = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the records of the page view and of earlier cases, so the sizes checked below
        // belong to this case alone.
        server->calls.clear();
        const ServerRequestLogPtr log = start();
        c.complete(*log);
        if (c.counted) ++failures;
        // For the warning the session count has gone up, but the log's own copy of it is still 0.
        EXPECT_EQ(log->numErrorsSession(), c.level ? failures : 0);

        const std::vector<Value> sent = requests();
        ASSERT_EQ(sent.size(), c.level ? 1u : 0u);
        if (c.level) {
            EXPECT_EQ(sent[0]["level"].toInt(), c.level);
            EXPECT_EQ(sent[0]["status"].text(), c.status);
            EXPECT_EQ(sent[0]["errorId"].toInt(), c.errorId);
            EXPECT_EQ(sent[0]["message"].toText(), c.message);
            // An empty expected message means that the key is absent, which the text comparison
            // above cannot tell from an empty text.
            EXPECT_EQ(sent[0].has("message"), *c.message != '\0');
            EXPECT_EQ(sent[0]["responseSize"].toInt(), 0);
            EXPECT_EQ(sent[0]["nbErrorsSession"].toInt(), failures);
            EXPECT_EQ(sent[0]["nbErrorsSessionUrl"].toInt(), failures);
        }
        const std::vector<Value> logs = records("clientLog");
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0]["level"].toInt(), 4) << "the app log sends every failure at ERROR";
        EXPECT_EQ(logs[0]["errorId"].toInt(), c.clientErrorId);
        EXPECT_EQ(logs[0]["message"].toText(), c.clientMessage);
    }
}

TEST_F(ServerRequestLogTest, AGeneralFailureWhoseErrorCannotBeWrittenSaysMalformedData) {
    const auto facade = makeFacade();
    facade->pageView("home");
    server->calls.clear();
    const ServerRequestLogPtr log = start();
    // One level deeper than a Value may be when written as JSON, so the error cannot be turned
    // into text. The failure must still be reported, with a stock message in its place.
    log->completeWithFailureGeneral(test::NestedValues::lists(Value::MAX_DEPTH + 1));
    const std::vector<Value> sent = requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["status"].text(), "failure_general");
    EXPECT_EQ(sent[0]["message"].text(), "Malformed Data");
    const std::vector<Value> logs = records("clientLog");
    ASSERT_FALSE(logs.empty());
    // Only the last client log is compared, which leaves room for others written before it.
    EXPECT_EQ(logs.back()["errorId"].toInt(), 20000);
    EXPECT_EQ(logs.back()["message"].text(), "Malformed Data");
}

// Four completions on two logs give four client logs and an error count of 4, but a single request
// record.
TEST_F(ServerRequestLogTest, OnlyTheFirstCompletionIsSentLaterOnesAreCountedAndLogged) {
    const auto facade = makeFacade();
    facade->pageView("home");  // the session starts
    const ServerRequestLogPtr retried = start();
    retried->completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_CUSTOM_RESPONSE, "WrongAnswersFormat");
    retried->completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_CUSTOM_RESPONSE, "WrongAnswersFormat");
    const ServerRequestLogPtr warned = start();
    // The warning sends nothing itself, yet it uses up the log's one chance to send, so the custom
    // error after it is only counted and logged.
    warned->completeWithCustomWarning(ErrorType::ERROR_SERVER_REQUEST_CUSTOM_RESPONSE, "AuthenticationFailed");
    warned->completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_CUSTOM_RESPONSE, "later");
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_EQ(records("clientLog").size(), 4u);
    EXPECT_EQ(warned->numErrorsSession(), 4);
    EXPECT_EQ(ServerRequestTracker::instance().numPending(), 0u);
}

// A failure that comes before the facade exists loses its request record, whereas its client log
// waits and is sent once the facade is made.
TEST_F(ServerRequestLogTest, WithoutAFacadeNothingIsSentAndAPendingLogEndsWithItsRequest) {
    start()->completeWithFailureIOError(2032, "lost");
    const auto facade = makeFacade();
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(records("clientLog").size(), 1u) << "the client log was kept for the facade";

    ServerRequestLogPtr transportFailure = start();
    EXPECT_EQ(ServerRequestTracker::instance().numPending(), 1u);
    // The caller holds the only owning pointer. Releasing it ends the pending request, so the
    // tracker does not keep a log alive.
    transportFailure.reset();
    EXPECT_EQ(ServerRequestTracker::instance().numPending(), 0u);
}

// Masking must work both for JSON embedded in a longer text and for an error passed as an object,
// and it must leave the other fields readable.
TEST_F(ServerRequestLogTest, NoCredentialOfAReplyIsSent) {
    const auto facade = makeFacade();
    start()->completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_CUSTOM_RESPONSE,
                                     R"({"error":"BAD","authToken":"s3cr3t"}:api/v3/me/refresh)");
    start()->completeWithFailureGeneral(Value::object({{"error", "BAD"}, {"fbToken", "s3cr3t"}}));
    const std::vector<Value> sent = requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["message"].text(), R"({"error":"BAD","authToken":"***"}:api/v3/me/refresh)");
    EXPECT_EQ(sent[1]["message"].text(), R"({"error":"BAD","fbToken":"***"})");
    // This covers every record, so the client logs and stack traces are searched as well.
    for (const Value& record : allRecords()) EXPECT_EQ(Json::stringify(record).find("s3cr3t"), std::string::npos);
}

TEST_F(ServerRequestLogTest, StacksStartAtTheRequestsMakerAndAtTheCodeThatCompletedIt) {
    const auto facade = makeFacade();
    const ServerRequestLogPtr log = startRequestFromNamedCaller("api/v3/me/refresh");
    EXPECT_EQ(failRequestFromNamedCaller(*log), 20103);
    const Value sent = records("serverRequest").at(0);
    const std::string request = sent["requestStackTrace"].text();
    const std::string result = sent["resultStackTrace"].text();
    // Finding the prefix at position 0 shows that the named caller is the first frame, with no
    // frame of the tracking code before it.
    EXPECT_EQ(request.rfind("Error,qx::startRequestFromNamedCaller,", 0), 0u) << request;
    EXPECT_EQ(result.rfind("Error,qx::failRequestFromNamedCaller,", 0), 0u) << result;
    // "Error" followed by n comma-separated frames holds n commas, so this limits the number of
    // frames.
    EXPECT_LE(std::count(result.begin(), result.end(), ','), LogContext::MAX_FRAMES);
}

TEST_F(ServerRequestLogTest, ALogNeverStartedWarnsWhenItsCompletionIsSent) {
    Logger::init(LogLevel::WARN, LogLevel::ERROR);
    // Built directly and not through the tracker, so the log has no start.
    ServerRequestLog log("api/v3/me/refresh", "r");
    log.completeWithSuccess();
    EXPECT_TRUE(console.empty()) << "a success stops before the check";
    log.completeWithFailureTimeout();
    ASSERT_FALSE(console.empty());
    EXPECT_EQ(console[0], "[Warn] - [ServerRequestLog.complete] calling complete on a log that was not started");
    // Without a start the duration stays 0 instead of being measured from some other point in
    // time.
    EXPECT_EQ(log.duration(), 0);
}

}  // namespace
}  // namespace qx
