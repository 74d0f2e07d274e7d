/*
 * Checks that a music shop request is tracked by two logs, its own and that of the base request,
 * and that both close with the request. A fake transport holds each request until the test answers
 * it, and a recorder registered with the tracker collects the logs reported. Success leaves
 * nothing pending and reports nothing; an error reply or unreadable text reports two failures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/ServerCallManager.h"
#include "shop/MusicShopRequest.h"
#include "support/SessionFixture.h"
#include "tracking/IServerRequestLogReceiver.h"
#include "tracking/ServerRequestTracker.h"

namespace qx {
namespace {

// Records the reported server-request logs as "errorId:message".
class LogRecorder : public IServerRequestLogReceiver {
public:
    void serverRequestLog(const ServerRequestLog& log) override {
        reported.push_back(std::to_string(log.errorId()) + ":" + log.message());
        requestIds.push_back(log.requestId());
    }
    std::vector<std::string> reported;
    // Filled together with the texts, so the same index means the same log until a test clears one
    // of the two lists.
    std::vector<std::string> requestIds;
};

class MusicShopRequestTest : public test::SessionFixture {
protected:
    MusicShopRequestTest() { ServerRequestTracker::instance().setReceiver(&recorder); }
    // The tracker outlives the test and holds a plain pointer to the recorder, so it must let go
    // before the member is destroyed.
    ~MusicShopRequestTest() override { ServerRequestTracker::instance().setReceiver(nullptr); }

    const std::string url = ServerCallManager::getUrlForPath("api/v3/playlist/categories");
    LogRecorder recorder;
};

TEST_F(MusicShopRequestTest, ItKeepsALogOfItsOwnBesidesTheBaseRequestsLog) {
    Value data = Value::object();
    auto request = MusicShopRequest::call(url, data);
    EXPECT_EQ(ServerRequestTracker::instance().numPending(), 2u);
    // Calling again with the same data object while the first request is open returns that request
    // and sends nothing, hence the single entry in the transport.
    EXPECT_EQ(MusicShopRequest::call(url, data), request) << "the very data of a request in flight";
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_TRUE(test::FakeHttpTransport::field(http.last().request, "requestId"));
    EXPECT_EQ(test::FakeHttpTransport::field(http.last().request, "clientVersion"), std::string("2.13.05.705"));
    http.last().respond(R"({"categories":[]})");
    EXPECT_TRUE(request->isSuccess());
    EXPECT_EQ(ServerRequestTracker::instance().numPending(), 0u);
    EXPECT_TRUE(recorder.reported.empty());
}

TEST_F(MusicShopRequestTest, AnErrorReplyOrAnUnreadableReplyClosesBothLogsAsFailures) {
    const std::string custom = std::to_string(ErrorType::ERROR_SERVER_REQUEST_CUSTOM_RESPONSE.id());
    const std::string bad = std::to_string(ErrorType::ERROR_SERVER_REQUEST_BAD_DATA.id());

    auto failed = MusicShopRequest::call(url, Value::object({{"a", 1}}));
    http.last().respond(R"({"error":"DB_DOWN"})");
    EXPECT_TRUE(failed->isFailure());
    // Both logs carry the same error id, but one message has the url appended, so the texts are
    // not interchangeable.
    EXPECT_EQ(recorder.reported, (std::vector<std::string>{custom + ":DB_DOWN", custom + ":DB_DOWN:" + url}));
    EXPECT_NE(recorder.requestIds[0], recorder.requestIds[1]) << "each log has its own request id";

    recorder.reported.clear();
    auto unreadable = MusicShopRequest::call(url, Value::object({{"a", 2}}));
    http.last().respond("not json");
    EXPECT_TRUE(unreadable->isFailure());
    // Here there is no server error text to pass on, so the message after the colon is empty in
    // both.
    EXPECT_EQ(recorder.reported, (std::vector<std::string>{bad + ":", bad + ":"}));
    EXPECT_EQ(ServerRequestTracker::instance().numPending(), 0u);
}

}  // namespace
}  // namespace qx
