#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/loading/AssetCacheManager.h"
#include "app/loading/CachedAssetType.h"
#include "app/loading/MemoryCacheManager.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

BitmapDataPtr picture() { return std::make_shared<BitmapData>(1, 1); }

std::string keyOf(const CachedAssetType& type, const std::string& url) {
    return AssetCacheManager::urlToCachePath(type.storagePath() + url);
}

class MemoryCacheManagerTest : public test::CoreFixture {
protected:
    void add(const std::string& key, const BitmapDataPtr& data) { MemoryCacheManager::cache(MemoryCache::TYPE_BITMAP, key, data); }
    // The held entries of the cache that manages key, without counting uses.
    static std::size_t sizeOfCacheOf(const std::string& key) {
        for (const auto& c : MemoryCacheManager::caches())
            if (c->manages(MemoryCache::TYPE_BITMAP, key)) return c->size();
        return 0;
    }
};

TEST_F(MemoryCacheManagerTest, TheFiveCachesInTheirOrderWithTheirLimits) {
    const auto& caches = MemoryCacheManager::caches();
    ASSERT_EQ(caches.size(), 5u);
    const std::pair<std::string, int> expected[] = {{"assets/profile/small/", 100}, {"assets/profile/medium/", 30},
                                                    {"assets/profile/large/", 1},   {"assets/playlist/", 30},
                                                    {"assets/song/", 10}};
    for (std::size_t i = 0; i < caches.size(); ++i) {
        ASSERT_EQ(caches[i]->paths().size(), 1u);
        EXPECT_EQ(caches[i]->paths()[0].type, MemoryCache::TYPE_BITMAP);
        EXPECT_EQ(caches[i]->paths()[0].path, expected[i].first);
        EXPECT_EQ(caches[i]->limit(), expected[i].second);
    }
    // A key of the right folder but another entry kind is not managed.
    EXPECT_FALSE(caches[0]->manages(MemoryCache::TYPE_GIF, "assets/profile/small/h/a.png"));
}

TEST_F(MemoryCacheManagerTest, TheLeastRecentlyUsedPictureGoesAndALookUpCountsAsAUse) {
    std::vector<std::string> keys;
    for (int i = 0; i <= 100; ++i) keys.push_back(keyOf(CachedAssetType::PROFILE_SMALL, "https://h/p" + std::to_string(i) + ".png"));
    for (int i = 0; i < 100; ++i) add(keys[i], picture());
    ASSERT_TRUE(MemoryCacheManager::imageExists(keys[0]));  // now the most recently used
    add(keys[100], picture());
    EXPECT_TRUE(MemoryCacheManager::getBitmapData(keys[0]));
    EXPECT_FALSE(MemoryCacheManager::getBitmapData(keys[1]));
    EXPECT_TRUE(MemoryCacheManager::getBitmapData(keys[2]));
    EXPECT_TRUE(MemoryCacheManager::getBitmapData(keys[100]));
    EXPECT_EQ(sizeOfCacheOf(keys[0]), 100u);

    // The large profile cache holds the last picture only.
    const std::string large1 = keyOf(CachedAssetType::PROFILE_LARGE, "https://h/1.png");
    const std::string large2 = keyOf(CachedAssetType::PROFILE_LARGE, "https://h/2.png");
    add(large1, picture());
    add(large2, picture());
    EXPECT_FALSE(MemoryCacheManager::imageExists(large1));
    EXPECT_TRUE(MemoryCacheManager::imageExists(large2));
}

TEST_F(MemoryCacheManagerTest, AnotherObjectReplacesTheEntryAndTheSameObjectOnlyMovesIt) {
    const std::string a = keyOf(CachedAssetType::ALBUM_COVER, "https://h/a.png");
    const std::string b = keyOf(CachedAssetType::ALBUM_COVER, "https://h/b.png");
    auto first = picture();
    auto second = picture();
    add(a, first);
    add(b, first);
    add(a, first);
    const auto& covers = *MemoryCacheManager::caches()[4];
    EXPECT_EQ(covers.useOrder(), (std::vector<std::string>{b, a}));
    add(b, second);
    EXPECT_EQ(covers.useOrder(), (std::vector<std::string>{a, b}));
    EXPECT_EQ(MemoryCacheManager::getBitmapData(b), second);
    EXPECT_EQ(covers.size(), 2u);
}

TEST_F(MemoryCacheManagerTest, AVersionedPlaylistImagePushesOutItsOtherVersions) {
    const std::string base = "https://h/p/a.png";
    const std::string v2 = keyOf(CachedAssetType::PLAYLIST_IMAGE, base + "?v=2");
    const std::string plain = keyOf(CachedAssetType::PLAYLIST_IMAGE, base);
    const std::string sized = keyOf(CachedAssetType::PLAYLIST_IMAGE, base + "?size=70");
    const std::string other = keyOf(CachedAssetType::PLAYLIST_IMAGE, "https://h/p/b.png");
    const std::string v3 = keyOf(CachedAssetType::PLAYLIST_IMAGE, base + "?v=3");
    ASSERT_EQ(v3, "assets/playlist/h/p/a.png_-QMARK-_v=3");
    for (const std::string& k : {v2, plain, sized, other}) add(k, picture());
    add(v3, picture());
    EXPECT_FALSE(MemoryCacheManager::imageExists(v2));
    EXPECT_FALSE(MemoryCacheManager::imageExists(plain));
    EXPECT_FALSE(MemoryCacheManager::imageExists(sized));
    EXPECT_TRUE(MemoryCacheManager::imageExists(other));
    EXPECT_TRUE(MemoryCacheManager::imageExists(v3));
    EXPECT_EQ(MemoryCacheManager::caches()[3]->useOrder(), (std::vector<std::string>{other, v3}));

    // A look-up runs the eviction again: an unversioned entry added since goes.
    add(plain, picture());
    ASSERT_TRUE(MemoryCacheManager::imageExists(v3));
    EXPECT_FALSE(MemoryCacheManager::imageExists(plain));
}

TEST_F(MemoryCacheManagerTest, ChatPicturesAreNeverHeldAndClearingByFolderEmptiesOneCache) {
    const std::string chat = keyOf(CachedAssetType::CHAT_IMAGE, "https://h/c.png");
    add(chat, picture());
    EXPECT_FALSE(MemoryCacheManager::imageExists(chat));
    for (const auto& c : MemoryCacheManager::caches()) EXPECT_EQ(c->size(), 0u);

    const std::string playlist = keyOf(CachedAssetType::PLAYLIST_IMAGE, "https://h/p.png");
    const std::string cover = keyOf(CachedAssetType::ALBUM_COVER, "https://h/p.png");
    const std::string small = keyOf(CachedAssetType::PROFILE_SMALL, "https://h/p.png");
    for (const std::string& k : {playlist, cover, small}) add(k, picture());
    MemoryCacheManager::deleteCaches(CachedAssetType::PLAYLIST_IMAGE.storagePath());
    EXPECT_FALSE(MemoryCacheManager::imageExists(playlist));
    EXPECT_TRUE(MemoryCacheManager::imageExists(cover));
    EXPECT_TRUE(MemoryCacheManager::imageExists(small));

    MemoryCacheManager::deleteCache(MemoryCache::TYPE_BITMAP, cover);
    EXPECT_FALSE(MemoryCacheManager::imageExists(cover));
    MemoryCacheManager::flushCaches();
    EXPECT_FALSE(MemoryCacheManager::imageExists(small));
}

}  // namespace
}  // namespace qx
