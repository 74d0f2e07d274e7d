// The signed-in player: the refresh, the client configuration, flags, settings, the player's
// own changes, experiments, the block list, previous opponents, the weekly reset and likes.
#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "localserver/EndpointTable.h"
#include "localserver/PlayerReplies.h"
#include "localserver/WeeklyReset.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

ApiReply empty(EndpointContext&) { return ApiReply::json(Json::object()); }

ApiReply refresh(EndpointContext& c) {
    if (c.request.has("since")) c.optionalInt("since");
    // A link the player followed in the app, kept as the real server takes note of it.
    if (c.request.has("fromLink")) c.game.followLink(c.userId, c.request.text("fromLink"));
    return ApiReply::json(playerDataReply(c, c.userId));
}

// The client configuration: the timed sale, the home carousel (its slides and their interval;
// the carousel's own duration wins over the top-level interval) and the interstitial rotation
// (the state's "interstitials" list, else the built-in one).
// Two server slides: a banner that follows a deep link and one that opens a web page.
ApiReply campaigns(EndpointContext& c) {
    const auto serverSlide = [&c](const std::string& ref, Json click) {
        return Json{{"id", "GenericCarouselView"},
                    {"data", Json{{"ref", ref}, {"bg", c.rootUrl + "content/carousel/" + ref + ".png"}, {"click", std::move(click)}}}};
    };
    const Json carousel{{"duration", 6},
                        {"views", Json::array({Json{{"id", "HighScoreView"}},
                                               Json{{"id", "NewPlaylistView"},
                                                    {"priority", 3},
                                                    {"data", Json{{"genreName", "Local hits"}, {"dynamicPicUrl", ""}}}},
                                               serverSlide("local-news", Json{{"type", "deeplink"}, {"value", "/promo/local-news"}}),
                                               serverSlide("local-site", Json{{"type", "url"}, {"value", "https://example.com/quiz"}})})}};
    const Json sale = currentSale(c);
    const Json& interstitials = std::as_const(c.game).section("interstitials");
    return ApiReply::json(Json{{"sales", sale},
                               {"carouselAutoScrollInterval", 5},
                               {"carousel", carousel},
                               {"interstitials", interstitials.is_array() ? interstitials : defaultInterstitials()}});
}

ApiReply experiments(EndpointContext&) { return ApiReply::json(Json{{"experiments", Json::object()}}); }

ApiReply flagsGet(EndpointContext& c) { return ApiReply::json(Json{{"data", c.game.player(c.userId)["flags"]}}); }

ApiReply flagsUpdate(EndpointContext& c) {
    const Json flags = c.requireJson("flags");
    if (!flags.is_object()) EndpointContext::fail("INVALID_INPUT", "flags is not an object");
    Json& stored = c.game.player(c.userId)["flags"];
    if (!stored.is_object()) stored = Json::object();
    for (const auto& [name, value] : flags.items()) stored[name] = value;
    return ApiReply::json(Json{{"data", stored}});
}

ApiReply flagsDelete(EndpointContext& c) {
    const Json names = c.requireJson("flags");
    if (!names.is_array()) EndpointContext::fail("INVALID_INPUT", "flags is not a list of names");
    Json& stored = c.game.player(c.userId)["flags"];
    if (stored.is_object()) {
        // The flags kept are copied once: erasing one by one shifts all after it, each time.
        Json gone = Json::object();
        for (const Json& name : names)
            if (name.is_string()) gone[name.get<std::string>()] = true;
        Json kept = Json::object();
        for (auto& [name, value] : stored.items())
            if (!gone.contains(name)) kept[name] = std::move(value);
        stored = std::move(kept);
    }
    return ApiReply::json(Json{{"data", stored}});
}

