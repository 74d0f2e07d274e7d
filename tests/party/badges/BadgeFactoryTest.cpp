#include <gtest/gtest.h>

#include <memory>

#include "app/AppEntrySteps.h"
#include "party/badges/BadgeConfig.h"
#include "party/badges/BadgeFactory.h"
#include "party/badges/PartyBadgeViewFactory.h"
#include "app/loading/AssetCacheManager.h"
#include "app/loading/BatchFileLoader.h"
#include "core/async/CancelTrigger.h"
#include "core/log/Logger.h"
#include "core/storage/StorageManager.h"
#include "platform/FileSystem.h"
#include "platform/StartupPhase.h"
#include "platform/display/MovieClip.h"
#include "support/CoreFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDirectory.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;

// A badge art library of the ids: the badge clip has a frame per id, each holding a level clip
// whose frames carry the level labels.
std::string library(const std::vector<std::string>& ids) {
    std::string labels;
    std::string children;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string frame = std::to_string(i + 1);
        labels += (i ? ", \"" : "\"") + ids[i] + "\": " + frame;
        children += std::string(i ? ", " : "") + R"({"name": "level", "clip": "t_Level", "frames": )" + frame + "}";
    }
    return R"({"root": "t_Root", "clips": {
      "t_Root": {"children": [{"name": "badges", "clip": "t_Badges"}]},
      "t_Badges": {"frames": )" + std::to_string(ids.size()) + R"(, "labels": {)" + labels +
           R"(}, "actions": {"1": "stop"}, "children": [)" + children + R"(]},
      "t_Level": {"frames": 9, "actions": {"1": "stop"}, "labels": {"old": 1, "lvl1": 2, "lvl2": 3, "lvl3": 4,
                  "lvl4": 5, "lvl5": 6, "lvl6": 7, "lvl7": 8, "lvl8": 9}}}})";
}

// Storage in a temporary folder with as much free space as the test says.
class SizedStorage : public StorageManager {
public:
    using StorageManager::StorageManager;
    std::uint64_t freeBytes = 1'000'000'000;

protected:
    std::optional<std::uint64_t> availableBytes() const override { return freeBytes; }
};

class BadgeFactoryTest : public test::CoreFixture {
protected:
    BadgeFactoryTest() {
        Logger::init(LogLevel::ERROR, LogLevel::ERROR);
        std::filesystem::create_directories(std::filesystem::path(package.path()) / "assets");
        writePackage(BadgeFactory::STANDARD_LIBRARY, library({"rock", "pop", "60s"}));
        writePackage(BadgeFactory::RARE_LIBRARY, library({"vip-gold"}));
        factory = make();
        BadgeConfig::setBadgeFactory(factory);
    }
    ~BadgeFactoryTest() override { BadgeConfig::setBadgeFactory(nullptr); }

    void writePackage(const std::string& address, const std::string& content) {
        ASSERT_TRUE(FileSystem::writeFileAtomic(package.path() + "/" + address, content));
    }
    std::shared_ptr<BadgeFactory> make() {
        BadgeFactory::Sources sources;
        sources.storage = storage;
        sources.netLoader = net;
        sources.packageDirectory = package.path();
        return std::make_shared<BadgeFactory>(sources);
    }
    // Runs the loop and the network until the request completes; false when it did not.
    bool settle(const std::shared_ptr<ICancelFuture>& request) {
        return LoopbackHttpServer::processEventsUntil([&] {
            loop().advance(20);
            return request->future()->isComplete();
        }, 5000);
    }
    static MovieClipPtr clipOf(const std::shared_ptr<ICancelFuture>& request) {
        const auto& result = request->future()->result();
        return result && result->isRight() ? result->getRight().as<MovieClip>() : nullptr;
    }
    static std::string levelLabel(const MovieClipPtr& clip) {
        auto level = clip && clip->numChildren() ? std::dynamic_pointer_cast<MovieClip>(clip->getChildAt(0)) : nullptr;
        return level ? level->currentFrameLabel() : "";
    }
    std::vector<int> badgeErrors() const {
        std::vector<int> out;
        for (const auto& e : clientLogs.entries)
            if (e.errorId == 30111) out.push_back(e.errorId);
        return out;
    }
    // Every file below a folder.
    static std::vector<std::string> filesUnder(const std::string& folder) {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
            if (e.is_regular_file()) out.push_back(e.path().string());
        return out;
    }
    void describeSummer(const std::string& path) {
        BadgeConfig::processBadgeMetadata(Value::list({Value::object({{"token", "summer"}, {"clientAssetUrl", server.url(path)}})}));
    }

