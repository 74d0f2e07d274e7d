// Parties: a daily party per UTC day, each themed by a built-in badge, listed with the player's
// standing, balances, party experience and badges; the summaries of the coming days; the rounds
// (fetch, start with its boosts paid in power-ups, finish) against the catalogue's bots, the party leaderboards; the collect of a
// party's reward; badge crafting.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>

#include "localserver/BotPopulation.h"
#include "localserver/EndpointTable.h"
#include "localserver/Labels.h"
#include "localserver/PlayerReplies.h"
#include "localserver/RoundDraw.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

constexpr std::int64_t DAY = 86400;
// From the end of play to the final results.
constexpr std::int64_t COMPLETE_DELAY = 300;
constexpr int START_TICKETS = 10;
// The coins of crafting a badge up from levels 1 to 7.
constexpr std::array<int, 7> CRAFTING_PRICES = {100, 250, 625, 1500, 4000, 10000, 25000};
constexpr int MAX_BADGE_LEVEL = 8;
constexpr int ROUND_QUESTIONS = 10;
constexpr int WRONG_ANSWERS = 3;
constexpr int MAX_OPPONENTS = 4;
// The most bots of a party's field, on its leaderboard from the start.
constexpr std::size_t PARTY_FIELD = 20;
// The placing points of round ranks 1 to 5.
constexpr std::array<int, 5> PLACING_POINTS = {1000, 500, 300, 200, 100};

struct Theme {
    const char* badgeId;
    const char* name;
};
constexpr std::array<Theme, 7> THEMES = {{{"rock", "Rock"},
                                          {"pop", "Pop"},
                                          {"80s", "80s"},
                                          {"dance", "Dance"},
                                          {"90s", "90s"},
                                          {"country", "Country"},
                                          {"rnb", "R&B"}}};

std::int64_t dayOf(double nowSeconds) { return static_cast<std::int64_t>(std::floor(nowSeconds / DAY)); }

std::string dailyId(std::int64_t day) { return "daily-" + std::to_string(day); }

// The playlists a party of a theme plays: the catalogue's of that genre or decade ("80s" is
// "decades.1980"), else all of them; keyed by id as the party records list them.
Json themePlaylists(const Catalogue& catalogue, const std::string& theme) {
    std::vector<const Catalogue::Playlist*> chosen;
    for (const Catalogue::Playlist& playlist : catalogue.playlists())
        if (Catalogue::categoryOf(playlist) == theme) chosen.push_back(&playlist);
    if (theme.size() == 3 && theme.ends_with('s') && std::isdigit(static_cast<unsigned char>(theme[0]))) {
        const std::string decade = "decades.19" + theme.substr(0, 2);
        for (const auto& [id, ids] : catalogue.decades())
            if (id == decade)
                for (const std::string& genreId : ids)
                    if (const Catalogue::Playlist* playlist = catalogue.playlist(genreId)) chosen.push_back(playlist);
    }
    if (chosen.empty())
        for (const Catalogue::Playlist& playlist : catalogue.playlists()) chosen.push_back(&playlist);
    Json records = Json::object();
    for (const Catalogue::Playlist* playlist : chosen)
        records[playlist->genreId] = Json{{"genreId", playlist->genreId}, {"genreName", playlist->genreName}};
    return records;
}

// The texts of a daily party of the theme, English or in language.
constexpr const char* DAILY_NAME = "{name} Daily Party";
constexpr const char* DAILY_DESCRIPTION = "A day of {name} songs.";

// A party as a player reads it: a daily party's name and description in the player's language.
Json inLanguageOf(EndpointContext& c, Json party) {
    const std::string language = Labels::languageOf(c.game.player(c.userId));
    for (const Theme& theme : THEMES) {
        if (party.value("badgeId", "") != theme.badgeId) continue;
        const Labels::Values values{{"name", theme.name}};
        if (party.value("name", "") == Labels::instance().text(DAILY_NAME, "en", values))
            party["name"] = Labels::instance().text(DAILY_NAME, language, values);
        if (party.value("description", "") == Labels::instance().text(DAILY_DESCRIPTION, "en", values))
            party["description"] = Labels::instance().text(DAILY_DESCRIPTION, language, values);
    }
    return party;
}

