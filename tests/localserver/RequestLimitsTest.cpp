#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

class RequestLimitsTest : public SignedUpServerTest {};

// A list nested depth deep around a value.
std::string nestedList(int depth, const std::string& inside = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inside + std::string(static_cast<std::size_t>(depth), ']');
}

// What the server keeps is bounded: a JSON field nested deeper than a request may, a body over
// the limit and a text that is not UTF-8 are refused with the error form, and the state file
// stays as it was; the server answers the next request.
TEST_F(RequestLimitsTest, DeepLargeOrMalformedBodiesAreRefusedAndChangeNothing) {
    const int deepest = EndpointContext::MAX_JSON_DEPTH;
    post("api/v3/pvp/quiz/get/", {{"opponentId", "bot-ava"}});
    ASSERT_FALSE(last.isError) << last.body;
    struct Case {
        const char* name;
        std::string path;
        Fields fields;
        std::string error;  // empty: answered
    };
    const std::vector<Case> cases = {
        {"flags nested 100,000 deep", "api/v3/me/flags/update", {{"flags", "{\"f\":" + nestedList(100000) + "}"}}, "INVALID_INPUT"},
        {"flags one level too deep", "api/v3/me/flags/update", {{"flags", "{\"f\":" + nestedList(deepest) + "}"}}, "INVALID_INPUT"},
        {"flags as deep as may be", "api/v3/me/flags/update", {{"flags", "{\"f\":" + nestedList(deepest - 1) + "}"}}, ""},
        {"brackets inside a text", "api/v3/me/flags/update", {{"flags", "{\"f\":\"" + std::string(100000, '[') + "\"}"}}, ""},
        {"answers nested 100,000 deep", "api/v3/pvp/quiz/finish", {{"opponentId", "bot-ava"}, {"answers", nestedList(100000)}},
         "INVALID_INPUT"},
        {"a body over the limit", "api/v3/me/update", {{"description", std::string(LocalGameServer::MAX_FORM_BODY, 'a')}},
         "INVALID_INPUT"},
        {"a name that is not UTF-8", "api/v3/me/update", {{"username", "ann\xff"}}, "INVALID_INPUT"},
        {"an overlong UTF-8 form", "api/v3/me/update", {{"description", "\xc0\xaf"}}, "INVALID_INPUT"},
        {"a field name that is not UTF-8", "api/v3/me/settings/update", {{"\xed\xa0\x80", "true"}}, "INVALID_INPUT"},
        {"UTF-8 text", "api/v3/me/update", {{"description", "caf\xc3\xa9 \xf0\x9f\x8e\xb5"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = stateFile();
        const Json reply = post(c.path, c.fields);
        if (c.error.empty()) {
            EXPECT_FALSE(last.isError) << last.body.substr(0, 300);
            continue;
        }
        EXPECT_EQ(reply["error"], c.error);
        EXPECT_FALSE(reply.value("message", "").empty());
        EXPECT_EQ(stateFile(), before);
    }
    EXPECT_EQ(post("api/v3/me/flags/update", {{"flags", R"({"seen":1})"}})["data"]["seen"], 1) << "the server still answers";
    EXPECT_EQ(server->state()["accounts"][userId]["description"], "caf\xc3\xa9 \xf0\x9f\x8e\xb5");
}

// A multipart form may carry a picture up to its limit; a larger one is too big before any
// handler reads it.
TEST_F(RequestLimitsTest, AMultipartBodyOverTheLimitIsTooBig) {
    ApiRequest request = ApiRequest::form("api/v3/profile/upload/file", {});
    request.contentType = "multipart/form-data; boundary=b";
    request.body = "--b\r\nContent-Disposition: form-data; name=\"file\"; filename=\"p.png\"\r\n\r\n" +
                   std::string(LocalGameServer::MAX_MULTIPART_BODY, 'p') + "\r\n--b--\r\n";
    const std::string before = stateFile();
    last = server->handle(request);
    EXPECT_TRUE(last.isError);
    EXPECT_EQ(Json::parse(last.body)["error"], "FILE_TOO_BIG");
    EXPECT_EQ(stateFile(), before);
}

}  // namespace
}  // namespace qx::localserver::test
