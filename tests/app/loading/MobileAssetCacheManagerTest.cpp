#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/loading/CachedAssetType.h"
#include "app/loading/FileInputStream.h"
#include "app/loading/HalvexBitmapData.h"
#include "app/loading/LoadingFixture.h"
#include "app/loading/MemoryCacheManager.h"
#include "app/loading/MobileAssetCacheManager.h"
#include "core/storage/StorageManager.h"
#include "platform/FileSystem.h"
#include "platform/display/GifPlayer.h"
#include "platform/display/Sprite.h"
#include "support/FakeScreenChangeSource.h"
#include "support/TestGifs.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

constexpr double NOW_MS = 1'800'000'000'000.0;
constexpr std::uint32_t RED = 0xFFFF0000;
constexpr std::uint32_t BLUE = 0xFF0000FF;

// Storage in a temporary folder whose free space and file creation times the test sets; the
// files it writes by path are created at the device clock's now.
class PictureStorage : public StorageManager {
public:
    using StorageManager::StorageManager;
    std::optional<std::uint64_t> freeBytes = 1'000'000'000;
    // Creation times by native path; other files have their own.
    std::map<std::string, double> createdMs;

    void storeBytesAtPath(const std::string& path, const Bytes& bytes) override {
        StorageManager::storeBytesAtPath(path, bytes);
        createdMs[path] = Loop::current().epochMs();
    }

protected:
    std::optional<std::uint64_t> availableBytes() const override { return freeBytes; }
    std::optional<double> creationTimeMs(const std::string& path) const override {
        auto it = createdMs.find(path);
        return it != createdMs.end() ? std::optional<double>(it->second) : StorageManager::creationTimeMs(path);
    }
};

std::string png(std::uint32_t color) {
    const auto bytes = BitmapData(1, 1, true, color).encodePng();
    return {bytes.begin(), bytes.end()};
}

std::string gif() {
    const auto bytes = test::TestGifs::twoFrames();
    return {bytes.begin(), bytes.end()};
}

class MobileAssetCacheManagerTest : public test::LoadingFixture {
protected:
    MobileAssetCacheManagerTest() {
        MobileBatchFileLoader::setNativeStreamClass<FileInputStream>();
        loop().setEpochMs(NOW_MS);
        manager = make();
    }

    std::unique_ptr<MobileAssetCacheManager> make() {
        auto m = std::make_unique<MobileAssetCacheManager>(storage, &screens);
        m->init();
        return m;
    }
    std::string root() const { return storage->getCacheDirectory(); }
    std::string fileOf(const CachedAssetType& kind, const std::string& url) const {
        return root() + "/" + AssetCacheManager::urlToCachePath(kind.storagePath() + url);
    }
    std::string rawCopyOf(const std::string& url) const {
        return root() + "/" + AssetCacheManager::urlToCachePath("BINARY/assets/chat/" + url);
    }
    // Writes a stored-bitmap file of one pixel, created ageSeconds ago.
    void storePicture(const std::string& path, std::uint32_t color, std::int64_t ageSeconds, bool fromGif = false) {
        HalvexBitmapData record(std::make_shared<BitmapData>(1, 1, true, color));
        record.setFromAnimatedGIF(fromGif);
        ASSERT_TRUE(FileSystem::writeFileAtomic(path, record.getByteArrayForStorage()->toBinaryString()));
        storage->createdMs[path] = NOW_MS - static_cast<double>(ageSeconds) * 1000;
    }
    // The record in a stored-bitmap file; null when there is none or it does not read.
    static HalvexBitmapDataPtr recordAt(const std::string& path) {
        auto content = FileSystem::readFile(path);
        if (!content) return nullptr;
        ByteArray bytes(std::vector<std::uint8_t>(content->begin(), content->end()));
        auto record = std::make_shared<HalvexBitmapData>();
        if (!record->writeData(bytes) || record->dataVersion() != HalvexBitmapData::DATA_VERSION) return nullptr;
        if (record->writeBitmapData(bytes)) return nullptr;
        return record;
    }
    bool wait(const FuturePtr& f) {
        return LoopbackHttpServer::processEventsUntil([&] {
            loop().flush();
            return f->isComplete();
        });
    }
    // Runs the loop and network until nothing is loading.
    void settle() {
        LoopbackHttpServer::processEventsUntil([&] {
            loop().flush();
            return !manager->active();
        });
    }
    static std::uint32_t pixelOf(const FuturePtr& f) {
        if (!f->isSuccess()) return 0;
        auto bitmap = f->result()->getRight().as<BitmapData>();
        return bitmap ? bitmap->getPixel32(0, 0) : 0;
    }
    // Every file under the storage folder, relative to it.
    std::vector<std::string> filesUnder() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root()))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root()).string());
        std::sort(out.begin(), out.end());
        return out;
    }

    LoopbackHttpServer server;
    std::shared_ptr<PictureStorage> storage = std::make_shared<PictureStorage>(dir / "store");
    test::FakeScreenChangeSource screens;
    std::unique_ptr<MobileAssetCacheManager> manager;
};

