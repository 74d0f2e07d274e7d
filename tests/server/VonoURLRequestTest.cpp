/*
 * Plays replies and failures into requests through a fake transport and checks how each future
 * ends. A call sends at once and adds an entry to http.sent; the test then answers the latest
 * entry, and a resend shows up as one more. A success carries the body on the right of the result,
 * a failure a ServerError on the left. Requests also move the global connection flag in Vono,
 * whose changes the fixture records. Time-outs run on the fake loop, so nothing waits for real
 * time.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/sdk/Vono.h"
#include "core/value/Json.h"
#include "server/ServerError.h"
#include "server/VonoJSONRequest.h"
#include "server/VonoURLRequest.h"
#include "support/FakeHttpTransport.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::FakeHttpTransport;

const std::string kUrl = "https://game.test/api/v3/me/ping";

class VonoURLRequestTest : public test::ServerFixture {
protected:
    // The listener writes into connectionChanges and is tied to owner. owner is declared after the
    // vector and so is destroyed before it.
    VonoURLRequestTest() {
        Vono::onConnectionStatusChange().add([this](bool connected) { connectionChanges.push_back(connected); }, owner);
    }

    static std::string errorType(const FuturePtr& f) {
        // Covers a pending future as well as a successful one. Without this check a request that
        // never ended would be asked for a result it doesn't have.
        if (!f->isFailure()) return "<not failed>";
        return ServerError::of(f->result()->getLeft())->toString();
    }
    std::vector<std::string> sdkTitles() const {
        std::vector<std::string> out;
        for (const auto& e : sdkLogs) out.push_back(e.title);
        return out;
    }

    FakeHttpTransport http;
    std::vector<bool> connectionChanges;
    Lifetime owner;
};

// What an I/O error leads to, by attempt, connection state and the body read so far.
TEST_F(VonoURLRequestTest, IoErrorsResendOnlyWhileOnlineWithNoBodyOrTheServersUnexpectedError) {
    struct Case {
        const char* name;
        bool connected;
        const char* body;  // the first reply's body, sent with status 500
        std::size_t sends;
        const char* outcome;  // the failure type, or "ok" after a successful second reply
    };
    // Online, an empty body or the server's UnexpectedError leads to a second send; any other body
    // is taken as the server's answer and fails at once. Offline there is no resend even with an
    // empty body, and the failure type changes to NOT_CONNECTED_ERROR.
    const Case cases[] = {
        {"no body", true, "", 2, "ok"},
        {"UnexpectedError", true, "{\"error\":\"UnexpectedError\"}", 2, "ok"},
        {"another body", true, "{\"error\":\"Busy\"}", 1, "ioError"},
        {"offline", false, "", 1, "NOT_CONNECTED_ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.networkInfo->connected = c.connected;
        auto request = VonoJSONRequest::call(kUrl, Value::object({{"a", 1}}));
        // The transport keeps its list across the cases, so sends are counted from this request's
        // own first entry. With 3 entries after the call, first is 2, and a resend makes the
        // difference 4 - 2 = 2.
        const std::size_t first = http.sent.size() - 1;
        http.at(first).failWithStatus(500, c.body);
        EXPECT_EQ(http.sent.size() - first, c.sends);
        // Only a resent request is still open and needs an answer; the other cases have already
        // failed.
        if (http.sent.size() - first == 2) http.last().respond("{\"n\":2}");
        if (std::string(c.outcome) == "ok") {
            ASSERT_TRUE(request->isSuccess());
            // The second reply alone is parsed.
            EXPECT_EQ(Json::stringify(request->result()->getRight()), "{\"n\":2}");
        } else {
            EXPECT_EQ(errorType(request), c.outcome);
        }
    }
}

TEST_F(VonoURLRequestTest, ASecondIoErrorFailsWithoutAThirdAttempt) {
    auto request = VonoURLRequest::call(kUrl);
    http.last().ioError();
    // last() now means the resent request, so this is the failure of the second attempt and not a
    // repeat on the first.
    http.last().ioError();
    EXPECT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(errorType(request), "ioError");
    EXPECT_EQ(request->numAttempts(), 2u);
    // The device is online, so two I/O errors in a row say nothing about the connection and the
    // flag stays as it was.
    EXPECT_TRUE(connectionChanges.empty());
}

TEST_F(VonoURLRequestTest, OfflineFailuresClearTheConnectionFlagOnceAndASuccessSetsItAgain) {
    fakes.networkInfo->connected = false;
    auto a = VonoURLRequest::call(kUrl);
    http.last().ioError();
    auto b = VonoURLRequest::call(kUrl);
    // Two requests fail offline, but listeners hear of it once, because only a change of the flag
    // is announced. Neither is resent, which makes two sends in all.
    http.last().ioError();
    EXPECT_EQ(errorType(a), "NOT_CONNECTED_ERROR");
    EXPECT_EQ(errorType(b), "NOT_CONNECTED_ERROR");
    EXPECT_EQ(http.sent.size(), 2u);
    EXPECT_FALSE(Vono::isConnected());
    EXPECT_EQ(connectionChanges, std::vector<bool>{false});

    fakes.networkInfo->connected = true;
    auto c = VonoURLRequest::call(kUrl);
    // The flag comes back with a successful reply.
    http.last().respond("fine");
    EXPECT_TRUE(Vono::isConnected());
    EXPECT_EQ(connectionChanges, (std::vector<bool>{false, true}));
}

TEST_F(VonoURLRequestTest, ASecurityErrorFailsAtOnceWithoutResendingOrTouchingTheConnectionFlag) {
    auto request = VonoURLRequest::call(kUrl);
    // Unlike an I/O error, this one isn't tried again even though the device is online.
    http.last().securityError();
    EXPECT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(errorType(request), "securityError");
    EXPECT_TRUE(Vono::isConnected());
    EXPECT_TRUE(connectionChanges.empty());
}

TEST_F(VonoURLRequestTest, OneTimeOutCoversBothAttempts) {
    auto request = VonoURLRequest::call(kUrl, {}, "POST", 30000);
    // The first attempt uses 20000 of the 30000 ms, and the resend doesn't restart the clock: 9999
    // ms later the total is 29999 and the request is open, one more and it times out. A fresh
    // limit for each attempt would have lasted until 50000.
    loop().advance(20000);
    http.last().ioError();
    ASSERT_EQ(http.sent.size(), 2u);
    loop().advance(9999);
    EXPECT_FALSE(request->isComplete());
    loop().advance(1);
    EXPECT_EQ(errorType(request), "REQUEST_TIMEOUT");
    // The time-out also has to close the connection of the running attempt, or a late reply could
    // still arrive.
    EXPECT_TRUE(http.last().wasClosed());
}

TEST_F(VonoURLRequestTest, OnlyTheFirstOutcomeCounts) {
    int calls = 0;
    auto timedOut = VonoURLRequest::call(kUrl, {}, "POST", 1000);
    timedOut->onResult([&] { ++calls; });
    loop().advance(1000);
    http.last().respond("late");  // the connection was closed: nothing arrives
    EXPECT_EQ(errorType(timedOut), "REQUEST_TIMEOUT");

    auto answered = VonoURLRequest::call(kUrl, {}, "POST", 1000);
    answered->onResult([&] { ++calls; });
    http.last().respond("early");
    // Runs well past the 1000 ms limit; the time-out must no longer touch a request that has been
    // answered.
    loop().advance(5000);
    EXPECT_TRUE(answered->isSuccess());
    // One call for each of the two requests: no result is reported twice.
    EXPECT_EQ(calls, 2);
}

TEST_F(VonoURLRequestTest, ProgressStaysWithinZeroAndOneAndNeverGoesBack) {
    std::vector<double> reported;
    auto known = VonoURLRequest::call(kUrl);
    known->onProgress.add([&](double p) { reported.push_back(p); });
    // Two of 4 bytes give 0.5, and the next two give 1.0. Reaching 1.0 doesn't finish the request;
    // it stays open until the transport says it is complete.
    http.last().progress("ab", 4);
    http.last().progress("cd", 4);
    EXPECT_EQ(reported, (std::vector<double>{0.5, 1.0}));
    EXPECT_FALSE(known->isComplete());

    reported.clear();
    auto unknown = VonoURLRequest::call(kUrl);
    unknown->onProgress.add([&](double p) { reported.push_back(p); });
    // No total is given, so exact fractions can't be expected; what counts is that something is
    // reported and that it stays at or below 1.
    http.last().progress("chunk");
    http.last().progress("chunk");
    ASSERT_FALSE(reported.empty());
    for (double p : reported) EXPECT_LE(p, 1.0);
    http.last().complete();
    EXPECT_EQ(unknown->result()->getRight().text(), "chunkchunk");
}

// An empty body, a web page and cut-off JSON arrive as successful replies, and still the future
// must fail. No server error type can be read from them, so type is empty, while data is filled to
// tell callers what went wrong.
TEST_F(VonoURLRequestTest, JsonRepliesThatDoNotParseFailWithoutAType) {
    for (const char* body : {"", "<html>", "{\"a\":"}) {
        SCOPED_TRACE(body);
        auto request = VonoJSONRequest::call(kUrl);
        http.last().respond(body);
        ASSERT_TRUE(request->isFailure());
        auto error = ServerError::of(request->result()->getLeft());
        EXPECT_FALSE(error->type().has_value());
        EXPECT_FALSE(error->data().isNull());
    }
}

TEST_F(VonoURLRequestTest, FormEncodingSendsTextsAsTheyAreAndEverythingElseAsJson) {
    const Value data = Value::object({{"text", "a b&c"},
                                      {"none", Value()},
                                      {"list", Value::list({1, 2})},
                                      {"nested", Value::object({{"k", "v"}})},
                                      {"number", 12},
                                      {"flag", true}});
    // The null entry is missing from the expected fields and not sent as "null". A text goes out
    // without quotes and without URL escapes, so "a b&c" is unchanged at this stage.
    const VonoURLRequest::Fields expected = {
        {"text", "a b&c"}, {"list", "[1,2]"}, {"nested", "{\"k\":\"v\"}"}, {"number", "12"}, {"flag", "true"}};
    EXPECT_EQ(VonoJSONRequest::encodeFields(data), expected);
    EXPECT_TRUE(VonoJSONRequest::encodeFields(Value()).empty());
    EXPECT_EQ(VonoJSONRequest::paramText(Value("raw")), "raw");
    EXPECT_FALSE(VonoJSONRequest::paramText(Value()).has_value());
}

TEST_F(VonoURLRequestTest, TheFourLogLinesCarryTheUrlWithoutItsQuery) {
    const std::string withQuery = kUrl + "?access_token=secret";
    auto ok = VonoURLRequest::call(withQuery);
    http.last().respond("pong");
    auto failed = VonoURLRequest::call(withQuery);
    // The body "down" is neither empty nor UnexpectedError, so there is no resend. That is why the
    // log says "attempts: 1" and why IOERROR is followed directly by FAIL.
    http.last().failWithStatus(503, "down");
    // The first request writes two lines and the second three, so the indexes below stand for
    // RESPONSE (1), IOERROR (3) and FAIL (4).
    EXPECT_EQ(sdkTitles(), (std::vector<std::string>{"VonoURLRequest -     SEND", "VonoURLRequest - RESPONSE",
                                                     "VonoURLRequest -     SEND", "VonoURLRequest -   IOERROR",
                                                     "VonoURLRequest -     FAIL"}));
    EXPECT_EQ(sdkLogs[1].details, kUrl + " - pong");
    EXPECT_EQ(sdkLogs[3].details, kUrl + " - id: 2032 - status: 503 - attempts: 1");
    EXPECT_EQ(sdkLogs[4].details, kUrl + " - ioError");
    for (const auto& e : sdkLogs) EXPECT_EQ(e.details.find("secret"), std::string::npos) << e.title;
}

TEST_F(VonoURLRequestTest, ACallbackThatThrowsIsCaughtAndLoggedWithTheUrl) {
    auto request = VonoURLRequest::call(kUrl);
    request->onSuccess([] { throw std::runtime_error("listener broke"); });
    // The exception must not travel up into the transport that delivers the reply. The request
    // keeps its success, and the message is logged with the URL appended.
    EXPECT_NO_THROW(http.last().respond("pong"));
    EXPECT_TRUE(request->isSuccess());
    ASSERT_FALSE(clientLogs.entries.empty());
    EXPECT_EQ(clientLogs.entries.back().message, "listener broke: " + kUrl);
}

TEST_F(VonoURLRequestTest, ARequestInFlightLivesWithoutOutsideReferences) {
    std::string got;
    // The returned pointer is a temporary that is gone after this statement, so the request has to
    // be kept alive from inside until its reply comes. Otherwise the callback would never run.
    VonoURLRequest::call(kUrl)->onSuccess([&](const Value& v) { got = v.text(); });
    http.last().respond("kept");
    EXPECT_EQ(got, "kept");
}

}  // namespace
}  // namespace qx
