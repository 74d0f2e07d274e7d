/*
 * Feeds server records and player data into the catalogue's models and checks the state they end
 * up in. Playlist records go through one static entry point that finds or creates the stored
 * object, so a pointer kept from an earlier record shows the effect of later ones. Race
 * membership, XP and activation also depend on the player's own record, which several tests create
 * halfway to compare the state before and after. The server clock and the language are changed by
 * hand where a rule depends on them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/util/CurrentLanguage.h"
#include "shop/CatalogFixture.h"
#include "shop/FeaturedPlaylist.h"
#include "shop/MusicShopCategory.h"
#include "shop/UserPlaylistInfo.h"
#include "support/FakePackSaleController.h"

namespace qx {
namespace {

using Ids = std::vector<std::string>;
using CatalogModelsTest = test::CatalogFixture;

// Returns the stored playlist itself, the same pointer for the same id, or null when the record
// has no id.
PlaylistPtr process(const Value& record) { return MusicShopController::processPlaylistData(record); }

TEST_F(CatalogModelsTest, ARecordMakesOrUpdatesTheStoredPlaylistKeyByKey) {
    // The id is taken from genreId first and from id only when genreId is missing, so {"id": "x",
    // "genreId": "g"} is stored as "g".
    EXPECT_FALSE(process(Value::object({{"genreName", "No id"}})));
    EXPECT_EQ(process(Value::object({{"id", "only-id"}}))->getId(), "only-id");
    EXPECT_EQ(process(Value::object({{"id", "x"}, {"genreId", "g"}}))->getId(), "g");
    // Server-layer callers (party data) reach it through the installed catalogue.
    ASSERT_EQ(IMusicShopController::installed(), &shop());
    const PlaylistPtr party = IMusicShopController::installed()->storePlaylistData(record("party", "Party"));
    EXPECT_EQ(party, stored("party"));
    EXPECT_TRUE(party);

    // Covers the conversions in one record: the price 250.9 is cut to 250, the numeric createdAt
    // becomes text, "artist" among the categories marks an artist playlist, and displayTimestamp
    // serves as the race time as long as no masteryRaceTimestamp has come.
    PlaylistPtr p = process(record("p", "Pop", {{"picUrl", "pop.png"}, {"basePrice", 250.9}, {"buyCount", 12},
                                               {"categories", Value::list({"pop", "artist"})}, {"createdAt", 1600000000},
                                               {"displayTimestamp", NOW - 1}, {"description", "d"}}));
    EXPECT_FALSE(p->hidden()) << "met outside the list, it is shown unless its record says otherwise";
    EXPECT_EQ(p->picUrl(), Playlist::PIC_URL_PREFIX() + "pop.png");
    EXPECT_EQ(p->basePrice(), 250);
    EXPECT_EQ(p->buyCount(), 12u);
    EXPECT_TRUE(p->isArtistPlaylist());
    EXPECT_EQ(p->releaseDate(), "1600000000");
    EXPECT_TRUE(p->locales().empty());
    EXPECT_EQ(p->newReleaseOrder(), Playlist::NO_RELEASE_ORDER);
    EXPECT_EQ(p->masteryRaceTimestamp(), NOW - 1);

    // A second record changes only its keys; its lists replace the old ones.
    EXPECT_EQ(process(record("p", "Pop!", {{"categories", Value::list({"pop"})}, {"masteryRaceTimestamp", NOW + 5}})), p);
    // The second record has no price or description, so those keep their earlier values, while its
    // category list without "artist" replaces the old one whole.
    EXPECT_EQ(p->name(), "Pop!");
    EXPECT_EQ(p->basePrice(), 250);
    EXPECT_EQ(p->description(), "d");
    EXPECT_FALSE(p->isArtistPlaylist());
    EXPECT_EQ(p->masteryRaceTimestamp(), NOW + 5);
    process(record("p", "Pop!", {{"masteryRaceTimestamp", 0}}));
    EXPECT_EQ(p->masteryRaceTimestamp(), NOW + 5) << "0 changes nothing";
}

TEST_F(CatalogModelsTest, LocalesLoseTheirFirstSpecialAndInternationalPlaylistsShareTheFirstList) {
    // Kept in a variable because processing edits the list in place. Only one leading "special-"
    // is removed, so "special-special-fr-FR" becomes "special-fr-FR".
    Value locales = Value::list({"special-en-US", "special-special-fr-FR"});
    PlaylistPtr regional = process(record("r", "R", {{"locales", locales}}));
    EXPECT_EQ(locales, Value::list({"en-US", "special-fr-FR"})) << "the record's own list is edited";
    EXPECT_TRUE(regional->hasLocale("en-US"));

    // Order matters from here on. "s" comes first and has a single locale, so it doesn't become
    // the shared list; "i1" with two locales does, and "i2" then gets that list in place of its
    // own.
    PlaylistPtr single = process(record("s", "S", {{"international", true}, {"locales", Value::list({"pt-BR"})}}));
    EXPECT_EQ(single->locales(), Ids{"pt-BR"}) << "a new record with one locale keeps its own";
    PlaylistPtr first = process(record("i1", "I1", {{"international", true}, {"locales", Value::list({"en-US", "en-GB"})}}));
    PlaylistPtr second = process(record("i2", "I2", {{"international", true}, {"locales", Value::list({"de-DE", "fr-FR"})}}));
    EXPECT_EQ(second->locales(), (Ids{"en-US", "en-GB"}));
    // Compares addresses, not contents: both playlists refer to the same list object.
    EXPECT_EQ(&first->locales(), &second->locales()) << "one list";
    // This record has no international key, so the flag stored earlier decides and "s" switches to
    // the shared list. The next record says false itself, which overrides the stored flag and
    // restores its own locale.
    process(record("s", "S", {{"locales", Value::list({"pt-BR"})}}));
    EXPECT_EQ(single->locales(), (Ids{"en-US", "en-GB"})) << "a stored international playlist takes it";
    process(record("s", "S", {{"international", false}, {"locales", Value::list({"pt-BR"})}}));
    EXPECT_EQ(single->locales(), Ids{"pt-BR"}) << "judged by the record's own flag";
}

TEST_F(CatalogModelsTest, AReReleaseStartsTenSecondsBeforeItsRaceAndDecidesWhoHasJoined) {
    // The race is at NOW + 10 and the start lies 10 seconds earlier, exactly at NOW, which already
    // counts as started. One second before, at NOW - 1, it does not.
    PlaylistPtr p = process(record("r", "Re", {{"isRerelease", true}, {"masteryRaceTimestamp", NOW + 10}}));
    EXPECT_TRUE(p->reReleaseStarted());
    TimeUtil::setServerTime(NOW - 1);
    EXPECT_FALSE(p->reReleaseStarted());
    EXPECT_FALSE(p->hasJoinedMasteryRace());
    TimeUtil::setServerTime(NOW);
    // A re-release without a race time never counts as started, whatever the clock says.
    EXPECT_FALSE(process(record("none", "None", {{"isRerelease", true}}))->reReleaseStarted());

    EXPECT_TRUE(p->hasJoinedMasteryRace()) << "no player record";
    auto user = makePlayer(Value(), Value::object({{"notOwnGenres", Value::object({{"r", Value::object({{"level", 0}})}})}}));
    EXPECT_TRUE(p->hasJoinedMasteryRace()) << "0 XP";
    auto record = user->getUserPlaylistInfo("r");
    // Going from 0 to 40 XP is the first gain, and the playlist reads its XP from this same
    // record.
    record->updateXp(40);
    EXPECT_TRUE(p->hasJoinedMasteryRace()) << "the first XP of a started re-release joins the race";
    EXPECT_EQ(p->userXP(), 40);

    // The local variable record hides the fixture's helper of that name, hence the qualified call.
    PlaylistPtr q = process(::qx::test::CatalogFixture::record("q", "Q", {{"isRerelease", true}, {"masteryRaceTimestamp", NOW}}));
    auto other = user->getUserPlaylistInfo("q", true);
    other->updateXp(5);
    other->updateXp(9);
    EXPECT_TRUE(q->hasJoinedMasteryRace());
    // Clears the membership by hand, because the step from 0 to 5 XP has already set it. The step
    // from 9 to 12 must then leave it false, since joining hangs on leaving 0.
    q->changeProperty("_hasJoinedMasteryRace", Value(false));
    other->updateXp(12);
    EXPECT_FALSE(q->hasJoinedMasteryRace()) << "from some XP to more does not join";
    EXPECT_TRUE(process(::qx::test::CatalogFixture::record("m", "M", {{"hasMasteryRace", true}}))->hasJoinedMasteryRace());
}

TEST_F(CatalogModelsTest, ActivationIsTheOwnedRecordsElseTheModelsOwn) {
    auto user = makePlayer(Value(), Value::object({{"genres", Value::object({{"own", Value::object({{"level", 1}, {"activated", false}})}})}}));
    PlaylistPtr owned = process(record("own", "Own"));
    PlaylistPtr shop = process(record("shop", "Shop"));
    // For an owned playlist the model only passes the value through: setting it changes the
    // player's record, and a change made on the record shows in the model.
    owned->setIsActivated(true);
    EXPECT_TRUE(user->getOwnedPlaylistInfo("own")->activated());
    EXPECT_TRUE(owned->getIsActivated());
    user->getOwnedPlaylistInfo("own")->setActivated(false);
    EXPECT_FALSE(owned->getIsActivated());
    // The player doesn't own this one, so the model holds the value itself until
    // updateFromUserInfo overwrites it with the given false.
    shop->setIsActivated(true);
    EXPECT_TRUE(shop->getIsActivated());
    shop->updateFromUserInfo(UserPlaylistInfo("shop", 0, false));
    EXPECT_FALSE(shop->getIsActivated());
    EXPECT_EQ(shop->userXP(), 0);
    EXPECT_TRUE(user->getUserPlaylistInfo("shop")) << "a record is made for it";
}

TEST_F(CatalogModelsTest, FeaturedPlaylistsReadTheirKeysInOrderAndStopAtTheFirstMissing) {
    // The expected type stays "nothing" until a record has been read completely, while name and id
    // keep what was read before the stop. The order is type, name, id, then the key that the type
    // demands: the first case has a name, but it stays empty because type is missing. A null error
    // marks the complete record.
    const struct {
        Value object;
        const char* type;
        const char* name;
        const char* id;
        const char* error;
    } cases[] = {
        {Value::object({{"name", "N"}}), "nothing", "", "", "Missing type"},
        {Value::object({{"type", "free"}, {"id", "1"}}), "nothing", "", "", "Missing name"},
        {Value::object({{"type", "free"}, {"name", "N"}}), "nothing", "N", "", "Missing id"},
        {Value::object({{"type", "sponsored"}, {"name", "N"}, {"id", "1"}}), "nothing", "N", "1", "Missing sponsorImage"},
        {Value::object({{"type", "purchase"}, {"name", "N"}, {"id", "1"}}), "nothing", "N", "1", "Missing price"},
        {Value::object({{"type", "purchase"}, {"name", "N"}, {"id", "1"}, {"price", 300}, {"ref", "r"}}), "purchase", "N", "1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Json::stringify(c.object));
        // The log collects over the cases, so it is emptied for the count of exactly one entry to
        // hold.
        clientLogs.entries.clear();
        FeaturedPlaylist offer(c.object);
        EXPECT_EQ(offer.getType(), c.type);
        EXPECT_EQ(offer.getName(), c.name);
        EXPECT_EQ(offer.getId(), c.id);
        if (c.error) {
            ASSERT_EQ(clientLogs.entries.size(), 1u);
            EXPECT_EQ(clientLogs.entries[0].message, std::string("FeaturedPlaylist deserialization :: ") + c.error);
        } else {
            EXPECT_TRUE(clientLogs.entries.empty());
            EXPECT_EQ(offer.getPrice(), 300);
            EXPECT_EQ(offer.getRef(), std::string("r"));
        }
    }
}

TEST_F(CatalogModelsTest, AFeaturedPlaylistFromTheCatalogueIsFreeOrAtItsSalePrice) {
    // The sale price 120 differs from the base price 300, so the check shows which of the two a
    // purchase offer takes. Without the second argument the offer is free at price 0.
    packSale.prices["p"] = 120;
    PlaylistPtr p = process(record("p", "Pop", {{"basePrice", 300}}));
    auto free = FeaturedPlaylist::createFromPlaylist(*p);
    EXPECT_EQ(free->getType(), "free");
    EXPECT_EQ(free->getPrice(), 0);
    auto bought = FeaturedPlaylist::createFromPlaylist(*p, true, FeaturedPlaylist::ORIGIN_NEW_RELEASE);
    EXPECT_EQ(bought->getType(), "purchase");
    EXPECT_EQ(bought->getPrice(), 120);
    EXPECT_EQ(bought->getOrigin(), 2);
    EXPECT_EQ(bought->getName(), "Pop");
}

TEST_F(CatalogModelsTest, LocalizedModelsFollowTheLanguageUntilTheyAreRemoved) {
    std::string language = "fr";
    // The source is asked whenever a label is read, so assigning the variable is enough to switch.
    // "de" has no entry in the label and falls back to "en".
    CurrentLanguage::setSource([&] { return language; });
    auto category = std::make_shared<MusicShopCategory>("c");
    category->changeProperty("_label", Value::object({{"fr", "Années 80"}, {"en", "80s"}}));
    Vono::store().updateModel(category, true);
    EXPECT_EQ(category->label(), std::string("Années 80"));
    language = "de";
    EXPECT_EQ(category->label(), std::string("80s"));
    {
        auto unlabelled = std::make_shared<MusicShopCategory>("u");
        // Neither the current "de" nor the fallback "en" is there, so there is no label; the
        // Italian text is not used as a last resort.
        unlabelled->changeProperty("_label", Value::object({{"it", "Anni 80"}}));
        EXPECT_FALSE(unlabelled->label());
    }

    int updates = 0;
    // Counts store updates of categories. The unlabelled one was never stored, so a language
    // change accounts for a single update, that of "c".
    Vono::store().updated<MusicShopCategory>().add([&](const VonoModelPtr&) { ++updates; }, owner);
    CurrentLanguage::changed().dispatch("de");
    EXPECT_EQ(updates, 1) << "dispatched at once";
    // Removal must also end the reaction to language changes. Otherwise the second dispatch would
    // update the model and put it back into the store.
    category->remove(vono_sdk);
    CurrentLanguage::changed().dispatch("it");
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(Vono::store().getModel<MusicShopCategory>("c")) << "a removed model does not come back";
}

}  // namespace
}  // namespace qx
