#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CoreFixture.h"
#include "tracking/ServerRequestTracker.h"

namespace qx {
namespace {

class ServerRequestLogTest : public test::CoreFixture, public IServerRequestLogReceiver {
protected:
    ServerRequestLogTest() { ServerRequestTracker::instance().setReceiver(this); }
    ~ServerRequestLogTest() override { ServerRequestTracker::instance().setReceiver(nullptr); }

    // "level/errorId/nbSuccessSessionUrl/nbErrorsSessionUrl" of every reported log.
    void serverRequestLog(const ServerRequestLog& log) override {
        reported.push_back(std::to_string(log.level()->value()) + "/" + std::to_string(log.errorId()) + "/" +
                           std::to_string(log.numSuccessUrl()) + "/" + std::to_string(log.numErrorsUrl()));
    }
    static ServerRequestLogPtr start(const std::string& url = "api/v3/me/ping") {
        return ServerRequestTracker::instance().startServerRequestTracking(url, "request-1");
    }

    std::vector<std::string> reported;
};

TEST_F(ServerRequestLogTest, OnlyFailuresAtErrorAndAboveAreReportedAndEveryFailureReachesTheLog) {
    start()->completeWithSuccess(10);
    start()->completeWithCustomWarning(ErrorType::ERROR_SERVER_REQUEST_CUSTOM_RESPONSE, "AuthenticationFailed", 5);
    start()->completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_BAD_DATA, std::nullopt, 3, true);
    start()->completeWithFailureIOError(2032, "ping : stream error");
    EXPECT_EQ(reported, (std::vector<std::string>{"5/20102/1/2", "4/2032/1/3"}));
    ASSERT_EQ(clientLogs.entries.size(), 3u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 20103);
    EXPECT_EQ(clientLogs.entries[0].message, "AuthenticationFailed");
    EXPECT_EQ(clientLogs.entries[1].level, 4) << "a critical record, an ERROR client log";
    EXPECT_EQ(clientLogs.entries[2].errorId, 2032);
    EXPECT_EQ(clientLogs.entries[2].message, "ping : stream error");
}

TEST_F(ServerRequestLogTest, SessionCountsStartAgainWhileUrlCountsGoOn) {
    for (int i = 0; i < 3; ++i) start()->completeWithSuccess();
    auto failure = start();
    failure->completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_NO_DATA);
    EXPECT_EQ(failure->numSuccessSession(), 3);
    EXPECT_EQ(failure->numErrorsSession(), 1);
    EXPECT_EQ(failure->status(), "failure_error");

    ServerRequestLog::onNewSessionStarted();
    start("api/v3/other")->completeWithSuccess();
    auto next = start();
    next->completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_NO_DATA);
    EXPECT_EQ(next->numSuccessSession(), 1);
    EXPECT_EQ(next->numErrorsSession(), 1);
    EXPECT_EQ(next->numSuccessUrl(), 3);
    EXPECT_EQ(next->numErrorsUrl(), 2);
}

TEST_F(ServerRequestLogTest, ALogIsPendingUntilItsFirstCompletionWhichAloneIsReported) {
    auto log = start();
    EXPECT_EQ(ServerRequestTracker::instance().numPending(), 1u);
    log->completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_NO_DATA);
    log->completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_NO_DATA);
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(clientLogs.entries.size(), 2u);
    EXPECT_EQ(ServerRequestTracker::instance().numPending(), 0u);

    auto abandoned = start();
    EXPECT_EQ(ServerRequestTracker::instance().numPending(), 1u);
    abandoned.reset();
    EXPECT_EQ(ServerRequestTracker::instance().numPending(), 0u);
}

TEST_F(ServerRequestLogTest, DurationRunsFromStartToCompletion) {
    auto log = start();
    loop().advance(250);
    log->completeWithFailureIOError(2032);
    EXPECT_EQ(log->duration(), 250);
    EXPECT_TRUE(log->message().empty());
}

}  // namespace
}  // namespace qx
