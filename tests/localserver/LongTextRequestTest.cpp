#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localserver/SignedUpServerTest.h"
#include "support/SmallStack.h"

namespace qx::localserver::test {
namespace {

// Texts of a megabyte in every field and path the server checks by its shape, each request
// answered on the smallest stack a phone gives a thread (the server's checks are the same code
// the program runs): the clear refusal, or the reply a short text of that shape gets.
class LongTextRequestTest : public SignedUpServerTest {};

TEST_F(LongTextRequestTest, EveryCheckedTextOfAMegabyteIsAnsweredWithinASmallStack) {
    const std::size_t MEGABYTE = std::size_t{1} << 20;
    const std::string letters(MEGABYTE, 'a');
    const std::string notAnAddress = letters + "@";
    const std::string longAddress = letters + "@example.com";
    struct Case {
        std::string name;
        std::string method;
        std::string path;
        Fields fields;
        bool signedIn;
        // The error code of the reply; "" for a reply without error.
        std::string error;
        int status = 200;
        std::string contentType = "application/json";
    };
    const std::vector<Case> cases = {
        {"address check", "POST", "api/v3/account/email/check", {{"email", notAnAddress}}, false, "INVALID_EMAIL"},
        {"long address check", "POST", "api/v3/account/email/check", {{"email", longAddress}}, false, ""},
        {"blank address check", "POST", "api/v3/account/email/check", {{"email", "a@b.com " + letters}}, false, "INVALID_EMAIL"},
        {"token", "POST", "api/v3/account/token", {{"email", notAnAddress}, {"passwordHash", HASH}}, false, "INVALID_EMAIL"},
        {"login link", "POST", "api/v3/account/email/login-link", {{"email", notAnAddress}}, false, "INVALID_EMAIL"},
        {"login link of no account", "POST", "api/v3/account/email/login-link", {{"email", longAddress}}, false,
         "USER_NOT_FOUND"},
        {"sign-up", "POST", "api/v3/account/create", {{"email", notAnAddress}, {"passwordHash", HASH}}, false,
         "INVALID_EMAIL"},
        {"sign-up hash", "POST", "api/v3/account/create", {{"email", "bob@example.com"}, {"passwordHash", letters}}, false,
         "INVALID_INPUT"},
        {"password change", "POST", "api/v3/account/password/update", {{"newPasswordHash", letters}}, true, "INVALID_INPUT"},
        {"address link", "POST", "api/v3/account/pairing/add", {{"email", notAnAddress}}, true, "INVALID_EMAIL"},
        {"address unlink", "POST", "api/v3/account/pairing/delete", {{"email", notAnAddress}}, true, "INVALID_EMAIL"},
        {"primary address", "POST", "api/v3/account/update", {{"primaryEmail", notAnAddress}}, true, "INVALID_EMAIL"},
        {"clip", "GET", "content/clips/" + letters + ".mp3", {}, false, "", 404},
        {"clip of no name", "GET", "content/clips/" + letters, {}, false, "", 404},
        {"art", "GET", "content/art/" + letters + ".png", {}, false, "", 200, "image/png"},
        {"art of no name", "GET", "content/art/" + letters + "!.png", {}, false, "", 404},
        {"banner", "GET", "content/carousel/" + letters + ".png", {}, false, "", 200, "image/png"},
        {"banner of no name", "GET", "content/carousel/" + letters + ".gif", {}, false, "", 404},
        {"uploaded picture", "GET", "content/uploads/" + std::string(MEGABYTE, 'f'), {}, false, "", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = stateFile();
        Fields fields = c.fields;
        if (c.signedIn) {
            fields.emplace_back("userId", userId);
            fields.emplace_back("authToken", token);
        }
        ApiRequest request = ApiRequest::form(c.path, fields);
        request.method = c.method;
        ApiReply reply;
        qx::test::SmallStack::run(512 * 1024, [&] { reply = server->handle(request); });
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.contentType, c.contentType);
        if (c.contentType != "application/json") continue;
        const Json answer = Json::parse(reply.body, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << reply.body.substr(0, 200);
        if (c.status == 404 || !c.error.empty()) {
            EXPECT_TRUE(answer.contains("error")) << reply.body.substr(0, 200);
            if (!c.error.empty()) {
                EXPECT_EQ(answer.value("error", ""), c.error);
            }
            EXPECT_EQ(stateFile(), before) << "a refused request changes nothing";
        } else {
            EXPECT_FALSE(answer.contains("error")) << reply.body.substr(0, 200);
        }
    }
}

}  // namespace
}  // namespace qx::localserver::test