// The player's switches: every field but the common ones goes into "settings"; the language,
// the notification categories and the privacy switches also go into the player record under
// the names the player data is read by, so that the next refresh returns them.
ApiReply settingsUpdate(EndpointContext& c) {
    static const std::vector<std::string> COMMON = {"userId",    "authToken", "v",          "clientVersion",
                                                    "requestId", "sessionId", "apiVersion", "installId"};
    // Request field, player record key, whether the record keeps its negation.
    static const std::vector<std::tuple<std::string, std::string, bool>> SWITCHES = {
        {"shouldFilterChat", "chatFiltered", false},
        {"shouldRemainOffline", "shouldRemainOffline", false},
        {"shouldShowLocation", "locationShown", false},
        {"shouldPush", "pushEnabled", false}};
    Json& player = c.game.player(c.userId);
    if (!player["settings"].is_object()) player["settings"] = Json::object();
    bool any = false;
    for (const auto& [name, value] : c.request.fields) {
        if (std::find(COMMON.begin(), COMMON.end(), name) != COMMON.end()) continue;
        player["settings"][name] = value;
        if (name == "selectedLanguage") player["selectedLanguage"] = value;
        for (const auto& [field, key, negated] : SWITCHES) {
            if (name != field) continue;
            if (value != "true" && value != "false") EndpointContext::fail("INVALID_INPUT", name + " is not a Boolean");
            player[key] = (value == "true") != negated;
        }
        any = true;
    }
    if (c.request.has("disabledNotifCategories")) {
        const Json categories = c.requireJson("disabledNotifCategories");
        if (!categories.is_array()) EndpointContext::fail("INVALID_INPUT", "disabledNotifCategories is not a list");
        for (const Json& category : categories)
            if (!category.is_string()) EndpointContext::fail("INVALID_INPUT", "a category is not a name");
        player["disabledNotifCategories"] = categories;
    }
    const Json& settings = player["settings"];
    if (!any) EndpointContext::fail("INVALID_INPUT", "no setting given");
    return ApiReply::json(Json{{"settings", settings}});
}

// The player's profile fields that the client may change.
ApiReply meUpdate(EndpointContext& c) {
    static const std::vector<std::string> EDITABLE = {"username", "firstName", "lastName", "gender",
                                                      "birthdate", "description", "location", "pictureUrl"};
    Json& account = c.game.account(c.userId);
    bool any = false;
    for (const std::string& name : EDITABLE) {
        const std::optional<std::string> value = c.request.field(name);
        if (!value) continue;
        if (name == "username") {
            if (value->empty()) EndpointContext::fail("INVALID_USERNAME", "empty username");
            if (const auto owner = c.game.accountByUsername(*value); owner && *owner != c.userId)
                EndpointContext::fail("USERNAME_ALREADY_TAKEN", "the username " + *value + " is taken");
            c.game.player(c.userId)["login"] = *value;
        }
        account[name] = *value;
        any = true;
    }
    if (c.request.has("liveEventTypesToNotify")) {
        c.game.player(c.userId)["liveEventTypesToNotify"] = c.requireJson("liveEventTypesToNotify");
        any = true;
    }
    // The badge shown beside the player's name: one the player holds.
    if (const std::optional<std::string> badgeId = c.request.field("badgeId")) {
        const Json& badges = c.game.player(c.userId).value("badges", Json::object());
        if (!badges.contains(*badgeId)) EndpointContext::fail("BADGE_NOT_OWNED", "no badge " + *badgeId);
        c.game.player(c.userId)["displayBadgeId"] = *badgeId;
        any = true;
    }
    if (!any) EndpointContext::fail("INVALID_INPUT", "no profile field given");
    Json user = c.game.meDataOf(c.userId, c.token, c.rootUrl);
    if (const Json& player = c.game.player(c.userId); player.contains("displayBadgeId"))
        user["displayBadgeId"] = player["displayBadgeId"];
    return ApiReply::json(Json{{"user", user}, {"profileData", user}});
}

