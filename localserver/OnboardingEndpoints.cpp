// The onboarding: its configuration document, served as content storage does
// ("game-config/"), built from the catalogue; and the grant of the personalized playlists, with
// a first game against a bot for a player who has none.
#include <algorithm>

#include "localserver/EndpointTable.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

// The playlists the onboarding offers: those of every region, VIP exclusives left out.
Json catalogueIds(const Catalogue& catalogue) {
    Json ids = Json::array();
    for (const auto& playlist : catalogue.playlists())
        if (playlist.forEveryone()) ids.push_back(playlist.genreId);
    return ids;
}

// The genres of a decade: each genre category with its offered playlists among the given ids
// (all of the genre's offered playlists when none are given), in catalogue order.
Json genresOf(const Catalogue& catalogue, const std::vector<std::string>* only) {
    Json genres = Json::array();
    for (const std::string& genre : catalogue.genreCategoryIds()) {
        Json ids = Json::array();
        for (const auto& playlist : catalogue.playlists()) {
            if (Catalogue::categoryOf(playlist) != genre || !playlist.forEveryone()) continue;
            if (only && std::find(only->begin(), only->end(), playlist.genreId) == only->end()) continue;
            ids.push_back(playlist.genreId);
        }
        genres.push_back(Json{{"id", genre}, {"playlistIds", std::move(ids)}});
    }
    return genres;
}

// "game-config/game-config.json" and "game-config/game-config_test.json": every default list is
// the catalogue's offered playlists; the any-decade row has each genre's, each decade of the
// catalogue its own; the quantities granted are 6 for a new player and 3 for others, at most
// as many as are offered.
ApiReply onboardingConfig(EndpointContext& c) {
    const Json all = catalogueIds(c.catalogue);
    Json demographics = Json::array();
    for (const int maxAge : {0, 17, 24, 34, 44, 54, 999})
        demographics.push_back(Json{{"maxAge", maxAge}, {"female", all}, {"male", all}});
    Json decades = Json::array({Json{{"id", "all"}, {"genres", genresOf(c.catalogue, nullptr)}}});
    for (const auto& [decade, ids] : c.catalogue.decades())
        decades.push_back(Json{{"id", decade}, {"genres", genresOf(c.catalogue, &ids)}});
    // The client grants a player's quantity or nothing: never more than the catalogue holds.
    const auto quantity = [&](std::size_t wanted) { return std::min(wanted, all.size()); };
    const Json counts =
        Json{{"newUserQuantity", quantity(6)}, {"lapsedUserQuantity", quantity(3)}, {"activeUserQuantity", quantity(3)}};
    Json personalization = counts;
    personalization["decades"] = std::move(decades);
    Json suggestions = counts;
    suggestions["categories"] = Json{{"other", Json{{"artist", all}, {"genre", all}}}};
    return ApiReply::json(Json{{"configId", "localserver"},
                               {"playlistByDemographic", std::move(demographics)},
                               {"playlistDefaults", all},
                               {"playlistLocalizedSubstitutes", Json::object()},
                               {"playlistPersonalizationData", std::move(personalization)},
                               {"playlistSuggestionData", std::move(suggestions)}});
}

// "api/v3/playlist/pick": the catalogue playlists of `genreIds` become the player's own, switched
// on (those owned already stay as they are); ids the catalogue does not hold are refused.
ApiReply pick(EndpointContext& c) {
    const Json ids = c.requireJson("genreIds");
    if (!ids.is_array() || ids.empty()) EndpointContext::fail("INVALID_INPUT", "genreIds is a list of playlist ids");
    for (const Json& id : ids)
        if (!id.is_string() || !c.catalogue.playlist(id.get<std::string>()))
            EndpointContext::fail("GenreNotAvailable", "no playlist " + id.dump());
    Json& player = c.game.player(c.userId);
    if (!player["genres"].is_object()) player["genres"] = Json::object();
    for (const Json& id : ids)
        if (!player["genres"].contains(id.get<std::string>()))
            player["genres"][id.get<std::string>()] = Json{{"level", 0}, {"activated", true}};
    // A player's first game: a bot of the catalogue challenges a player who never had a game,
    // the player to pick its first playlist.
    if (!c.catalogue.bots().empty() && !c.game.hasHadAChallenge(c.userId))
        c.game.newChallenge(c.catalogue.bots().front().userId, c.userId);
    return ApiReply::json(Json{{"success", true}});
}

}  // namespace

void addOnboardingEndpoints(EndpointTable& table) {
    table.add("game-config/game-config.json", Access::Open, onboardingConfig);
    table.add("game-config/game-config_test.json", Access::Open, onboardingConfig);
    table.add("api/v3/playlist/pick", Access::Session, pick);
}

}  // namespace qx::localserver
