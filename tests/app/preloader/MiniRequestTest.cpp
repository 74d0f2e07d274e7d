/*
 * Follows one HTTP request object from sending to delivery: which caller gets the reply, what a
 * failure delivers, how often an I/O error is sent again and what goes to the client log. The
 * first fixture plays the server by hand over a scripted transport, so a reply can be placed
 * before or after push(); the second runs the same object against a loopback server and waits for
 * events. Log events leave as posts of their own, so both fixtures tell them from the tested
 * requests by address. That address hangs off the root set in StartupLoaderUrls, which has to be
 * set before a test reads log events.
 */
#include "app/preloader/MiniRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/preloader/StartupLoaderUrls.h"
#include "core/value/Json.h"
#include "support/CoreFixture.h"
#include "support/FakeHttpTransport.h"
#include "support/LoopbackHttpServer.h"

namespace qx {
namespace {

using test::FakeHttpTransport;
using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

// There is no leading slash: the scripted tests join it to the root with one, and the loopback
// server takes it as it stands.
constexpr const char* EVENTS_PATH = "api/v3/analytics/events";

// Callers of a request: what each received, in order ("null" for none).
struct Received {
    std::vector<std::string> replies;
    // The callback holds this object's address, so a Received must stay in place for as long as a
    // request may still call it.
    MiniRequest::Callback callback() {
        return [this](const Value& v) { replies.push_back(Json::stringify(v)); };
    }
};

// The one event of an analytics batch's form fields.
Value eventOf(const std::string& eventData) {
    const Value list = Json::parse(eventData).getRight();
    // A batch with no event or with several gives a null Value, so the field checks that follow
    // fail instead of reading the first of many.
    return list.size() == 1 ? list[0] : Value();
}

// Requests over a scripted transport, with the server root at a fixed address.
class MiniRequestTest : public test::CoreFixture {
protected:
    MiniRequestTest() { StartupLoaderUrls::setQuavixUrl("https://game.test"); }

    std::shared_ptr<MiniRequest> send(Value data, bool trackErrors = true, MiniRequest::MapResultCallback map = nullptr) {
        auto request = std::make_shared<MiniRequest>("https://game.test/api/v3/x", std::move(data), std::move(map), trackErrors);
        // call() sends at once, but no reply comes before a test gives one, so a callback pushed
        // after send() is still in time.
        request->call();
        return request;
    }
    // The client-log events posted so far.
    std::vector<Value> clientLogs() const {
        std::vector<Value> out;
        // The transport keeps the tested requests and the log posts in one list, so the full
        // address is what separates them.
        for (const auto& c : http.sent)
            if (c->request.url == "https://game.test/" + std::string(EVENTS_PATH))
                out.push_back(eventOf(FakeHttpTransport::field(c->request, "eventData").value_or("")));
        return out;
    }
    // The requests to the request's own address.
    std::vector<FakeHttpTransport::Connection*> sends() const {
        // The pointers are borrowed from http.sent, which goes on owning the connections.
        std::vector<FakeHttpTransport::Connection*> out;
        for (const auto& c : http.sent)
            if (c->request.url == "https://game.test/api/v3/x") out.push_back(c.get());
        return out;
    }