// One page of the players the player blocked, oldest block first, with their count.
ApiReply blockList(EndpointContext& c) {
    constexpr std::int64_t PAGE = 20;
    const std::int64_t start = c.optionalInt("startIndex").value_or(0);
    if (start < 0) EndpointContext::fail("INVALID_INPUT", "startIndex out of range");
    const Json& player = c.game.player(c.userId);
    const Json ids = player.contains("blocked") && player["blocked"].is_array() ? player["blocked"] : Json::array();
    Json page = Json::array();
    for (std::int64_t i = start; i < static_cast<std::int64_t>(ids.size()) && i < start + PAGE; ++i) {
        const Json& entry = ids[static_cast<std::size_t>(i)];
        const std::string id = entry.is_string() ? entry.get<std::string>() : std::string();
        if (id.empty() || !c.game.hasAccount(id)) continue;
        const Json profile = c.game.profileOf(id, c.rootUrl);
        page.push_back(Json{{"id", id},
                            {"name", profile.value("firstName", profile.value("username", id))},
                            {"vonoPictureUrl", profile.value("pictureUrl", "")},
                            // When the server last saw the player, in seconds, as everywhere else.
                            {"lastConnection", onlineStatus(c, id)["lastOnline"]}});
    }
    return ApiReply::json(Json{{"blocked", page}, {"totalCount", ids.size()}});
}

// Previous opponents: the players of the player's challenges, ended ones too, one page at a
// time; each item holds the challenge ("pvp"), the opponent ("user", "presence") and the chat
// with them ("chat", "contact"), of which this server keeps none.
ApiReply previousOpponents(EndpointContext& c) {
    const std::int64_t start = c.optionalInt("listStart").value_or(0);
    const std::int64_t length = c.optionalInt("listLength").value_or(20);
    if (start < 0 || length <= 0) EndpointContext::fail("INVALID_INPUT", "listStart or listLength out of range");
    const Json all = c.game.challengesOf(c.userId, true);
    Json page = Json::array();
    for (std::int64_t i = start; i < static_cast<std::int64_t>(all.size()) && i < start + length; ++i) {
        const Json& pvp = all[static_cast<std::size_t>(i)];
        const std::string opponent = pvp["aId"] == c.userId ? pvp.value("bId", "") : pvp.value("aId", "");
        const Json profile = c.game.profileOf(opponent, c.rootUrl);
        const Json online = onlineStatus(c, opponent);
        page.push_back(Json{{"pvp", pvp},
                            {"user", Json{{"userId", opponent},
                                          {"pictureUrl", profile.value("pictureUrl", "")},
                                          {"lastOnline", online["lastOnline"]}}},
                            {"presence", Json{{"isOnline", online["isOnline"]}}},
                            {"chat", Json::object()},
                            {"contact", Json{{"chat", Json{{"nbUnread", 0}}}}}});
    }
    return ApiReply::json(page);
}

// The get and collect replies: the closed week while it waits to be collected, else the current
// week with nothing in it.
Json weeklyResetReply(EndpointContext& c, const ClosedWeek& week, bool pending) {
    Json reply{{"lastResetWeekId", pending ? week.weekId : weekIdOf(c.nowSeconds())},
               {"nextClaimDate", GameState::nextWeeklyReset(c.nowSeconds())},
               {"numOpponents", pending ? week.opponents.size() : 0},
               {"numMatches", pending ? week.matches : 0},
               {"wonAgainstOpponentIds", pending ? Json(week.won) : Json::array()},
               {"user", Json{{"bestWeeklyScore", c.game.weeklyScore(c.userId, c.nowSeconds())},
                             {"powerups", c.game.player(c.userId).value("powerups", 0)}}},
               {"previousWeekScore", c.game.weeklyScore(c.userId, c.nowSeconds() - 7 * 86400)}};
    return reply;
}

ApiReply weeklyResetGet(EndpointContext& c) {
    return ApiReply::json(weeklyResetReply(c, closedWeekOf(c, c.userId), weeklyResetDue(c, c.userId)));
}

