/*
 * Covers how picture addresses are built, loaded, cached and uploaded. Most loads go through a
 * fake cache that records each request and holds a future, so a test decides when and how the load
 * ends; loadImage is tested against a loopback HTTP server instead. An upload runs through a
 * chain: the game server is asked for upload details, the cloud service takes the file, the
 * profile is updated, and only then do the session and the cache change. Cached asset types are
 * compared by address because they are shared constants.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "app/loading/CachedAssetType.h"
#include "chat/ImageDisplayAttachment.h"
#include "core/value/Json.h"
#include "platform/display/BitmapData.h"
#include "opponents/FacebookFriend.h"
#include "platform/display/Sprite.h"
#include "server/MobileAuthController.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"
#include "support/FakeHttpTransport.h"
#include "support/FakePictureCache.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServerFixture.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

using test::FakeHttpTransport;
using PM = PictureManager;

class PictureManagerTest : public test::ServerFixture {
protected:
    // A Sprite's width comes from its content, so a rectangle is drawn to give the container the
    // wanted width.
    static std::shared_ptr<Sprite> container(double width) {
        auto s = std::make_shared<Sprite>();
        s->graphics().beginFill(0);
        s->graphics().drawRect(0, 0, width, 10);
        s->graphics().endFill();
        return s;
    }
    // Cuts off the server's base address by length, so it fits only requests sent to the game
    // server.
    static std::string path(const FakeHttpTransport::Connection& c) {
        return c.request.url.substr(GameConfig::SERVER_URL().size());
    }
    test::FakePictureCache cache;
};

TEST_F(PictureManagerTest, ContainerWidthsPickTheSizeClass) {
    // Without a container there is no width to judge by, and medium is used.
    EXPECT_EQ(&PM::getSizeTypeForContainer(nullptr), &CachedAssetType::PROFILE_MEDIUM);
    // The limits belong to the smaller class: up to 100 is small, 101 to 250 is medium, and 251
    // and above is large.
    EXPECT_EQ(&PM::getSizeTypeForContainer(container(100)), &CachedAssetType::PROFILE_SMALL);
    EXPECT_EQ(&PM::getSizeTypeForContainer(container(101)), &CachedAssetType::PROFILE_MEDIUM);
    EXPECT_EQ(&PM::getSizeTypeForContainer(container(250)), &CachedAssetType::PROFILE_MEDIUM);
    EXPECT_EQ(&PM::getSizeTypeForContainer(container(251)), &CachedAssetType::PROFILE_LARGE);
}

TEST_F(PictureManagerTest, PictureAddressesGetTheirSizeParametersAndASecureScheme) {
    struct Case {
        // An empty id gives the bare address with its scheme changed and no parameters; an empty
        // id and no address give nothing.
        std::string userId;
        std::optional<std::string> picUrl;
        const CachedAssetType* kind;
        std::optional<std::string> expected;
    };
    // The rows fix these rules: the size is 70, 200 or 2048 by kind; parameters join with "&" once
    // a "?" is present; a noDefault already in the address is kept and not added again; graph
    // addresses take width and height in place of size; and only the leading scheme becomes https,
    // so an address nested in the query keeps its http.
    const std::vector<Case> cases = {
        {"u1", "http://pics.example/u1.jpg", &CachedAssetType::PROFILE_SMALL,
         "https://pics.example/u1.jpg?size=70&noDefault=true"},
        {"u1", "https://pics.example/u1.jpg?v=2", &CachedAssetType::PROFILE_LARGE,
         "https://pics.example/u1.jpg?v=2&size=2048&noDefault=true"},
        {"u1", "https://pics.example/u1.jpg?noDefault=false", &CachedAssetType::PROFILE_MEDIUM,
         "https://pics.example/u1.jpg?noDefault=false&size=200"},
        {"u1", "https://graph.facebook.com/9/picture?type=square", &CachedAssetType::PROFILE_MEDIUM,
         "https://graph.facebook.com/9/picture?type=square&width=200&height=200"},
        {"u1", "http://a.example/x?next=http://b.example", &CachedAssetType::PROFILE_SMALL,
         "https://a.example/x?next=http://b.example&size=70&noDefault=true"},
        {"", "http://pics.example/raw.jpg", &CachedAssetType::PROFILE_SMALL, "https://pics.example/raw.jpg"},
        {"", std::nullopt, &CachedAssetType::PROFILE_SMALL, std::nullopt},
    };
    for (const auto& c : cases) {
        // Labels a failing row with its input address, or "none" for a row without one.
        EXPECT_EQ(PM::getUserPictureUrl(c.userId, c.picUrl, c.kind), c.expected) << c.picUrl.value_or("none");
    }
}

TEST_F(PictureManagerTest, PlayerPicturesGoThroughTheCacheAndReachTheCallbackWithTheContainer) {
    std::vector<std::pair<BitmapDataPtr, std::shared_ptr<DisplayObject>>> calls;
    // A width of 60 falls in the small class, which explains the size of 70 in the address.
    auto box = container(60);
    const auto address = PM::loadUserPicture("u1", std::string("http://pics.example/u1.jpg"),
                                             [&](const BitmapDataPtr& b, const std::shared_ptr<DisplayObject>& c) {
                                                 calls.emplace_back(b, c);
                                             },
                                             box);
    // The address is returned at once, while the picture is still loading.
    EXPECT_EQ(address, "https://pics.example/u1.jpg?size=70&noDefault=true");
    ASSERT_EQ(cache.loads.size(), 1u);
    EXPECT_EQ(cache.loads[0].kind, &CachedAssetType::PROFILE_SMALL);
    auto picture = std::make_shared<BitmapData>(4, 4);
    cache.loads[0].future->complete(picture);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, picture);
    // The container is handed back to the callback, so one callback can serve several containers.
    EXPECT_EQ(calls[0].second, box);

    // A failed load calls nothing.
    PM::loadUserPicture("u2", std::string("https://pics.example/u2.jpg"),
                        [&](const BitmapDataPtr& b, const std::shared_ptr<DisplayObject>& c) { calls.emplace_back(b, c); });
    // The count stays at 1: this callback has no way to learn of a failure, unlike the shop
    // images' separate failure callback.
    cache.loads.back().future->fail("IOError");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PictureManagerTest, OnlyWebAddressesAreLoaded) {
    for (const std::string bad : {"file:///etc/passwd", "javascript:alert(1)", "data:image/png;base64,AA", "ftp://x/y"}) {
        EXPECT_EQ(PM::loadPlayerPicture("u1", bad), std::nullopt) << bad;
        EXPECT_EQ(PM::loadShopImage(bad), std::nullopt) << bad;
        PM::loadImage(bad, [](const BitmapDataPtr&, const std::shared_ptr<DisplayObject>&) {});
    }
    // The scheme is checked before the cache is asked, so a refused address leaves no load behind.
    EXPECT_TRUE(cache.loads.empty());
    // An empty id stops this load, although getUserPictureUrl still returns an address for one.
    EXPECT_EQ(PM::loadPlayerPicture("", "https://x.example/a.png"), std::nullopt);
    EXPECT_EQ(PM::loadPlayerPicture("u1", ""), std::nullopt);
    EXPECT_TRUE(cache.loads.empty());
}

TEST_F(PictureManagerTest, OtherPlayersUseTheGamePictureElseTheSocialPictureWithAnEncodedId) {
    signIn("me", "token");
    // With both ids given, the game's id u7 decides the address and fb1 is not used.
    PM::loadOtherUserPicture("fb1", "u7", {}, nullptr, &CachedAssetType::PROFILE_SMALL);
    ASSERT_EQ(cache.loads.size(), 1u);
    // Only the end of the address is compared, because it begins with the server's base address.
    EXPECT_NE(cache.loads[0].address.find("api/v3/profile/u7/picture?size=70&noDefault=true"), std::string::npos);

    // The slashes and the question mark in the id must be encoded, or they would change the path
    // and start the query early: "12/../x?y" becomes "12%2F..%2Fx%3Fy".
    PM::loadOtherUserPicture("12/../x?y", "", {}, nullptr, &CachedAssetType::PROFILE_SMALL);
    ASSERT_EQ(cache.loads.size(), 2u);
    EXPECT_EQ(cache.loads[1].address,
              "https://graph.facebook.com/12%2F..%2Fx%3Fy/picture?width=70&height=70&return_ssl_resources=1");
    EXPECT_EQ(PM::loadOtherUserPicture("", ""), std::nullopt);

    auto fbFriend = std::make_shared<FacebookFriend>("fb2");
    fbFriend->setPictureURL("http://friends.example/fb2.jpg");
    PM::loadFacebookUserPicture(fbFriend);
    // The friend's own picture address gets the secure scheme but no size parameters.
    EXPECT_EQ(cache.loads.back().address, "https://friends.example/fb2.jpg");
    EXPECT_EQ(PM::loadFacebookUserPicture(nullptr), std::nullopt);

    PM::loadPvpPicture("u9");
    // This address carries no query at all, so no size is asked for.
    EXPECT_EQ(cache.loads.back().address.find("?"), std::string::npos);
    EXPECT_EQ(PM::loadPvpPicture(""), std::nullopt);
}

TEST_F(PictureManagerTest, AProfilePictureInAContainerIsPlacedAt200Pixels) {
    // A container 300 wide falls in the large class, hence the 2048 in the address.
    auto box = container(300);
    EXPECT_EQ(UIUtils::loadProfilePictureInContainer("", "u3", box),
              SessionProxy::instance().getPicUrl("u3") + "?size=2048&noDefault=true");
    cache.loads.back().future->complete(std::make_shared<BitmapData>(16, 16));
    ASSERT_EQ(box->numChildren(), 1);
    // The placed width is fixed at 200: it follows neither the 16-pixel bitmap nor the container's
    // 300.
    EXPECT_EQ(box->getChildAt(0)->width(), 200);
}

TEST_F(PictureManagerTest, ArtworkAndShopImagesUseTheirKinds) {
    EXPECT_EQ(PM::loadArtwork(std::string("https://art.example/a.jpg")), "https://art.example/a.jpg");
    EXPECT_EQ(cache.loads.back().kind, &CachedAssetType::ALBUM_COVER);
    // The last argument is the wanted size; it joins with "&" because the address already has a
    // query.
    EXPECT_EQ(PM::loadDynamicArtwork(std::string("https://art.example/d?id=1"), std::nullopt, {}, nullptr, 90),
              "https://art.example/d?id=1&size=90");
    // Without a resizable address the plain artwork loads, and none is returned.
    EXPECT_EQ(PM::loadDynamicArtwork(std::nullopt, std::string("https://art.example/plain.jpg")), std::nullopt);
    EXPECT_EQ(cache.loads.back().address, "https://art.example/plain.jpg");
    EXPECT_EQ(PM::loadShopImage("https://shop.example/p.png"), "https://shop.example/p.png");
    EXPECT_EQ(cache.loads.back().kind, &CachedAssetType::PLAYLIST_IMAGE);
    // Without a size argument, 150 is used.
    EXPECT_EQ(PM::loadDynamicPlaylistImage(std::string("https://shop.example/d?id=2")), "https://shop.example/d?id=2&size=150");
    EXPECT_EQ(PM::loadShopImage(""), std::nullopt);

    PM::resetArtwork();
    PM::clearShopCache();
    // Each reset deletes the folder of its own kind and leaves the other alone.
    EXPECT_EQ(cache.deleted, (std::vector<std::string>{"assets/song/", "assets/playlist/"}));
}

TEST_F(PictureManagerTest, AShopImageReportsEveryWayItCanFail) {
    int failures = 0, shown = 0;
    // One counter serves all the calls below, so the totals also show that no failure is reported
    // twice.
    auto onFailure = [&] { ++failures; };
    auto onShown = [&](const BitmapDataPtr&, const std::shared_ptr<DisplayObject>&) { ++shown; };
    // No address, or one that is not on the web: reported at once.
    EXPECT_EQ(PM::loadShopImage("", onShown, {}, onFailure), std::nullopt);
    EXPECT_EQ(PM::loadShopImage("file:///etc/passwd", onShown, {}, onFailure), std::nullopt);
    EXPECT_EQ(failures, 2);
    // A failed load and a reply without a picture: reported when they come.
    PM::loadShopImage("https://shop.example/a.png", onShown, {}, onFailure);
    cache.loads.back().future->fail(Value("404"));
    PM::loadShopImage("https://shop.example/b.png", onShown, {}, onFailure);
    // The load itself succeeds but carries no bitmap, which has to count as a failure too, since
    // the caller has nothing to show.
    cache.loads.back().future->complete(Value());
    EXPECT_EQ(failures, 4);
    // A picture: shown, no failure.
    PM::loadShopImage("https://shop.example/c.png", onShown, {}, onFailure);
    cache.loads.back().future->complete(std::make_shared<BitmapData>(4, 4));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(failures, 4);
}

TEST_F(PictureManagerTest, TheOwnPictureArrangesTheLogoutHooksOnce) {
    signIn("me", "token");
    int changes = 0;
    // The listener is added before the logout on purpose: the last check depends on the logout
    // having removed it.
    PM::myProfilePictureChanged().add([&] { ++changes; });
    PM::loadMyUserPicture();
    PM::loadMyUserPicture();
    EXPECT_TRUE(PM::loadedMyPicture());
    // Two loads leave two hooks, not four, so the second load must find them already arranged.
    EXPECT_EQ(MobileAuthController::instance().loggedOut.numListeners(), 2u);
    MobileAuthController::instance().loggedOut.dispatch(false);
    EXPECT_FALSE(PM::loadedMyPicture());
    // One flush for one logout; hooks arranged twice would have flushed again.
    EXPECT_EQ(cache.flushes, 1);
    PM::updateMyCachedPicture(std::make_shared<BitmapData>(2, 2));
    EXPECT_EQ(changes, 0);  // the listeners went with the logout
}

class PictureUploadTest : public PictureManagerTest {
protected:
    // Uploads send the user id and token with the profile update, so a user is signed in before
    // each test.
    PictureUploadTest() { signIn("me", "token-me"); }

    std::shared_ptr<ImageDisplayAttachment> attachment(bool withBitmap = true) {
        auto a = std::make_shared<ImageDisplayAttachment>();
        // The fractions show how sizes are sent: 640.7 must become 640, so the value is cut and
        // not rounded.
        a->width = 640.7;
        a->height = 480.2;
        a->fileBytes = {1, 2, 3};
        if (withBitmap) a->bitmapData = std::make_shared<BitmapData>(8, 8);
        return a;
    }
    // Answers the upload request and returns the upload handed to the cloud service.
    test::FakeGoogleCloudStorageUpload::Upload& answerUploadRequest() {
        // Answers whichever request was sent last, so it must be called straight after
        // uploadMyUserPicture, before anything else is sent.
        http.last().respond(R"({"uploadUrl":"https://bucket.example/up","uploadFields":{"key":"k"}})");
        return fakes.upload->uploads.back();
    }

    FakeHttpTransport http;
};

TEST_F(PictureUploadTest, NoAttachmentFailsAtOnceAndSendsNothing) {
    auto f = PM::uploadMyUserPicture(nullptr);
    // The future has already failed when the call returns; there is no need to run the loop.
    ASSERT_TRUE(f->isFailure());
    EXPECT_EQ(f->result()->getLeft().toText(), PM::NO_ATTACHMENT_ERROR);
    EXPECT_TRUE(http.sent.empty());
}

TEST_F(PictureUploadTest, ASuccessfulUploadUpdatesTheProfileTheSessionAndTheCache) {
    int changes = 0;
    PM::myProfilePictureChanged().add([&] { ++changes; });
    auto a = attachment();
    auto f = PM::uploadMyUserPicture(a);
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(path(http.last()), "api/v3/profile/upload");
    EXPECT_EQ(FakeHttpTransport::field(http.last().request, "contentType"), "image/jpeg");
    EXPECT_EQ(FakeHttpTransport::field(http.last().request, "contentMeta"), R"({"width":640,"height":480})");
    // No preview type is sent with the request.
    EXPECT_FALSE(FakeHttpTransport::field(http.last().request, "previewType"));
    // The file cannot go out yet: its target address and fields arrive only with the server's
    // answer.
    EXPECT_TRUE(fakes.upload->uploads.empty());

    auto& upload = answerUploadRequest();
    // The bytes went to a temporary file first.
    EXPECT_EQ(upload.localPath, "/fake-tmp/1");
    EXPECT_EQ(fakes.storage->files.at("/fake-tmp/1"), std::string("\x01\x02\x03"));
    EXPECT_EQ(upload.uploadData.get("uploadUrl").toText(), "https://bucket.example/up");

    // The file's final address comes from the upload's own result and is what the profile update
    // then sends.
    upload.progressor->complete(Json::parse(R"({"success":true,"fileData":{"url":"https://cdn.example/me2.jpg"}})").getRight());
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(path(http.last()), "api/v3/me/update");
    EXPECT_EQ(FakeHttpTransport::field(http.last().request, "pictureUrl"), "https://cdn.example/me2.jpg");
    EXPECT_EQ(FakeHttpTransport::field(http.last().request, "userId"), "me");
    EXPECT_EQ(FakeHttpTransport::field(http.last().request, "authToken"), "token-me");
    // The upload is done but the caller is still waiting, because success also needs the server to
    // accept the new address.
    EXPECT_FALSE(f->isComplete());

    http.last().respond(R"({"profileData":{"pictureUrl":"https://cdn.example/me2.jpg"}})");
    ASSERT_TRUE(f->isSuccess());
    EXPECT_EQ(f->result()->getRight().get("profileData").get("pictureUrl").toText(), "https://cdn.example/me2.jpg");
    // The session takes the new address, so later lookups of the user's picture give the uploaded
    // file.
    EXPECT_EQ(SessionProxy::instance().getPicUrl("me"), "https://cdn.example/me2.jpg");
    // One entry for each profile size, small first and large last. All come from one bitmap, so
    // the new picture can be shown in any size without a download.
    ASSERT_EQ(cache.cached.size(), 3u);
    EXPECT_EQ(cache.cached[0].kind, &CachedAssetType::PROFILE_SMALL);
    EXPECT_EQ(cache.cached[0].address, "https://cdn.example/me2.jpg?size=70&noDefault=true");
    // The key is built from the full address with its size parameters, so a later load of the same
    // size finds this entry.
    EXPECT_EQ(cache.cached[0].cachePath, "key:assets/profile/small/https://cdn.example/me2.jpg?size=70&noDefault=true");
    EXPECT_EQ(cache.cached[2].kind, &CachedAssetType::PROFILE_LARGE);
    EXPECT_EQ(cache.cached[1].bitmap, a->bitmapData);
    // The listeners hear of the change once, not once per cached size.
    EXPECT_EQ(changes, 1);
}

TEST_F(PictureUploadTest, WithoutABitmapTheServerAndSessionChangeButNotTheCache) {
    int changes = 0;
    PM::myProfilePictureChanged().add([&] { ++changes; });
    auto f = PM::uploadMyUserPicture(attachment(false));
    answerUploadRequest().progressor->complete(Json::parse(R"({"fileData":{"url":"https://cdn.example/n.jpg"}})").getRight());
    http.last().respond(R"({"profileData":{"pictureUrl":"https://cdn.example/n.jpg"}})");
    ASSERT_TRUE(f->isSuccess());
    EXPECT_EQ(SessionProxy::instance().getPicUrl("me"), "https://cdn.example/n.jpg");
    EXPECT_TRUE(cache.cached.empty());
    // The change is announced only with a bitmap to show, so listeners stay quiet although the
    // session has the new address.
    EXPECT_EQ(changes, 0);
}

TEST_F(PictureUploadTest, FailuresChangeNothing) {
    // Each of the three failures stops the chain one step later; the session's address is compared
    // once, after all of them.
    const std::string before = SessionProxy::instance().getPicUrl("me");
    // No file address in the upload's result.
    auto f = PM::uploadMyUserPicture(attachment());
    answerUploadRequest().progressor->complete(Json::parse(R"({"success":true,"fileData":{}})").getRight());
    ASSERT_TRUE(f->isFailure());
    EXPECT_EQ(f->result()->getLeft().toText(), PM::NO_IMAGE_URL_ERROR);
    // Still only the upload request: without a file address there is nothing to send in a profile
    // update, even though the result says success.
    EXPECT_EQ(http.sent.size(), 1u);

    // The upload itself fails.
    auto g = PM::uploadMyUserPicture(attachment());
    answerUploadRequest().progressor->fail("FILE_TOO_BIG");
    ASSERT_TRUE(g->isFailure());
    // The cloud service's error reaches the caller unchanged.
    EXPECT_EQ(g->result()->getLeft().toText(), "FILE_TOO_BIG");

    // The profile update fails.
    auto h = PM::uploadMyUserPicture(attachment());
    answerUploadRequest().progressor->complete(Json::parse(R"({"fileData":{"url":"https://cdn.example/z.jpg"}})").getRight());
    // The file is already uploaded at this point, yet the session and the cache must wait for the
    // server's agreement.
    http.last().respond(R"({"error":"SERVER_ERROR"})");
    ASSERT_TRUE(h->isFailure());

    EXPECT_EQ(SessionProxy::instance().getPicUrl("me"), before);
    EXPECT_TRUE(cache.cached.empty());
}

TEST_F(PictureManagerTest, ImagesByAddressComeFromTheLoopbackServerAndAreKept) {
    test::LoopbackHttpServer server;
    // An opaque 3 x 2 picture in one colour. PNG is lossless, so the decoded pixel can be compared
    // exactly; getPixel leaves out the alpha, hence 0x336699 below.
    const auto png = BitmapData(3, 2, false, 0xFF336699).encodePng();
    // Built from iterators, so the zero bytes inside the PNG do not cut the string short.
    server.respond("pic.png", test::LoopbackHttpServer::Response::ok(std::string(png.begin(), png.end())));
    server.respond("broken.png", test::LoopbackHttpServer::Response::withStatus(404, "gone"));

    BitmapDataPtr first;
    PM::loadImage(server.url("pic.png"), [&](const BitmapDataPtr& b, const std::shared_ptr<DisplayObject>&) { first = b; });
    // Network events and the game loop both have to advance, so the loop is flushed on each check
    // until the picture arrives.
    ASSERT_TRUE(test::LoopbackHttpServer::processEventsUntil([&] {
        loop().flush();
        return first != nullptr;
    }));
    EXPECT_EQ(first->width(), 3);
    EXPECT_EQ(first->height(), 2);
    EXPECT_FALSE(first->transparent());
    EXPECT_EQ(first->getPixel(1, 1), 0x336699u);

    // A second call with a callback answers at once with the same picture.
    BitmapDataPtr second;
    PM::loadImage(server.url("pic.png"), [&](const BitmapDataPtr& b, const std::shared_ptr<DisplayObject>&) { second = b; });
    // No events are processed between the call and this check, so the answer must come before
    // loadImage returns.
    EXPECT_EQ(second, first);
    // The stored picture was used: the server saw no second request.
    EXPECT_EQ(server.requests().size(), 1u);

    bool called = false;
    PM::loadImage(server.url("broken.png"), [&](const BitmapDataPtr&, const std::shared_ptr<DisplayObject>&) { called = true; });
    ASSERT_TRUE(test::LoopbackHttpServer::processEventsUntil([&] {
        loop().flush();
        // A failed load runs no callback, so the count of pending loads is the only sign that it
        // has ended.
        return PM::pendingImageLoads() == 0;
    }));
    EXPECT_FALSE(called);
    // The failed address is asked for once and not tried again.
    EXPECT_EQ(server.requestsTo("broken.png").size(), 1u);
    // Failures are not stored.
    EXPECT_EQ(PM::storedImage(server.url("broken.png")), nullptr);
    // Drops the stored pictures, so the address that answered at once above has nothing kept any
    // more.
    PM::resetImages();
    EXPECT_EQ(PM::storedImage(server.url("pic.png")), nullptr);
}

}  // namespace
}  // namespace qx
