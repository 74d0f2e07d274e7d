/*
 * Drives the onboarding's playlist choice with a config matrix of decades by genres and compares
 * the resulting id lists, order included. A typical test stores a config with initOwn, then calls
 * choose, which sets genres and decade and reads the list back. Flags, age, gender and owned
 * playlists decide how many ids come back and from which source: six for a new player and three
 * for an active one, unless the config gives another quantity. The object under test is built
 * lazily from the stored config, so the order of initOwn, reset and choose matters.
 */
#include <gtest/gtest.h>

#include "ftue/PlaylistPersonalizationService.h"
#include "server/UserFlagsController.h"
#include "ftue/OnboardingPlaylistsFixture.h"

namespace qx {
namespace {

using test::Ids;

// Genres rock, pop and rap; the 1980s lists r1-r4, p1-p4, a1-a4; the any-decade lists start
// with R, P and A.
class PlaylistPersonalizationServiceTest : public test::OnboardingPlaylistsFixture {
protected:
    void initMatrix(Value demographics = Value::list(), Value defaults = Value::list()) {
        Value decades = Value::list({decade("all", {{"rock", {"R", "R2"}}, {"pop", {"P"}}, {"rap", {"A"}}}),
                                     decade("decades.1980", {{"rock", {"r1", "r2", "r3", "r4"}},
                                                             {"pop", {"p1", "p2", "p3", "p4"}},
                                                             {"rap", {"a1", "a2", "a3", "a4"}}})});
        service.init(config(decades, demographics, defaults));
    }
    // An empty decadeId means no decade and passes nullptr; with empty genres too, the call is a
    // skip. The choice is set first because the list read afterwards is made from it.
    Ids choose(const Ids& genres, const std::string& decadeId) {
        personalization().setSelectedGenreAndDecadeCategories(categories(genres),
                                                              decadeId.empty() ? nullptr : category(decadeId));
        return idsOf(personalization().getPersonalizedPlaylists());
    }
    // The service's own personalization, reached through a second one over the same player and
    // configuration (the service hands out only its lists).
    PlaylistPersonalizationService& personalization() {
        // Built on first use from whatever _config holds at that moment, so initOwn has to come
        // earlier. Later calls return the same object even if _config has changed since; only
        // resetting the pointer gives a new one.
        if (!_personalization) {
            _personalization = std::make_unique<PlaylistPersonalizationService>(user, service);
            _personalization->init(_config);
        }
        return *_personalization;
    }
    // Stores the config for the lazily built personalization and gives the same value to service,
    // so both work from one matrix. A personalization that already exists is not touched.
    void initOwn(Value cfg) {
        _config = cfg;
        service.init(cfg);
    }