// The daily party of that day, as the client reads a party object.
Json dailyParty(const Catalogue& catalogue, std::int64_t day) {
    const Theme& theme = THEMES[static_cast<std::size_t>(day % static_cast<std::int64_t>(THEMES.size()))];
    const std::int64_t start = day * DAY;
    return Json{{"startTime", start},
                {"endTime", start + DAY},
                {"completeTime", start + DAY + COMPLETE_DELAY},
                {"name", Labels::instance().text(DAILY_NAME, "en", {{"name", theme.name}})},
                {"description", Labels::instance().text(DAILY_DESCRIPTION, "en", {{"name", theme.name}})},
                {"badgeId", theme.badgeId},
                {"playlists", themePlaylists(catalogue, theme.badgeId)},
                {"ticketCost", 1},
                {"shop", Json{{"preGameDoubleDown", Json{{"cost", 2}, {"resource", "powerUps"}}},
                              {"preGameXpBoost", Json{{"cost", 3}, {"resource", "powerUps"}}}}},
                {"rewards", Json::array({Json{{"fromRank", 1}, {"toRank", 1}, {"coins", 1000}, {"xp", 150},
                                              {"badges", Json::array({theme.badgeId})}},
                                         Json{{"fromRank", 2}, {"toRank", 2}, {"coins", 500}, {"xp", 100},
                                              {"badges", Json::array({theme.badgeId})}},
                                         Json{{"fromRank", 3}, {"toRank", 3}, {"coins", 250}, {"xp", 50},
                                              {"badges", Json::array({theme.badgeId})}},
                                         Json{{"fromRank", 4}, {"toRank", 10}, {"coins", 100}, {"xp", 20}}})}};
}

// Whether an older build made the party: without its playlists, or with one band for the whole
// podium.
bool olderDailyParty(const Json& party) {
    if (!party.contains("playlists")) return true;
    const auto rewards = party.find("rewards");
    if (rewards == party.end() || !rewards->is_array() || rewards->empty()) return false;
    const Json& first = rewards->front();
    return first.is_object() && first.value("fromRank", 0) == 1 && first.value("toRank", 0) == 3;
}

// Makes the parties of yesterday, today and the next two days (again when an older build made
// them); drops those older than that.
Json& scheduledParties(EndpointContext& c) {
    Json& parties = c.game.section("parties");
    const std::int64_t today = dayOf(c.nowSeconds());
    for (std::int64_t day = today - 1; day <= today + 2; ++day)
        if (olderDailyParty(memberOf(parties, dailyId(day)))) parties[dailyId(day)] = dailyParty(c.catalogue, day);
    for (auto it = parties.begin(); it != parties.end();) {
        if (it.value().value("endTime", std::int64_t{0}) + COMPLETE_DELAY < (today - 1) * DAY)
            it = parties.erase(it);
        else
            ++it;
    }
    return parties;
}

// The player's party data: experience, standing per party and the collected parties.
Json& partyData(EndpointContext& c) {
    Json& player = c.game.player(c.userId);
    if (!player.contains("tickets")) player["tickets"] = START_TICKETS;
    if (!player["badges"].is_object()) player["badges"] = Json::object();
    Json& data = player["party"];
    if (!data.is_object()) data = Json::object();
    if (!data["experience"].is_object())
        data["experience"] = Json{{"level", 1}, {"levelProgress", 0}, {"nextLevelXP", 200},
                                  {"nextLevelReward", Json{{"coins", 100}}}};
    if (!data["events"].is_object()) data["events"] = Json::object();
    if (!data["collected"].is_array()) data["collected"] = Json::array();
    return data;
}

bool collected(const Json& data, const std::string& partyId) {
    for (const Json& id : data["collected"])
        if (id == partyId) return true;
    return false;
}

// The player's balances, experience and badges as every party reply carries them.
Json withResources(EndpointContext& c, Json reply) {
    Json& data = partyData(c);
    const Json& player = c.game.player(c.userId);
    reply["coins"] = player.value("cash", 0);
    reply["powerUps"] = player.value("powerups", 0);
    reply["tickets"] = player["tickets"];
    reply["experience"] = data["experience"];
    reply["badges"] = player["badges"];
    return reply;
}

// A board's rows as the replies carry them, each with the player's picture (its address is
// this run's, so it is not kept).
Json withPictures(EndpointContext& c, Json users) {
    for (auto& [userId, row] : users.items())
        if (row.is_object()) {
            row["pictureUrl"] = c.game.profileOf(userId, c.rootUrl).value("pictureUrl", "");
            // A bot's recorded round stays on the server.
            row.erase("answers");
        }
    return users;
}

// The rank's reward band of a party, or null.
const Json* bandOf(const Json& party, int rank) {
    const auto rewards = party.find("rewards");
    if (rewards == party.end() || !rewards->is_array()) return nullptr;
    for (const Json& band : *rewards)
        if (rank >= band.value("fromRank", 0) && rank <= band.value("toRank", 0)) return &band;
    return nullptr;
}

