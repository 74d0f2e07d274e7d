/*
 * Sends requests through QXVonoServerRequest::call over a fake HTTP transport and checks what goes
 * out and how the replies end them. A test makes a call, looks at the recorded fields in http,
 * then answers with respond() or ioError() and reads the result from the request. Other tests
 * follow the tracking log of a request, the log line written on sending, and the sharing of a
 * request while it is in flight.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/value/Json.h"
#include "server/QXVonoServerRequest.h"
#include "server/ServerError.h"
#include "support/FakeHttpTransport.h"
#include "support/ServerFixture.h"
#include "tracking/ServerRequestTracker.h"

namespace qx {
namespace {

using test::FakeHttpTransport;

// Calls are recorded by the transport member and wait there until a test answers them, so nothing
// leaves the process and the test decides when a request ends.
class QXVonoServerRequestTest : public test::ServerFixture {
protected:
    // The sent fields as one JSON object, in their order.
    static std::string sentFields(const HttpRequest& request) {
        Value object = Value::object();
        for (const auto& [k, v] : request.fields) object.set(k, v);
        return Json::stringify(object);
    }
    // Keeps the order in which the fields are sent, so comparing the list also fails when a field
    // moves.
    static std::vector<std::string> fieldNames(const HttpRequest& request) {
        std::vector<std::string> out;
        for (const auto& [k, v] : request.fields) out.push_back(k);
        return out;
    }
    static std::string field(const HttpRequest& request, const std::string& name) {
        // The marker keeps a missing field apart from one that was sent with no text.
        return FakeHttpTransport::field(request, name).value_or("<absent>");
    }

    FakeHttpTransport http;
};

TEST_F(QXVonoServerRequestTest, ASignedInPlayersRequestCarriesTheirOwnIdAndTokenWhateverTheDataSays) {
    signIn("A", "token-A");
    // Both ids name another player. The session's id must win for userId, or the request would
    // pair one player's id with another's token.
    Value data = Value::object({{"userId", "B"}, {"profileId", "B"}});
    QXVonoServerRequest::call("api/v3/profile/details", data);
    const HttpRequest& sent = http.last().request;
    // userId keeps its first place because its value is replaced inside the caller's object, and
    // the added fields follow the caller's own.
    EXPECT_EQ(fieldNames(sent), (std::vector<std::string>{"userId", "profileId", "requestId", "authToken",
                                                          "clientVersion", "apiVersion", "installId"}));
    EXPECT_EQ(field(sent, "userId"), "A");
    EXPECT_EQ(field(sent, "authToken"), "token-A");
    // profileId says whose profile is wanted, not who is asking, so it is passed on unchanged.
    EXPECT_EQ(field(sent, "profileId"), "B");
    EXPECT_EQ(field(sent, "requestId").size(), 36u);
    EXPECT_EQ(field(sent, "clientVersion"), "2.13.05.705");
    EXPECT_EQ(field(sent, "apiVersion"), "1.4.0");
    EXPECT_EQ(field(sent, "installId"), "install-1");
    // The fields are written into the caller's own object.
    EXPECT_EQ(data.get("userId").text(), "A");
    // As the caller's object is changed, a caller who uses it again finds the userId and requestId
    // of this call in it.
    EXPECT_EQ(data.get("requestId").text(), field(sent, "requestId"));
}

TEST_F(QXVonoServerRequestTest, SignedOutRequestsCarryNoCredentialsButTheVersionsAndIds) {
    // Three signed-out calls: with some other field, with a userId of the caller's, and with no
    // data at all.
    QXVonoServerRequest::call("api/v3/device/init", Value::object({{"deviceType", "phone"}}));
    QXVonoServerRequest::call("api/v3/account/start", Value::object({{"userId", "C"}}));
    QXVonoServerRequest::call("api/v3/me/campaigns");
    const HttpRequest& noId = http.at(0).request;
    EXPECT_EQ(fieldNames(noId),
              (std::vector<std::string>{"deviceType", "requestId", "clientVersion", "apiVersion", "installId"}));
    // A caller's own userId goes as it is, still without a token.
    EXPECT_EQ(field(http.at(1).request, "userId"), "C");
    EXPECT_EQ(field(http.at(1).request, "authToken"), "<absent>");
    // A call without data still gets an object of its own to carry the common fields.
    EXPECT_EQ(fieldNames(http.at(2).request),
              (std::vector<std::string>{"requestId", "clientVersion", "apiVersion", "installId"}));
    // Every request has its own id.
    EXPECT_NE(field(http.at(0).request, "requestId"), field(http.at(2).request, "requestId"));
}

TEST_F(QXVonoServerRequestTest, PathsGetTheServerRootAndFullUrlsGoAsTheyAre) {
    QXVonoServerRequest::call("api/v3/pvp/quiz/get/");
    // The third argument is the HTTP method. The call above leaves it out and goes as POST.
    QXVonoServerRequest::call("https://elsewhere.test/feed.json", {}, "GET");
    EXPECT_EQ(http.at(0).request.url, GameConfig::SERVER_URL() + "api/v3/pvp/quiz/get/");
    EXPECT_EQ(http.at(0).request.method, "POST");
    EXPECT_EQ(http.at(1).request.url, "https://elsewhere.test/feed.json");
    EXPECT_EQ(http.at(1).request.method, "GET");
}

TEST_F(QXVonoServerRequestTest, TheSendLineShowsNoCredential) {
    signIn("A", "token-A");
    QXVonoServerRequest::call("api/v3/account/start",
                              Value::object({{"token", "sso-secret"},
                                             {"passwordHash", "hash-secret"},
                                             {"fbToken", "fb-secret"},
                                             {"email", "a@b.c"}}));
    // Stops the test here when nothing was logged, since front() on an empty container is
    // undefined.
    ASSERT_FALSE(sdkLogs.empty());
    const auto& send = sdkLogs.front();
    EXPECT_EQ(send.title, "VonoURLRequest -     SEND");
    for (const char* secret : {"sso-secret", "hash-secret", "fb-secret", "token-A"})
        EXPECT_EQ(send.details.find(secret), std::string::npos) << secret << " in " << send.details;
    // The address shows that the details do list the fields sent. Without this check, details that
    // held no fields would pass the loop above.
    EXPECT_NE(send.details.find("a@b.c"), std::string::npos);
    // Position 0 means that the details begin with the URL.
    EXPECT_EQ(send.details.find("http"), 0u);
}

// How each reply ends the request.
TEST_F(QXVonoServerRequestTest, RepliesSucceedUnlessTheirErrorIsSetOrTheyCannotBeRead) {
    // One reply and the outcome it must lead to. A null data pointer means that the data of the
    // failure is not compared.
    struct Case {
        const char* reply;
        bool success;
        const char* type;  // of the failure; "" without a type
        const char* data;  // the success value, or the failure's data (JSON)
    };
    // What counts is whether the error has a value that is true as a condition: "PvpDeleted" fails
    // the request, while null, 0 and false do not and the reply is handed over whole. A failure's
    // data is the reply without its error key, so {"error":"PvpDeleted","x":1} gives the type
    // PvpDeleted and the data {"x":1}. A list is a valid reply, but a bare null counts as
    // unreadable and fails without a type.
    const Case cases[] = {
        {"{\"error\":\"PvpDeleted\",\"x\":1}", false, "PvpDeleted", "{\"x\":1}"},
        {"{\"error\":\"NotUserTurn\"}", false, "NotUserTurn", "{}"},
        {"{\"error\":null,\"x\":1}", true, "", "{\"error\":null,\"x\":1}"},
        {"{\"error\":\"\"}", true, "", "{\"error\":\"\"}"},
        {"{\"error\":0}", true, "", "{\"error\":0}"},
        {"{\"error\":false}", true, "", "{\"error\":false}"},
        {"[1,2]", true, "", "[1,2]"},
        {"not json", false, "", nullptr},
        {"null", false, "", nullptr},
        {"", false, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        auto request = QXVonoServerRequest::call("api/v3/pvp/quiz/get/");
        // The fake delivers the reply during this call, so the result can be read on the next line
        // without running a loop.
        http.last().respond(c.reply);
        ASSERT_EQ(request->isSuccess(), c.success);
        if (c.success) {
            EXPECT_EQ(Json::stringify(request->result()->getRight()), c.data);
            // A success has no left side to read, so the failure checks below must be skipped.
            continue;
        }
        auto error = ServerError::of(request->result()->getLeft());
        EXPECT_EQ(error->toString(), c.type);
        if (c.data) {
            EXPECT_EQ(Json::stringify(error->data()), c.data);
        }
    }
}

TEST_F(QXVonoServerRequestTest, TheTrackingLogCompletesWithTheReplyButNotWithATransportFailure) {
    struct Case {
        const char* reply;
        int errorId;  // 0: a success
        const char* message;
    };
    const std::string url = GameConfig::SERVER_URL() + "api/v3/pvp/quiz/get/";
    // The log judges by stricter rules than the request: {"error":null} ends the request as a
    // success, as the test above shows, but is logged as error 20103 with the message "null:" and
    // the URL. Text that cannot be parsed is logged as 20102 with no message.
    const Case cases[] = {
        {"{\"ok\":true}", 0, ""},
        {"{\"error\":\"PvpDeleted\"}", 20103, "PvpDeleted:"},
        {"{\"error\":null}", 20103, "null:"},
        {"garbage", 20102, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // call() returns a more general pointer, and the cast gives access to the tracking log.
        auto request = std::static_pointer_cast<QXVonoServerRequest>(QXVonoServerRequest::call("api/v3/pvp/quiz/get/"));
        // Fetched before the reply, because the request lets go of its log when it ends and
        // returns null afterwards.
        ServerRequestLogPtr log = request->serverRequestLog();
        ASSERT_TRUE(log && log->isStarted());
        EXPECT_EQ(log->url(), url);
        EXPECT_EQ(log->requestId(), FakeHttpTransport::field(http.last().request, "requestId"));
        http.last().respond(c.reply);
        ASSERT_TRUE(log->isCompleted());
        EXPECT_EQ(log->errorId(), c.errorId);
        // A message is the prefix followed by the URL, and a case without a prefix expects no
        // message at all.
        EXPECT_EQ(log->message(), *c.message ? c.message + url : "");
        // A success keeps no size; a failure keeps the length of the reply.
        EXPECT_EQ(log->responseSize(), c.errorId ? static_cast<int>(std::string(c.reply).size()) : 0);
        EXPECT_EQ(request->serverRequestLog(), nullptr);
    }

    auto failed = std::static_pointer_cast<QXVonoServerRequest>(QXVonoServerRequest::call("api/v3/me/ping"));
    ServerRequestLogPtr log = failed->serverRequestLog();
    http.last().ioError();
    http.last().ioError();
    EXPECT_TRUE(failed->isFailure());
    // A transport failure leaves the log open, in contrast to the unreadable reply above, which
    // completes it.
    EXPECT_FALSE(log->isCompleted());
    // Gives up the test's own reference, so that a log still pending below could only be kept
    // alive by something else.
    log.reset();
    // The failed request let its log go.
    EXPECT_EQ(ServerRequestTracker::instance().numPending(), 0u);
}

// Requests are shared by path and by identity of the data object. Equal contents are not enough,
// and neither is the same object on another path.
TEST_F(QXVonoServerRequestTest, TheSameDataObjectInFlightGetsTheFirstRequest) {
    Value data = Value::object({{"pvpId", "p1"}});
    auto first = QXVonoServerRequest::call("api/v3/pvp/quiz/get/", data);
    auto again = QXVonoServerRequest::call("api/v3/pvp/quiz/get/", data);
    auto equalButNew = QXVonoServerRequest::call("api/v3/pvp/quiz/get/", Value::object({{"pvpId", "p1"}}));
    auto otherPath = QXVonoServerRequest::call("api/v3/pvp/quiz/finish", data);
    EXPECT_EQ(again, first);
    EXPECT_NE(equalButNew, first);
    EXPECT_NE(otherPath, first);
    // Four calls but three requests sent, since the second call was given the first one's request.
    EXPECT_EQ(http.sent.size(), 3u);

    std::string heard;
    // The callback is added through the second pointer and still hears the reply to the one
    // request that was sent.
    again->onSuccess([&](const Value& v) { heard = Json::stringify(v); });
    http.at(0).respond("{\"quiz\":1}");
    EXPECT_EQ(heard, "{\"quiz\":1}");
    // Once it has ended, the same object makes a new request.
    auto after = QXVonoServerRequest::call("api/v3/pvp/quiz/get/", data);
    EXPECT_NE(after, first);
    EXPECT_EQ(http.sent.size(), 4u);
}

// A request that stayed listed after its callback threw would be handed out again for the same
// data, although it had already ended.
TEST_F(QXVonoServerRequestTest, ARequestWhoseCallbackThrowsStillLeavesTheRequestsInFlight) {
    Value data = Value::object({{"pvpId", "p1"}});
    auto first = QXVonoServerRequest::call("api/v3/pvp/quiz/get/", data);
    first->onSuccess([] { throw std::runtime_error("screen gone"); });
    // The exception must not reach the transport. It is caught on the way and shows up in the
    // client log with the request's URL.
    EXPECT_NO_THROW(http.last().respond("{}"));
    EXPECT_EQ(clientLogs.entries.back().message, "screen gone: " + GameConfig::SERVER_URL() + "api/v3/pvp/quiz/get/");
    // The first pointer is still held here, so a new request cannot have the same address by
    // chance.
    EXPECT_NE(QXVonoServerRequest::call("api/v3/pvp/quiz/get/", data), first);
}

}  // namespace
}  // namespace qx
