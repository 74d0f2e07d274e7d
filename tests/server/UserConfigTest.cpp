#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/value/Json.h"
#include "party/badges/BadgeConfig.h"
#include "server/MobileAuthController.h"
#include "server/UserConfig.h"
#include "shop/Playlist.h"
#include "support/FakeMusicShopController.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using Ids = std::vector<std::string>;
constexpr const char* KEY = "UserConfig.newPlaylistIds";

// A hidden catalogue playlist "p1" in the model store, and the store's updates of playlists
// recorded by id.
class UserConfigTest : public test::ServerFixture {
protected:
    UserConfigTest() {
        hidden = std::make_shared<Playlist>("p1");
        hidden->changeProperty("_hidden", Value(true));
        Vono::store().updateModel(hidden, true);
        Vono::store().updated<Playlist>().add([this](const VonoModelPtr& m) { updates.push_back(m->id()); }, owner);
    }

    std::string stored() {
        const Value v = fakes.storage->loadObject(KEY);
        return v.isNull() ? "none" : Json::stringify(v);
    }
    void store(const Value& v) { fakes.storage->storeObject(KEY, v); }

    test::FakeMusicShopController shop;
    std::shared_ptr<Playlist> hidden;
    Ids updates;
    Lifetime owner;
};

TEST_F(UserConfigTest, CreationRestoresTheStoredListAndBadgesBeforeAnyReply) {
    store(Value::object({{"newPlaylistIds", Value::list({"a", "b"})},
                         {"availableBadges", Value::list({Value::object({{"token", "indie-rock"}})})}}));
    UserConfig config;
    EXPECT_EQ(config.getNewPlaylistsIds(), (Ids{"a", "b"}));
    EXPECT_TRUE(BadgeConfig::exists("indie-rock"));
    EXPECT_EQ(shop.purges, 0) << "nothing is made visible or purged at creation";
}

TEST_F(UserConfigTest, AStoredValueThatIsNotAnObjectRestoresNothing) {
    for (const Value& v : {Value("[\"a\"]"), Value::list({"a"}), Value(3)}) {
        store(v);
        UserConfig config;
        EXPECT_TRUE(config.getNewPlaylistsIds().empty());
    }
    EXPECT_FALSE(BadgeConfig::processedMetadata()->isComplete());
}

TEST_F(UserConfigTest, NewIdsMakeTheirStoredPlaylistsVisibleAndPurgeTheShopOnce) {
    UserConfig config;
    const Value data = Value::object({{"newPlaylistIds", Value::list({"p1", "p2"})}, {"other", 7}});
    config.ingest(data);

    EXPECT_EQ(config.getNewPlaylistsIds(), (Ids{"p1", "p2"})) << "an id not in the store is kept";
    EXPECT_FALSE(hidden->isHidden());
    EXPECT_EQ(updates, Ids{"p1"}) << "announced at once";
    EXPECT_EQ(shop.purges, 1);
    EXPECT_EQ(stored(), "{\"newPlaylistIds\":[\"p1\",\"p2\"],\"other\":7}") << "the whole object";
    EXPECT_TRUE(BadgeConfig::processedMetadata()->isComplete()) << "even without badges";
}

TEST_F(UserConfigTest, TheSameIdsInAnotherOrderPurgeNothingButAreStoredWithTheirBadges) {
    UserConfig config;
    config.ingest(Value::object({{"newPlaylistIds", Value::list({"p1", "p2"})}}));
    hidden->changeProperty("_hidden", Value(true));
    updates.clear();

    config.ingest(Value::object({{"newPlaylistIds", Value::list({"p2", "p1", "p2"})},
                                 {"availableBadges", Value::list({Value::object({{"token", "gold"}, {"vip", true}})})}}));
    EXPECT_EQ(config.getNewPlaylistsIds(), (Ids{"p1", "p2"}));
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(shop.purges, 1);
    EXPECT_TRUE(BadgeConfig::isRareBadge("gold"));
    EXPECT_EQ(stored(), "{\"newPlaylistIds\":[\"p2\",\"p1\",\"p2\"],\"availableBadges\":[{\"token\":\"gold\",\"vip\":true}]}");
}

TEST_F(UserConfigTest, OnlyTheSecondKeyNameIsTakenNowAndRestoresAsEmptyAtTheNextStart) {
    {
        UserConfig config;
        config.ingest(Value::object({{"newPlaylistsIds", Value::list({"x"})}}));
        EXPECT_EQ(config.getNewPlaylistsIds(), Ids{"x"});
        config.ingest(Value::object({{"newPlaylistIds", "not a list"}}));
        EXPECT_EQ(config.getNewPlaylistsIds(), Ids{"x"}) << "without either list the list stays";
        config.ingest(Value());
        EXPECT_EQ(stored(), "{\"newPlaylistIds\":\"not a list\"}") << "null changes nothing";
        config.ingest(Value::object({{"newPlaylistsIds", Value::list({"x"})}}));
    }
    UserConfig next;
    EXPECT_TRUE(next.getNewPlaylistsIds().empty());
}

TEST_F(UserConfigTest, LogoutEmptiesTheListAndDeletesTheStoredObject) {
    UserConfig config;
    config.ingest(Value::object({{"newPlaylistIds", Value::list({"p1"})}}));
    MobileAuthController::instance().loggedOut.dispatch(false);
    EXPECT_TRUE(config.getNewPlaylistsIds().empty());
    EXPECT_EQ(stored(), "none");
}

}  // namespace
}  // namespace qx