TEST_F(MobileAssetCacheManagerTest, ADownloadIsStoredAndHeldAndAMemoryHitSucceedsBeforeTheCallReturns) {
    server.respond("p/a.png", Response::ok(png(BLUE)));
    const std::string url = server.url("p/a.png?v=2");
    auto first = manager->loadImage(url, CachedAssetType::PLAYLIST_IMAGE);
    EXPECT_FALSE(first->isComplete());
    ASSERT_TRUE(wait(first));
    EXPECT_EQ(pixelOf(first), BLUE);
    auto record = recordAt(fileOf(CachedAssetType::PLAYLIST_IMAGE, url));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->bitmapData()->getPixel32(0, 0), BLUE);
    EXPECT_FALSE(record->fromAnimatedGIF());

    auto again = manager->loadImage(url, CachedAssetType::PLAYLIST_IMAGE);
    ASSERT_TRUE(again->isSuccess());
    EXPECT_EQ(again->result()->getRight().as<BitmapData>(), first->result()->getRight().as<BitmapData>());
    EXPECT_EQ(server.requestsTo("p/a.png").size(), 1u);

    // A song cover is held in memory only; once it has left the memory, it is downloaded again.
    server.respond("s.png", Response::ok(png(RED)));
    const std::string cover = server.url("s.png");
    ASSERT_TRUE(wait(manager->loadImage(cover, CachedAssetType::ALBUM_COVER)));
    EXPECT_FALSE(fs::exists(fileOf(CachedAssetType::ALBUM_COVER, cover)));
    MemoryCacheManager::flushCaches();
    ASSERT_TRUE(wait(manager->loadImage(cover, CachedAssetType::ALBUM_COVER)));
    EXPECT_EQ(server.requestsTo("s.png").size(), 2u);
}

TEST_F(MobileAssetCacheManagerTest, AProfilePictureOlderThanADayIsDeletedUnderEveryProfileKindAndDownloadedAgain) {
    server.respond("me.png", Response::ok(png(BLUE)));
    const std::string url = server.url("me.png");
    struct Case {
        const CachedAssetType& kind;
        std::int64_t age;
        bool downloaded;
    };
    const Case cases[] = {
        {CachedAssetType::PROFILE_SMALL, 86401, true},  {CachedAssetType::PROFILE_MEDIUM, 86401, true},
        {CachedAssetType::PROFILE_LARGE, 86401, true},  {CachedAssetType::PROFILE_SMALL, 86400, false},
        {CachedAssetType::PROFILE_MEDIUM, 86400, false}, {CachedAssetType::PROFILE_LARGE, 86400, false},
    };
    std::size_t requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.storagePath() + " " + std::to_string(c.age));
        MemoryCacheManager::flushCaches();
        for (const CachedAssetType* kind : CachedAssetType::PROFILE_TYPES) storePicture(fileOf(*kind, url), RED, c.age);
        auto loaded = manager->loadImage(url, c.kind);
        ASSERT_TRUE(wait(loaded));
        EXPECT_EQ(pixelOf(loaded), c.downloaded ? BLUE : RED);
        if (c.downloaded) ++requests;
        EXPECT_EQ(server.requestsTo("me.png").size(), requests);
        for (const CachedAssetType* kind : CachedAssetType::PROFILE_TYPES) {
            const std::string path = fileOf(*kind, url);
            if (kind == &c.kind) {
                ASSERT_TRUE(recordAt(path));
                EXPECT_EQ(recordAt(path)->bitmapData()->getPixel32(0, 0), c.downloaded ? BLUE : RED);
            } else {
                EXPECT_EQ(fs::exists(path), !c.downloaded) << path;
            }
        }
    }
}

