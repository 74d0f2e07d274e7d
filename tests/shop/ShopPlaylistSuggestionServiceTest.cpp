#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "shop/CatalogFixture.h"
#include "shop/ShopPlaylistSuggestionService.h"

namespace qx {
namespace {

using Ids = std::vector<std::string>;
using S = ShopPlaylistSuggestionService;

Value owned(int xp) { return Value::object({{"level", xp}, {"activated", true}}); }

// A shop of rock, pop, jazz and 80s playlists with and without artists, each with its own buy
// count; the player owns "own" (rock, 10 XP) and "ownJ" (jazz, 100 XP) and has tried "tried".
class SuggestionTest : public test::CatalogFixture {
protected:
    SuggestionTest() {
        Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
        const auto cats = [](std::initializer_list<const char*> ids) {
            Value out = Value::list();
            for (const char* id : ids) out.push(id);
            return out;
        };
        loadList(listReply(Value::list({
            record("own", "Own", {{"categories", cats({"rock"})}, {"buyCount", 999}}),
            record("tried", "Tried", {{"categories", cats({"rock", "artist"})}, {"buyCount", 998}}),
            record("ownJ", "Own jazz", {{"categories", cats({"jazz"})}, {"buyCount", 0}}),
            record("rA", "Rock artist", {{"categories", cats({"rock", "artist"})}, {"buyCount", 50}}),
            record("rN", "Rock", {{"categories", cats({"rock"})}, {"buyCount", 40}}),
            record("pA", "Pop artist", {{"categories", cats({"pop", "artist"})}, {"buyCount", 30}}),
            record("pN", "Pop", {{"categories", cats({"pop"})}, {"buyCount", 60}}),
            record("jA", "Jazz artist", {{"categories", cats({"jazz", "artist"})}, {"buyCount", 20}}),
            record("jN", "Jazz", {{"categories", cats({"jazz"})}, {"buyCount", 25}}),
            record("d1", "Eighties", {{"categories", cats({"decades-80s"})}, {"buyCount", 70}}),
            record("d2", "New eighties", {{"categories", cats({"decades-80s"})}, {"buyCount", 2}}),
            record("wA", "Some artist", {{"categories", cats({"artist"})}, {"buyCount", 5}}),
            record("top", "Top", {{"buyCount", 500}}),
        })));
        stored("d2")->changeProperty("_newRelease", Value(true));
    }