// The current parties, those whose results are being computed, the coming parties other than
// the daily ones, and those the player entered and has not collected yet.
ApiReply current(EndpointContext& c) {
    const Json& parties = scheduledParties(c);
    Json& data = partyData(c);
    const double now = c.nowSeconds();
    Json event = Json::object();
    for (const auto& [id, party] : parties.items()) {
        const double start = party.value("startTime", 0.0);
        const double end = party.value("endTime", 0.0);
        const bool entered = data["events"].contains(id);
        // Parties other than the daily ones (set up in the state) are listed before they start.
        const bool daily = id.rfind("daily-", 0) == 0;
        if (start > now && daily) continue;
        // An ended party stays listed while its results are computed.
        const bool computing = end < now && now < party.value("completeTime", end);
        if (end < now && !computing && (!entered || collected(data, id))) continue;
        Json listed = inLanguageOf(c, party);
        // The party's playlists as the catalogue gives them: the record a party keeps is the id's.
        if (listed.contains("playlists") && listed["playlists"].is_object())
            for (auto& [genreId, record] : listed["playlists"].items())
                if (const Catalogue::Playlist* playlist = c.catalogue.playlist(genreId)) record = playlistRecordOf(c, *playlist);
        const Json standing = data["events"].value(id, Json::object());
        listed["myRank"] = standing.value("myRank", -1);
        listed["myScore"] = standing.value("myScore", 0);
        listed["roundsPlayed"] = standing.value("roundsPlayed", 0);
        listed["paid"] = standing.value("paid", false);
        if (standing.contains("myBucketId")) listed["myBucketId"] = standing["myBucketId"];
        listed["claimReward"] = entered && now > party.value("completeTime", end) && !collected(data, id);
        event[id] = listed;
    }
    Json reply{{"event", event}, {"serverTimestamp", c.wholeSeconds()}};
    // The player's party pack offer of the state ("partyPackOffers", by player), while it runs.
    const Json& offers = c.game.section("partyPackOffers");
    if (offers.contains(c.userId) && offers[c.userId].is_object() &&
        offers[c.userId].value("offerExpiration", 0.0) > now)
        reply["currentOffer"] = offers[c.userId];
    return ApiReply::json(withResources(c, reply));
}

// The short records of the parties still to come.
ApiReply future(EndpointContext& c) {
    const Json& parties = scheduledParties(c);
    Json summaries = Json::object();
    for (const auto& [id, party] : parties.items())
        if (party.value("startTime", 0.0) > c.nowSeconds())
            summaries[id] = Json{{"startTime", party.value("startTime", Json())}, {"endTime", party.value("endTime", Json())},
                                 {"badgeId", party.value("badgeId", Json())},
                                 {"name", inLanguageOf(c, party).value("name", Json())}};
    return ApiReply::json(Json{{"shortEvent", summaries}, {"serverTimestamp", c.wholeSeconds()}});
}

// The reward of a finished party: its band's coins, XP and badges for an entered player; the
// party is collected either way and no longer listed.
ApiReply collect(EndpointContext& c) {
    const std::string partyId = c.require("eventId");
    const Json& parties = scheduledParties(c);
    if (!parties.contains(partyId)) EndpointContext::fail("EVENT_NOT_FOUND", "no party " + partyId);
    const Json& party = parties[partyId];
    if (c.nowSeconds() <= party.value("endTime", 0.0)) EndpointContext::fail("EVENT_NOT_OVER", "the party still runs");
    Json& data = partyData(c);
    Json& player = c.game.player(c.userId);
    Json users = Json::object();
    if (!collected(data, partyId)) {
        data["collected"].push_back(partyId);
        const Json standing = data["events"].value(partyId, Json::object());
        const int rank = standing.value("myRank", -1);
        if (const Json* band = rank > 0 ? bandOf(party, rank) : nullptr) {
            player["cash"] = player.value("cash", 0) + band->value("coins", 0);
            Json& experience = data["experience"];
            const int total = experience.value("nextLevelXP", 200);
            const double progress = experience.value("levelProgress", 0.0) + band->value("xp", 0) / double(total);
            experience["levelProgress"] = progress >= 1 ? progress - 1 : progress;
            if (progress >= 1) experience["level"] = experience.value("level", 1) + 1;
            // The band's badges, one entry each (a state of an older build counts them by id).
            std::map<std::string, int> won;
            const Json& badges = memberOf(*band, "badges");
            if (badges.is_array()) {
                for (const Json& badgeId : badges)
                    if (badgeId.is_string()) ++won[badgeId.get<std::string>()];
            } else if (badges.is_object()) {
                for (const auto& [badgeId, count] : badges.items())
                    if (count.is_number_integer()) won[badgeId] += count.get<int>();
            }
            for (const auto& [badgeId, count] : won) {
                Json& record = player["badges"][badgeId];
                if (!record["levels"].is_object()) record["levels"] = Json::object();
                record["timesEarned"] = record.value("timesEarned", 0) + count;
                record["levels"]["1"] = record["levels"].value("1", 0) + count;
                record["lastUpdatedTime"] = c.wholeSeconds();
            }
        }
        // The final leaderboard: the party's board when rounds were played in it.
        const Json& boards = c.game.section("partyBoards");
        if (boards.contains(partyId)) users = boards[partyId];
        if (rank > 0)
            users[c.userId] = Json{{"displayName", c.game.account(c.userId).value("username", "")},
                                   {"score", standing.value("myScore", 0)},
                                   {"roundsPlayed", standing.value("roundsPlayed", 0)}};
    }
    return ApiReply::json(withResources(c, Json{{"event", Json{{partyId, Json{{"users", withPictures(c, users)}}}}},
                                                {"serverTimestamp", c.wholeSeconds()}}));
}