// Pays one power-up per opponent beaten in the closed week, once; the reply moves the player to
// the current week.
ApiReply weeklyResetCollect(EndpointContext& c) {
    const ClosedWeek week = closedWeekOf(c, c.userId);
    if (collectedWeekOf(c, c.userId) >= week.weekId)
        EndpointContext::fail("WeeklyResetAlreadyCollected", "the week was collected already");
    Json& player = c.game.player(c.userId);
    player["powerups"] = player.value("powerups", 0) + static_cast<int>(week.won.size());
    Json& collected = c.game.section("weeklyCollected");
    if (!collected.is_object()) collected = Json::object();
    collected[c.userId] = week.weekId;
    Json reply = weeklyResetReply(c, week, true);
    reply["lastResetWeekId"] = weekIdOf(c.nowSeconds());
    return ApiReply::json(reply);
}

// The opponent searches by e-mail and by username.
ApiReply matchEmailCheck(EndpointContext& c) {
    const std::string email = c.require("email");
    return ApiReply::json(Json{{"newEmail", !c.game.accountByEmail(email).has_value()}});
}

ApiReply matchLoginCheck(EndpointContext& c) {
    const std::string login = c.require("login");
    return ApiReply::json(Json{{"newLogin", !c.game.accountByUsername(login).has_value()}});
}

// Likes of songs. The query answers, for each song asked, the asked players who like it.
bool likes(const EndpointContext& c, const std::string& userId, const std::string& songId) {
    if (const Catalogue::Bot* bot = c.catalogue.bot(userId); bot && bot->likesEverySong)
        return c.catalogue.song(songId) != nullptr;
    const Json& liked = c.game.section("likes").value(userId, Json::array());
    return std::find(liked.begin(), liked.end(), Json(songId)) != liked.end();
}

ApiReply isLiking(EndpointContext& c) {
    const Json users = c.requireJson("users");
    const Json songs = c.requireJson("songs");
    if (!users.is_array() || !songs.is_array()) EndpointContext::fail("INVALID_INPUT", "users and songs are lists");
    Json reply = Json::object();
    for (const Json& song : songs) {
        if (!song.is_string()) continue;
        Json likers = Json::array();
        for (const Json& user : users)
            if (user.is_string() && likes(c, user.get<std::string>(), song.get<std::string>())) likers.push_back(user);
        reply[song.get<std::string>()] = std::move(likers);
    }
    return ApiReply::json(reply);
}

// Adds or removes the songs of the player's likes; a song liked stays liked.
ApiReply likeOrUnlike(EndpointContext& c, bool like) {
    const Json songs = c.requireJson("songs");
    if (!songs.is_array()) EndpointContext::fail("INVALID_INPUT", "songs is a list");
    Json liked = c.game.section("likes").value(c.userId, Json::array());
    for (const Json& song : songs) {
        if (!song.is_string()) continue;
        const auto at = std::find(liked.begin(), liked.end(), song);
        if (like && at == liked.end()) liked.push_back(song);
        if (!like && at != liked.end()) liked.erase(at);
    }
    c.game.section("likes")[c.userId] = std::move(liked);
    return ApiReply::json(Json::object());
}

// A report of a song of the catalogue, kept per player in the order sent.
ApiReply reportSong(EndpointContext& c) {
    const std::string songId = c.require("song");
    const std::string reason = c.require("reason");
    if (!c.catalogue.song(songId)) EndpointContext::fail("INVALID_INPUT", "no song " + songId);
    Json report{{"song", songId}, {"reason", reason}, {"comments", c.request.field("comments").value_or("")},
                {"sentAt", c.wholeSeconds()}};
    if (const auto playlist = c.request.field("playlist")) report["playlist"] = *playlist;
    Json& reports = c.game.section("songReports")[c.userId];
    if (!reports.is_array()) reports = Json::array();
    reports.push_back(std::move(report));
    return ApiReply::json(Json::object());
}

