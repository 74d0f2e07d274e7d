/*
 * These tests drive FacebookMobile's friend reads and its deletion of pending requests over real
 * HTTP to a loopback server. The fake bridge supplies the access token and answers the calls that
 * go through the SDK, while the server records the requests sent straight to the Graph API.
 * Replies arrive asynchronously, so a test sets the server's response, starts the call and
 * processes events until the callback or the request has come. The log test then searches the
 * recorded output for the token.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log/LogLevel.h"
#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "opponents/FacebookMobile.h"
#include "support/FakeFacebookBridge.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServerFixture.h"
#include "support/VonoLogRecorder.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;
using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

// The same constant serves the request checks and the log searches, so both look for exactly the
// value the bridge hands out.
constexpr const char* TOKEN = "secret-token-77";

// The Graph requests sent straight to the Graph API, over the real transport against a server on
// loopback as the Graph API's root; every log line is printed into the console.
class FacebookMobileGraphTest : public test::ServerFixture {
protected:
    FacebookMobileGraphTest() {
        Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
        bridge->token = test::FakeFacebookBridge::AccessToken{TOKEN, {"user_friends"}};
    }

    // The reply handed to getFriends' callback ("<none>" while none came).
    Value readFriends() {
        // A text marks the wait because null is a real outcome here: a failed read calls back with
        // null, and waiting for non-null would never see it.
        Value reply = "<none>";
        facebook.getFriends([&](const Value& v) { reply = v; });
        EXPECT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return reply != Value("<none>"); }));
        return reply;
    }

    // Members are initialised in the order they are declared, so the server and the bridge must
    // stay above facebook, whose initialiser uses both.
    LoopbackHttpServer server;
    std::shared_ptr<test::FakeFacebookBridge> bridge = std::make_shared<test::FakeFacebookBridge>();
    FacebookMobile facebook{bridge, server.url()};
};

TEST_F(FacebookMobileGraphTest, TheFriendsReadGetsTheFirstThousandWithTheFieldsAsAJsonList) {
    const std::string body = R"({"data":[{"id":"1","first_name":"ann"}],"paging":{"next":"https://x/next"}})";
    server.respond("v2.9/me/friends", Response::ok(body));
    EXPECT_EQ(readFriends(), Json::parse(body).getRight()) << "the reply as it came";
    // The reply names a next page, yet one request is all that is sent: paging is handed on to the
    // caller and not followed.
    ASSERT_EQ(server.requests().size(), 1u);
    const auto& got = server.requests()[0];
    EXPECT_EQ(got.method, "GET");
    EXPECT_EQ(got.path, "v2.9/me/friends");
    EXPECT_EQ(got.field("access_token"), TOKEN);
    // The raw string needs its own delimiter because the text contains a closing bracket followed
    // by a quote, which would end a plain raw string early.
    EXPECT_EQ(got.field("fields"), R"j(["first_name","last_name","picture.width(200).height(200)"])j");
    EXPECT_EQ(got.field("limit"), "1000");
    EXPECT_TRUE(bridge->graphs.empty()) << "not through the SDK";
}

TEST_F(FacebookMobileGraphTest, TheInvitableReadHasNoLimitAndNoTokenIsSentWithoutOne) {
    // Without a token the parameter is left out altogether, and not sent empty.
    bridge->token.reset();
    server.respond("v2.9/me/invitable_friends", Response::ok(R"({"data":[]})"));
    Value reply;
    facebook.getInvitableFriends([&](const Value& v) { reply = v; });
    // A null start value is enough for this wait, since the expected reply is an object.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return !reply.isNull(); }));
    ASSERT_EQ(server.requests().size(), 1u);
    const auto& got = server.requests()[0];
    EXPECT_EQ(got.path, "v2.9/me/invitable_friends");
    EXPECT_FALSE(got.hasField("access_token"));
    EXPECT_FALSE(got.hasField("limit"));
    EXPECT_TRUE(got.hasField("fields"));
}

TEST_F(FacebookMobileGraphTest, AFailedReadGivesNullAndAGraphErrorPassesThrough) {
    struct Case {
        const char* name;
        Response response;
        Value expected;
    };
    // This error comes with a successful status and valid JSON, so it reaches the callback as an
    // object. Callers must look for its error field, as null covers just the other three cases.
    const std::string graphError = R"({"error":{"message":"Invalid OAuth access token.","code":190}})";
    const std::vector<Case> cases = {
        {"a server error", Response::withStatus(500, "{\"error\":\"down\"}"), Value()},
        {"a cut reply", Response::cut(R"({"data":[{"id":"1"},{"id":"2"},{"id":"3"}]})"), Value()},
        {"a reply that is not JSON", Response::ok("<html>busy</html>"), Value()},
        {"a Graph error object", Response::ok(graphError), Json::parse(graphError).getRight()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass sets a new response for the same path before the read starts.
        server.respond("v2.9/me/friends", c.response);
        EXPECT_EQ(readFriends(), c.expected);
    }
}

TEST_F(FacebookMobileGraphTest, NoLogLineOrLoggedAddressHoldsTheToken) {
    // The recorder has to exist before the first read, or that read's entries would be missed.
    test::VonoLogRecorder sdkLog;
    // The reply itself repeats the token, so logging a response body is covered as well as logging
    // the request's address.
    server.respond("v2.9/me/friends", Response::ok(R"({"data":[],"echo":"access_token=secret-token-77"})"));
    readFriends();
    // A second read fails with status 500, which brings the error path's log lines into the
    // search.
    server.respond("v2.9/me/friends", Response::withStatus(500, ""));
    readFriends();
    const auto mentionsTheRead = [](const std::string& text) { return text.find("v2.9/me/friends") != std::string::npos; };
    // Shows first that the reads were logged at all; searching empty logs for the token would
    // prove nothing.
    EXPECT_TRUE(std::any_of(console.begin(), console.end(), mentionsTheRead)) << "the requests are logged";
    ASSERT_FALSE(sdkLog.entries.empty());
    for (const std::string& line : console) EXPECT_EQ(line.find(TOKEN), std::string::npos) << line;
    for (const auto& entry : sdkLog.entries) {
        EXPECT_EQ(entry.title.find(TOKEN), std::string::npos) << entry.title;
        EXPECT_EQ(entry.details.find(TOKEN), std::string::npos) << entry.details;
    }
    for (const auto& log : clientLogs.entries) EXPECT_EQ(log.message.find(TOKEN), std::string::npos) << log.message;
}

TEST_F(FacebookMobileGraphTest, PendingRequestsAreDeletedTwentyAtATimeInOneBatch) {
    // Of the 25 entries, 5, 10, 15, 20 and 25 have no id, which leaves exactly 20, one full batch.
    // Ids below 10 are texts and the later ones numbers, so both kinds must end up as a relative
    // address.
    Value::List pending;
    for (int i = 1; i <= 25; ++i) {
        // Every fifth entry has no id, and does not count.
        if (i % 5 == 0)
            pending.push_back(Value::object({{"from", "x"}}));
        else
            pending.push_back(Value::object({{"id", i < 10 ? Value("req-" + std::to_string(i)) : Value(i)}}));
    }
    // The list of pending requests is read through the bridge, while the deletion goes to the
    // server; each side is therefore checked in its own record.
    bridge->graphReplies["me/apprequests"] = Value::object({{"data", Value::list(std::move(pending))}});
    server.respond("v2.9/me", Response::ok("{}"));
    facebook.deleteInvites();
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return !server.requests().empty(); }));
    ASSERT_EQ(bridge->graphs.size(), 1u);
    EXPECT_EQ(bridge->graphs[0].path, "me/apprequests");
    EXPECT_TRUE(bridge->graphs[0].parameters.isNull());
    ASSERT_EQ(server.requests().size(), 1u);
    const auto& got = server.requests()[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, "v2.9/me");
    EXPECT_EQ(got.field("access_token"), TOKEN);
    // The batch is sent as JSON text inside one form field, so it is parsed before its entries are
    // counted.
    const Value batch = Json::parse(got.field("batch")).getRight();
    ASSERT_EQ(batch.size(), 20u);
    Strings urls;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        EXPECT_EQ(batch[i]["method"], Value("DELETE"));
        urls.push_back(batch[i]["relative_url"].toText());
    }
    EXPECT_EQ(urls.front(), "req-1");
    // Positions 0 to 3 hold req-1 to req-4, and the entry without an id leaves no gap, so position
    // 4 is req-6.
    EXPECT_EQ(urls[4], "req-6") << "req-5 had no id";
    EXPECT_EQ(urls.back(), "24") << "the first 20 with an id, in reply order";
}

TEST_F(FacebookMobileGraphTest, NoPendingRequestMeansNoBatch) {
    // An empty list, an entry without an id, an error object and null all have to end without a
    // deletion.
    const std::vector<Value> replies = {Value::object({{"data", Value::list()}}),
                                        Value::object({{"data", Value::list({Value::object({{"from", "x"}})})}}),
                                        Value::object({{"error", "nope"}}), Value()};
    for (const Value& reply : replies) {
        SCOPED_TRACE(Json::stringify(reply));
        bridge->graphReplies["me/apprequests"] = reply;
        facebook.deleteInvites();
    }
    // The condition is never true, so events are processed for the whole wait and a request sent
    // late would still be seen.
    LoopbackHttpServer::processEventsUntil([] { return false; }, 200);
    EXPECT_TRUE(server.requests().empty());
    // Each of the four calls did ask the bridge for the list, so the silence on the server comes
    // from the replies and not from calls that did nothing.
    EXPECT_EQ(bridge->graphs.size(), replies.size());
}

}  // namespace
}  // namespace qx