// --- Rounds

// The points of an answer as the client scores it: 100 within 500 ms, one less per whole 100 ms
// after, at least 50; half as much again within 3000 ms with the speedster.
int pointsFor(double time, bool speedster) {
    int points = 100;
    if (time > 500) points = std::max(50, points - static_cast<int>((time - 500) / 100));
    if (speedster && time <= 3000) points = static_cast<int>(points * 1.5);
    return points;
}

int roundScore(const Json& answers, bool speedster) {
    int score = 0;
    for (const Json& answer : answers)
        if (answer.value("isRight", false)) score += pointsFor(answer.value("time", 10000.0), speedster);
    return score;
}

// A bot's ten answers of a party round, from the server's randomness.
Json botPartyAnswers(EndpointContext& c, const Catalogue::Bot& bot) {
    Json answers = Json::array();
    for (int q = 0; q < ROUND_QUESTIONS; ++q)
        answers.push_back(Json{{"isRight", c.random.chance(bot.rightShare)}, {"time", c.random.between(bot.fastestMs, bot.slowestMs)}});
    return answers;
}

bool hasMod(const Json& mods, const char* id) {
    return mods.is_array() && std::find(mods.begin(), mods.end(), Json(id)) != mods.end();
}

// A party that is open for play, else the refusal the client knows.
const Json& openParty(EndpointContext& c, const std::string& partyId) {
    const Json& parties = scheduledParties(c);
    if (!parties.contains(partyId)) EndpointContext::fail("EVENT_NOT_FOUND", "no party " + partyId);
    const Json& party = parties[partyId];
    if (c.nowSeconds() < party.value("startTime", 0.0)) EndpointContext::fail("EVENT_NOT_OPEN_YET", "the party has not begun");
    if (c.nowSeconds() > party.value("endTime", 0.0)) EndpointContext::fail("EVENT_CLOSED", "the party is over");
    return party;
}

// A song of a round as the client's clip players and song views read it: its clips and its
// cover, at the addresses the challenge rounds give them.
Json roundSong(const EndpointContext& c, const Catalogue::Song& song) {
    static const char* const M4A_VARIANTS[] = {"aac-/mono/10s/", "aac-/stereo/10s/", "aac-/stereo/15s/HD/",
                                               "aac-/stereo/15s/SD/", "aac-/mono/15s/"};
    const std::string clips = c.rootUrl + "content/clips/" + song.songId;
    Json variants = Json::object();
    for (const char* variant : M4A_VARIANTS) variants[variant] = clips + ".m4a";
    return Json{{"id", song.songId}, {"artist", song.artist}, {"title", song.title},
                {"songUrl", clips + ".mp3"}, {"m4aUrl", clips + ".m4a"}, {"songUrls", variants},
                {"picUrl", songPictureUrl(c.rootUrl, song.songId)}};
}