    FakeHttpTransport http;
    Received received;
};

TEST_F(MiniRequestTest, ASecurityErrorFailsAtOnceWithoutAResend) {
    auto request = send(Value::object({{"a", "x"}}));
    request->push(received.callback());
    sends().back()->securityError();
    // The first send counts too, so 1 means nothing was sent again.
    EXPECT_EQ(sends().size(), 1u);
    EXPECT_EQ(received.replies, (std::vector<std::string>{"null"}));
    EXPECT_TRUE(request->hasBeenPurged());
    ASSERT_EQ(clientLogs().size(), 1u);
    EXPECT_EQ(clientLogs()[0]["errorId"].toInt(), MiniRequest::SECURITY_ERROR_ID);
    EXPECT_EQ(clientLogs()[0]["level"].toInt(), 5);
}

TEST_F(MiniRequestTest, AnErrorReplyIsDeliveredWithTheSentFieldsAndReported) {
    auto request = send(Value::object({{"since", 12}}));
    request->push(received.callback());
    sends().back()->respond(R"({"error":"USER_NOT_FOUND"})");
    // The caller gets the error reply with the sent fields added under requestData, while the
    // log's stackTrace below shows the reply as it came, without them.
    EXPECT_EQ(received.replies, (std::vector<std::string>{R"({"error":"USER_NOT_FOUND","requestData":{"since":12}})"}));
    ASSERT_EQ(clientLogs().size(), 1u);
    EXPECT_EQ(clientLogs()[0]["errorId"].toInt(), 20103);
    EXPECT_EQ(clientLogs()[0]["message"].text(), R"(Request: https://game.test/api/v3/x {"since":12})");
    EXPECT_EQ(clientLogs()[0]["stackTrace"].text(), R"(Response: {"error":"USER_NOT_FOUND"})");
}

TEST_F(MiniRequestTest, AReplyWithNobodyWaitingGoesToTheFirstLaterCallerOnly) {
    int mapped = 0;
    // The mapping callback must bear being run twice on the same reply, as the count at the end
    // shows; this one returns its argument unchanged.
    auto request = send(Value::object(), false, [&mapped](const Value& v) {
        ++mapped;
        return v;
    });
    sends().back()->respond(R"({"n":1})");
    // Complete and purged are separate states: the reply is in, but it is kept until the first
    // push() takes it.
    EXPECT_TRUE(request->complete());
    EXPECT_FALSE(request->hasBeenPurged());
    Received second;
    request->push(received.callback());
    request->push(second.callback());
    EXPECT_EQ(received.replies, (std::vector<std::string>{R"({"n":1,"requestData":{}})"}));
    EXPECT_TRUE(second.replies.empty());
    EXPECT_TRUE(request->hasBeenPurged());
    EXPECT_EQ(mapped, 2);  // once at the reply, once more at the late delivery
}

TEST_F(MiniRequestTest, AFailureWithNobodyWaitingNeverCallsALaterCaller) {
    auto request = send(Value::object(), false);
    // The body is not JSON, so the request fails. With no caller waiting there is nothing to keep,
    // and the later push() is not even given null.
    sends().back()->respond("<html>");
    request->push(received.callback());
    EXPECT_TRUE(received.replies.empty());
    EXPECT_TRUE(request->hasBeenPurged());
    EXPECT_TRUE(clientLogs().empty());  // a request that does not report errors

    // failed() gives a request that is already over, so the callback pushed to it is dropped.
    auto failed = MiniRequest::failed();
    failed->push(received.callback());
    EXPECT_TRUE(received.replies.empty());
    EXPECT_TRUE(failed->complete() && failed->hasBeenPurged());
}

TEST_F(MiniRequestTest, AnEventGoesAsABatchOfItsOwnWithOnlyTheFirstBlankReplaced) {
    // The half second is there to show that the time is cut and not rounded: 1700000000.5 seconds
    // becomes 1700000000.
    loop().setEpochMs(1'700'000'000'500.0);
    PreloaderTracking().trackEvent("a b c", Value::object({{"k", "v"}}));
    ASSERT_EQ(http.sent.size(), 1u);
    const HttpRequest& batch = http.last().request;
    EXPECT_EQ(batch.url, "https://game.test/api/v3/analytics/events");
    EXPECT_EQ(FakeHttpTransport::field(batch, "appId"), "Quavix");
    EXPECT_EQ(FakeHttpTransport::field(batch, "batchTime"), "1700000000");
    EXPECT_FALSE(FakeHttpTransport::field(batch, "sessionId").has_value());  // none before the loader made one
    // The event writes the missing session as null, whereas the batch leaves the field out.
    EXPECT_EQ(FakeHttpTransport::field(batch, "eventData"),
              R"([{"k":"v","eventName":"a_b c","eventTime":1700000000,"sessionId":null}])");
}

TEST_F(MiniRequestTest, AStackTraceKeepsItsFirstLineAndFiveFrames) {
    // Six frames go in and f() is dropped. The tab and the "at " before each frame go too, and
    // commas join what is left; a lone first line gets no comma.
    EXPECT_EQ(PreloaderTracking::createStackTrace("Error: x\n\tat a()\n\tat b()\n\tat c()\n\tat d()\n\tat e()\n\tat f()"),
              "Error: x,a(),b(),c(),d(),e()");
    EXPECT_EQ(PreloaderTracking::createStackTrace("Error: y"), "Error: y");
}

// The same request against a server on loopback, through the app's own transport.
class MiniRequestLoopbackTest : public test::CoreFixture {
protected:
    // Log posts need an answer as well, so the events path has one before a test sends its
    // request.
    MiniRequestLoopbackTest() { server.respond(EVENTS_PATH, Response::ok("{}")); }

    std::vector<LoopbackHttpServer::Request> events() const { return server.requestsTo(EVENTS_PATH); }
    // Replies arrive through the event loop, so a check made right after call() would come too
    // soon.
    bool waitFor(const std::function<bool()>& condition) { return LoopbackHttpServer::processEventsUntil(condition); }