TEST_F(MobileAssetCacheManagerTest, ACorruptStoredFileIsDownloadedAgainAndOverwritten) {
    server.respond("c.png", Response::ok(png(BLUE)));
    const std::string url = server.url("c.png");
    const std::string path = fileOf(CachedAssetType::PLAYLIST_IMAGE, url);
    for (const std::string& broken : {std::string("short"), std::string(13, '\0') + "pixels"}) {
        SCOPED_TRACE(broken);
        MemoryCacheManager::flushCaches();
        ASSERT_TRUE(FileSystem::writeFileAtomic(path, broken));
        auto loaded = manager->loadImage(url, CachedAssetType::PLAYLIST_IMAGE);
        ASSERT_TRUE(wait(loaded));
        EXPECT_EQ(pixelOf(loaded), BLUE);
        ASSERT_TRUE(recordAt(path));
        EXPECT_EQ(recordAt(path)->bitmapData()->getPixel32(0, 0), BLUE);
    }
    EXPECT_EQ(server.requestsTo("c.png").size(), 2u);
}

TEST_F(MobileAssetCacheManagerTest, WithoutRoomNoStoredBitmapIsWrittenButTheRawGifCopyIs) {
    server.respond("c.gif", Response::ok(gif()));
    server.respond("p.png", Response::ok(png(BLUE)));
    for (std::uint64_t free : {50'000'000ull, 50'000'001ull}) {
        SCOPED_TRACE(free);
        storage->freeBytes = free;
        const bool room = free > 50'000'000;
        const std::string chat = server.url("c.gif?free=" + std::to_string(free));
        const std::string playlist = server.url("p.png?free=" + std::to_string(free));
        auto a = manager->loadImage(chat, CachedAssetType::CHAT_IMAGE);
        auto b = manager->loadImage(playlist, CachedAssetType::PLAYLIST_IMAGE);
        ASSERT_TRUE(wait(a));
        ASSERT_TRUE(wait(b));
        EXPECT_EQ(pixelOf(a), RED);  // the first frame
        EXPECT_EQ(FileSystem::readFile(rawCopyOf(chat)), std::optional<std::string>(gif()));
        EXPECT_EQ(fs::exists(fileOf(CachedAssetType::CHAT_IMAGE, chat)), room);
        EXPECT_EQ(fs::exists(fileOf(CachedAssetType::PLAYLIST_IMAGE, playlist)), room);
        // The playlist image is still held in memory.
        EXPECT_TRUE(manager->loadImage(playlist, CachedAssetType::PLAYLIST_IMAGE)->isSuccess());
        if (room) {
            // The stored bitmap of a chat picture with a raw copy is flagged.
            ASSERT_TRUE(recordAt(fileOf(CachedAssetType::CHAT_IMAGE, chat)));
            EXPECT_TRUE(recordAt(fileOf(CachedAssetType::CHAT_IMAGE, chat))->fromAnimatedGIF());
        }
    }
}

TEST_F(MobileAssetCacheManagerTest, AnAddressThatWouldLeaveItsFolderIsShownButNothingIsReadWrittenOrDeleted) {
    server.respond("pic.png", Response::ok(png(BLUE)));
    ASSERT_TRUE(FileSystem::writeFileAtomic(root() + "/myobject72.file", "player"));
    ASSERT_TRUE(FileSystem::writeFileAtomic(root() + "/victim.file", "keep"));
    storage->createdMs[root() + "/victim.file"] = 0;
    const std::vector<std::string> before = filesUnder();
    const std::string escape = "?f=/../../../../../victim.file";
    for (const CachedAssetType* kind : {&CachedAssetType::PROFILE_SMALL, &CachedAssetType::PLAYLIST_IMAGE, &CachedAssetType::CHAT_IMAGE}) {
        SCOPED_TRACE(kind->storagePath());
        const std::string url = server.url("pic.png" + escape);
        ASSERT_FALSE(AssetCacheManager::cacheFilePathOf(root(), AssetCacheManager::urlToCachePath(kind->storagePath() + url)));
        console.clear();
        auto loaded = manager->loadImage(url, *kind);
        ASSERT_TRUE(wait(loaded));
        EXPECT_EQ(pixelOf(loaded), BLUE);
        const auto w = warnings();
        ASSERT_EQ(w.size(), 1u);
        EXPECT_NE(w[0].find(AssetCacheManager::hostOf(server.url())), std::string::npos) << w[0];
        EXPECT_EQ(w[0].find("victim"), std::string::npos) << w[0];
        EXPECT_EQ(w[0].find("pic.png"), std::string::npos) << w[0];
        EXPECT_FALSE(manager->isGIFAnimationAvailable(url));
    }
    // Held in memory where the kind has a memory cache.
    EXPECT_TRUE(manager->loadImage(server.url("pic.png" + escape), CachedAssetType::PLAYLIST_IMAGE)->isSuccess());
    manager->cacheUploadedImage(server.url("up.gif" + escape), std::make_shared<BitmapData>(1, 1), CachedAssetType::CHAT_IMAGE,
                                std::make_shared<ByteArray>(test::TestGifs::twoFrames()));
    manager->doImageCaching(server.url("pic.png" + escape),
                            AssetCacheManager::urlToCachePath("assets/playlist/" + server.url("pic.png" + escape)),
                            std::make_shared<BitmapData>(1, 1), &CachedAssetType::PLAYLIST_IMAGE);
    settle();
    EXPECT_EQ(filesUnder(), before);
    EXPECT_EQ(FileSystem::readFile(root() + "/victim.file"), std::optional<std::string>("keep"));
}

