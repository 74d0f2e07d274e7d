/*
 * Runs QtHttpTransport against an HTTP server on the loopback interface and checks which events
 * its handlers hear, and in what order. Two fixtures each own a transport and turn the callbacks
 * into strings in events, which the tests compare. Network traffic moves only while
 * processEventsUntil pumps it, whereas idle limits follow the platform loop, whose clock the tests
 * push with loop().advance. A test therefore waits until the server has seen its request, or until
 * data has arrived, before it moves the clock or closes the connection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/HttpTransportScope.h"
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
        // Progress adds no event of its own. The bytes pile up in body and only the latest
        // loaded/total pair is kept, so the expected strings don't depend on how many pieces a
        // reply arrives in.
        h.progress = [this](std::string_view bytes, std::int64_t loaded, std::int64_t total) {
            body.append(bytes);
            lastProgress = std::to_string(loaded) + "/" + std::to_string(total);
        };
        // Folding the whole body and the last progress into one event turns a five-byte "hello"
        // into "complete:hello:5/5".
        h.complete = [this] { events.push_back("complete:" + body + ":" + lastProgress); };
        // The body received before the failure is recorded rather than the error text. A request
        // that failed before any reply gives "ioError:2032:" with nothing after the last colon.
        h.ioError = [this](const HttpIoError& e) { events.push_back("ioError:" + std::to_string(e.id) + ":" + e.body); };
        h.securityError = [this](const std::string&) { events.push_back("securityError"); };
        return transport.send(request, std::move(h));
    }
    static HttpRequest to(std::string url) {
        HttpRequest request;
        request.url = std::move(url);
        return request;
    }
    // Whatever isn't a status event ends a request here. The search covers the whole list, so a
    // test that sends a second request has to clear events first, or the wait returns at once on
    // the old ending.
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
    // The values hold the characters that separate form fields (space, &, =, +), two bytes of
    // UTF-8, JSON punctuation and an empty string. Each one would be split, changed or lost if it
    // were sent without encoding.
    const HttpRequest::Fields fields = {{"text", "a b&c=d+\xC3\xA9"}, {"json", "{\"k\":[1,2]}"}, {"empty", ""}};
    auto post = send(HttpRequest{server.url("form"), "POST", fields, HttpRequest::DEFAULT_IDLE_TIMEOUT_MS});
    ASSERT_TRUE(waitForEnd());
    // Without this the POST's ending would satisfy the next wait before the GET had been answered.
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
    // The URL's own x=1 comes first and the fields follow in their given order. The comparison is
    // on a vector, so order counts as well as content.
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
    // A chunked reply announces no length, so its total is -1: eleven bytes end as 11/-1. The cut
    // reply delivers only the first five of its ten bytes. Its status 200 has already been
    // reported by then, and the partial body comes with the error.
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
        // The case without a response scripts nothing, and the server answers such a path with its
        // own 404 and "not found".
        if (c.response) server.respond("x", *c.response);
        events.clear();
        // lastProgress can stay as it is, because only a complete event reads it and both replies
        // that complete set it anew.
        body.clear();
        auto connection = send(to(server.url("x")));
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(connection.isOpen());
        // By the time the ending has been heard, the transport must no longer count the request as
        // open, whether it completed or failed.
        EXPECT_EQ(transport.numOpen(), 0u);
    }
}

TEST_F(QtHttpTransportTest, ASelfSignedServerIsASecurityError) {
    LoopbackHttpServer server(true);
    server.respond("x", Response::ok("{}"));
    auto connection = send(to(server.url("x")));
    ASSERT_TRUE(waitForEnd());
    // No status comes before the error, because the connection is refused before any HTTP reply is
    // read.
    EXPECT_EQ(events, std::vector<std::string>{"securityError"});
}

TEST_F(QtHttpTransportTest, AClosedPortIsAnIoError) {
    std::string url;
    {
        // The server lives only for this block. Its destruction leaves a well-formed URL whose
        // port has no listener.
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
    // The clock stands still until the test advances it, so waiting here costs none of the 5000
    // ms. It makes sure that the request is really out and unanswered when the limit is tried.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return server.requests().size() == 1; }));
    // 4999 ms is one short of the limit and must stay silent; the single millisecond after it
    // reaches 5000 and ends the request inside advance, without pumping the network.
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
    // The server now sends the reply it held back, so there is something that could wrongly reach
    // the closed request.
    server.release("held");
    // The condition never holds, so this pumps for the whole time allowed, giving a late reply its
    // chance to arrive.
    LoopbackHttpServer::processEventsUntil([] { return false; }, 100);
    EXPECT_TRUE(events.empty());
    // Passing the full idle limit shows that closing also ended the timer; a timer left running
    // would report an I/O error here.
    loop().advance(HttpRequest::DEFAULT_IDLE_TIMEOUT_MS);
    EXPECT_TRUE(events.empty());
}

TEST_F(QtHttpTransportTest, TheAppsEndClosesEveryRequestInFlightAndLetsTheirHandlersGo) {
    LoopbackHttpServer server;
    server.respond("held", Response::held("late"));
    // The second request's handler holds a copy of this pointer. Once the test drops its own copy,
    // watched expires only when the transport destroys the handlers.
    auto owner = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = owner;
    HttpHandlers h;
    h.complete = [owner] { ++*owner; };
    auto first = send(to(server.url("held")));
    // Sent directly, because the fixture's send would install its own handlers instead of the one
    // holding owner.
    auto second = transport.send(to(server.url("held")), std::move(h));
    owner.reset();
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return server.requests().size() == 2; }));
    {
        // As when the app ends with this transport installed.
        HttpTransportScope scope(transport);
        IHttpTransport::resetInstance();
        EXPECT_EQ(IHttpTransport::installed(), nullptr);
    }
    EXPECT_EQ(transport.numOpen(), 0u);
    EXPECT_FALSE(first.isOpen());
    EXPECT_FALSE(second.isOpen());
    EXPECT_TRUE(watched.expired()) << "the handlers, and what they hold, are let go";
    server.release("held");
    LoopbackHttpServer::processEventsUntil([] { return false; }, 100);
    loop().advance(HttpRequest::DEFAULT_IDLE_TIMEOUT_MS);
    EXPECT_TRUE(events.empty());
    // The transport serves new requests afterwards.
    server.respond("x", Response::ok("again"));
    // events and body are still empty at this point, so the wait can't end on an old event and the
    // body is exactly "again".
    auto after = send(to(server.url("x")));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(events, (std::vector<std::string>{"status:200", "complete:again:5/5"}));
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

// Records the response status with its headers as well as the plain events.
class QtHttpTransportHeadersTest : public test::CoreFixture {
protected:
    // Redirects are followed unless the caller passes false.
    HttpConnection get(const std::string& url, HttpRequest::Fields headers = {}, bool followRedirects = true) {
        HttpRequest request;
        request.url = url;
        request.method = "GET";
        request.headers = std::move(headers);
        request.followRedirects = followRedirects;
        HttpHandlers h;
        // The headers are copied into received because the tests look at them after the request
        // has ended. Recording both status callbacks makes their order visible: responseStatus
        // comes before status.
        h.responseStatus = [this](int s, const HttpHeaders& headers) {
            events.push_back("responseStatus:" + std::to_string(s));
            received = headers;
        };
        h.status = [this](int s) { events.push_back("status:" + std::to_string(s)); };
        h.progress = [this](std::string_view bytes, std::int64_t, std::int64_t) { body.append(bytes); };
        h.complete = [this] { events.push_back("complete:" + body); };
        h.ioError = [this](const HttpIoError& e) { events.push_back("ioError:" + std::to_string(e.id)); };
        return transport.send(request, std::move(h));
    }
    // Looks only at the latest event, which must be neither kind of status. Both prefixes need a
    // test, since rfind with position 0 matches only at the start and "responseStatus:" doesn't
    // begin with "status:".
    bool waitForEnd() {
        return LoopbackHttpServer::processEventsUntil([this] {
            return !events.empty() && events.back().rfind("status:", 0) != 0 && events.back().rfind("responseStatus:", 0) != 0;
        });
    }

    QtHttpTransport transport;
    std::vector<std::string> events;
    std::string body;
    HttpHeaders received;
};

TEST_F(QtHttpTransportHeadersTest, AGetCarriesItsHeadersAndReportsTheResponseHeadersByTheirUsualNames) {
    LoopbackHttpServer server;
    server.respond("pic", Response::ok("12345").withHeader("content-type", "image/png").withHeader("X-Extra", "yes"));
    auto connection = get(server.url("pic"), {{"X-Token", "abc"}, {"Accept", "image/*"}});
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(events, (std::vector<std::string>{"responseStatus:200", "status:200", "complete:12345"}));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].headers.at("x-token"), "abc");
    EXPECT_EQ(server.requests()[0].headers.at("accept"), "image/*");
    // Sent in lower case, reported as "Content-Type"; other names stay as sent.
    EXPECT_EQ(received.value("CONTENT-TYPE"), "image/png");
    bool exact = false;
    // value() ignores case and so can't tell how a name is spelled. Only a walk over the entries
    // shows that the name was rewritten to "Content-Type".
    for (const auto& [name, value] : received.entries()) exact = exact || (name == "Content-Type" && value == "image/png");
    EXPECT_TRUE(exact);
    EXPECT_EQ(received.value("Content-Length"), "5");
    EXPECT_EQ(received.value("x-extra"), "yes");
}

TEST_F(QtHttpTransportHeadersTest, AGetThatFollowsNoRedirectsEndsWithTheRedirectAndItsTarget) {
    LoopbackHttpServer server;
    server.respond("moved", Response::withStatus(302, "").withHeader("Location", server.url("target")));
    server.respond("target", Response::ok("there"));
    auto connection = get(server.url("moved"), {}, false);
    ASSERT_TRUE(waitForEnd());
    // A redirect that isn't followed is an ordinary ending: 302 leads to complete with an empty
    // body, not to an I/O error as 404 does.
    EXPECT_EQ(events, (std::vector<std::string>{"responseStatus:302", "status:302", "complete:"}));
    EXPECT_EQ(received.value("Location"), server.url("target"));
    EXPECT_TRUE(server.requestsTo("target").empty());

    // The old complete event would otherwise end the next wait immediately.
    events.clear();
    body.clear();
    auto followed = get(server.url("moved"));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(events.back(), "complete:there");
}

TEST_F(QtHttpTransportHeadersTest, AnErrorStatusArrivesAsTheStatusThenAsAnIoError) {
    LoopbackHttpServer server;
    server.respond("gone", Response::withStatus(404, "missing"));
    auto connection = get(server.url("gone"));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(events, (std::vector<std::string>{"responseStatus:404", "status:404", "ioError:2032"}));
}

TEST_F(QtHttpTransportHeadersTest, AServerThatStopsSendingEndsInAnIoErrorAtTheIdleLimit) {
    LoopbackHttpServer server;
    server.respond("slow", Response::stalled("0123456789"));
    auto connection = get(server.url("slow"));
    // Half of the ten bytes arrive and then the server goes quiet. Waiting for "01234" puts the
    // request in the middle of its body before the clock moves.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return body == "01234"; }));
    // One millisecond before the limit the last event is still the status, since progress records
    // none; the next millisecond brings the error.
    loop().advance(HttpRequest::DEFAULT_IDLE_TIMEOUT_MS - 1);
    EXPECT_EQ(events.back(), "status:200");
    loop().advance(1);
    EXPECT_EQ(events.back(), "ioError:2032");
}

}  // namespace
}  // namespace qx