    test::TempDirectory package;
    test::TempDirectory storageDir;
    std::shared_ptr<SizedStorage> storage = std::make_shared<SizedStorage>(storageDir.path() + "/store");
    std::shared_ptr<BatchFileLoader> net = std::make_shared<BatchFileLoader>();
    LoopbackHttpServer server;
    std::shared_ptr<BadgeFactory> factory;
};

class BadgeFactoryEntryTest : public test::CoreFixture {};

struct RecordingBadgeFactory : IBadgeFactory {
    void init() override { ++inits; }
    int inits = 0;
};

// The entry's two badge steps: a new factory installed while it is constructed, and that
// factory started after start-up.
TEST_F(BadgeFactoryEntryTest, TheEntryInstallsANewBadgeFactoryAndStartsTheInstalledOne) {
    EXPECT_EQ(BadgeConfig::badgeFactory(), nullptr);
    AppEntrySteps::run(AppEntrySteps::INIT_BADGE_FACTORY);  // nothing installed: nothing to start

    EXPECT_EQ(IPartyBadgeViewFactory::installed(), nullptr);
    AppEntrySteps::run(AppEntrySteps::SET_BADGE_FACTORY);
    const auto first = BadgeConfig::badgeFactory();
    EXPECT_NE(std::dynamic_pointer_cast<BadgeFactory>(first), nullptr);
    EXPECT_EQ(IPartyBadgeViewFactory::installed(), &PartyBadgeViewFactory::instance()) << "the panels' badge views";
    AppEntrySteps::run(AppEntrySteps::SET_BADGE_FACTORY);
    EXPECT_NE(BadgeConfig::badgeFactory(), first);

    auto recording = std::make_shared<RecordingBadgeFactory>();
    BadgeConfig::setBadgeFactory(recording);
    AppEntrySteps::run(AppEntrySteps::INIT_BADGE_FACTORY);
    EXPECT_EQ(recording->inits, 1);

    BadgeConfig::resetInstance();
    EXPECT_EQ(BadgeConfig::badgeFactory(), nullptr);
}

// The level frame: "old" for a plain badge never earned, level 1 for an earned level-0 badge,
// else the level's; the packaged standard library holds the built-in badges.
TEST_F(BadgeFactoryTest, ABadgeClipShowsTheFrameOfItsLevel) {
    struct Case {
        int level, earned;
        const char* label;
    };
    for (const Case& c : {Case{0, 0, "old"}, Case{0, 3, "lvl1"}, Case{4, 1, "lvl4"}, Case{8, 2, "lvl8"}}) {
        SCOPED_TRACE(c.label);
        auto request = factory->getRibbonBadgeDisplayObject(PartyBadge("pop", c.earned, 0, c.level));
        ASSERT_TRUE(settle(request));
        const MovieClipPtr clip = clipOf(request);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->currentFrameLabel(), "pop");
        EXPECT_EQ(clip->parent(), nullptr) << "detached from its library instance";
        EXPECT_EQ(levelLabel(clip), c.label);
    }
    auto clip = clipOf(factory->getRibbonBadgeDisplayObject(PartyBadge("rock", 1, 0, 8)));
    ASSERT_TRUE(clip) << "the library is in memory: no read";
    EXPECT_TRUE(factory->setupSimpleBadge(clip, "60s"));
    EXPECT_EQ(clip->currentFrameLabel(), "60s");
    EXPECT_EQ(levelLabel(clip), "old");
    EXPECT_FALSE(factory->setupSimpleBadge(clip, "jazz"));
    EXPECT_TRUE(badgeErrors().empty());
}

// Every request gets a clip of its own; a badge the library lacks fails without a report.
TEST_F(BadgeFactoryTest, RequestsGetTheirOwnClipsAndMissingArtFails) {
    auto one = factory->getRibbonBadgeDisplayObject(PartyBadge("rock", 1, 0, 2));
    auto two = factory->getRibbonBadgeDisplayObject(PartyBadge("rock", 1, 0, 2));
    ASSERT_TRUE(settle(one));
    ASSERT_TRUE(settle(two));
    ASSERT_TRUE(clipOf(one));
    EXPECT_NE(clipOf(one), clipOf(two));

    auto missing = factory->getRibbonBadgeDisplayObject(PartyBadge("jazz", 1, 0, 2));
    ASSERT_TRUE(settle(missing));
    EXPECT_TRUE(missing->future()->isFailure());
    EXPECT_TRUE(clientLogs.entries.empty());

    // Disposing stops a clip of this factory and takes it off its parent.
    auto holder = std::make_shared<MovieClip>();
    holder->addChild(clipOf(one));
    factory->disposeRibbonBadgeDisplayObject(clipOf(one));
    EXPECT_EQ(holder->numChildren(), 0);
}