// The playlist of a party's next round: one of the party's own playlists (its theme's when the
// party lists none) that the catalogue has, one that makes a round without repeats when any does.
const Catalogue::Playlist& roundPlaylist(EndpointContext& c, const Json& party) {
    Json listed = memberOf(party, "playlists");
    if (!listed.is_object() || listed.empty()) listed = themePlaylists(c.catalogue, party.value("badgeId", ""));
    std::vector<const Catalogue::Playlist*> known, fitting;
    for (const auto& [genreId, record] : listed.items())
        if (const Catalogue::Playlist* playlist = c.catalogue.playlist(genreId); playlist && !playlist->songs.empty()) {
            known.push_back(playlist);
            if (RoundDraw::fits(*playlist, ROUND_QUESTIONS, WRONG_ANSWERS)) fitting.push_back(playlist);
        }
    const auto& pool = fitting.empty() ? known : fitting;
    if (pool.empty()) EndpointContext::fail("EVENT_NOT_FOUND", "the party has no playlist of the catalogue");
    return *pool[static_cast<std::size_t>(c.random.between(0, static_cast<int>(pool.size()) - 1))];
}

Json& partyBoard(EndpointContext& c, const std::string& partyId);

// A new round of ten questions of one of the party's playlists against bots of the party's
// board, each with its recorded round.
Json newPartyRound(EndpointContext& c, const std::string& partyId, const Json& party) {
    const Catalogue::Playlist& playlist = roundPlaylist(c, party);
    Json questions = Json::array();
    int q = 0;
    for (const RoundDraw::Question& drawn : RoundDraw::draw(playlist, ROUND_QUESTIONS, WRONG_ANSWERS, c.random)) {
        const bool byArtist = q++ % 2 == 1;
        Json wrong = Json::array();
        for (const Catalogue::Song* other : drawn.others) wrong.push_back(Json{{"label", byArtist ? other->artist : other->title}});
        questions.push_back(Json{{"type", byArtist ? "Artist" : "Song"}, {"correctAnswer", roundSong(c, *drawn.song)},
                                 {"wrongAnswers", wrong}});
    }
    // The round's opponents: bots of the board, at random, each with its recorded round.
    const Json board = partyBoard(c, partyId);
    std::vector<std::string> field;
    for (const auto& [id, row] : board.items())
        if (row.is_object() && row.contains("answers")) field.push_back(id);
    std::shuffle(field.begin(), field.end(), c.random.engine());
    if (field.size() > static_cast<std::size_t>(MAX_OPPONENTS)) field.resize(MAX_OPPONENTS);
    Json opponents = Json::object();
    for (const std::string& botId : field)
        opponents[botId] = Json{{"displayName", board[botId].value("displayName", "")},
                                {"pictureUrl", c.rootUrl + "content/art/user-" + botId + ".png"},
                                {"answers", board[botId]["answers"]},
                                {"quizMods", Json::array()}};
    // A board of an older state keeps no rounds: bots of the population play fresh ones.
    if (opponents.empty()) {
        const BotPopulation population(c);
        std::vector<std::string> ids = population.ids();
        std::shuffle(ids.begin(), ids.end(), c.random.engine());
        if (ids.size() > static_cast<std::size_t>(MAX_OPPONENTS)) ids.resize(MAX_OPPONENTS);
        for (const std::string& botId : ids)
            if (const std::optional<Catalogue::Bot> bot = population.bot(botId))
                opponents[bot->userId] = Json{{"displayName", bot->username},
                                              {"pictureUrl", c.rootUrl + "content/art/user-" + bot->userId + ".png"},
                                              {"answers", botPartyAnswers(c, *bot)},
                                              {"quizMods", Json::array()}};
    }
    return Json{{"playlistId", playlist.genreId}, {"opponents", opponents}, {"questions", questions}, {"userXP", 0}};
}

// The party's leaderboard: user id -> {displayName, score, roundsPlayed}; a field of bots of the
// population stands on it from the start with scores of their own.
Json& partyBoard(EndpointContext& c, const std::string& partyId) {
    Json& boards = c.game.section("partyBoards");
    if (!boards.contains(partyId)) {
        // The field: bots of the population, at random.
        const BotPopulation population(c);
        std::vector<std::string> field = population.ids();
        std::shuffle(field.begin(), field.end(), c.random.engine());
        if (field.size() > PARTY_FIELD) field.resize(PARTY_FIELD);
        Json board = Json::object();
        for (const std::string& botId : field)
            if (const std::optional<Catalogue::Bot> bot = population.bot(botId)) {
                // The bot's round in the party, which it plays again as an opponent of the
                // player's rounds: its score on the board is that round's.
                Json answers = botPartyAnswers(c, *bot);
                for (int tries = 0; tries < 10 && roundScore(answers, false) == 0; ++tries) answers = botPartyAnswers(c, *bot);
                board[bot->userId] = Json{{"displayName", bot->username}, {"score", roundScore(answers, false)},
                                          {"roundsPlayed", 1}, {"answers", std::move(answers)}};
            }
        boards[partyId] = board;
    }
    return boards[partyId];
}

