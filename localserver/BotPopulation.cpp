/*
 * Finds, lists and creates the bots, from two sources: the catalogue's fixed ones and those
 * recorded in the game state. An added bot is spread over three places under one id: its answer
 * behaviour in the "bots" section, its names in "accounts" and its tastes in its player record.
 * add() writes all three, and bot() puts the first two together again as a Catalogue::Bot.
 * growTo() counts with ids() and calls add() for the shortfall.
 */
#include "localserver/BotPopulation.h"

#include <algorithm>

namespace qx::localserver {

namespace {

constexpr const char* SECTION = "bots";
// The genres of an added bot's tastes, and its playlists of each.
constexpr int TASTE_GENRES = 2;
constexpr int PLAYLISTS_A_GENRE = 2;
// A taste's mastery experience (2000 is a mastered playlist).
constexpr int LEAST_XP = 100;
constexpr int MOST_XP = 3500;

// The state without adding a section to it.
const GameState& stateOf(const EndpointContext& c) { return c.game; }

}  // namespace

std::optional<Catalogue::Bot> BotPopulation::bot(const std::string& userId) const {
    // The catalogue wins when an id is known to both sources.
    if (const Catalogue::Bot* known = _c.catalogue.bot(userId)) return *known;
    const Json& added = memberOf(stateOf(_c).section(SECTION), userId);
    // A record alone is not enough; the game must also regard the account as a bot.
    if (!added.is_object() || !_c.game.isBot(userId)) return std::nullopt;
    Catalogue::Bot bot;
    bot.userId = userId;
    const Json& account = memberOf(stateOf(_c).section("accounts"), userId);
    bot.username = account.value("username", "");
    bot.firstName = account.value("firstName", bot.username);
    const Json& times = memberOf(added, "answerTimeMs");
    // Times of any other shape leave the defaults of Catalogue::Bot in place, 1500 and 5000 ms.
    if (times.is_array() && times.size() == 2 && times[0].is_number_integer() && times[1].is_number_integer()) {
        bot.fastestMs = times[0].get<int>();
        // Keeps the range in order: stored times of 2000 and 1000 are read as 2000 and 2000.
        bot.slowestMs = std::max(bot.fastestMs, times[1].get<int>());
    }
    const Json& share = memberOf(added, "rightShare");
    if (share.is_number()) bot.rightShare = std::clamp(share.get<double>(), 0.0, 1.0);
    return bot;
}

// A catalogue bot is listed only once it has an account. Added records that share an id with a
// catalogue bot are skipped, so no bot is listed twice on that ground.
std::vector<std::string> BotPopulation::ids() const {
    std::vector<std::string> out;
    for (const Catalogue::Bot& bot : _c.catalogue.bots())
        if (_c.game.hasAccount(bot.userId)) out.push_back(bot.userId);
    for (const auto& [id, record] : stateOf(_c).section(SECTION).items())
        if (_c.game.isBot(id) && !_c.catalogue.bot(id)) out.push_back(id);
    return out;
}

std::string BotPopulation::add() {
    std::string userId;
    do {
        userId = _c.game.newId("bot", "bot-");
    } while (_c.game.hasAccount(userId));
    // Drops the four characters of "bot-"; what follows has to be a number, or stoll throws.
    const std::int64_t number = std::stoll(userId.substr(4));
    const std::vector<std::string>& names = _c.catalogue.botNames();
    // Names are handed out in turn by number, which is taken to start at 1. With three names, bots
    // 1 to 3 get them plain, and bot 4 gets the first one again with (4 - 1) / 3 + 1 = 2 behind
    // it. Without names it is "Bot" and the number.
    std::string name = names.empty() ? "Bot" : names[static_cast<std::size_t>((number - 1) % static_cast<std::int64_t>(names.size()))];
    if (names.empty() || number > static_cast<std::int64_t>(names.size()))
        name += std::to_string(names.empty() ? number : (number - 1) / static_cast<std::int64_t>(names.size()) + 1);

    const int fastest = _c.random.between(900, 2500);
    // The slowest time is the fastest plus a positive span, so the pair is in order from the
    // start. The share is drawn in whole percent, and 45 becomes 0.45.
    _c.game.section(SECTION)[userId] = Json{{"answerTimeMs", Json::array({fastest, fastest + _c.random.between(1500, 4000)})},
                                            {"rightShare", _c.random.between(45, 90) / 100.0}};
    _c.game.section("accounts")[userId] = Json{{"userId", userId},
                                               {"email", nullptr},
                                               {"username", name},
                                               {"firstName", name},
                                               {"created", _c.wholeSeconds()},
                                               {"bot", true}};
    // Tastes: two genres of the catalogue, two of the playlists of each, with mastery levels.
    std::vector<std::string> genres = _c.catalogue.genreCategoryIds();
    std::shuffle(genres.begin(), genres.end(), _c.random.engine());
    Json tastes = Json::object();
    // A catalogue with fewer genres, or a genre with fewer playlists open to everyone, simply
    // gives fewer tastes; four is the most.
    for (std::size_t g = 0; g < genres.size() && g < static_cast<std::size_t>(TASTE_GENRES); ++g) {
        std::vector<const Catalogue::Playlist*> playlists;
        for (const Catalogue::Playlist& playlist : _c.catalogue.playlists())
            if (Catalogue::categoryOf(playlist) == genres[g] && playlist.forEveryone()) playlists.push_back(&playlist);
        std::shuffle(playlists.begin(), playlists.end(), _c.random.engine());
        for (std::size_t p = 0; p < playlists.size() && p < static_cast<std::size_t>(PLAYLISTS_A_GENRE); ++p)
            tastes[playlists[p]->genreId] = Json{{"level", _c.random.between(LEAST_XP, MOST_XP)}, {"activated", true}};
    }
    Json& player = _c.game.player(userId);
    player["genres"] = std::move(tastes);
    return userId;
}

void BotPopulation::growTo(std::size_t count) {
    // ids() is read once, before the loop. A count at or below the present number adds nothing.
    for (std::size_t have = ids().size(); have < count; ++have) add();
}

}  // namespace qx::localserver
