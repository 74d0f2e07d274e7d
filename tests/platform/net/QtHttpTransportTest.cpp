#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/QtHttpTransport.h"
#include "support/CoreFixture.h"
#include "support/LoopbackHttpServer.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

class QtHttpTransportTest : public test::CoreFixture {
protected:
    // Sends request and records its events as "status:200", "bytes:<text>/<loaded>/<total>",
    // "complete", "ioError:<id>:<body>" and "securityError".
    HttpConnection send(HttpRequest request) {
        HttpHandlers h;
        h.status = [this](int s) { events.push_back("status:" + std::to_string(s)); };
        h.progress = [this](std::string_view bytes, std::int64_t loaded, std::int64_t total) {
            body.append(bytes);
            lastProgress = std::to_string(loaded) + "/" + std::to_string(total);
        };
        h.complete = [this] { events.push_back("complete:" + body + ":" + lastProgress); };
        h.ioError = [this](const HttpIoError& e) { events.push_back("ioError:" + std::to_string(e.id) + ":" + e.body); };
        h.securityError = [this](const std::string&) { events.push_back("securityError"); };
        return transport.send(request, std::move(h));
    }
    static HttpRequest to(std::string url) {
        HttpRequest request;
        request.url = std::move(url);
        return request;
    }
    bool ended() const {
        for (const auto& e : events)
            if (e.rfind("status:", 0) != 0) return true;
        return false;
    }
    bool waitForEnd() { return LoopbackHttpServer::processEventsUntil([this] { return ended(); }); }

    QtHttpTransport transport;
    std::vector<std::string> events;
    std::string body;
    std::string lastProgress;
};

TEST_F(QtHttpTransportTest, FieldsGoFormEncodedInAPostBodyAndAfterTheQueryOfAGet) {
    LoopbackHttpServer server;
    server.respond("form", Response::ok("{}"));
    const HttpRequest::Fields fields = {{"text", "a b&c=d+\xC3\xA9"}, {"json", "{\"k\":[1,2]}"}, {"empty", ""}};
    auto post = send(HttpRequest{server.url("form"), "POST", fields, HttpRequest::DEFAULT_IDLE_TIMEOUT_MS});
    ASSERT_TRUE(waitForEnd());
    events.clear();
    auto get = send(HttpRequest{server.url("form?x=1"), "GET", fields, HttpRequest::DEFAULT_IDLE_TIMEOUT_MS});
    ASSERT_TRUE(waitForEnd());

    ASSERT_EQ(server.requests().size(), 2u);
    const auto& p = server.requests()[0];
    EXPECT_EQ(p.method, "POST");
    EXPECT_EQ(p.fields, fields);
    EXPECT_TRUE(p.queryItems.empty());
    const auto& g = server.requests()[1];
    EXPECT_EQ(g.method, "GET");
    EXPECT_TRUE(g.body.empty());
    std::vector<std::pair<std::string, std::string>> query = {{"x", "1"}};
    query.insert(query.end(), fields.begin(), fields.end());
    EXPECT_EQ(g.queryItems, query);
}

TEST_F(QtHttpTransportTest, RepliesEndInCompleteOrAnIoErrorWithTheBodySoFar) {
    struct Case {
        const char* name;
        std::optional<Response> response;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"a whole reply", Response::ok("hello"), {"status:200", "complete:hello:5/5"}},
        {"a chunked reply", Response::chunked("hello world"), {"status:200", "complete:hello world:11/-1"}},
        {"a server error", Response::withStatus(500, "UnexpectedError"), {"status:500", "ioError:2032:UnexpectedError"}},
        {"an unscripted path", std::nullopt, {"status:404", "ioError:2032:not found"}},
        {"a cut reply", Response::cut("0123456789"), {"status:200", "ioError:2032:01234"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        if (c.response) server.respond("x", *c.response);
        events.clear();
        body.clear();
        auto connection = send(to(server.url("x")));
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(connection.isOpen());
        EXPECT_EQ(transport.numOpen(), 0u);
    }
}

TEST_F(QtHttpTransportTest, ASelfSignedServerIsASecurityError) {
    LoopbackHttpServer server(true);
    server.respond("x", Response::ok("{}"));
    auto connection = send(to(server.url("x")));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(events, std::vector<std::string>{"securityError"});
}

TEST_F(QtHttpTransportTest, AClosedPortIsAnIoError) {
    std::string url;
    {
        LoopbackHttpServer gone;
        url = gone.url("x");
    }
    auto connection = send(to(url));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(events, std::vector<std::string>{"ioError:2032:"});
}

TEST_F(QtHttpTransportTest, TheIdleLimitRunsOnThePlatformLoop) {
    LoopbackHttpServer server;
    server.respond("silent", Response::noAnswer());
    HttpRequest request = to(server.url("silent"));
    request.idleTimeoutMs = 5000;
    auto connection = send(request);
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return server.requests().size() == 1; }));
    loop().advance(4999);
    EXPECT_TRUE(events.empty());
    loop().advance(1);
    EXPECT_EQ(events, std::vector<std::string>{"ioError:2032:"});
    EXPECT_FALSE(connection.isOpen());
}

TEST_F(QtHttpTransportTest, AClosedRequestReportsNothingMore) {
    LoopbackHttpServer server;
    server.respond("held", Response::held("late"));
    auto connection = send(to(server.url("held")));
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return server.requests().size() == 1; }));
    connection.close();
    EXPECT_EQ(transport.numOpen(), 0u);
    server.release("held");
    LoopbackHttpServer::processEventsUntil([] { return false; }, 100);
    EXPECT_TRUE(events.empty());
    loop().advance(HttpRequest::DEFAULT_IDLE_TIMEOUT_MS);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace qx