    LoopbackHttpServer server;
    Received received;
};

TEST_F(MiniRequestLoopbackTest, FieldsGoAsFormFieldsAndNoneIsLeftOut) {
    server.respond("api/v3/x", Response::ok("{}"));
    auto request = std::make_shared<MiniRequest>(
        server.url("api/v3/x"), Value::object({{"a", "x"}, {"b", 3}, {"c", Value()}, {"d", Value::list({1, 2})}}));
    request->call();
    request->push(received.callback());
    ASSERT_TRUE(waitFor([&] { return !received.replies.empty(); }));
    const auto sent = server.requestsTo("api/v3/x").at(0);
    EXPECT_EQ(sent.method, "POST");
    // Numbers go as text and lists as JSON. The field c, whose value is none, is not sent at all,
    // not even empty.
    EXPECT_EQ(sent.fields, (std::vector<std::pair<std::string, std::string>>{{"a", "x"}, {"b", "3"}, {"d", "[1,2]"}}));
}

TEST_F(MiniRequestLoopbackTest, IoErrorsAreSentAgainTwiceAndEachIsReportedWithoutCredentials) {
    // The log posts have to reach this server, or events() would stay empty.
    StartupLoaderUrls::setQuavixUrl(server.url());
    const Value data = Value::object({{"userId", "U1"}, {"authToken", "tok-secret"}, {"fbToken", "fb-secret"}, {"deviceToken", "push-secret"}});
    // The failing reply repeats a token, so the search below covers the logged response as well as
    // the logged request.
    const Response failure = Response::withStatus(500, R"({"authToken":"tok-secret"})");
    struct Case {
        const char* name;
        std::vector<Response> responses;
        std::string delivered;
        std::size_t sends;
    };
    const Case cases[] = {
        {"two errors, then a reply", {failure, failure, Response::ok(R"({"n":3})")}, "3", 3},
        {"three errors", {failure, failure, failure}, "none", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server keeps the requests of both cases, so each case counts from where the one
        // before it ended.
        const std::size_t sendsBefore = server.requestsTo("api/v3/me/refresh").size();
        const std::size_t eventsBefore = events().size();
        server.script("api/v3/me/refresh", c.responses);
        Received got;
        auto request = std::make_shared<MiniRequest>(server.url("api/v3/me/refresh"), data, nullptr, true);
        request->call();
        request->push(got.callback());
        // Each failed send gives one event: two in the first case, and 2 + 1 = 3 in the second,
        // where the comparison adds the 1. Reply and log posts arrive separately, so the wait
        // covers both.
        ASSERT_TRUE(waitFor([&] { return !got.replies.empty() && events().size() == eventsBefore + 2 + (c.delivered == "none"); }))
            << got.replies.size() << " replies, " << events().size() << " events, " << server.requests().size() << " requests";
        const Value reply = Json::parse(got.replies[0]).getRight();
        // A final failure reaches the caller as "null", which parses to a null Value and is
        // compared as "none".
        EXPECT_EQ(reply.isNull() ? "none" : reply["n"].toText(), c.delivered);
        EXPECT_EQ(server.requestsTo("api/v3/me/refresh").size() - sendsBefore, c.sends);
        for (std::size_t i = eventsBefore; i < events().size(); ++i) {
            const std::string eventData = events()[i].field("eventData");
            for (const char* secret : {"tok-secret", "fb-secret", "push-secret"})
                EXPECT_EQ(eventData.find(secret), std::string::npos) << eventData;
            const Value event = eventOf(eventData);
            EXPECT_EQ(event["eventName"].text(), "clientLog");
            EXPECT_EQ(event["errorId"].toInt(), 2032);
            // Only the start is compared: userId is the first field sent, and how the message goes
            // on after it is left open.
            EXPECT_TRUE(event["message"].text().starts_with("Request: " + server.url("api/v3/me/refresh") + " {\"userId\":\"U1\""))
                << event["message"].text();
        }
    }
}

TEST_F(MiniRequestLoopbackTest, AReplyThatIsNotJsonGivesNoneAndALogEndingInTheParseError) {
    StartupLoaderUrls::setQuavixUrl(server.url());
    // The status is a success, so the failure comes from parsing the body.
    server.respond("api/v3/x", Response::ok("not json"));
    auto request = std::make_shared<MiniRequest>(server.url("api/v3/x"), Value::object(), nullptr, true);
    request->call();
    request->push(received.callback());
    ASSERT_TRUE(waitFor([&] { return !received.replies.empty() && events().size() == 1; }));
    EXPECT_EQ(received.replies, (std::vector<std::string>{"null"}));
    const Value event = eventOf(events()[0].field("eventData"));
    EXPECT_EQ(event["errorId"].toInt(), MiniRequest::PARSE_ERROR_ID);
    // The expected text comes from the same parser, so a new wording of its errors does not break
    // this test.
    const std::string parseError = Json::parse("not json").getLeft().toText();
    EXPECT_TRUE(event["message"].text().ends_with(": " + parseError)) << event["message"].text();
    EXPECT_EQ(event["stackTrace"].text(), "Response: not json");
}

}  // namespace
}  // namespace qx