// The music service's developer token for this player, valid for 30 days from now.
ApiReply appleMusicDeveloperToken(EndpointContext& c) {
    constexpr std::int64_t VALID_SECONDS = 30 * 24 * 3600;
    return ApiReply::json(Json{{"token", "local-developer-token-" + c.userId},
                               {"expiration", c.wholeSeconds() + VALID_SECONDS}});
}

// The player's rating remark: the last one is kept with its stars.
ApiReply rateFeedback(EndpointContext& c) {
    const std::string feedback = c.require("feedback");
    const std::optional<std::int64_t> rate = c.optionalInt("rate");
    if (!rate || *rate < 1 || *rate > 5) EndpointContext::fail("INVALID_INPUT", "rate is 1 to 5 stars");
    c.game.player(c.userId)["rateFeedback"] = Json{{"feedback", feedback}, {"rate", *rate}, {"at", c.wholeSeconds()}};
    return ApiReply::json(Json::object());
}

// The song a shared video link names, as the song details screen reads it: ids, texts, the
// clip in every variant ("soundUrl" for the plain one) and the cover.
ApiReply youTubePermalink(EndpointContext& c) {
    const std::string songId = c.require("songId");
    const Catalogue::Song* song = c.catalogue.song(songId);
    if (!song) EndpointContext::fail("UnknownSong", "no song " + songId);
    Json quiz{{"questions", Json::array({Json{{"songs", Json::array({Json{{"id", song->songId}}})}}})}};
    Json record = roundWithAddresses(quiz, c.rootUrl)["questions"][0]["songs"][0];
    record["title"] = song->title;
    record["artist"] = song->artist;
    record["soundUrl"] = record["songUrl"];
    return ApiReply::json(record);
}

}  // namespace

void addPlayerEndpoints(EndpointTable& table) {
    table.add("api/v3/me/refresh", Access::Session, refresh);
    table.add("api/v3/me/campaigns", Access::SessionIfGiven, campaigns);
    table.add("api/v3/me/ping", Access::Session, empty);
    table.add("api/v3/me/experiment/get", Access::SessionIfGiven, experiments);
    table.add("api/v3/me/flags/get", Access::Session, flagsGet);
    table.add("api/v3/me/flags/update", Access::Session, flagsUpdate);
    table.add("api/v3/me/flags/delete", Access::Session, flagsDelete);
    table.add("api/v3/me/settings/update", Access::Session, settingsUpdate);
    table.add("api/v3/me/update", Access::Session, meUpdate);
    table.add("api/v3/me/rate/feedback", Access::Session, rateFeedback);
    table.add("api/v3/me/block/list", Access::Session, blockList);
    table.add("api/v3/pvp/opponents/previous", Access::Session, previousOpponents);
    table.add("api/v3/pvp/weeklyreset/get", Access::Session, weeklyResetGet);
    table.add("api/v3/pvp/weeklyreset/collect", Access::Session, weeklyResetCollect);
    table.add("api/v3/pvp/match/email/check", Access::SessionIfGiven, matchEmailCheck);
    table.add("api/v3/pvp/match/login/check", Access::SessionIfGiven, matchLoginCheck);
    table.add("api/v3/songs/likes/is-liking", Access::SessionIfGiven, isLiking);
    table.add("api/v3/songs/likes/like", Access::Session, [](EndpointContext& c) { return likeOrUnlike(c, true); });
    table.add("api/v3/songs/likes/unlike", Access::Session, [](EndpointContext& c) { return likeOrUnlike(c, false); });
    table.add("api/v3/songs/youtube/permalink", Access::Session, youTubePermalink);
    table.add("api/v3/songs/report", Access::Session, reportSong);
    table.add("api/v3/songs/appleMusicDevToken", Access::Session, appleMusicDeveloperToken);
}

}  // namespace qx::localserver
