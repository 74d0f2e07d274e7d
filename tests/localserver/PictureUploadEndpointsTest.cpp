/*
 * Checks picture uploads from the multipart body to the served bytes. A signed-in request first
 * asks for an upload address and gets a key; the file is then posted with that key alone, and the
 * reply names the address the picture is served from. A profile picture takes effect only after a
 * further update request, while a chat upload answers with a message that holds the address. The
 * splitting of multipart bodies is tested on its own, since the endpoint tests hand over requests
 * already decoded.
 */
#include <gtest/gtest.h>

#include "localserver/ApiMessage.h"
#include "localserver/Pictures.h"
#include "localserver/UploadedPictures.h"
#include "localserver/SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

// Ann uploads pictures: the multipart form the client posts, kept and served back.
class PictureUploadEndpointsTest : public SignedUpServerTest {
protected:
    // Builds a body with the fixed boundary XyZ, so a test's content type has to name the same
    // one. The bytes go in unescaped between the blank line and the next delimiter.
    static std::string multipart(const std::string& key, const std::string& bytes) {
        return "--XyZ\r\nContent-Disposition: form-data; name=\"key\"\r\n\r\n" + key +
               "\r\n--XyZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"p.png\"\r\n"
               "Content-Type: image/png\r\n\r\n" + bytes + "\r\n--XyZ--\r\n";
    }
    // The upload as the HTTP front end hands it over: the form decoded.
    ApiRequest upload(const std::string& path, const std::string& key, const std::optional<std::string>& bytes) {
        ApiRequest request = ApiRequest::form(path, {{"key", key}});
        // Without a value the request has no file part at all, which is the NO_FILE case; an empty
        // string would still add a file.
        if (bytes) request.files.emplace_back("file", *bytes);
        return request;
    }
    // Sends the request as built, with no sign-in fields: the key alone ties the file to its
    // upload.
    Json handle(const ApiRequest& request) {
        last = server->handle(request);
        return Json::parse(last.body, nullptr, false);
    }
    // Drops the host part of a served address. Without content/ in the text, find gives npos and
    // substr throws.
    static std::string pathOf(const std::string& url) { return url.substr(url.find("content/")); }

    const std::string png = placeholderPicture("holiday", 16);
};

TEST_F(PictureUploadEndpointsTest, AMultipartFormSplitsIntoFieldsAndFiles) {
    std::vector<std::pair<std::string, std::string>> fields, files;
    // The explicit length carries the text past its inner NUL: 11 written bytes plus the literal's
    // closing NUL make 12. The bytes also contain a line break and --X, the beginning of the
    // delimiter, so a partial match must not end the part.
    const std::string binary = std::string("\x89PNG\r\n--X\0z", 12);
    ASSERT_TRUE(ApiRequest::decodeMultipart(multipart("k9", binary), "multipart/form-data; boundary=XyZ", fields, files));
    EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{{"key", "k9"}}));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].first, "file");
    EXPECT_EQ(files[0].second, binary) << "bytes kept whole, line breaks and NUL among them";

    struct Case {
        const char* what;
        std::string body;
        std::string type;
    };
    // The cut after 40 characters falls inside the first part's header, so neither its end nor a
    // closing delimiter is there.
    for (const Case& c : {Case{"no boundary", multipart("k", "x"), "multipart/form-data"},
                          Case{"other boundary", multipart("k", "x"), "multipart/form-data; boundary=Other"},
                          Case{"cut short", multipart("k", "x").substr(0, 40), "multipart/form-data; boundary=XyZ"},
                          Case{"no name", "--XyZ\r\nContent-Disposition: form-data\r\n\r\nv\r\n--XyZ--\r\n",
                               "multipart/form-data; boundary=XyZ"}}) {
        SCOPED_TRACE(c.what);
        fields.clear();
        files.clear();
        EXPECT_FALSE(ApiRequest::decodeMultipart(c.body, c.type, fields, files));
    }
}

TEST_F(PictureUploadEndpointsTest, AProfilePictureIsKeptServedAndBecomesThePlayersPicture) {
    const Json address = post("api/v3/profile/upload", {{"contentType", "image/jpeg"}, {"contentMeta", R"({"width":16,"height":16})"}});
    ASSERT_TRUE(address.contains("uploadUrl")) << last.body;
    const std::string url = address["uploadUrl"];
    const std::string key = address["uploadFields"]["key"];
    EXPECT_EQ(url.substr(url.find("api/")), "api/v3/profile/upload/file");

    // The two refusals leave the key usable, as the valid upload after them shows; a successful
    // one uses it up.
    EXPECT_EQ(handle(upload("api/v3/profile/upload/file", key, std::nullopt))["error"], "NO_FILE");
    EXPECT_EQ(handle(upload("api/v3/profile/upload/file", key, std::string("not a picture")))["error"], "INVALID_INPUT");
    const Json done = handle(upload("api/v3/profile/upload/file", key, png));
    ASSERT_EQ(done["success"], true) << last.body;
    const std::string picture = done["fileData"]["url"];
    EXPECT_EQ(server->handle(ApiRequest::form(pathOf(picture), {})).body, png);
    EXPECT_EQ(handle(upload("api/v3/profile/upload/file", key, png))["error"], "UNKNOWN_UPLOAD") << "a key is used once";

    // The upload alone does not change the player's picture; that takes the update below.
    EXPECT_NE(server->handle(ApiRequest::form("api/v3/profile/" + userId + "/picture", {})).body, png);
    const Json updated = post("api/v3/me/update", {{"pictureUrl", picture}});
    ASSERT_TRUE(updated.contains("profileData")) << last.body;
    EXPECT_EQ(server->state()["accounts"][userId]["pictureUrl"], picture);
    EXPECT_EQ(server->handle(ApiRequest::form("api/v3/profile/" + userId + "/picture", {})).body, png);
    EXPECT_EQ(server->handle(ApiRequest::form("content/uploads/0123456789abcdef", {})).status, 404);
}

TEST_F(PictureUploadEndpointsTest, AChatPictureIsFiledWithTheAddressItIsServedFrom) {
    const Json bob = post("api/v3/account/create", {{"email", "bob@example.com"}, {"passwordHash", HASH}}, false);
    const Json address = post("api/v3/chat/upload", {{"contentType", "image/jpg"},
                                                     {"contentMeta", R"({"width":16,"height":16})"},
                                                     {"otherUserId", bob["meData"]["userId"].get<std::string>()}});
    // The chat reply nests the upload fields under content, unlike the profile reply.
    const std::string key = address["content"]["uploadFields"]["key"];
    const Json done = handle(upload("api/v3/chat/upload/file", key, png));
    ASSERT_EQ(done["success"], true) << last.body;
    // The message data is JSON carried as a text inside the JSON reply, so it is parsed a second
    // time.
    const Json content = Json::parse(done["message"]["data"].get<std::string>());
    EXPECT_EQ(server->handle(ApiRequest::form(pathOf(content["url"]), {})).body, png);
}

}  // namespace
}  // namespace qx::localserver::test