// init reads both packaged libraries and records their ids; a rare badge goes to the rare one.
TEST_F(BadgeFactoryTest, InitRecordsThePackagedBadgesAndRareBadgesUseTheRareLibrary) {
    factory->init();
    loop().flush();
    EXPECT_EQ(factory->recordedAddressOf("pop"), BadgeFactory::STANDARD_LIBRARY);
    EXPECT_EQ(factory->recordedAddressOf("vip-gold"), BadgeFactory::RARE_LIBRARY);

    auto fresh = make();
    BadgeConfig::processBadgeMetadata(Value::list({Value::object({{"token", "vip-gold"}, {"vip", true}})}));
    auto rare = fresh->getRibbonBadgeDisplayObject(PartyBadge("vip-gold", 1, 0, 3));
    ASSERT_TRUE(settle(rare));
    EXPECT_EQ(levelLabel(clipOf(rare)), "lvl3");
    EXPECT_TRUE(fresh->holds(BadgeFactory::RARE_LIBRARY));
}

// The app's first screen shows no badge: init reads the libraries once the start is over.
TEST_F(BadgeFactoryTest, InitWaitsForTheAppsStartToEnd) {
    StartupPhase::begin(false);
    factory->init();
    loop().advance(1000);
    EXPECT_EQ(factory->recordedAddressOf("pop"), std::nullopt);
    StartupPhase::firstScreenShown("WelcomeScreen");
    StartupPhase::frameDrawn();
    loop().flush();
    EXPECT_EQ(factory->recordedAddressOf("pop"), BadgeFactory::STANDARD_LIBRARY);
    EXPECT_EQ(factory->recordedAddressOf("vip-gold"), BadgeFactory::RARE_LIBRARY);
    StartupPhase::resetInstance();
}

// A server badge asked for before the metadata waits for it, then loads from its address; a
// request cancelled meanwhile never completes; overlapping requests download once.
TEST_F(BadgeFactoryTest, AServerBadgeWaitsForTheMetadataAndOverlappingRequestsDownloadOnce) {
    server.respond("summer", LoopbackHttpServer::Response::ok(library({"summer"})));
    auto waiting = factory->getRibbonBadgeDisplayObject(PartyBadge("summer", 1, 0, 5));
    auto cancelled = factory->getRibbonBadgeDisplayObject(PartyBadge("summer", 1, 0, 1));
    auto overlapping = factory->getRibbonBadgeDisplayObject(PartyBadge("summer", 1, 0, 2));
    loop().advance(100);
    EXPECT_FALSE(waiting->future()->isComplete());
    EXPECT_TRUE(server.requests().empty());
    cancelled->cancel();

    describeSummer("summer");
    ASSERT_TRUE(settle(waiting));
    ASSERT_TRUE(settle(overlapping));
    EXPECT_EQ(levelLabel(clipOf(waiting)), "lvl5");
    EXPECT_EQ(levelLabel(clipOf(overlapping)), "lvl2");
    EXPECT_FALSE(cancelled->future()->isComplete());
    EXPECT_EQ(server.requestsTo("summer").size(), 1u);
    EXPECT_EQ(factory->recordedAddressOf("summer"), server.url("summer"));
}

// A server badge without an art address is looked for in the packaged standard library; that
// read records nothing.
TEST_F(BadgeFactoryTest, AServerBadgeWithoutAnAddressUsesThePackagedStandardLibrary) {
    writePackage(BadgeFactory::STANDARD_LIBRARY, library({"rock", "plain"}));
    BadgeConfig::processBadgeMetadata(Value::list({Value::object({{"token", "plain"}})}));
    auto plain = factory->getRibbonBadgeDisplayObject(PartyBadge("plain", 1, 0, 2));
    ASSERT_TRUE(settle(plain));
    EXPECT_EQ(levelLabel(clipOf(plain)), "lvl2");
    EXPECT_EQ(factory->recordedAddressOf("plain"), std::nullopt);
    EXPECT_TRUE(server.requests().empty());
}