    Value _config;
    std::unique_ptr<PlaylistPersonalizationService> _personalization;
};

TEST_F(PlaylistPersonalizationServiceTest, AChoiceTakesEssentialsForNewPlayersThenTheDecadeListsInTurn) {
    struct Case {
        const char* name;
        const char* categoryFlag;
        Ids owned;
        Ids expected;
    };
    // The new player's six are the first any-decade playlist of each genre, then one round over
    // the 1980s lists. The active player gets no any-decade ones, just one round of three. Owning
    // r1 uses up rock's first turn instead of moving r2 forward, hence p1, a1 and only then r2.
    const Case cases[] = {
        {"new player, 6", "isNewUserQX2", {}, {"R", "P", "A", "r1", "p1", "a1"}},
        {"active player, 3", "isQX2ActiveFromQX1", {}, {"r1", "p1", "a1"}},
        {"active player owning r1", "isQX2ActiveFromQX1", {"r1"}, {"p1", "a1", "r2"}},
        {"past the onboarding: none", "ftueCompleted", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->setFlags(Value::object({{c.categoryFlag, true}}));
        own(c.owned);
        // Without the reset, choose would go on with the object built from the previous case's
        // config.
        _personalization.reset();
        Value decades = Value::list({decade("all", {{"rock", {"R", "R2"}}, {"pop", {"P"}}, {"rap", {"A"}}}),
                                     decade("decades.1980", {{"rock", {"r1", "r2", "r3", "r4"}},
                                                             {"pop", {"p1", "p2", "p3", "p4"}},
                                                             {"rap", {"a1", "a2", "a3", "a4"}}})});
        initOwn(config(decades));
        EXPECT_EQ(choose({"rock", "pop", "rap"}, "decades.1980"), c.expected);
    }
}

TEST_F(PlaylistPersonalizationServiceTest, CopiesInterleaveAndAnEmptiedCopysSuccessorWaitsForTheNextPass) {
    user->setFlags(Value::object({{"isQX2ActiveFromQX1", true}}));
    Value decades = Value::list({decade("all", {{"a", {"x"}}, {"b", {"y"}}, {"c", {"z"}}}),
                                 decade("decades.1990", {{"a", {"a1", "a2", "a3"}}, {"b", {"b1"}}, {"c", {"c1", "c2", "c3"}}})});
    Value cfg = config(decades);
    // Raises the active player's quantity to 7, the number of ids in the 1990s row (3 + 1 + 3), so
    // the order can be followed until the lists run out.
    cfg.asObject()->at("playlistPersonalizationData").set("activeUserQuantity", 7);
    initOwn(cfg);
    // Pass one takes a1, b1, c1. Pass two takes a2, finds b empty and removes it, which makes the
    // walk step over c. Pass three takes a3 and c2. Pass four finds a empty and steps over c
    // again, and pass five takes c3. If c kept its turn in pass two, the list would go on a2, c2,
    // a3, c3.
    EXPECT_EQ(choose({"a", "b", "c"}, "decades.1990"), (Ids{"a1", "b1", "c1", "a2", "a3", "c2", "c3"}));
}

TEST_F(PlaylistPersonalizationServiceTest, TooFewUnownedCandidatesGiveAnEmptyList) {
    user->setFlags(Value::object({{"isQX2ActiveFromQX1", true}}));
    initOwn(config(Value::list({decade("all", {{"rock", {"R"}}}), decade("decades.1980", {{"rock", {"r1"}}})})));
    own({"R"});
    // Only r1 is not owned in the whole catalogue: 1 of 3.
    EXPECT_EQ(choose({"rock"}, "decades.1980"), (Ids{}));
    // Two more unowned playlists make up the three that are needed. They are registered as z9 then
    // z8 but follow r1 in id order, and the existing personalization sees them without a new init.
    playlist("z9");
    playlist("z8");
    EXPECT_EQ(choose({"rock"}, "decades.1980"), (Ids{"r1", "z8", "z9"}));
}

TEST_F(PlaylistPersonalizationServiceTest, ASkipUsesTheDemographicDefaultsThenTheFallbacks) {
    // The entries rise by maxAge, and the one used is the first whose maxAge is not below the age:
    // for 20, the entries of 0 and 17 are too low and 24 fits.
    const Value demographics = Value::list({
        Value::object({{"maxAge", 0}, {"female", list({"f0"})}, {"male", list({"m0"})}}),
        Value::object({{"maxAge", 17}, {"female", list({"f17"})}, {"male", list({"m17"})}}),
        Value::object({{"maxAge", 24}, {"female", list({"f24", "g24"})}, {"male", list({"m24"})}}),
        Value::object({{"maxAge", 999}, {"female", list({"f999"})}, {"male", list({"m999"})}}),
    });
    for (const char* id : {"f0", "m0", "f17", "m17", "f24", "g24", "m24", "f999", "m999", "d1", "d2"}) playlist(id);
    struct Case {
        const char* name;
        int age;
        const char* gender;
        Ids first;
    };
    // The last case has an age that would fall under 999, but without a gender neither list of
    // that entry can be picked, so the general defaults are used.
    const Case cases[] = {
        {"20, female: the entry of 24", 20, "female", {"f24", "g24"}},
        {"no age, male: the entry of 0", 0, "male", {"m0"}},
        {"a negative age counts as 0", -5, "female", {"f0"}},
        {"no gender: the defaults", 30, "", {"d1", "d2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->updateWithObject(Value::object({{"age", c.age}, {"gender", c.gender}}), false);
        _personalization.reset();
        initOwn(config(Value::list({decade("all", {{"rock", {"R", "R2"}}, {"pop", {"P"}}})}), demographics,
                       list({"d1", "d2"})));
        const Ids got = choose({}, "");
        // The chosen defaults are only one or two ids, so fallbacks have to fill the rest of the
        // six. Asserting the size first also keeps the iterator range and the index below within
        // the list.
        ASSERT_EQ(got.size(), 6u);
        EXPECT_EQ(Ids(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(c.first.size())), c.first);
        // Then the any-decade playlists, in row order.
        EXPECT_EQ(got[c.first.size()], "R");
    }
}

TEST_F(PlaylistPersonalizationServiceTest, TwoDefaultsAndSixWantedAddFourFallbacksUnownedAnyDecadeOnesFirst) {
    own({"R"});
    for (const char* id : {"d1", "d2", "n1", "s1"}) playlist(id);
    catalogue.releases = {playlist("n1")};
    initOwn(config(Value::list({decade("all", {{"rock", {"R", "R2"}}, {"pop", {"P"}}})}), Value::list(), list({"d1", "d2"})));
    // Six wanted less two defaults leaves four. R is owned and passed over, R2 and P come from the
    // any-decade row, n1 from the releases and s1 from the rest of the catalogue.
    EXPECT_EQ(choose({}, ""), (Ids{"d1", "d2", "R2", "P", "n1", "s1"}));
}

TEST_F(PlaylistPersonalizationServiceTest, ANewPlayerOwningEnoughGetsTheFirstOwnedOnASkip) {
    own({"o1", "o2", "o3", "o4", "o5", "o6", "o7"});
    initOwn(config(Value::list({decade("all", {{"rock", {"R"}}})}), Value::list(), list({"d1"})));
    // Seven owned playlists cover the six wanted, so the first six are returned in owned order, o7
    // is cut off and the default d1 is not used.
    EXPECT_EQ(choose({}, ""), (Ids{"o1", "o2", "o3", "o4", "o5", "o6"}));
}

TEST_F(PlaylistPersonalizationServiceTest, MissingDefaultsAndMatrixRowsAreLoggedAndContributeNothing) {
    // The config has neither demographic entries nor defaults, and its only row is the any-decade
    // one. The skip below therefore finds no defaults for the player, and the choice of the 1970s
    // finds no row.
    initOwn(config(Value::list({decade("all", {{"rock", {"R"}}})})));
    user->updateWithObject(Value::object({{"age", 40}, {"gender", "male"}}), false);
    choose({}, "");
    EXPECT_TRUE(logged("No Defaults for age = 40 and gender = male"));
    choose({"rock"}, "decades.1970");
    EXPECT_TRUE(logged("personalization matrix has no data for selected decade category"));
}

TEST_F(PlaylistPersonalizationServiceTest, TheMatrixDropsUnknownCategoriesAndPlaylistsWithAWarning) {
    Value cfg = config(Value::list({
        decade("all", {{"rock", {"R"}}}),
        Value::object({{"id", "decades.1850"}, {"genres", Value::list()}}),
        Value::object({{"id", "all"}, {"genres", Value::list({Value::object({{"id", "polka"}}), 7})}}),
    }));
    // Pushed into the finished value by hand and never passed to playlist(), so the id is unknown
    // to the catalogue when the matrix is read.
    cfg.asObject()->at("playlistPersonalizationData").get("decades")[0]["genres"][0]["playlistIds"].asList()->push_back(Value("ghost"));
    category("decades.1850");
    catalogue.categories.erase("decades.1850");
    initOwn(cfg);
    EXPECT_TRUE(logged("no category found with id = decades.1850"));
    EXPECT_TRUE(logged("No playlist with id = ghost"));
    EXPECT_TRUE(logged("no category for genre id = polka"));
    // The 1850s row is dropped for want of a category, and the "all" rows do not count as a
    // decade, so none is left. The bare number 7 among the genres does not stop the reading
    // either.
    EXPECT_TRUE(service.getDecades().empty());
}

TEST_F(PlaylistPersonalizationServiceTest, WithoutAnAnyDecadeRowThereAreNoGenres) {
    initOwn(config(Value::list({decade("decades.1980", {{"rock", {"r1"}}})})));
    // Genres are taken from the "all" row alone: rock in the 1980s row does not make up for its
    // absence.
    EXPECT_EQ(service.getGenres().error, std::optional<std::string>("No Genres!"));
    initOwn(config(Value::list({decade("all", {{"rock", {"R"}}, {"pop", {"P"}}}), decade("decades.1980", {{"rock", {"r1"}}})})));
    PlaylistService fresh(user);
    fresh.init(_config);
    EXPECT_FALSE(fresh.getGenres().error);
    EXPECT_EQ(fresh.getGenres().genres, categories({"rock", "pop"}));
    EXPECT_EQ(fresh.getDecades(), categories({"decades.1980"}));
}

TEST_F(PlaylistPersonalizationServiceTest, TheChoiceSetsThePreferencesAndPartyTypes) {
    // There is no 1980s row here, yet the chosen decade still reaches the preferences and, as
    // "80s", the party types. These follow the choice itself and do not depend on the matrix
    // having playlists for it.
    initOwn(config(Value::list({decade("all", {{"rock", {"R"}}, {"pop", {"P"}}, {"rap", {"A"}}})})));
    struct Case {
        const char* name;
        Ids genres;
        const char* decade;
        Value preferences;
        std::vector<std::string> partyTypes;
    };
    const Case cases[] = {
        {"choice", {"rock", "pop", "rap"}, "decades.1980", list({"rock", "pop", "rap", "decades.1980"}),
         {"rock", "pop", "rap", "80s", "flash"}},
        {"skip", {}, "", Value::list(), {"pop", "rock", "dance", "mix", "soundtrack", "country", "flash"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parties.calls.clear();
        choose(c.genres, c.decade);
        // Runs the work queued on the loop before the checks, so that the sending of the
        // preferences is counted. The calls were cleared for this case, so exactly one send is
        // expected for a choice and for a skip alike.
        loop().flush();
        EXPECT_EQ(user->getFlagValue("categoryPreferences"), c.preferences);
        EXPECT_EQ(user->partyTypesToDisplay(), c.partyTypes);
        EXPECT_EQ(parties.calls, (Ids{"sendPreferences"}));
    }
}

}  // namespace
}  // namespace qx
