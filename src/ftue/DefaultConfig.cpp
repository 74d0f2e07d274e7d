/*
 * Generates the two built-in onboarding configurations from small tables instead of storing them
 * as documents. One builder assembles the sections, and a flag selects the test or the standard
 * variant. The playlist lists come from one rotation over three ids, shifted by the position of
 * the entry, so the result is the same on each call.
 */
#include "ftue/DefaultConfig.h"

#include <array>
#include <string>
#include <vector>

#include "core/sdk/Vono.h"

namespace qx {

namespace {

// The playlists of the game's catalogue that the built-in copies hand out, in rotation.
const std::array<const char*, 3> PLAYLIST_IDS = {"101", "102", "103"};

// The order matters: personalization() treats the entry at index 0 as the one that covers any
// decade.
const std::array<const char*, 8> DECADES = {"all",          "decades.1950", "decades.1960", "decades.1970",
                                            "decades.1980", "decades.1990", "decades.2000", "decades.2010"};
const std::array<const char*, 8> GENRES = {"rock", "pop", "rap", "rnb", "country", "dance", "love", "top-hits"};
const std::array<int, 7> MAX_AGES = {0, 17, 24, 34, 44, 54, 999};
const std::array<const char*, 12> REGIONS = {"de-DE", "en-AU", "en-CA", "en-GB", "es-AR", "es-ES",
                                             "es-MX", "fr-FR", "it-IT", "nl-NL", "pt-BR", "sv-SE"};

// count ids starting at the rotation's position from.
Value ids(std::size_t from, std::size_t count) {
    // The modulo wraps the rotation, so a list longer than three repeats ids: from 2 with count 4
    // gives 103, 101, 102, 103.
    Value out = Value::list();
    for (std::size_t i = 0; i < count; ++i) out.push(Value(PLAYLIST_IDS[(from + i) % PLAYLIST_IDS.size()]));
    return out;
}

Value demographics(bool testCopy) {
    Value entries = Value::list();
    for (std::size_t i = 0; i < MAX_AGES.size(); ++i) {
        // The standard copy gives every band up to 34 the same two lists.
        const std::size_t band = !testCopy && MAX_AGES[i] <= 34 ? 0 : i;
        // The male list starts one position after the female one. In the standard copy maxAge 24
        // uses band 0, so female starts at 101 and male at 102; in the test copy it uses band 2,
        // so they start at 103 and 101.
        entries.push(Value::object({{"maxAge", MAX_AGES[i]}, {"female", ids(band, 6)}, {"male", ids(band + 1, 6)}}));
    }
    return entries;
}

// Nine playlists with 1 to 10 regional substitutes each.
Value substitutes() {
    const std::array<const char*, 9> sources = {"101", "102", "103", "104", "105", "106", "107", "108", "109"};
    // Each count belongs to the source at the same index. The largest is 10, below the 12 regions,
    // so the regions of one source never repeat and no substitute overwrites another.
    const std::array<std::size_t, 9> counts = {10, 1, 3, 5, 2, 8, 4, 6, 7};
    Value table = Value::object();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        Value byRegion = Value::object();
        // Source 102 has index 1 and count 1, so its only entry maps REGIONS[1], en-AU, to
        // PLAYLIST_IDS[2], 103.
        for (std::size_t r = 0; r < counts[i]; ++r)
            byRegion.set(REGIONS[(i + r) % REGIONS.size()], Value(PLAYLIST_IDS[(i + r + 1) % PLAYLIST_IDS.size()]));
        table.set(sources[i], byRegion);
    }
    return table;
}

Value personalization(bool testCopy) {
    Value decades = Value::list();
    for (std::size_t d = 0; d < DECADES.size(); ++d) {
        const bool any = d == 0;
        Value genres = Value::list();
        // The "all" decade and the whole test copy get one playlist per genre, other decades of
        // the standard copy four. For decades.1950 and rock, ids(1, 4) gives 102, 103, 101, 102.
        for (std::size_t g = 0; g < GENRES.size(); ++g)
            genres.push(Value::object({{"id", GENRES[g]}, {"playlistIds", ids(d + g, any || testCopy ? 1 : 4)}}));
        decades.push(Value::object({{"id", DECADES[d]}, {"genres", genres}}));
    }
    return Value::object({{"newUserQuantity", 6}, {"lapsedUserQuantity", 3}, {"activeUserQuantity", 3}, {"decades", decades}});
}

Value suggestions() {
    const std::array<const char*, 10> categories = {"country", "dance", "latin", "love",     "mix",
                                                    "movies-tv", "other", "rap-rnb", "rock", "top-hits"};
    Value table = Value::object();
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const std::string id = categories[i];
        // Three categories carry a fixed one-entry genre list instead of the rotation. Of the
        // others, "other" at index 6 gets two ids, 101 and 102, and the rest get one.
        Value genre = id == "latin" || id == "mix" || id == "movies-tv" ? Value::list({Value("0")})
                                                                           : ids(i, id == "other" ? 2 : 1);
        table.set(id, Value::object({{"artist", ids(i, id == "rock" ? 6 : 5)}, {"genre", genre}}));
    }
    return Value::object({{"newUserQuantity", 6}, {"lapsedUserQuantity", 3}, {"activeUserQuantity", 3}, {"categories", table}});
}

// The sections that ConfigService::isUsable() checks are set here with the kinds it expects; keep
// the two in step when a key changes.
Value build(bool testCopy) {
    return Value::object({{"configId", testCopy ? "client_v2.0_config_v1.0" : "client_v2.0_config_v1.0_usertesting"},
                          {"playlistByDemographic", demographics(testCopy)},
                          {"playlistDefaults", ids(0, 6)},
                          {"playlistLocalizedSubstitutes", substitutes()},
                          {"playlistPersonalizationData", personalization(testCopy)},
                          {"playlistSuggestionData", suggestions()}});
}

}  // namespace

Value DefaultConfig::standard() { return build(false); }

Value DefaultConfig::test() { return build(true); }

Value DefaultConfig::forEnvironment(const std::string& environment) {
    return environment == Vono::ENVIRONMENT_TEST ? test() : standard();
}

}  // namespace qx
