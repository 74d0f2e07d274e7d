#include "localserver/PlayerReplies.h"

#include <algorithm>
#include <set>

#include "localserver/DailyBonusCalendar.h"
#include "localserver/WeeklyReset.h"

namespace qx::localserver {

namespace {

// What the home rows read of a challenge beyond its sides: each side's wins (and ties) of the
// current week against the other and of the last earlier week they played, whether it is a challenge received and not yet accepted, and the
// opponent's picture.
void addHomeRowFields(EndpointContext& context, const std::string& userId, Json& entry) {
    const Json& stored = context.game.section("challenges").value(entry.value("pvpId", ""), Json::object());
    const std::string a = entry.value("aId", ""), b = entry.value("bId", "");
    const std::string week = GameState::isoWeek(context.nowSeconds());
    int aWins = 0, bWins = 0;
    const Json& rounds = stored.value("rounds", Json::array());
    for (const Json& round : rounds) {
        const Json& completedAt = round.value("completedAt", Json());
        if (!completedAt.is_number() || GameState::isoWeek(completedAt.get<double>()) != week) continue;
        const Json& scores = round.value("scores", Json::object());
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
        if (played < week && played > lastWeek) lastWeek = played;
    }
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
    if (rounds.size() == 1) {
        const Json& quiz = rounds.front().value("quiz", Json::object());
        received = quiz.value("createdBy", "") == opponent && quiz.value("currentState", "") == "secondPlayerTurn";
    }
    entry["isNewChallenge"] = received;
    entry["opponentPicUrl"] = context.game.profileOf(opponent, context.rootUrl).value("pictureUrl", "");
}

}  // namespace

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
                              {"translations", Json::array({Json{{"language", "en"}, {"translation", name}}})}});
    return Json{{"availableBadges", badges}};
}

Json playerDataReply(EndpointContext& context, const std::string& userId) {
    GameState& game = context.game;
    Json challenges = game.challengesOf(userId);
    for (Json& challenge : challenges) {
        if (challenge.contains("quiz")) challenge["quiz"] = roundWithAddresses(challenge["quiz"], context.rootUrl);
        addHomeRowFields(context, userId, challenge);
        const std::string opponent = challenge.value("aId", "") == userId ? challenge.value("bId", "") : challenge.value("aId", "");
        challenge["chat"] = chatOfGame(context, userId, opponent);
    }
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
        game.section("bonuses").erase(userId);
        const std::string type = bonus["type"].is_string() ? bonus["type"].get<std::string>() : "";
        const int amount = bonus["amount"].is_number_integer() ? bonus["amount"].get<int>() : 0;
        Json& player = game.player(userId);
        if (type == "coin") player["cash"] = player.value("cash", 0) + amount;
        if (type == "powerup") player["powerups"] = player.value("powerups", 0) + amount;
    }
    Json user = game.player(userId);
    // The session's token, which the client keeps with the stored player.
    if (const auto token = context.request.field("authToken")) user["token"] = *token;
    user["bestWeeklyScore"] = game.weeklyScore(userId, context.nowSeconds());
    user["lastResetWeekId"] = announcedResetWeek(context);
    user["dailyBonus"] = dailyBonusOf(context, userId);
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

Json videoTicketsOf(const Json& player, double nowSeconds) {
    const double next = player.value("nextVideoAdTime", 0.0);
    return Json{{"balance", player.value("tickets", 10)},
                {"timeToNextVideoAd", std::max(0.0, next - nowSeconds)},
                {"intervalBetweenVideoAds", VIDEO_AD_INTERVAL}};
}

Json sessionStartReply(EndpointContext& context, const std::string& userId, const std::string& token) {
    Json reply = playerDataReply(context, userId);
    reply["user"]["token"] = token;
    reply["meData"] = context.game.meDataOf(userId, token, context.rootUrl);
    return reply;
}

}  // namespace qx::localserver
