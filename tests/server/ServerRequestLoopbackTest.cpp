/*
 * Drives game-server requests through real HTTP to a loopback server and checks both what the
 * server received and how the request's future ended. A test scripts the reply for a path, starts
 * a call, then processes events until the future completes or the server has seen a certain number
 * of requests. Time limits are not waited out: the fixture's loop is advanced by hand, so network
 * progress and timer progress are two separate steps, and their order matters in the idle-limit
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/value/Json.h"
#include "server/QXVonoServerRequest.h"
#include "server/ServerError.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

// Game-server requests over the real transport, against a server on loopback.
class ServerRequestLoopbackTest : public test::ServerFixture {
protected:
    // The result has to be asserted by the caller. If the condition never came true, the future
    // may still be pending and has no result to read.
    static bool waitFor(const std::function<bool()>& condition) {
        return LoopbackHttpServer::processEventsUntil(condition);
    }
    static bool waitForEnd(const FuturePtr& request) {
        return waitFor([&] { return request->isComplete(); });
    }
    // A future that succeeded or is still pending gives the marker text instead of reading a left
    // value that is not there, so a wrong outcome shows up as a plain string mismatch.
    static std::string errorType(const FuturePtr& f) {
        return f->isFailure() ? ServerError::of(f->result()->getLeft())->toString() : "<not failed>";
    }
};

TEST_F(ServerRequestLoopbackTest, DataGoesAsFourFieldsInAPostBodyAndAGetQuery) {
    LoopbackHttpServer server;
    server.respond("api/v3/echo", Response::ok("{}"));
    for (const char* method : {"POST", "GET"}) {
        SCOPED_TRACE(method);
        // The text mixes a two-byte UTF-8 character with a space, an ampersand and an equals sign,
        // which would split or garble a form field if they were not escaped. The null field must
        // be dropped entirely, while lists and objects travel as compact JSON text.
        const Value data = Value::object({{"text", "caf\xC3\xA9 & co=1"},
                                          {"none", Value()},
                                          {"pair", Value::list({1, 2})},
                                          {"nested", Value::object({{"a", Value::object({{"b", true}})}})},
                                          {"count", 7}});
        auto request = QXVonoServerRequest::call(server.url("api/v3/echo"), data, method);
        ASSERT_TRUE(waitForEnd(request));
        EXPECT_TRUE(request->isSuccess());
        // Both methods share one server, so the newest request is the one that belongs to this
        // round.
        const auto& got = server.requests().back();
        EXPECT_EQ(got.method, method);
        EXPECT_EQ(got.field("text"), "caf\xC3\xA9 & co=1");
        EXPECT_FALSE(got.hasField("none"));
        EXPECT_EQ(got.field("pair"), "[1,2]");
        EXPECT_EQ(got.field("nested"), "{\"a\":{\"b\":true}}");
        EXPECT_EQ(got.field("count"), "7");
        // Checks the side that must stay empty: a GET carries no body fields and a POST carries no
        // query items.
        EXPECT_EQ(std::string(method) == "GET" ? got.fields.size() : got.queryItems.size(), 0u);
    }
}

TEST_F(ServerRequestLoopbackTest, AnUnexpectedErrorIsSentAgainAndOnlyTheSecondReplyIsRead) {
    LoopbackHttpServer server;
    // The replies are used in order: the first send gets the 500, the second gets the user. The
    // second one is also chunked, so its length is not announced up front.
    server.script("api/v3/me/refresh", {Response::withStatus(500, "{\"error\":\"UnexpectedError\"}"),
                                        Response::chunked("{\"user\":{\"id\":\"A\"}}")});
    auto request = QXVonoServerRequest::call(server.url("api/v3/me/refresh"));
    ASSERT_TRUE(waitForEnd(request));
    ASSERT_TRUE(request->isSuccess()) << errorType(request);
    EXPECT_EQ(Json::stringify(request->result()->getRight()), "{\"user\":{\"id\":\"A\"}}");
    // Must hold before the next line, which indexes both requests.
    ASSERT_EQ(server.requests().size(), 2u);
    // The repeat keeps the requestId of the first send instead of drawing a new one.
    EXPECT_EQ(server.requests()[0].field("requestId"), server.requests()[1].field("requestId"));
}

TEST_F(ServerRequestLoopbackTest, ServerFailuresAreIoErrors) {
    struct Case {
        const char* name;
        std::vector<Response> responses;
        std::size_t requests;
    };
    // The error text, not the status, decides on a second send: both of the first two cases answer
    // 500, but only UnexpectedError is sent twice. That text also counts when it stands bare,
    // outside a JSON object.
    const Case cases[] = {
        {"a second UnexpectedError", {Response::withStatus(500, "UnexpectedError")}, 2},
        {"a 500 with a reply", {Response::withStatus(500, "{\"error\":\"Boom\"}")}, 1},
        {"a cut reply", {Response::cut("{\"error\":\"a reply cut in the middle\"}")}, 1},
        {"an unscripted path", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        // With no responses the path stays unknown to the server. The request still arrives and is
        // counted, which is why that case expects one.
        if (!c.responses.empty()) server.script("api/v3/x", c.responses);
        auto request = QXVonoServerRequest::call(server.url("api/v3/x"));
        ASSERT_TRUE(waitForEnd(request));
        EXPECT_EQ(errorType(request), "ioError");
        EXPECT_EQ(server.requests().size(), c.requests);
    }
}

TEST_F(ServerRequestLoopbackTest, ASilentServerEndsInAnIoErrorAfterTwoIdleLimits) {
    LoopbackHttpServer server;
    server.respond("api/v3/account/start", Response::noAnswer());
    auto request = QXVonoServerRequest::call(server.url("api/v3/account/start"));
    // The request has to reach the server before the clock moves, so that the idle limit is
    // measured on a request that is really waiting.
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == 1; }));
    // One millisecond short of the limit nothing may happen; the next single millisecond triggers
    // the second send.
    loop().advance(HttpRequest::DEFAULT_IDLE_TIMEOUT_MS - 1);
    EXPECT_FALSE(request->isComplete());
    loop().advance(1);
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == 2; }));
    EXPECT_FALSE(request->isComplete());
    // The second silence is final. The error is already there when the advance returns, so no
    // further events are processed before reading it.
    loop().advance(HttpRequest::DEFAULT_IDLE_TIMEOUT_MS);
    EXPECT_EQ(errorType(request), "ioError");
}

TEST_F(ServerRequestLoopbackTest, AServerThatCannotBeVerifiedGivesASecurityErrorAfterOneSend) {
    LoopbackHttpServer server(true);
    server.respond("api/v3/account/start", Response::ok("{}"));
    auto request = QXVonoServerRequest::call(server.url("api/v3/account/start"));
    ASSERT_TRUE(waitForEnd(request));
    EXPECT_EQ(errorType(request), "securityError");
    // One connection and no request: the attempt ends before any request data reaches the server,
    // and unlike an UnexpectedError it is not tried again.
    EXPECT_EQ(server.numConnections(), 1);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ServerRequestLoopbackTest, AClosedPortIsAnIoError) {
    std::string url;
    {
        // The server lives only in this inner scope. Its address outlives it, so the call goes to
        // a port where nothing listens any more.
        LoopbackHttpServer gone;
        url = gone.url("api/v3/me/ping");
    }
    auto request = QXVonoServerRequest::call(url);
    ASSERT_TRUE(waitForEnd(request));
    EXPECT_EQ(errorType(request), "ioError");
}

TEST_F(ServerRequestLoopbackTest, AHeldReplyInFlightServesASecondCallerOfTheSameData) {
    LoopbackHttpServer server;
    // The reply is held back so that the first request is certainly still in flight when the
    // second call is made.
    server.respond("api/v3/pvp/quiz/get/", Response::held("{\"quiz\":{}}"));
    Value data = Value::object({{"pvpId", "p1"}});
    auto first = QXVonoServerRequest::call(server.url("api/v3/pvp/quiz/get/"), data);
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == 1; }));
    auto second = QXVonoServerRequest::call(server.url("api/v3/pvp/quiz/get/"), data);
    // The very same future is returned, not a second one with an equal result, so both callers
    // complete together.
    EXPECT_EQ(second, first);
    server.release("api/v3/pvp/quiz/get/");
    ASSERT_TRUE(waitForEnd(second));
    EXPECT_TRUE(second->isSuccess());
    EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
}  // namespace qx