// The leaderboard as the replies carry it under "event".
Json boardReply(EndpointContext& c, const std::string& partyId) {
    return Json{{partyId, Json{{"users", withPictures(c, partyBoard(c, partyId))}}}};
}

// The player's place on the board: equal scores share the better place.
int boardRank(const Json& board, const std::string& userId) {
    if (!board.contains(userId)) return -1;
    const int mine = board[userId].value("score", 0);
    int above = 0;
    for (const auto& [id, row] : board.items()) above += row.value("score", 0) > mine;
    return above + 1;
}

// The round waiting to be started in the party: kept until started, so a fetch gives it again.
ApiReply fetchRound(EndpointContext& c) {
    const std::string partyId = c.require("eventId");
    const Json party = openParty(c, partyId);
    partyBoard(c, partyId);
    Json& data = partyData(c);
    if (!data["nextQuiz"].is_object()) data["nextQuiz"] = Json::object();
    if (!data["nextQuiz"].contains(partyId)) data["nextQuiz"][partyId] = newPartyRound(c, partyId, party);
    return ApiReply::json(Json{{"quiz", data["nextQuiz"][partyId]}, {"serverTimestamp", c.wholeSeconds()}});
}

// The rounds of a limited party; 0 for a party without a limit.
int limitedRounds(const Json& party) {
    const Json& rounds = memberOf(party, "maxRounds");
    return rounds.is_number_integer() ? rounds.get<int>() : 0;
}

int amountOf(const Json& party, const char* key, int fallback) {
    const Json& amount = memberOf(party, key);
    return amount.is_number() ? amount.get<int>() : fallback;
}

// What starting a round costs, as the party's record says.
struct Charge {
    int tickets = 0;
    int powerUps = 0;
    // The entry fee of a limited party's run of rounds (a redo's when its rounds were all played).
    bool entry = false;
    bool redo = false;
};

// A party without a round limit costs its ticket cost a round (nothing with a party pack's
// unlimited tickets); a limited one charges its entry fee once for its run of rounds, and the
// redo fee once all of them were played, never a round already paid.
Charge chargeOf(const EndpointContext& c, const Json& party, const Json& standing, const Json& player) {
    Charge charge;
    const int maxRounds = limitedRounds(party);
    if (maxRounds <= 0) {
        const bool unlimited = player.value("unlimitedUntil", 0.0) > c.nowSeconds();
        charge.tickets = unlimited ? 0 : amountOf(party, "ticketCost", 0);
        return charge;
    }
    const Json& played = memberOf(standing, "roundsPlayed");
    const bool allPlayed = played.is_number_integer() && played.get<int>() >= maxRounds;
    if (memberOf(standing, "paid") == Json(true) && !allPlayed) return charge;
    charge.entry = true;
    charge.redo = allPlayed;
    const int enter = amountOf(party, "ticketsToEnter", 0);
    const int enterPowerUps = amountOf(party, "powerUpsToEnter", 0);
    // A redo fee is read only beside an entry fee, which it takes when it has none of its own.
    const bool redoFees = party.contains("ticketsToEnter");
    charge.tickets = allPlayed && redoFees ? amountOf(party, "ticketsToRedo", enter) : enter;
    charge.powerUps = allPlayed && redoFees ? amountOf(party, "powerUpsToRedo", enterPowerUps) : enterPowerUps;
    return charge;
}