TEST_F(MobileAssetCacheManagerTest, AChatGifKeepsItsRawCopyWhichOutlivesARestart) {
    server.respond("c.gif", Response::ok(gif()));
    const std::string url = server.url("c.gif");
    EXPECT_FALSE(manager->isGIFAnimationAvailable(url));
    ASSERT_TRUE(wait(manager->loadImage(url, CachedAssetType::CHAT_IMAGE)));
    EXPECT_TRUE(manager->isGIFAnimationAvailable(url));
    EXPECT_EQ(FileSystem::readFile(rawCopyOf(url)), std::optional<std::string>(gif()));

    manager = make();
    EXPECT_TRUE(manager->isGIFAnimationAvailable(url));
    auto animation = manager->loadAnimatedGIF(url);
    ASSERT_TRUE(wait(animation));
    auto player = animation->result()->getRight().as<GifPlayer>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->numFrames(), 2u);
    EXPECT_EQ(server.requestsTo("c.gif").size(), 1u);

    // An animation loaded from the network keeps its raw copy too.
    server.respond("d.gif", Response::ok(gif()));
    const std::string other = server.url("d.gif");
    ASSERT_TRUE(wait(manager->loadAnimatedGIF(other)));
    EXPECT_EQ(FileSystem::readFile(rawCopyOf(other)), std::optional<std::string>(gif()));

    // A stored chat picture flagged as from a GIF marks its address, raw copy or not.
    const std::string flagged = server.url("flagged.gif");
    storePicture(fileOf(CachedAssetType::CHAT_IMAGE, flagged), RED, 10, true);
    manager = make();
    ASSERT_TRUE(wait(manager->loadImage(flagged, CachedAssetType::CHAT_IMAGE)));
    EXPECT_TRUE(manager->animatedGIFUrls().count(flagged));
}

TEST_F(MobileAssetCacheManagerTest, ASentPictureIsFoundWithoutADownload) {
    const std::string url = server.url("sent.png");
    manager->cacheUploadedImage(url, std::make_shared<BitmapData>(1, 1, true, BLUE), CachedAssetType::CHAT_IMAGE);
    auto loaded = manager->loadImage(url, CachedAssetType::CHAT_IMAGE);
    ASSERT_TRUE(wait(loaded));
    EXPECT_EQ(pixelOf(loaded), BLUE);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(manager->isGIFAnimationAvailable(url));

    const std::string sentGif = server.url("sent.gif");
    manager->cacheUploadedImage(sentGif, std::make_shared<BitmapData>(1, 1), CachedAssetType::CHAT_IMAGE,
                                std::make_shared<ByteArray>(test::TestGifs::twoFrames()));
    EXPECT_TRUE(manager->isGIFAnimationAvailable(sentGif));
    EXPECT_EQ(FileSystem::readFile(rawCopyOf(sentGif)), std::optional<std::string>(gif()));
    ASSERT_TRUE(recordAt(fileOf(CachedAssetType::CHAT_IMAGE, sentGif)));
    EXPECT_TRUE(recordAt(fileOf(CachedAssetType::CHAT_IMAGE, sentGif))->fromAnimatedGIF());
}