    void player(const Value& preferences) {
        Value flags = Value::object();
        if (!preferences.isNull()) flags.set(S::CATEGORY_PREFERENCES_FLAG, preferences);
        makePlayer(flags, Value::object({{"genres", Value::object({{"own", owned(10)}, {"ownJ", owned(100)}})},
                                         {"playlistIdsTried", Value::list({"tried"})}}));
    }
    static Value prefs(std::initializer_list<const char*> ids) {
        Value out = Value::list();
        for (const char* id : ids) out.push(id);
        return out;
    }
    // The ids of that many suggestions, "-" for none.
    static Ids suggest(S& service, int count) {
        Ids out;
        for (int i = 0; i < count; ++i) {
            const PlaylistPtr p = service.getSuggestedPlaylist();
            out.push_back(p ? p->getId() : "-");
        }
        return out;
    }
    bool printed(const std::string& text) const {
        return std::any_of(console.begin(), console.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

TEST_F(SuggestionTest, TenStepsRotateOverThePreferencesWithTheirTests) {
    player(prefs({"rock", "pop", "jazz", "decades-80s"}));
    S service;
    const Ids expected = {
        "rA",   // 0: artist in P1 ("tried" is tried)
        "pN",   // 1: not artist in P2
        "jA",   // 2: artist in P3
        "d1",   // 3: any in P4
        "rN",   // 4: not artist in P1 ("own" is owned)
        "pA",   // 5: artist in P2
        "jN",   // 6: not artist in P3
        "wA",   // 7: artist in the whole shop, the others suggested
        "top",  // 8: not artist in the whole shop
        "d2",   // 9: new release in P4
    };
    EXPECT_EQ(suggest(service, 10), expected);
    EXPECT_TRUE(printed("selected trial playlist from index 3")) << testing::PrintToString(console);
    EXPECT_TRUE(printed("Eighties"));
    // Step 0 again: every rock artist was suggested, so it finds nothing and forgets them all,
    // after which steps 1 and 2 suggest "pN" and "jA" again.
    EXPECT_EQ(suggest(service, 3), (Ids{"-", "pN", "jA"}));
}

TEST_F(SuggestionTest, MissingPreferencesFallBackToTheMostMasteredCategory) {
    player(prefs({"rock", "pop"}));
    S service;
    // Jazz is the most mastered (100 XP against rock's 10).
    const Ids expected = {
        "rA", "pN",
        "jA",   // 2: artist in jazz
        "jN",   // 3: any in jazz
        "rN", "pA",
        "-",    // 6: not artist in jazz: only "jN", already suggested; the list is emptied
        "rA",   // 7: so an earlier suggestion comes back
        "top",  // 8
        "-",    // 9: no new release in jazz
    };
    EXPECT_EQ(suggest(service, 10), expected);

    const struct {
        const char* name;
        Value preferences;
    } empties[] = {{"no flag", Value()}, {"not a list", Value("rock")}, {"empty entries", prefs({"", "", "", ""})}};
    for (const auto& c : empties) {
        SessionProxy::resetInstance();
        player(c.preferences);
        S fresh;
        EXPECT_EQ(suggest(fresh, 2), (Ids{"jA", "jN"})) << c.name;
    }
}

TEST_F(SuggestionTest, WithoutAMasteredCategoryAMissingPreferenceMeansTheWholeShop) {
    makePlayer(Value::object({{S::CATEGORY_PREFERENCES_FLAG, prefs({"pop"})}}));
    S service;
    EXPECT_EQ(suggest(service, 4), (Ids{"pA", "own", "tried", "top"}));
}

TEST_F(SuggestionTest, ADecadePreferenceAllSearchesEveryShopPlaylist) {
    player(prefs({"rock", "pop", "jazz", "all"}));
    S service;
    const Ids firstFour = suggest(service, 4);
    EXPECT_EQ(firstFour[3], "top");
    suggest(service, 5);
    EXPECT_EQ(suggest(service, 1), Ids{"d2"}) << "the new release of the whole shop";
}

TEST_F(SuggestionTest, TheSearchSortsACopyAndSkipsOwnedTriedAndSuggested) {
    player(prefs({"rock"}));
    const Ids before = ids(*shop().getPlaylistsByCategory("rock"));
    S service;
    EXPECT_EQ(service.getSuggestedPlaylistForShuffle("rock")->getId(), "rA");
    EXPECT_EQ(ids(*shop().getPlaylistsByCategory("rock")), before) << "the catalogue's list keeps its order";
    EXPECT_EQ(service.getSuggestedPlaylistForShuffle(std::nullopt)->getId(), "top");
    EXPECT_EQ(service.getSuggestedPlaylistForShuffle("rock", [](const Playlist& p) { return p.getId() == "rN"; })->getId(),
              "rN");
    EXPECT_FALSE(service.getSuggestedPlaylistForShuffle("nothing-here"));
    EXPECT_FALSE(service.getSuggestedPlaylistForShuffle("rock", [](const Playlist&) { return false; }));
}

TEST_F(SuggestionTest, NewReleasesSeenThisWeekAreReadOnceAndNeverWritten) {
    player(prefs({"rock"}));
    fakes.storage->storeObject(S::NEW_RELEASE_SEEN_STORAGE_KEY, Value::object({{"d2", 1}}));
    S service;
    EXPECT_FALSE(service.suggestedNewReleaseFilter(*stored("d2")));
    EXPECT_FALSE(service.suggestedNewReleaseFilter(*stored("d1"))) << "not a new release";
    fakes.storage->remove(S::NEW_RELEASE_SEEN_STORAGE_KEY);
    EXPECT_FALSE(service.suggestedNewReleaseFilter(*stored("d2"))) << "read once per instance";
    S fresh;
    EXPECT_TRUE(fresh.suggestedNewReleaseFilter(*stored("d2"))) << "a missing file: nothing seen";
    suggest(fresh, 10);
    EXPECT_FALSE(fakes.storage->exists(S::NEW_RELEASE_SEEN_STORAGE_KEY));
}

TEST_F(SuggestionTest, WithoutASignedInPlayerThereIsNoSuggestion) {
    S service;
    EXPECT_FALSE(service.getSuggestedPlaylist());
    EXPECT_FALSE(service.getSuggestedPlaylistForShuffle("rock"));
    EXPECT_TRUE(printed("no signed-in player"));
    player(prefs({"rock"}));
    EXPECT_EQ(service.getSuggestedPlaylist()->getId(), "rA") << "the signed-out call did not count as a step";
}

}  // namespace
}  // namespace qx