// Pays the round's tickets and gives it an id; the round played is the one the server handed out.
ApiReply startRound(EndpointContext& c) {
    const std::string partyId = c.require("eventId");
    const Json party = openParty(c, partyId);
    const Json sent = c.requireJson("quiz");
    const Json mods = c.optionalJson("quizMods").value_or(Json::array());
    if (!mods.is_array()) EndpointContext::fail("INVALID_INPUT", "quizMods must be a list");
    const Json before = memberOf(partyData(c)["events"], partyId);
    Json& player = c.game.player(c.userId);
    const Charge charge = chargeOf(c, party, before, player);
    if (player.value("tickets", 0) < charge.tickets || player.value("powerups", 0) < charge.powerUps)
        EndpointContext::fail(charge.entry ? "CANT_AFFORD_ENTRY" : "NOT_ENOUGH_TICKETS", "not enough tickets");
    // The party's boosts among the mods, paid in power-ups; the boost tutorial's round (once per
    // player) has them free.
    int boostCost = 0;
    const Json shop = party.value("shop", Json::object());
    for (const Json& mod : mods)
        if (mod.is_string() && shop.contains(mod.get<std::string>())) {
            const Json& boost = shop[mod.get<std::string>()];
            if (boost.value("resource", "") == "powerUps") boostCost += boost.value("cost", 0);
        }
    const std::optional<Json> freeAsked = c.optionalJson("freeBoosts");
    Json& flags = player["flags"];
    if (!flags.is_object()) flags = Json::object();
    const bool free = freeAsked && *freeAsked == Json(true) && !flags.contains("boostTutorialSeen");
    if (free) flags["boostTutorialSeen"] = c.wholeSeconds();
    if (free) boostCost = 0;
    if (player.value("powerups", 0) < charge.powerUps + boostCost)
        EndpointContext::fail("CANT_AFFORD_ENTRY", "not enough power-ups for the boosts");
    player["powerups"] = player.value("powerups", 0) - charge.powerUps - boostCost;
    player["tickets"] = player.value("tickets", 0) - charge.tickets;
    Json& data = partyData(c);
    if (!data["nextQuiz"].is_object()) data["nextQuiz"] = Json::object();
    const Json quiz = data["nextQuiz"].contains(partyId) ? data["nextQuiz"][partyId] : sent;
    data["nextQuiz"].erase(partyId);
    if (!quiz.is_object() || !quiz.contains("questions") || !quiz["questions"].is_array())
        EndpointContext::fail("INVALID_INPUT", "no round to start");
    const std::string quizId = c.game.newId("partyRound", "pq-");
    Json& rounds = c.game.section("partyRounds");
    rounds[quizId] = Json{{"userId", c.userId}, {"partyId", partyId}, {"quiz", quiz}, {"quizMods", mods},
                          {"startedAt", c.wholeSeconds()}, {"finished", false}};
    // Found again: adding the rounds section may have moved the player's data.
    Json& standing = partyData(c)["events"][partyId];
    if (!standing.is_object()) standing = Json{{"myRank", -1}, {"myScore", 0}, {"roundsPlayed", 0}};
    if (charge.redo) {
        standing["myScore"] = 0;
        standing["roundsPlayed"] = 0;
    }
    standing["paid"] = true;
    Json event = boardReply(c, partyId);
    return ApiReply::json(withResources(c, Json{{"quiz", Json{{"id", quizId}}}, {"event", event},
                                                {"serverTimestamp", c.wholeSeconds()}}));
}

// Scores the player's answers (by their times, as the client does), places the round among its
// opponents, adds the round's total to the party score and hands out the next round.
ApiReply finishRound(EndpointContext& c) {
    const std::string quizId = c.require("quizId");
    const Json answers = c.requireJson("answers");
    Json& rounds = c.game.section("partyRounds");
    if (!rounds.contains(quizId) || rounds[quizId].value("userId", "") != c.userId)
        EndpointContext::fail("INVALID_QUIZ_ID", "no round " + quizId);
    if (rounds[quizId].value("finished", false)) EndpointContext::fail("ALREADY_ANSWERED", "round " + quizId + " is finished");
    const Json& quiz = memberOf(rounds[quizId], "quiz");
    if (!answers.is_array() || answers.size() != memberOf(quiz, "questions").size())
        EndpointContext::fail("INVALID_ANSWERS", "answers must list one answer per question");
    for (const Json& answer : answers)
        if (!answer.is_object() || !answer.contains("isRight") || !answer["isRight"].is_boolean() ||
            !answer.contains("time") || !answer["time"].is_number())
            EndpointContext::fail("INVALID_ANSWERS", "each answer needs isRight and time");
    const std::string partyId = rounds[quizId].value("partyId", "");
    const int score = roundScore(answers, hasMod(rounds[quizId]["quizMods"], "preGameDoubleDown"));
    // Ties share the worse place within a round.
    int rank = 1;
    // A round the client sent may come without opponents.
    const Json opponents = quiz.value("opponents", Json::object());
    for (const auto& [id, opponent] : opponents.items())
        rank += roundScore(opponent.value("answers", Json::array()),
                           hasMod(opponent.value("quizMods", Json()), "preGameDoubleDown")) >= score;
    const int total = score + (rank <= static_cast<int>(PLACING_POINTS.size()) ? PLACING_POINTS[static_cast<std::size_t>(rank - 1)] : 0);
    rounds[quizId]["finished"] = true;
    rounds[quizId]["answers"] = answers;
    rounds[quizId]["score"] = total;

    Json& data = partyData(c);
    Json& standing = data["events"][partyId];
    if (!standing.is_object()) standing = Json{{"myRank", -1}, {"myScore", 0}, {"roundsPlayed", 0}, {"paid", true}};
    standing["myScore"] = standing.value("myScore", 0) + total;
    standing["roundsPlayed"] = standing.value("roundsPlayed", 0) + 1;
    // The run of a limited party ends with its last round: the next one is a redo, paid again.
    const Json& listedParties = c.game.section("parties");
    const int maxRounds = limitedRounds(memberOf(listedParties, partyId));
    if (maxRounds > 0 && standing["roundsPlayed"].get<int>() >= maxRounds) standing["paid"] = false;
    Json& board = partyBoard(c, partyId);
    board[c.userId] = Json{{"displayName", c.game.account(c.userId).value("username", "")},
                           {"score", standing["myScore"]}, {"roundsPlayed", standing["roundsPlayed"]}};
    standing["myRank"] = boardRank(board, c.userId);
    const Json standingNow = standing;
    Json reply{{"event", Json{{partyId, standingNow}}}, {"serverTimestamp", c.wholeSeconds()}};
    const Json& parties = scheduledParties(c);
    if (parties.contains(partyId) && c.nowSeconds() <= parties[partyId].value("endTime", 0.0)) {
        if (!data["nextQuiz"].is_object()) data["nextQuiz"] = Json::object();
        data["nextQuiz"][partyId] = newPartyRound(c, partyId, parties[partyId]);
        reply["nextQuiz"] = data["nextQuiz"][partyId];
    }
    return ApiReply::json(withResources(c, std::move(reply)));
}