TEST_F(MobileAssetCacheManagerTest, RemovingTheOnlyObserverOfAQueuedReadOrDownloadCancelsIt) {
    // One file read at a time: the second waits.
    const std::string a = server.url("a.png"), b = server.url("b.png");
    storePicture(fileOf(CachedAssetType::PLAYLIST_IMAGE, a), RED, 1);
    storePicture(fileOf(CachedAssetType::PLAYLIST_IMAGE, b), RED, 1);
    auto first = manager->loadImage(a, CachedAssetType::PLAYLIST_IMAGE);
    auto queued = manager->loadImage(b, CachedAssetType::PLAYLIST_IMAGE);
    auto view = std::make_shared<int>(0);
    EXPECT_TRUE(manager->addFileLoaderObserver(b, view));
    EXPECT_TRUE(manager->removeFileLoaderObserver(b, view));
    ASSERT_TRUE(wait(first));
    settle();
    EXPECT_FALSE(queued->isComplete());
    EXPECT_TRUE(manager->readsByUrl().empty());
    EXPECT_TRUE(manager->readsByPath().empty());
    EXPECT_FALSE(manager->addFileLoaderObserver(b, view));

    // Two downloads at a time: the third waits.
    for (const char* p : {"1.png", "2.png", "3.png"}) server.respond(p, Response::held(png(BLUE)));
    std::vector<FuturePtr> loads;
    for (const char* p : {"1.png", "2.png", "3.png"}) loads.push_back(manager->loadImage(server.url(p), CachedAssetType::PLAYLIST_IMAGE));
    EXPECT_TRUE(manager->addFileLoaderObserver(server.url("3.png"), view));
    EXPECT_TRUE(manager->removeFileLoaderObserver(server.url("3.png"), view));
    LoopbackHttpServer::processEventsUntil([&] { return server.requests().size() >= 2; });
    server.release("1.png");
    server.release("2.png");
    ASSERT_TRUE(wait(loads[0]));
    ASSERT_TRUE(wait(loads[1]));
    settle();
    EXPECT_FALSE(loads[2]->isComplete());
    EXPECT_TRUE(server.requestsTo("3.png").empty());
}

TEST_F(MobileAssetCacheManagerTest, EitherLoaderMakesTheManagerActiveAndLoadingPausesTheCleanUp) {
    std::vector<std::string> events;
    manager->onActivityStart().add([&] { events.push_back("start"); });
    manager->onActivityStop().add([&] { events.push_back("stop"); });
    server.respond("n.png", Response::ok(png(BLUE)));
    const std::string stored = server.url("s.png");
    storePicture(fileOf(CachedAssetType::PLAYLIST_IMAGE, stored), RED, 1);
    auto net = manager->loadImage(server.url("n.png"), CachedAssetType::PLAYLIST_IMAGE);
    auto local = manager->loadImage(stored, CachedAssetType::PLAYLIST_IMAGE);
    EXPECT_TRUE(manager->active());
    ASSERT_TRUE(wait(net));
    ASSERT_TRUE(wait(local));
    settle();
    EXPECT_FALSE(manager->active());
    EXPECT_EQ(events, (std::vector<std::string>{"start", "stop"}));

    // A clean-up task that runs while a picture loads is paused until loading stops.
    Value table = Value::object();
    for (const CachedAssetType* kind : CachedAssetType::TYPES)
        table.set(kind->storagePath(), Value(static_cast<std::int64_t>(NOW_MS / 1000) + (kind == &CachedAssetType::PLAYLIST_IMAGE ? -1 : 100000)));
    storage->storeObject(AssetCacheCleanupService::TIMESTAMP_FILE, table);
    server.respond("late.png", Response::held(png(BLUE)));
    auto late = manager->loadImage(server.url("late.png"), CachedAssetType::PLAYLIST_IMAGE);
    screens.change(std::make_shared<Sprite>());
    auto task = manager->cacheCleanupService().runningTask();
    ASSERT_TRUE(task);
    EXPECT_TRUE(task->paused());
    LoopbackHttpServer::processEventsUntil([&] { return !server.requestsTo("late.png").empty(); });
    server.release("late.png");
    ASSERT_TRUE(wait(late));
    settle();
    EXPECT_FALSE(task->paused());
}

