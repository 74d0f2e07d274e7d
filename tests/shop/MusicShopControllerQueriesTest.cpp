/*
 * Checks the read side of the music shop controller against one small catalogue of thirteen
 * playlists, loaded anew for each catalogue test: text search, lists by category and region,
 * hidden playlists, the jobs a cache rebuild queues, and the comparison functions used for
 * sorting. The queries read what the load or an explicit rebuild has prepared, so a test that
 * hides a playlist or rebuilds does so before it asks again. The last test stands apart: it reads
 * the data file of built-in names and recomputes its values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/async/Scheduler.h"
#include "platform/DiacriticsFolder.h"
#include "platform/FileSystem.h"
#include "platform/TextCase.h"
#include "shop/CatalogFixture.h"
#include "shop/ShopUIUtils.h"

namespace qx {
namespace {

using Names = std::vector<std::string>;

class CatalogQueriesTest : public test::CatalogFixture {
protected:
    // The names each hit a rule: accents, ß and Æ, straight and curly apostrophes, swapped words
    // in 5 and 6, lower against upper case in 12 and 13. Records 10 and 11 share a region, but 11
    // is also international.
    CatalogQueriesTest() {
        loadList(listReply(Value::list({
            record("1", "Beyoncé"),
            record("2", "Beyonce Live"),
            record("3", "Straße Hits"),
            record("4", "Æther Rock"),
            record("5", "Rock Classics", {{"categories", Value::list({"rock"})}}),
            record("6", "Classic Rock", {{"categories", Value::list({"rock", "artist"})}}),
            record("7", "Alternative Rock", {{"categories", Value::list({"rock"})}}),
            record("8", "Guns N' Roses", {{"categories", Value::list({"artist"})}}),
            record("9", "Summer Lovin\u2019 Hits"),
            record("10", "Top France", {{"locales", Value::list({"fr-FR"})}}),
            record("11", "World Hits", {{"international", true}, {"locales", Value::list({"fr-FR", "en-US"})}}),
            record("12", "zulu"),
            record("13", "Zebra"),
        })));
    }
    Names search(const std::string& query) { return names(shop().getPlaylistsByTextSearch(query)); }
};

TEST_F(CatalogQueriesTest, SearchFoldsAccentsAndCaseAndNeedsEveryWordInAnyOrder) {
    const struct {
        const char* query;
        Names found;
    } cases[] = {
        {"beyonce", {"Beyoncé", "Beyonce Live"}},
        {"BEYONCÉ", {"Beyoncé", "Beyonce Live"}},
        {"strasse", {"Straße Hits"}},
        {"aether", {"Æther Rock"}},
        {"rock classic", {"Classic Rock", "Rock Classics"}},
        {"classic rock", {"Classic Rock", "Rock Classics"}},
        {"classic\trock", {"Classic Rock", "Rock Classics"}},
        {"  classic   rock ", {"Classic Rock", "Rock Classics"}},
        {"rock jazz", {}},
        {"", {}},
        // A name from the built-in table is found without its apostrophe...
        {"guns n roses", {"Guns N' Roses"}},
        // ... one outside it with the apostrophe, typed either way.
        {"lovin' hits", {"Summer Lovin\u2019 Hits"}},
        {"lovin\u2019", {"Summer Lovin\u2019 Hits"}},
    };
    // The lists are compared in order, so a case fixes the sorting too: "rock classic" gives
    // Classic Rock before Rock Classics, although the latter was loaded first. It also shows that
    // "classic" matches inside "Classics".
    for (const auto& c : cases) EXPECT_EQ(search(c.query), c.found) << "query: " << c.query;
}

TEST_F(CatalogQueriesTest, SpacesAloneGiveEveryShopPlaylistInCodeUnitOrderAndQueriesAreRemembered) {
    const Names all = search("   ");
    EXPECT_EQ(all.size(), 13u);
    EXPECT_EQ(all.front(), "Æther Rock") << "'ae' comes before 'al'";
    // Code units, not collation: "zebra" and "zulu" by their letters, all lower case.
    EXPECT_EQ(Names(all.end() - 2, all.end()), (Names{"Zebra", "zulu"}));
    const auto first = shop().getPlaylistsByTextSearch("rock");
    // These comparisons are by identity, not content: the same query text must return the very
    // list remembered before, while "Rock" gets a list of its own with equal names.
    EXPECT_EQ(shop().getPlaylistsByTextSearch("rock"), first);
    EXPECT_NE(shop().getPlaylistsByTextSearch("Rock"), first) << "remembered separately...";
    EXPECT_EQ(names(shop().getPlaylistsByTextSearch("Rock")), names(first)) << "...with the same playlists";
    // A rebuild forgets the remembered results, so that a changed catalogue is not answered from
    // an old list.
    shop().buildCatalogCachesAsync();
    EXPECT_NE(shop().getPlaylistsByTextSearch("rock"), first);
}

TEST_F(CatalogQueriesTest, CategoryAndRegionListsPutArtistsLast) {
    // Classic Rock carries "artist" besides "rock", so it goes last even though its name sorts
    // before Rock Classics.
    EXPECT_EQ(names(shop().getPlaylistsByCategory("rock")), (Names{"Alternative Rock", "Rock Classics", "Classic Rock"}));
    const Names all = names(shop().getPlaylistsByCategory(MusicShopCategory::ALL_ID));
    EXPECT_EQ(all.size(), 13u);
    // With Æ sorted as "ae" the order is Æther Rock, Alternative Rock, Beyoncé, Beyonce Live, then
    // Classic Rock at index 4.
    EXPECT_EQ(all[4], "Classic Rock") << "artists mixed in by name";
    // World Hits names fr-FR as well but is international, which keeps it out of the region's
    // list.
    EXPECT_EQ(names(shop().getPlaylistsByLocale("fr-FR")), (Names{"Top France"}));
    // A region without playlists gives an empty list, not null, so callers can dereference the
    // result.
    EXPECT_TRUE(shop().getPlaylistsByLocale("de-DE")->empty());
    // Regions come in the order they are first met, without repeats; en-US counts although an
    // international playlist brings it.
    EXPECT_EQ(shop().availableLocales(), (Names{"fr-FR", "en-US"}));
}

TEST_F(CatalogQueriesTest, AHiddenPlaylistIsFoundOnlyByIdIncludingHiddenAndInNoNewList) {
    // The mark is set on the stored playlist after the caches were built and no rebuild follows,
    // so the queries below have to heed it when they run.
    stored("1")->changeProperty("_hidden", Value(true));
    EXPECT_FALSE(shop().getPlaylistById("1"));
    EXPECT_TRUE(shop().getPlaylistByIdIncludeHidden("1"));
    EXPECT_FALSE(shop().isPlaylistShoppable("1"));
    EXPECT_TRUE(shop().isPlaylistShoppable("2"));
    EXPECT_EQ(search("beyonce"), (Names{"Beyonce Live"}));
    EXPECT_EQ(shop().getAllPlaylists(true).size(), 13u);
    EXPECT_EQ(shop().getPlaylistsForShop().size(), 12u);
}

TEST_F(CatalogQueriesTest, TheRebuildQueuesTheNamesOutsideTheBuiltInTableOnce) {
    // Empties the queue first, so the count covers this rebuild and not jobs from the load in the
    // fixture.
    Scheduler::resetInstance();
    shop().buildCatalogCachesAsync();
    // "Beyoncé", "Classic Rock" and "Guns N' Roses" are built-in names; the ten others are
    // queued, one job per name.
    EXPECT_EQ(Scheduler::instance().size(), 10u);
    Scheduler::cancelByName(std::string("Normalize Zebra"));
    EXPECT_EQ(Scheduler::instance().size(), 9u);
}

TEST_F(CatalogQueriesTest, Orderings) {
    auto make = [](const std::string& id, const std::string& name, std::initializer_list<ValueObject::Entry> extra) {
        return MusicShopController::processPlaylistData(record(id, name, extra));
    };
    auto a = make("a", "Alpha", {{"displayTimestamp", 100}, {"buyCount", 5}, {"createdAt", "20"}});
    auto b = make("b", "Beta", {{"displayTimestamp", 200}, {"buyCount", 9}, {"createdAt", "10"}});
    auto none = make("n", "None", {});
    MusicShopController& s = shop();
    // The result is the second time minus the first, 200 - 100 = 100; a positive value puts the
    // second playlist in front.
    EXPECT_EQ(s.sortOnDisplayTimestamp(*a, *b), 100) << "newest first";
    // A missing time on either side makes the two equal instead of counting as 0, which would give
    // -100 here.
    EXPECT_EQ(s.sortOnDisplayTimestamp(*a, *none), 0);
    EXPECT_EQ(s.sortOnDisplayTimestamp(*none, *b), 0);
    EXPECT_EQ(s.sortOnMasteryRaceTimestamp(*a, *b), 100);
    EXPECT_LT(s.sortOnMasteryRaceTimestamp(*a, *make("a2", "Alpha2", {{"displayTimestamp", 100}})), 0) << "then by name";
    EXPECT_GT(ShopUIUtils::popularCompare(*a, *b), 0);
    // Release order first, then the race time, then the release dates, then the name.
    b->changeProperty("_newReleaseOrder", Value(0));
    // Only b has a release order, and even the value 0 counts as one and puts b first.
    EXPECT_GT(s.sortByReReleaseOrder(*a, *b), 0);
    auto c = make("c", "Same", {{"displayTimestamp", 100}, {"createdAt", "10"}});
    auto d = make("d", "Same", {{"displayTimestamp", 100}, {"createdAt", "30"}});
    // Equal times and equal names leave the creation dates to decide: 30 is newer than 10, so d
    // goes first.
    EXPECT_GT(s.sortByReReleaseOrder(*c, *d), 0);
    EXPECT_EQ(s.sortByReReleaseOrder(*c, *c), 0);
    EXPECT_EQ(s.sortByNewReleaseOrder(*a, *b), 100) << "the display time decides first";
}

// The built-in table: each value is its key lower-cased, without its first ASCII apostrophe,
// with its Latin letters folded.
TEST(KnownPlaylistNames, EveryValueIsTheNormalizedFormOfItsName) {
    const auto text = FileSystem::readFile(FileSystem::applicationDirectory() + "/" + MusicShopController::KNOWN_NAMES_FILE);
    ASSERT_TRUE(text);
    Either parsed = Json::parse(*text);
    ASSERT_TRUE(parsed.isRight());
    const ValueObject* table = parsed.getRight().asObject();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 695u);
    const DiacriticsFolder folder;
    int withApostrophe = 0;
    for (const auto& [name, value] : *table) {
        // Follows the steps of the rule in order. Only the first apostrophe goes, so a name with
        // two keeps its second one in the expected value.
        std::string expected = TextCase::toLower(name);
        if (const auto at = expected.find('\''); at != std::string::npos) {
            expected.erase(at, 1);
            ++withApostrophe;
        }
        EXPECT_EQ(value.toText(), folder.fold(expected)) << name;
    }
    // Makes sure the apostrophe branch really ran for a fair number of names; otherwise the loop
    // could pass without testing it.
    EXPECT_GT(withApostrophe, 10);
}

}  // namespace
}  // namespace qx
