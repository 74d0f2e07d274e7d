/*
 * Checks how a genre gets its data: from a keyed object, from a playlist of the catalogue, and
 * from the current player and sale controller, which affect its price and experience. The player
 * comes from the session and the sale controller from a global slot, so the tests set these up
 * before they read the genre. Values set by hand before a fill show what the fill leaves alone.
 */
#include <gtest/gtest.h>

#include "app/config/GameConfig.h"
#include "quiz/Genre.h"
#include "quiz/Song.h"
#include "server/IPackSaleController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/Playlist.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

// A sale controller that halves every price; installed while it lives.
class HalfPriceSales : public IPackSaleController {
public:
    // Installing puts this object in a shared slot and the destructor empties that slot, so two of
    // these must not overlap in one test.
    HalfPriceSales() { install(this); }
    ~HalfPriceSales() override { install(nullptr); }
    void updateSale(const Value&) override {}
    // The price is 50 whatever the playlist, so a genre price of 50 in the test below comes from
    // here.
    int getCurrentPlaylistPrice(const Playlist&) override { return 50; }
};

using GenreTest = test::CoreFixture;

TEST_F(GenreTest, FillingFromAnObjectSetsOnlyTheKeysItHolds) {
    auto genre = Genre::createFromObject(Value::object({{"genreId", "g1"}, {"genreName", "Rock"}, {"price", 120},
                                                        {"level", 40}, {"profileLevel", 7}, {"picUrl", "p.png"},
                                                        {"dynamicPicUrl", "d.png"}, {"profilePlaylistSaved", true},
                                                        {"songs", Value::list({Value::object({{"artist", "A"}, {"title", "T"}})})}}));
    // Ownership, purchase order and sent number are set between the two fills, to show that the
    // second fill keeps what its object does not mention.
    genre->setIsOwned(true);
    genre->setPurchaseOrder(3);
    genre->setSentNumber(2);
    // Holds two keys that count, "genreId" and "activated", and two that must be ignored: "id"
    // does not replace the genre's id, and "user_xp" does not replace the 40 read from "level".
    genre->fillFromObject(Value::object({{"genreId", "g2"}, {"activated", true}, {"id", "other"}, {"user_xp", 999}}));
    EXPECT_EQ(genre->getId(), "g2");
    EXPECT_EQ(genre->id(), "g2");
    EXPECT_TRUE(genre->isActivated());
    EXPECT_EQ(genre->getName(), "Rock");
    EXPECT_EQ(genre->getPrice(), 120);
    EXPECT_EQ(genre->getXp(), 40) << "the experience comes only from \"level\"";
    EXPECT_EQ(genre->getProfileXp(), 7);
    EXPECT_EQ(genre->getPicUrl(), "p.png");
    EXPECT_EQ(genre->dynamicPicUrl(), "d.png");
    EXPECT_TRUE(genre->saved());
    EXPECT_TRUE(genre->isOwned());
    EXPECT_EQ(genre->getPurchaseOrder(), 3);
    EXPECT_EQ(genre->getSentNumber(), 2);
    ASSERT_TRUE(genre->getSongs());
    ASSERT_EQ(genre->getSongs()->size(), 1u);
    EXPECT_EQ(genre->getSongs()->at(0)->getArtist(), "A");
    // The written object carries just the id and the name, however much else was filled in.
    EXPECT_EQ(genre->toObject(), Value::object({{"genreId", "g2"}, {"genreName", "Rock"}}));

    // An object with "id" alone leaves the genre's id empty, since the id is read from "genreId".
    EXPECT_EQ(Genre::createFromObject(Value::object({{"id", "x"}}))->getId(), "");
    EXPECT_FALSE(Genre().getSongs());
}

TEST_F(GenreTest, FromAPlaylistTakesTheCatalogueFieldsAndTheCurrentSalePrice) {
    auto playlist = Playlist::fromObject(Value::object({{"id", "p1"}, {"name", "Pop"}, {"picUrl", "a.png"},
                                                        {"dynamicPicUrl", "b.png"}, {"activated", true}}));
    // The player's experience is that of their record of the playlist.
    auto user = std::make_shared<User>();
    // The record says level 33 and not activated while the playlist says activated. The checks
    // below expect 33 and activated, so the experience comes from the record and the activation
    // from the playlist.
    user->updateWithObject(Value::object({{"notOwnGenres", Value::object({{"p1", Value::object({{"level", 33}, {"activated", false}})}})}}),
                           false);
    SessionProxy::instance().setUser(user);
    HalfPriceSales sales;
    Genre genre;
    genre.setIsOwned(true);
    genre.setSentNumber(4);
    genre.fillFromPlaylist(*playlist);
    EXPECT_EQ(genre.getId(), "p1");
    EXPECT_EQ(genre.getName(), "Pop");
    EXPECT_EQ(genre.getPicUrl(), "a.png");
    EXPECT_EQ(genre.dynamicPicUrl(), "b.png");
    EXPECT_TRUE(genre.isActivated());
    EXPECT_EQ(genre.getXp(), 33);
    EXPECT_EQ(genre.getPrice(), 50);
    EXPECT_TRUE(genre.isOwned());
    EXPECT_EQ(genre.getSentNumber(), 4);
    EXPECT_EQ(Genre::fromPlaylist(*playlist)->getPrice(), 50);
}

TEST_F(GenreTest, ThePriceIsZeroWhileThePlayerHasAFreePlaylistToChoose) {
    auto genre = Genre::createFromObject(Value::object({{"genreId", "g1"}, {"price", 300}}));
    auto user = std::make_shared<User>();
    SessionProxy::instance().setUser(user);
    // The price is worked out at each read: the same genre gives 0 with one free playlist
    // available and its own 300 again once the number is back to 0, with no refill in between.
    user->setNumberOfFreePlaylistsAvailable(1);
    EXPECT_EQ(genre->getPrice(), 0);
    user->setNumberOfFreePlaylistsAvailable(0);
    EXPECT_EQ(genre->getPrice(), 300);
}

TEST_F(GenreTest, OpenGraphAddressesNeedAnId) {
    // A genre without an id gives no address at all, rather than one with an empty folder name.
    EXPECT_EQ(Genre().getOpenGraphUrl(), std::nullopt);
    EXPECT_EQ(Genre("g7").getOpenGraphUrl(), GameConfig::OPEN_GRAPH_OBJECT_DIRECTORY_URL() + "playlist/g7/");
    EXPECT_EQ(Genre::getOpenGraphUrlFromId("x"), GameConfig::OPEN_GRAPH_OBJECT_DIRECTORY_URL() + "playlist/x/");
}

}  // namespace
}  // namespace qx