ApiReply leaderboard(EndpointContext& c) {
    const std::string partyId = c.require("eventId");
    if (!scheduledParties(c).contains(partyId)) EndpointContext::fail("EVENT_NOT_FOUND", "no party " + partyId);
    return ApiReply::json(Json{{"event", boardReply(c, partyId)}, {"serverTimestamp", c.wholeSeconds()}});
}

// Two badges of a level make one of the next, for that level's price in coins.
ApiReply craftBadge(EndpointContext& c) {
    const std::string badgeId = c.require("badgeId");
    const std::optional<std::int64_t> level = c.optionalInt("badgeLevel");
    if (!level) EndpointContext::fail("INVALID_INPUT", "badgeLevel is missing");
    if (*level < 1 || *level >= MAX_BADGE_LEVEL) EndpointContext::fail("INVALID_LEVEL", "badgeLevel must be 1 to 7");
    partyData(c);
    Json& player = c.game.player(c.userId);
    Json& badges = player["badges"];
    if (!badges.contains(badgeId) || !badges[badgeId]["levels"].is_object())
        EndpointContext::fail("BADGE_NOT_OWNED", "no badge " + badgeId);
    Json& levels = badges[badgeId]["levels"];
    const std::string from = std::to_string(*level);
    const std::string to = std::to_string(*level + 1);
    if (levels.value(from, 0) < 2) EndpointContext::fail("NOT_ENOUGH_BADGES", "two badges of the level are needed");
    const int price = CRAFTING_PRICES[static_cast<std::size_t>(*level - 1)];
    if (player.value("cash", 0) < price) EndpointContext::fail("NOT_ENOUGH_COINS", "not enough coins");
    player["cash"] = player.value("cash", 0) - price;
    levels[from] = levels.value(from, 0) - 2;
    levels[to] = levels.value(to, 0) + 1;
    badges[badgeId]["lastUpdatedTime"] = c.wholeSeconds();
    return ApiReply::json(Json{{"cash", player["cash"]}, {"badges", badges}});
}

}  // namespace

void addPartyEndpoints(EndpointTable& table) {
    table.add("api/v3/party/current", Access::Session, current);
    table.add("api/v3/party/future", Access::Session, future);
    table.add("api/v3/party/quiz/fetch", Access::Session, fetchRound);
    table.add("api/v3/party/quiz/start", Access::Session, startRound);
    table.add("api/v3/party/quiz/finish", Access::Session, finishRound);
    table.add("api/v3/party/leaderboard", Access::Session, leaderboard);
    table.add("api/v3/party/collect", Access::Session, collect);
    table.add("api/v3/me/badges/craft", Access::Session, craftBadge);
}

}  // namespace qx::localserver
