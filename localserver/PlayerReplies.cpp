/*
 * Builds the JSON replies that describe a player to the client, from the state held in GameState
 * and the catalogue. The central path is playerDataReply, which takes the player's challenges,
 * adds media addresses, weekly wins and chat to each, then gathers the opponents' profiles, the
 * player record, badges and offers around them. A session start wraps that same reply with a token
 * and the account data. Building it also changes state, since a waiting bonus is credited and
 * removed on the way. The remaining helpers work out online state, musical overlap and playlist
 * lists from the stored players, accounts and likes.
 */
#include "localserver/PlayerReplies.h"

#include <algorithm>
#include <set>

#include "localserver/DailyBonusCalendar.h"
#include "localserver/Labels.h"
#include "localserver/WeeklyReset.h"

namespace qx::localserver {

namespace {

// What the home rows read of a challenge beyond its sides: each side's wins (and ties) of the
// current week against the other and of the last earlier week they played, whether it is a challenge received and not yet accepted, and the
// opponent's picture and online state.
void addHomeRowFields(EndpointContext& context, const std::string& userId, Json& entry) {
    // The rounds are read from the stored challenge, not from the entry being filled. An unknown
    // pvpId gives an empty object, so there are no rounds, every win count stays 0 and the
    // challenge is not marked as new.
    const Json& stored = context.game.section("challenges").value(entry.value("pvpId", ""), Json::object());
    const std::string a = entry.value("aId", ""), b = entry.value("bId", "");
    const std::string week = GameState::isoWeek(context.nowSeconds());
    // Rounds this week of 300 to 200 and 250 to 250 give a 2 wins and b 1, as the tie adds to
    // both.
    int aWins = 0, bWins = 0;
    const Json& rounds = stored.value("rounds", Json::array());
    for (const Json& round : rounds) {
        const Json& completedAt = round.value("completedAt", Json());
        // A round without a numeric completion time is unfinished and counts for no week.
        if (!completedAt.is_number() || GameState::isoWeek(completedAt.get<double>()) != week) continue;
        const Json& scores = round.value("scores", Json::object());
        // A side without a score counts as 0 points, so the other side wins the round or ties at
        // 0.
        const int aScore = scores.value(a, 0), bScore = scores.value(b, 0);
        // A tie counts for both, as the client counts it.
        if (aScore >= bScore) ++aWins;
        if (bScore >= aScore) ++bWins;
    }
    entry["aWeeklyScore"] = aWins;
    entry["bWeeklyScore"] = bWins;
    // The same wins over the last earlier week the two played.
    std::string lastWeek;
    for (const Json& round : rounds) {
        const Json& completedAt = round.value("completedAt", Json());
        if (!completedAt.is_number()) continue;
        const std::string played = GameState::isoWeek(completedAt.get<double>());
        // Weeks are compared as text, which needs isoWeek labels that sort in time order. With
        // rounds in weeks 10 and 12 of a year and week 14 running, lastWeek ends as week 12.
        if (played < week && played > lastWeek) lastWeek = played;
    }
    // A second pass is needed because the last earlier week is known only once every round has
    // been seen. Without such a week, both counts stay 0.
    int aLast = 0, bLast = 0;
    for (const Json& round : rounds) {
        const Json& completedAt = round.value("completedAt", Json());
        if (lastWeek.empty() || !completedAt.is_number() || GameState::isoWeek(completedAt.get<double>()) != lastWeek)
            continue;
        const Json& scores = round.value("scores", Json::object());
        const int aScore = scores.value(a, 0), bScore = scores.value(b, 0);
        if (aScore >= bScore) ++aLast;
        if (bScore >= aScore) ++bLast;
    }
    entry["aLastPlayedWeeklyScore"] = aLast;
    entry["bLastPlayedWeeklyScore"] = bLast;
    const std::string opponent = a == userId ? b : a;
    bool received = false;
    // Only a challenge in its very first round can be new: the opponent must have created that
    // round and it must be waiting for the second player. Once a second round exists, the mark is
    // gone.
    if (rounds.size() == 1) {
        const Json& quiz = rounds.front().value("quiz", Json::object());
        received = quiz.value("createdBy", "") == opponent && quiz.value("currentState", "") == "secondPlayerTurn";
    }
    entry["isNewChallenge"] = received;
    entry["opponentPicUrl"] = context.game.profileOf(opponent, context.rootUrl).value("pictureUrl", "");
    entry["opponentOnline"] = onlineStatus(context, opponent).value("isOnline", false);
}

}  // namespace

// Built-in badges go out by token alone and are marked permanent, while the rare ones are marked
// vip and carry translations of their names.
Json badgeConfig() {
    static const char* const BUILT_IN[] = {
        "pre50", "50s",    "60s",   "70s",   "80s",    "90s",   "2000s",    "2010s", "artists", "blues",  "classical",
        "country", "dance", "flash", "jazz",  "latin",  "love",  "mix",      "newAge", "pop",    "praise", "rnb",
        "rap",   "reggae", "rock",  "soundtrack", "top-hits", "world", "punk", "edm",   "disco",  "indie",  "metal"};
    // The rare badges of the packaged rare library, with their names.
    static const char* const RARE[][2] = {{"vip-gold", "VIP Gold"}, {"vip-silver", "VIP Silver"}, {"vip-diamond", "VIP Diamond"}};
    Json badges = Json::array();
    for (const char* id : BUILT_IN) badges.push_back(Json{{"token", id}, {"permanent", true}, {"categories", Json::array()}});
    for (const auto& [id, name] : RARE)
        badges.push_back(Json{{"token", id},
                              {"vip", true},
                              {"categories", Json::array()},
                              {"translations", Labels::instance().translations(name)}});
    return Json{{"availableBadges", badges}};
}

Json playerDataReply(EndpointContext& context, const std::string& userId) {
    GameState& game = context.game;
    Json challenges = game.challengesOf(userId);
    for (Json& challenge : challenges) {
        // The addresses go into this reply's copy of the challenge. They are made from the rootUrl
        // of the current request, so the stored rounds need none.
        if (challenge.contains("quiz")) challenge["quiz"] = roundWithAddresses(challenge["quiz"], context.rootUrl);
        addHomeRowFields(context, userId, challenge);
        const std::string opponent = challenge.value("aId", "") == userId ? challenge.value("bId", "") : challenge.value("aId", "");
        challenge["chat"] = chatOfGame(context, userId, opponent);
    }
    // Each opponent is listed once, however many challenges the two share: insert reports false
    // for an id already seen. The player's own id is left out.
    Json users = Json::array();
    std::set<std::string> listed;
    for (const Json& challenge : challenges)
        for (const char* side : {"aId", "bId"}) {
            const std::string id = challenge[side].get<std::string>();
            if (id != userId && listed.insert(id).second) users.push_back(game.profileOf(id, context.rootUrl));
        }
    // A granted bonus is credited and announced once.
    Json bonus = game.section("bonuses").value(userId, Json());
    if (bonus.is_object()) {
        // Removing the stored entry is what keeps the next refresh from paying again. The local
        // copy stays, as the end of the reply still announces it.
        game.section("bonuses").erase(userId);
        const std::string type = bonus["type"].is_string() ? bonus["type"].get<std::string>() : "";
        // An amount that is not a whole number credits 0.
        const int amount = bonus["amount"].is_number_integer() ? bonus["amount"].get<int>() : 0;
        Json& player = game.player(userId);
        if (type == "coin") player["cash"] = player.value("cash", 0) + amount;
        if (type == "powerup") player["powerups"] = player.value("powerups", 0) + amount;
    }
    // The copy is taken after the bonus is credited, so the balances sent already include it.
    // Later changes to user shape the reply only and leave the stored record alone.
    Json user = game.player(userId);
    // The session's token, which the client keeps with the stored player.
    if (const auto token = context.request.field("authToken")) user["token"] = *token;
    user["bestWeeklyScore"] = game.weeklyScore(userId, context.nowSeconds());
    user["lastResetWeekId"] = announcedResetWeek(context);
    user["dailyBonus"] = dailyBonusOf(context, userId);
    // The stored ticket number is replaced in the reply by an object with balance and waiting
    // time. This has to come before nextVideoAdTime is erased, because the waiting time is worked
    // out from it.
    user["tickets"] = videoTicketsOf(user, context.nowSeconds());
    user.erase("nextVideoAdTime");
    Json reply{{"users", users},
                {"user", user},
                {"pvp", challenges},
                {"experiments", Json::object()},
                {"config", badgeConfig()},
                {"weeklyResetTimestamp", GameState::nextWeeklyReset(context.nowSeconds())},
                {"quizToCreate", 30},
                {"powerupPack", powerupOfferOf(context, userId)},
                {"dailySpinTimestamp", nextDailyBonusTime(context, userId)},
                {"serverTimestamp", context.wholeSeconds()}};
    reply["contacts"] = chatContactsOf(context, userId);
    reply["pendingReminders"] = game.pendingRemindersOf(userId);
    // No key while no bundle is offered.
    if (Json bundle = globalPackOf(context, userId); bundle.is_object()) reply["globalPack"] = std::move(bundle);
    if (bonus.is_object()) {
        reply["showBonus"] = bonus.contains("type") ? bonus["type"] : Json("");
        if (bonus.contains("amount")) reply["bonusAmount"] = bonus["amount"];
    }
    return reply;
}

std::string songPictureUrl(const std::string& rootUrl, const std::string& songId) {
    return rootUrl + "content/art/song-" + songId + ".png";
}

// Returns a copy of the round with media addresses filled in; the round passed in is unchanged.
// Every AAC variant name leads to the same .m4a file, so the client's choice of variant makes no
// difference to the clip it gets.
Json roundWithAddresses(const Json& quiz, const std::string& rootUrl) {
    // The variants of the AAC clip that the clip players choose from.
    static const char* const M4A_VARIANTS[] = {"aac-/mono/10s/", "aac-/stereo/10s/", "aac-/stereo/15s/HD/",
                                               "aac-/stereo/15s/SD/", "aac-/mono/15s/"};
    Json out = quiz;
    if (out.contains("genreId")) out["genrePicUrl"] = rootUrl + "content/art/playlist-" + out["genreId"].get<std::string>() + ".png";
    for (Json& question : out["questions"])
        for (Json& song : question["songs"]) {
            const std::string id = song.value("id", "");
            const std::string clips = rootUrl + "content/clips/" + id;
            Json variants = Json::object();
            for (const char* variant : M4A_VARIANTS) variants[variant] = clips + ".m4a";
            song["songUrls"] = variants;
            song["songUrl"] = clips + ".mp3";
            song["m4aUrl"] = clips + ".m4a";
            song["picUrl"] = songPictureUrl(rootUrl, id);
        }
    return out;
}

// Expects the player record with "tickets" still a number, 10 if absent. With the next video at
// 1000 and the time at 940 the wait is 60 seconds; once that moment has passed it is 0, never
// negative.
Json videoTicketsOf(const Json& player, double nowSeconds) {
    const double next = player.value("nextVideoAdTime", 0.0);
    return Json{{"balance", player.value("tickets", 10)},
                {"timeToNextVideoAd", std::max(0.0, next - nowSeconds)},
                {"intervalBetweenVideoAds", VIDEO_AD_INTERVAL}};
}

Json sessionStartReply(EndpointContext& context, const std::string& userId, const std::string& token) {
    Json reply = playerDataReply(context, userId);
    // Set after the reply is built, so the new session's token replaces any authToken the request
    // carried.
    reply["user"]["token"] = token;
    reply["meData"] = context.game.meDataOf(userId, token, context.rootUrl);
    return reply;
}

// The share, in percent, of the playlists and liked songs of both players that they have in
// common. Playlists 1 and 2 with song x against playlists 2 and 3 with song x share 2 of 4
// distinct entries, which gives 50. Fractions are cut off, and two players with nothing at all get
// 0.
int musicCompatibility(const EndpointContext& c, const std::string& a, const std::string& b) {
    std::set<std::string> first;
    std::set<std::string> second;
    const auto collect = [&](const std::string& id, std::set<std::string>& into) {
        const Json genres = c.game.section("players").value(id, Json::object()).value("genres", Json::object());
        // The prefixes "g:" and "s:" keep a playlist and a song with the same id from being taken
        // for one entry.
        if (genres.is_object())
            for (const auto& [genreId, owned] : genres.items()) into.insert("g:" + genreId);
        for (const Json& songId : c.game.section("likes").value(id, Json::array()))
            if (songId.is_string()) into.insert("s:" + songId.get<std::string>());
    };
    collect(a, first);
    collect(b, second);
    std::size_t both = 0;
    for (const std::string& key : first) both += second.count(key);
    // Shared entries are in both sets, so they are subtracted once to count each distinct entry a
    // single time.
    const std::size_t all = first.size() + second.size() - both;
    return all == 0 ? 0 : static_cast<int>(100 * both / all);
}

Json onlineStatus(const EndpointContext& c, const std::string& id) {
    const Json player = c.game.section("players").value(id, Json::object());
    const double created = c.game.section("accounts").value(id, Json::object()).value("created", 0.0);
    // A player without a recorded visit counts as last seen when the account was created, or at 0
    // without an account.
    const double seen = player.value("lastOnline", created);
    // Bots are online at any hour. Others are online for less than 300 seconds after they were
    // last seen: 299 still counts, 300 does not.
    const bool isOnline = c.catalogue.bot(id) != nullptr || c.nowSeconds() - seen < 300;
    return Json{{"isOnline", isOnline}, {"lastOnline", static_cast<std::int64_t>(seen)}};
}

Json ownedPlaylists(const EndpointContext& c, const Json& player) {
    Json out = Json::array();
    const Json genres = player.value("genres", Json::object());
    if (!genres.is_object()) return out;
    for (const auto& [genreId, owned] : genres.items()) {
        Json entry{{"genreId", genreId}, {"level", owned.value("level", 0)}, {"activated", owned.value("activated", true)}};
        // A playlist that is not in the catalogue is still listed, but without a genreName.
        for (const auto& playlist : c.catalogue.playlists())
            if (playlist.genreId == genreId) entry["genreName"] = playlist.genreName;
        out.push_back(std::move(entry));
    }
    return out;
}

Json bestPlaylists(const EndpointContext& c, const std::string& userId) {
    constexpr std::size_t SHOWN = 4;
    const Json owned = ownedPlaylists(c, c.game.section("players").value(userId, Json::object()));
    std::vector<Json> sorted(owned.begin(), owned.end());
    // The stable sort keeps playlists of equal level in the order ownedPlaylists gave them. Levels
    // 2, 5, 5, 1, 3 become 5, 5, 3, 2 after the cut to four; a shorter list is returned whole.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Json& x, const Json& y) { return x.value("level", 0) > y.value("level", 0); });
    if (sorted.size() > SHOWN) sorted.resize(SHOWN);
    return Json(sorted);
}

}  // namespace qx::localserver
