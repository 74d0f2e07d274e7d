#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "party/badges/BadgeConfig.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class BadgeConfigTest : public test::CoreFixture {
protected:
    void describe() {
        BadgeConfig::processBadgeMetadata(Value::list({
            Value::object({{"token", "indie-rock"}, {"permanent", false}}),
            Value::object({{"token", "gold"}, {"vip", true}, {"event", true}}),
            Value::object({{"token", "halloween"}, {"event", 1}}),
            Value::object({{"token", "classic-set"}, {"permanent", true}}),
            Value::object({{"token", "jazz"}, {"vip", true}}),
        }));
    }
};

TEST_F(BadgeConfigTest, ShopCategoriesGiveDecadeAndBuiltInBadges) {
    EXPECT_EQ(BadgeConfig::getIdForShopCategory("decades.1970"), "70s");
    EXPECT_EQ(BadgeConfig::getIdForShopCategory("decades.2010"), "2010s");
    EXPECT_EQ(BadgeConfig::getIdForShopCategory("rock"), "rock");
    EXPECT_EQ(BadgeConfig::getIdForShopCategory("pop.kpop"), std::nullopt);
    EXPECT_EQ(BadgeConfig::builtInIds().size(), 33u);
}

TEST_F(BadgeConfigTest, ServerRecordsClassifyBadges) {
    describe();
    struct Case {
        const char* id;
        bool rare, subgenre, hidden;
    };
    const std::vector<Case> cases = {
        {"indie-rock", false, true, false},  {"gold", true, false, false},  {"halloween", false, false, true},
        {"classic-set", false, false, false}, {"jazz", true, false, false}, {"rock", false, false, false},
        {"unknown", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(BadgeConfig::isRareBadge(c.id), c.rare);
        EXPECT_EQ(BadgeConfig::isSubgenreBadge(c.id), c.subgenre);
        EXPECT_EQ(BadgeConfig::isHiddenBadge(c.id), c.hidden);
    }
    EXPECT_TRUE(BadgeConfig::exists("halloween"));
    EXPECT_TRUE(BadgeConfig::exists("metal"));
    EXPECT_FALSE(BadgeConfig::exists("unknown"));
}

TEST_F(BadgeConfigTest, LookupsBeforeTheMetadataWarnAndUnknownIdsAreReported) {
    Logger::init(LogLevel::WARN, LogLevel::ERROR);
    EXPECT_FALSE(BadgeConfig::isSubgenreBadge("indie-rock"));
    EXPECT_TRUE(BadgeConfig::isHiddenBadge("indie-rock")) << "not built-in, no record yet";
    ASSERT_FALSE(console.empty());
    EXPECT_NE(console.back().find("Tried to query badge property before metadata loaded: indie-rock"), std::string::npos);
    EXPECT_TRUE(clientLogs.entries.empty());

    BadgeConfig::processBadgeMetadata(Value());
    EXPECT_TRUE(BadgeConfig::processedMetadata()->isComplete()) << "even without a list";
    EXPECT_FALSE(BadgeConfig::isRareBadge("nope"));
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 30110);
    EXPECT_EQ(clientLogs.entries[0].message, "Unknown badgeId: nope");
}

TEST_F(BadgeConfigTest, ALaterRecordOfAnIdReplacesTheEarlierOne) {
    describe();
    BadgeConfig::processBadgeMetadata(Value::list({Value::object({{"token", "gold"}})}));
    EXPECT_FALSE(BadgeConfig::isRareBadge("gold"));
    EXPECT_TRUE(BadgeConfig::isSubgenreBadge("gold"));
    EXPECT_TRUE(BadgeConfig::exists("halloween")) << "records are never removed";
}

TEST_F(BadgeConfigTest, PartyColoursAndNotificationIcons) {
    BadgeConfig::processBadgeMetadata(Value::list({
        Value::object({{"token", "halloween"}, {"event", true}, {"partyBgColor", 0xFF7700},
                       {"notificationAssetUrl", "https://cdn/halloween.png"}}),
        Value::object({{"token", "summer"}}),
        Value::object({{"token", "rock"}, {"partyBgColor", 0x123456}, {"notificationAssetUrl", "https://cdn/rock.png"}}),
    }));
    struct Case {
        const char* id;
        std::uint32_t color;
        std::optional<std::string> icon;
    };
    for (const Case& c : std::vector<Case>{{"rock", 0xF75800, std::nullopt},
                                           {"top-hits", 0x10AF26, std::nullopt},
                                           {"halloween", 0xFF7700, "https://cdn/halloween.png"},
                                           {"summer", 0, std::nullopt},
                                           {"unknown", 0x1266B1, std::nullopt}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(BadgeConfig::getBadgeColor(c.id), c.color) << "a built-in badge keeps its own colour";
        EXPECT_EQ(BadgeConfig::getNotificationAssetUrl(c.id), c.icon);
    }
}

}  // namespace
}  // namespace qx
