/*
 * Calls the server directly as a signed-up player and checks the slides of the campaigns reply and
 * what a refresh keeps of a followed link. Each banner is fetched by the path cut from its slide's
 * own address, so the reply and the served content are tested against each other.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver {
namespace {

// The server-defined carousel slides of the client configuration and the links they lead to.
class CarouselEndpointsTest : public test::SignedUpServerTest {};

TEST_F(CarouselEndpointsTest, ServerSlidesCarryAServedBannerAndALink) {
    const Json views = post("api/v3/me/campaigns", {}, true)["carousel"]["views"];
    int found = 0;
    for (const Json& view : views) {
        if (view["id"] != "GenericCarouselView") continue;
        ++found;
        const Json& data = view["data"];
        const std::string type = data["click"]["type"];
        EXPECT_TRUE(type == "deeplink" || type == "url") << type;
        EXPECT_TRUE(data["ref"].is_string());
        const std::string bg = data["bg"];
        // Searching from position 0 can only match at the start, so a result of 0 means the
        // address begins with http.
        ASSERT_EQ(bg.rfind("http", 0), 0u) << bg;
        ApiRequest get;
        get.method = "GET";
        get.path = bg.substr(bg.find("content/"));
        const ApiReply picture = server->handle(get);
        ASSERT_EQ(picture.status, 200) << get.path;
        EXPECT_EQ(picture.contentType, "image/png");
        QImage image;
        ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(picture.body.data()),
                                       static_cast<int>(picture.body.size()), "PNG"));
        EXPECT_EQ(image.width(), 1280);
        EXPECT_EQ(image.height(), 260);
    }
    EXPECT_EQ(found, 2);
    ApiRequest bad;
    bad.method = "GET";
    // A name that climbs out of the carousel folder with .. has to be answered as not found.
    bad.path = "content/carousel/../state.png";
    EXPECT_EQ(server->handle(bad).status, 404);
}

TEST_F(CarouselEndpointsTest, ARefreshKeepsTheLinkThePlayerFollowed) {
    post("api/v3/me/refresh", {}, true);
    // A refresh without fromLink must leave no entry for the player; contains comes first so that
    // the lookup runs only when the object exists.
    EXPECT_FALSE(server->state().contains("followedLinks") && server->state()["followedLinks"].contains(userId));
    post("api/v3/me/refresh", {{"fromLink", "/promo/local-news"}}, true);
    EXPECT_EQ(server->state()["followedLinks"][userId], Json::array({"/promo/local-news"}));
}

}  // namespace
}  // namespace qx::localserver