// With large capacity a download is stored at its cache path and a new factory reads that
// copy; a stored copy that is empty or cut short is reported, removed and fetched again.
TEST_F(BadgeFactoryTest, DownloadsAreStoredAndABadStoredCopyIsFetchedAgain) {
    const std::string art = library({"summer"});
    server.respond("art/summer", LoopbackHttpServer::Response::ok(art));
    describeSummer("art/summer");
    const auto path = factory->storedCopyPath(server.url("art/summer"));
    ASSERT_TRUE(path);
    EXPECT_EQ(path->rfind(storage->getCacheDirectory() + "/" + AssetCacheManager::BADGE_ART_FOLDER, 0), 0u);

    ASSERT_TRUE(settle(factory->getRibbonBadgeDisplayObject(PartyBadge("summer", 1, 0, 1))));
    EXPECT_EQ(FileSystem::readFile(*path), art);
    auto second = make()->getRibbonBadgeDisplayObject(PartyBadge("summer", 1, 0, 1));
    ASSERT_TRUE(settle(second));
    EXPECT_TRUE(clipOf(second));
    EXPECT_EQ(server.requestsTo("art/summer").size(), 1u) << "read from the stored copy";

    for (const std::string& stored : {std::string(), art.substr(0, art.size() / 2)}) {
        SCOPED_TRACE(stored.size());
        clientLogs.entries.clear();
        const std::size_t fetched = server.requestsTo("art/summer").size();
        ASSERT_TRUE(FileSystem::writeFileAtomic(*path, stored));
        auto fresh = make();
        auto broken = fresh->getRibbonBadgeDisplayObject(PartyBadge("summer", 1, 0, 1));
        ASSERT_TRUE(settle(broken));
        EXPECT_TRUE(broken->future()->isFailure());
        EXPECT_EQ(badgeErrors().size(), 1u);
        EXPECT_FALSE(FileSystem::exists(*path)) << "the bad copy is removed";
        auto again = fresh->getRibbonBadgeDisplayObject(PartyBadge("summer", 1, 0, 1));
        ASSERT_TRUE(settle(again));
        EXPECT_TRUE(clipOf(again));
        EXPECT_EQ(server.requestsTo("art/summer").size(), fetched + 1);
        EXPECT_EQ(FileSystem::readFile(*path), art);
    }

    // Without large capacity nothing is read from or written to storage.
    storage->freeBytes = 1000;
    std::filesystem::remove(*path);
    ASSERT_TRUE(settle(make()->getRibbonBadgeDisplayObject(PartyBadge("summer", 1, 0, 1))));
    EXPECT_FALSE(FileSystem::exists(*path));
}

// An address whose cache path would leave the cache folder is kept in memory only; addresses
// that are neither web nor package paths, and libraries over the limits, are not read.
TEST_F(BadgeFactoryTest, UnsafeAddressesAndOversizedLibrariesAreRefused) {
    const std::string outside = storageDir.path() + "/outside";
    std::filesystem::create_directories(outside);
    server.respond("a/b/c/d/e/f/summer", LoopbackHttpServer::Response::ok(library({"summer"})));
    BadgeConfig::processBadgeMetadata(Value::list({
        Value::object({{"token", "summer"}, {"clientAssetUrl", server.url("a/b/c/d/e/f/../../../../../../../../../outside/summer")}}),
        Value::object({{"token", "local"}, {"clientAssetUrl", "file:///etc/passwd"}}),
        Value::object({{"token", "absolute"}, {"clientAssetUrl", package.path() + "/assets/StandardBadges6"}}),
        Value::object({{"token", "escape"}, {"clientAssetUrl", "assets/../../etc/passwd"}}),
    }));
    EXPECT_FALSE(factory->storedCopyPath(*BadgeConfig::getAssetUrl("summer")));
    auto summer = factory->getRibbonBadgeDisplayObject(PartyBadge("summer", 1, 0, 1));
    ASSERT_TRUE(settle(summer));
    EXPECT_TRUE(filesUnder(storageDir.path()).empty()) << "nothing written anywhere";

    for (const char* id : {"local", "absolute", "escape"}) {
        SCOPED_TRACE(id);
        auto refused = factory->getRibbonBadgeDisplayObject(PartyBadge(id, 1, 0, 1));
        ASSERT_TRUE(settle(refused));
        EXPECT_TRUE(refused->future()->isFailure());
    }

    BadgeFactory::Sources small;
    small.netLoader = net;
    small.packageDirectory = package.path();
    small.limits.maxBytes = 100;
    auto bounded = std::make_shared<BadgeFactory>(small);
    auto big = bounded->getRibbonBadgeDisplayObject(PartyBadge("rock", 1, 0, 1));
    ASSERT_TRUE(settle(big));
    EXPECT_TRUE(big->future()->isFailure());
    EXPECT_EQ(badgeErrors().size(), 1u);
}

}  // namespace
}  // namespace qx
