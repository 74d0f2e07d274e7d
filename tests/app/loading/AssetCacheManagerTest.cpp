/*
 * Pins down how a picture's address becomes a cache key, how that key becomes a file path, and the
 * values of the six kinds of cached pictures. urlToCachePath() only rewrites text and lets ".."
 * through; cacheFilePathOf() is the step that refuses a key, by returning an empty result. The two
 * belong together: keys built from remote addresses pass through the second before they name a
 * file. The clean-up tests rely on the intervals and the order of kinds checked here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/loading/AssetCacheManager.h"
#include "app/loading/CachedAssetType.h"

namespace qx {
namespace {

TEST(AssetCacheManagerTest, CacheKeysOfPictureAddresses) {
    const std::string playlist = CachedAssetType::PLAYLIST_IMAGE.storagePath();
    // Names of 179, 180 and 200 characters surround the limit for the last part of a key. The 20
    // leading a's of name200 show which end is cut off.
    const std::string name179(179, 'n');
    const std::string name180(180, 'm');
    const std::string name200 = std::string(20, 'a') + std::string(180, 'z');
    struct Case {
        std::string url;
        std::string key;
    };
    // The scheme is removed wherever it occurs, also inside a query, while "?" and "|" become
    // marker words and ":", "%", "=" and "&" stay. From 180 characters on, the last part keeps its
    // final 180 characters and is joined to its folder without the slash: "h/" plus 200 characters
    // becomes "h" plus 180 z's. An address without any slash is not shortened.
    const Case cases[] = {
        {playlist + "https://h/p/a.png?v=2&size=70", "assets/playlist/h/p/a.png_-QMARK-_v=2&size=70"},
        {playlist + "http://h/a|b:c%20d=e", "assets/playlist/h/a_-BAR-_b:c%20d=e"},
        {playlist + "https://h/x.png?u=http://o/y", "assets/playlist/h/x.png_-QMARK-_u=o/y"},
        {playlist + "https://h/" + name179, "assets/playlist/h/" + name179},
        {playlist + "https://h/" + name180, "assets/playlist/h" + name180},
        {playlist + "https://h/" + name200, "assets/playlist/h" + std::string(180, 'z')},
        {"no-slash?" + name200, "no-slash_-QMARK-_" + name200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(AssetCacheManager::urlToCachePath(c.url), c.key);
    }
    const std::string address = "https://h/p.png";
    // The same address gives different keys for different kinds, so a small and a large picture of
    // one profile do not overwrite each other.
    EXPECT_EQ(AssetCacheManager::urlToCachePath(CachedAssetType::PROFILE_SMALL.storagePath() + address),
              "assets/profile/small/h/p.png");
    EXPECT_EQ(AssetCacheManager::urlToCachePath(CachedAssetType::PROFILE_LARGE.storagePath() + address),
              "assets/profile/large/h/p.png");
}

TEST(AssetCacheManagerTest, AKeysFileKeepsEveryCharacterAndStaysInsideItsKindsFolder) {
    const std::string dir = "/data/store";
    const std::string key = AssetCacheManager::urlToCachePath(CachedAssetType::PLAYLIST_IMAGE.storagePath() +
                                                              "https://h/p/a.png?v=2&size=70");
    EXPECT_EQ(AssetCacheManager::cacheFilePathOf(dir, key), dir + "/assets/playlist/h/p/a.png_-QMARK-_v=2&size=70");
    // The binary prefix stands in front of the kind's folder, giving "BINARY/assets/chat/h/c.gif",
    // and is kept in the file path.
    const std::string binary = std::string(CachedAssetType::BINARY_PREFIX) + CachedAssetType::CHAT_IMAGE.storagePath() +
                               "h/c.gif";
    EXPECT_EQ(AssetCacheManager::cacheFilePathOf(dir, binary), dir + "/" + binary);
    // A shortened name joined to its folder (181 bytes) is fine.
    const std::string joined = AssetCacheManager::urlToCachePath("assets/chat/https://h/" + std::string(200, 'q'));
    EXPECT_TRUE(AssetCacheManager::cacheFilePathOf(dir, joined));

    // The first two keys would climb out of their kind's folder:
    // "assets/chat/h/../../myobject72.file" resolves to "assets/myobject72.file". The others try a
    // lone dot, an overlong folder name, backslashes, a zero byte, the clean-up table, an unknown
    // folder, a binary song key and a folder without a file name. The explicit length 21 keeps the
    // zero byte and the b after it; without it the string would end after 19 characters.
    const std::string refused[] = {
        AssetCacheManager::urlToCachePath("assets/chat/https://h/../../myobject72.file"),
        AssetCacheManager::urlToCachePath("assets/song/https://h/a/../../../b.png"),
        "assets/song/h/./a.png",
        "assets/song/..",
        "assets/playlist/h/" + std::string(300, 's') + "/a.png",
        "assets/playlist/h\\..\\..\\x",
        std::string("assets/playlist/h/a\0b", 21),
        "assets/lastCleaned",
        "elsewhere/h/a.png",
        "BINARY/assets/song/h/a.png",
        "assets/playlist/",
    };
    for (const std::string& k : refused) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(AssetCacheManager::cacheFilePathOf(dir, k));
    }
}

TEST(CachedAssetTypeTest, TheSixKindsAndTheirOrders) {
    struct Row {
        const CachedAssetType& type;
        const char* storagePath;
        int size, numToCache, refresh, cleanup;
        bool shouldCache;
    };
    const Row rows[] = {
        {CachedAssetType::PROFILE_SMALL, "assets/profile/small/", 70, 100, 86400, 48000, true},
        {CachedAssetType::PROFILE_MEDIUM, "assets/profile/medium/", 200, 30, 86400, 64000, true},
        {CachedAssetType::PROFILE_LARGE, "assets/profile/large/", 2048, 1, 86400, 72000, true},
        {CachedAssetType::PLAYLIST_IMAGE, "assets/playlist/", 250, 20, 150000, 86400, true},
        {CachedAssetType::ALBUM_COVER, "assets/song/", 150, 10, 300, 5000, false},
        {CachedAssetType::CHAT_IMAGE, "assets/chat/", 2048, 10, 86400, 72000, true},
    };
    // The table holds references to the kinds themselves, so their getters are read directly and
    // no copies are compared.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.storagePath);
        EXPECT_EQ(r.type.storagePath(), r.storagePath);
        EXPECT_EQ(r.type.size(), r.size);
        EXPECT_EQ(r.type.numToCache(), r.numToCache);
        EXPECT_EQ(r.type.secondsBeforeRefresh(), r.refresh);
        EXPECT_EQ(r.type.secondsBeforeCleanup(), r.cleanup);
        EXPECT_EQ(r.type.shouldCache(), r.shouldCache);
        EXPECT_FALSE(r.type.usesBinary());
    }
    const std::vector<const CachedAssetType*> types(CachedAssetType::TYPES.begin(), CachedAssetType::TYPES.end());
    // Compared by address and in order, because due clean-ups are queued in the order of TYPES.
    // Moving a kind in that list changes which folder is cleaned first.
    EXPECT_EQ(types, (std::vector<const CachedAssetType*>{&CachedAssetType::ALBUM_COVER, &CachedAssetType::PLAYLIST_IMAGE,
                                                          &CachedAssetType::PROFILE_LARGE, &CachedAssetType::PROFILE_MEDIUM,
                                                          &CachedAssetType::PROFILE_SMALL, &CachedAssetType::CHAT_IMAGE}));
    const std::vector<const CachedAssetType*> profiles(CachedAssetType::PROFILE_TYPES.begin(),
                                                       CachedAssetType::PROFILE_TYPES.end());
    EXPECT_EQ(profiles, (std::vector<const CachedAssetType*>{&CachedAssetType::PROFILE_LARGE, &CachedAssetType::PROFILE_MEDIUM,
                                                             &CachedAssetType::PROFILE_SMALL}));
}

}  // namespace
}  // namespace qx