TEST_F(MobileAssetCacheManagerTest, WipingOutRemovesTheAssetsFolderAndTheMemoryButNotTheRawCopies) {
    server.respond("c.gif", Response::ok(gif()));
    server.respond("p.png", Response::ok(png(BLUE)));
    const std::string chat = server.url("c.gif"), playlist = server.url("p.png");
    ASSERT_TRUE(wait(manager->loadImage(chat, CachedAssetType::CHAT_IMAGE)));
    ASSERT_TRUE(wait(manager->loadImage(playlist, CachedAssetType::PLAYLIST_IMAGE)));
    storage->storeText("myprofilesummary", "kept");
    manager->wipeOutLocalStorageCache();
    EXPECT_FALSE(fs::exists(root() + "/assets"));
    EXPECT_TRUE(fs::exists(rawCopyOf(chat)));
    EXPECT_TRUE(storage->exists("myprofilesummary"));
    auto again = manager->loadImage(playlist, CachedAssetType::PLAYLIST_IMAGE);
    EXPECT_FALSE(again->isComplete());
    ASSERT_TRUE(wait(again));
    EXPECT_EQ(server.requestsTo("p.png").size(), 2u);
}

// --- Redirect checks

class RedirectCheckTest : public MobileAssetCacheManagerTest {
protected:
    std::string facebook() { return server.url("facebook/pic"); }
    // Waits until the check has seen a "Location" at the device clock's now.
    static bool seenNow(const std::shared_ptr<CacheRedirect>& record) {
        return LoopbackHttpServer::processEventsUntil([&] { return record->date == Loop::current().epochMs(); });
    }
};

TEST_F(RedirectCheckTest, OnlyFacebookAddressesAreCheckedOnceADayAndAChangedTargetCallsBack) {
    server.script("facebook/pic", {Response::withStatus(302, "").withHeader("Location", server.url("target/a")),
                                   Response::withStatus(302, "").withHeader("Location", server.url("target/b"))});
    int calls = 0;
    const auto callback = [&] { ++calls; };
    manager->validateCache(server.url("pic"), callback);
    EXPECT_FALSE(manager->cacheRedirect(server.url("pic")));

    manager->validateCache(facebook(), callback);
    auto record = manager->cacheRedirect(facebook());
    ASSERT_TRUE(record);
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return record->redirectUrl.has_value(); }));
    EXPECT_EQ(record->redirectUrl, server.url("target/a"));
    EXPECT_EQ(calls, 0);
    // Within a day nothing is sent.
    loop().setEpochMs(NOW_MS + 86'400'000);
    manager->validateCache(facebook(), callback);
    // After a day the changed target calls back; the same target again does not.
    loop().setEpochMs(NOW_MS + 86'400'001);
    manager->validateCache(facebook(), callback);
    ASSERT_TRUE(seenNow(record));
    EXPECT_EQ(server.requestsTo("facebook/pic").size(), 2u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(record->redirectUrl, server.url("target/b"));
    loop().setEpochMs(NOW_MS + 2 * 86'400'001.0 + 1);
    manager->validateCache(facebook(), callback);
    ASSERT_TRUE(seenNow(record));
    EXPECT_EQ(calls, 1);
    // The redirects were never followed.
    EXPECT_TRUE(server.requestsTo("target/a").empty());
    EXPECT_TRUE(server.requestsTo("target/b").empty());
    EXPECT_TRUE(server.requestsTo("pic").empty());
}

TEST_F(RedirectCheckTest, AnIoErrorCallsBack) {
    // Nothing listens on the discard port.
    const std::string unreachable = "http://127.0.0.1:9/facebook/pic";
    auto record = std::make_shared<CacheRedirect>();
    int calls = 0;
    HttpConnection check = AssetCacheManager::checkRedirect(unreachable, record, [&] { ++calls; });
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(record->redirectUrl);
}

TEST(AssetCacheManagerAddressTest, ResizableAddressesCleanNamesAndHosts) {
    EXPECT_EQ(AssetCacheManager::formatResizableImageURL("https://h/p.png?v=1", 100, 150), "https://h/p.png?v=1&size=150");
    EXPECT_EQ(AssetCacheManager::formatResizableImageURL("https://h/p.png", 200, 150), "https://h/p.png?size=200");
    EXPECT_EQ(AssetCacheManager::getCleanUrl("no-slash.png"), "no-slash.png");
    EXPECT_EQ(AssetCacheManager::getCleanUrl("https://h/a/b.png?x=1"), "b.png?x=1");
    EXPECT_EQ(AssetCacheManager::hostOf("https://user:secret@cdn.example:8443/a/b?c"), "cdn.example:8443");
    EXPECT_EQ(AssetCacheManager::hostOf("http://h?x=/y"), "h");
}

}  // namespace
}  // namespace qx
