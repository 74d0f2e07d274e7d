/*
 * Reads and changes the server's state, one JSON document split into named sections. An account
 * holds who somebody is, while the record in "players" holds balances, settings and scores and is
 * made on first use when it is missing. Changing methods reach the document through the section
 * overload that creates what is absent; const methods use the one that leaves the document as it
 * is. Ids come from counters kept in the same document, so they carry on with it. Win totals,
 * profiles and challenge lists are worked out from the stored records at each call.
 */
#include "localserver/GameState.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace qx::localserver {

namespace {

// Changes ASCII letters only and ignores the locale; the bytes of other UTF-8 letters stay as they
// are, so those still compare by case.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The first record of a player, used both by createAccount and by player() when a record has to be
// made later. An account without an email has null there but an empty string here.
Json startingPlayer(const std::string& userId, const std::string& email, const std::string& username,
                    double nowSeconds) {
    return Json{{"id", userId},
                {"login", username},
                {"email", email},
                {"validatedEmail", nullptr},
                {"cash", GameState::START_CASH},
                {"powerups", GameState::START_POWERUPS},
                {"flags", Json::object()},
                {"settings", Json::object()},
                {"genres", Json::object()},
                {"created", static_cast<std::int64_t>(nowSeconds)},
                {"bestWeeklyScore", 0},
                {"goodAnswersAmount", 0},
                {"badAnswersAmount", 0}};
}

}  // namespace

// The document a new server starts from. A section used later but not listed here, such as
// "followedLinks", is made by section() on first use, but only as an object, so sections that are
// lists have to be set up here.
Json GameState::fresh(const Catalogue& catalogue, double nowSeconds) {
    Json doc{{"version", VERSION},
             {"counters", Json{{"user", 0}, {"pvp", 0}, {"practice", 0}}},
             {"accounts", Json::object()},
             {"bots", Json::object()},
             {"sessions", Json::object()},
             {"players", Json::object()},
             {"challenges", Json::object()},
             {"bestMatches", Json::object()},
             {"practice", Json::object()},
             {"results", Json::array()},
             {"parties", Json::object()},
             {"partyRounds", Json::object()},
             {"partyBoards", Json::object()},
             {"weekly", Json::object()},
             {"weeklyCollected", Json::object()},
             {"offers", Json::object()},
             {"sales", Json::object()},
             {"powerupOffers", Json::object()},
             {"likes", Json::object()},
             {"bonuses", Json::object()},
             {"dailyBonus", Json::object()},
             {"chats", Json::object()},
             {"chatUploads", Json::object()},
             {"reports", Json::array()},
             {"analytics", Json{{"events", 0}, {"clientLogs", 0}, {"crashIds", 0}, {"latest", Json::array()}}}};
    // Bots get accounts under their catalogue ids, without touching the user counter, and no
    // player record; player() makes one when it is first asked for.
    for (const auto& bot : catalogue.bots()) {
        doc["accounts"][bot.userId] = Json{{"userId", bot.userId},
                                           {"email", nullptr},
                                           {"username", bot.username},
                                           {"firstName", bot.firstName},
                                           {"created", static_cast<std::int64_t>(nowSeconds)},
                                           {"bot", true}};
    }
    return doc;
}

void GameState::followLink(const std::string& userId, const std::string& link) {
    // The first link finds null here and starts the list. Links are kept in the order followed,
    // repeats included.
    Json& links = section("followedLinks")[userId];
    if (!links.is_array()) links = Json::array();
    links.push_back(link);
}

Json& GameState::section(const char* name) {
    Json& s = _doc[name];
    // Indexing a missing name has just added it as null, so a new section becomes an empty object
    // before anyone looks up keys in it.
    if (s.is_null()) s = Json::object();
    return s;
}

const Json& GameState::section(const char* name) const {
    // Static, because the reference returned has to outlive the call; every missing section shares
    // this one object.
    static const Json empty = Json::object();
    auto it = _doc.find(name);
    return it == _doc.end() ? empty : *it;
}

// The counter is raised before it is used, so the first user is "u1". Nothing here lowers a
// counter, so the id of a removed record is not given out again.
std::string GameState::newId(const char* counter, const char* prefix) {
    Json& counters = section("counters");
    const std::int64_t next = counters.value(counter, 0) + 1;
    counters[counter] = next;
    return prefix + std::to_string(next);
}

// Does not look for an existing account with the same email or name; a caller that needs them
// unique asks accountByEmail and accountByUsername first.
std::string GameState::createAccount(const std::string& email, const std::string& username, double nowSeconds) {
    const std::string userId = newId("user", "u");
    // Without a username the number of the id serves: "u7" becomes "player7".
    const std::string name = username.empty() ? "player" + userId.substr(1) : username;
    section("accounts")[userId] = Json{{"userId", userId},
                                       {"email", email.empty() ? Json() : Json(lower(email))},
                                       {"username", name},
                                       {"passwordHash", nullptr},
                                       {"created", static_cast<std::int64_t>(nowSeconds)},
                                       {"bot", false}};
    section("players")[userId] = startingPlayer(userId, lower(email), name, nowSeconds);
    return userId;
}

// Only the wanted address is put in lower case, so stored addresses, those in "moreEmails"
// included, must already be in lower case to be found. Addresses still in "pendingEmails" do not
// count.
std::optional<std::string> GameState::accountByEmail(const std::string& email) const {
    const std::string wanted = lower(email);
    for (const auto& [id, account] : section("accounts").items()) {
        if (account.value("email", Json()).is_string() && account["email"].get<std::string>() == wanted) return id;
        const Json more = account.value("moreEmails", Json::array());
        for (const Json& address : more)
            if (address.is_string() && address.get<std::string>() == wanted) return id;
    }
    return std::nullopt;
}

Json GameState::emailsOf(const std::string& userId) const {
    // value() returns a copy, which the const reference keeps alive to the end of the method; an
    // unknown player reads as an empty account and gets an empty list.
    const Json& account = section("accounts").value(userId, Json::object());
    Json emails = Json::array();
    if (account.value("email", Json()).is_string()) emails.push_back(account["email"]);
    const Json more = account.value("moreEmails", Json::array());
    for (const Json& address : more)
        if (address.is_string()) emails.push_back(address);
    return emails;
}

Json GameState::pendingRemindersOf(const std::string& userId) const {
    const Json& account = section("accounts").value(userId, Json::object());
    Json reminders = Json::object();
    // Held in a variable because items() only refers to its object, and a temporary could be gone
    // before the loop runs.
    const Json pending = account.value("pendingEmails", Json::object());
    if (!pending.is_object()) return reminders;
    for (const auto& [address, entry] : pending.items()) {
        const std::string id = "email-" + address;
        // Each entry must be an object, as value() throws on any other type; one without a
        // deadline reports 0.
        reminders[id] = Json{{"id", id}, {"content", address}, {"type", "email"}, {"deadline", entry.value("deadline", 0)}};
    }
    return reminders;
}

// Names are stored as typed, so both sides are put in lower case: "ANN" finds "Ann".
std::optional<std::string> GameState::accountByUsername(const std::string& username) const {
    const std::string wanted = lower(username);
    for (const auto& [id, account] : section("accounts").items())
        if (account.value("username", Json()).is_string() && lower(account["username"].get<std::string>()) == wanted)
            return id;
    return std::nullopt;
}

bool GameState::hasAccount(const std::string& userId) const { return section("accounts").contains(userId); }

void GameState::noteSeen(const std::string& userId, double nowSeconds) {
    constexpr double EVERY = 60;
    Json& seen = player(userId);
    const auto last = seen.find("lastOnline");
    // The time is written at most once a minute, so a busy player does not change the state with
    // each request: with 1000 stored, a call at 1059 leaves it and one at 1060 replaces it. A
    // missing or non-numeric time is written at once.
    if (last == seen.end() || !last->is_number() || nowSeconds - last->get<double>() >= EVERY)
        seen["lastOnline"] = static_cast<std::int64_t>(nowSeconds);
}

// Looks in one direction only, at the list of who; a caller that cares about both asks twice. A
// player without a record has blocked nobody, and none is made for the question.
bool GameState::hasBlocked(const std::string& who, const std::string& whom) const {
    const Json& players = section("players");
    const auto it = players.find(who);
    if (it == players.end() || !it->is_object()) return false;
    const auto blocked = it->find("blocked");
    return blocked != it->end() && blocked->is_array() && std::find(blocked->begin(), blocked->end(), Json(whom)) != blocked->end();
}

bool GameState::isBot(const std::string& userId) const {
    const Json& accounts = section("accounts");
    auto it = accounts.find(userId);
    return it != accounts.end() && it->value("bot", false);
}

// An unknown id gets a null entry here, after which hasAccount answers true for it, so check
// hasAccount first when the id may be unknown.
Json& GameState::account(const std::string& userId) { return section("accounts")[userId]; }

// Draws again until the token is not in use, since a repeat would overwrite another session.
// Sessions the player already has stay open.
std::string GameState::openSession(const std::string& userId, ServerRandom& random, double nowSeconds) {
    std::string token;
    do {
        token = random.hex(32);
    } while (section("sessions").contains(token));
    section("sessions")[token] = Json{{"userId", userId}, {"created", static_cast<std::int64_t>(nowSeconds)}};
    return token;
}

void GameState::closeSession(const std::string& token) { section("sessions").erase(token); }

// No value means there is no such session; an empty string means its record names no user.
std::optional<std::string> GameState::sessionUser(const std::string& token) const {
    const Json& sessions = section("sessions");
    auto it = sessions.find(token);
    if (it == sessions.end()) return std::nullopt;
    return it->value("userId", std::string());
}

bool GameState::hasJoinedRace(const std::string& userId, const std::string& genreId) const {
    const Json& players = section("players");
    // This check has to come first: indexing a const object by a missing key is undefined.
    if (!players.contains(userId)) return false;
    const Json& entries = players[userId].value("raceEntries", Json::array());
    return entries.is_array() && std::find(entries.begin(), entries.end(), Json(genreId)) != entries.end();
}

// Returns the stored record itself, so changes through the reference go into the state. A missing
// one is built from the account; an id without an account gets a blank name and creation time 0.
Json& GameState::player(const std::string& userId) {
    if (!section("players").contains(userId)) {
        const Json a = section("accounts").value(userId, Json::object());
        section("players")[userId] = startingPlayer(userId, a.value("email", Json()).is_string() ? a["email"].get<std::string>() : "",
                                                    a.value("username", ""), a.value("created", 0.0));
    }
    return section("players")[userId];
}

// An id without an account yields a profile with the id alone. The root URL must end in a slash,
// as the path is appended directly.
Json GameState::profileOf(const std::string& userId, const std::string& rootUrl) const {
    const Json& accounts = section("accounts");
    auto it = accounts.find(userId);
    Json profile{{"userId", userId}};
    if (it == accounts.end()) return profile;
    profile["username"] = it->value("username", "");
    if (it->contains("firstName")) profile["firstName"] = (*it)["firstName"];
    profile["pictureUrl"] = rootUrl + "api/v3/profile/" + userId + "/picture";
    profile["locale"] = "en_US";
    return profile;
}

// Extends the profile with the player's emails and session token, so the result is meant for that
// player alone, while profileOf suits showing to others.
Json GameState::meDataOf(const std::string& userId, const std::string& token, const std::string& rootUrl) const {
    Json me = profileOf(userId, rootUrl);
    const Json& account = section("accounts").value(userId, Json::object());
    me["emails"] = emailsOf(userId);
    me["authToken"] = token;
    me["installDate"] = account.value("created", 0);
    me["canEditUsername"] = true;
    me["isNewAppUser"] = false;
    // A VIP record set on the player (isActive, endDate, canUseTrial) goes with the profile.
    const Json player = section("players").value(userId, Json::object());
    // The privacy choice the profile carries, as the settings update stored it (shown until the
    // player hides it).
    const Json& shown = memberOf(player, "locationShown");
    me["privacySettings"] = Json{{"showLocation", shown.is_boolean() ? shown.get<bool>() : true}};
    if (player.contains("vip") && player["vip"].is_object()) me["vip"] = player["vip"];
    // The party types the player is reminded of, as "api/v3/me/update" stored them.
    if (player.contains("liveEventTypesToNotify") && player["liveEventTypesToNotify"].is_array())
        me["liveEventTypesToNotify"] = player["liveEventTypesToNotify"];
    return me;
}

namespace {

bool endedBy(const Json& challenge, const std::string& userId) {
    const Json& deletedBy = challenge.value("deletedBy", Json::array());
    return std::find(deletedBy.begin(), deletedBy.end(), Json(userId)) != deletedBy.end();
}

}  // namespace

// Builds a fresh list with the wins counted from the rounds each time, so no stored total can
// drift from them. Without withEndedByPlayer, a challenge this player has ended is left out,
// though the opponent may still see it.
Json GameState::challengesOf(const std::string& userId, bool withEndedByPlayer) const {
    Json list = Json::array();
    for (const auto& [id, challenge] : section("challenges").items()) {
        if (!challenge.is_object()) continue;
        const std::string a = challenge.value("aId", ""), b = challenge.value("bId", "");
        if (a != userId && b != userId) continue;
        if (!withEndedByPlayer && endedBy(challenge, userId)) continue;
        // Each side's rounds won over all weeks, a tie counting for both, as the weekly wins.
        int aWins = 0, bWins = 0;
        const Json& played = challenge.value("rounds", Json::array());
        for (const Json& round : played) {
            // A round counts once "completedAt" is a number; one still being played changes
            // neither total.
            if (!round.is_object() || !round.value("completedAt", Json()).is_number()) continue;
            const Json& scores = round.value("scores", Json::object());
            // A side without a score counts as 0. Rounds of 5:3, 4:4 and 2:6 give 2 wins each.
            const int aScore = scores.value(a, 0), bScore = scores.value(b, 0);
            if (aScore >= bScore) ++aWins;
            if (bScore >= aScore) ++bWins;
        }
        Json entry{{"pvpId", id},
                   {"trackingId", "t-" + id},
                   {"aId", a},
                   {"bId", b},
                   {"aGlobalScore", aWins},
                   {"bGlobalScore", bWins}};
        if (challenge.contains("deleterId")) entry["deleterId"] = challenge["deleterId"];
        const std::string opponent = a == userId ? b : a;
        const Json& accounts = section("accounts");
        if (auto found = accounts.find(opponent); found != accounts.end() && found->is_object())
            entry["opponentName"] = found->value("username", "");
        const Json rounds = challenge.value("rounds", Json::array());
        // The quiz shown is that of the latest round, whether completed or not; a challenge
        // without rounds has none.
        if (rounds.is_array() && !rounds.empty() && rounds.back().is_object() && rounds.back().contains("quiz"))
            entry["quiz"] = rounds.back()["quiz"];
        list.push_back(std::move(entry));
    }
    return list;
}

// Finds the challenge between two players whichever of them is on which side, passing over those
// with a "deleterId". The pointer leads into the state, so the caller can change the challenge in
// place; null means there is none.
Json* GameState::standingChallenge(const std::string& userId, const std::string& opponentId) {
    for (auto& [id, challenge] : section("challenges").items()) {
        const std::string a = challenge.value("aId", ""), b = challenge.value("bId", "");
        const bool between = (a == userId && b == opponentId) || (b == userId && a == opponentId);
        if (between && !challenge.contains("deleterId")) return &challenge;
    }
    return nullptr;
}

// Does not look for a challenge the two already have; that is what standingChallenge is for. The
// caller adds rounds through the reference returned.
Json& GameState::newChallenge(const std::string& aId, const std::string& bId) {
    const std::string pvpId = newId("pvp", "p");
    Json& created = section("challenges")[pvpId];
    created = Json{{"pvpId", pvpId}, {"aId", aId}, {"bId", bId}, {"rounds", Json::array()}};
    return created;
}

// Ended challenges count as well, since neither "deleterId" nor "deletedBy" is looked at.
bool GameState::hasHadAChallenge(const std::string& userId) const {
    for (const auto& [id, challenge] : section("challenges").items())
        if (challenge.is_object() && (challenge.value("aId", "") == userId || challenge.value("bId", "") == userId))
            return true;
    return false;
}

std::string GameState::isoWeek(double nowSeconds) {
    const std::time_t t = static_cast<std::time_t>(std::floor(nowSeconds));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[16];
    // The week is taken in UTC. %G is the year the ISO week belongs to and has to go with %V: the
    // last days of December can lie in week 01, which %Y would file under the old year.
    std::strftime(text, sizeof text, "%G-W%V", &tm);
    return text;
}

// The first Monday 00:00 UTC after now, the moment isoWeek changes too. On a Monday at midnight
// sharp it gives the one a week later.
std::int64_t GameState::nextWeeklyReset(double nowSeconds) {
    const std::int64_t now = static_cast<std::int64_t>(std::floor(nowSeconds));
    const std::int64_t day = 86400;
    // 1970-01-01 was a Thursday: days since the last Monday are (days + 3) % 7.
    const std::int64_t days = now / day;
    const std::int64_t sinceMonday = (days + 3) % 7;
    // For now = 0, days is 0 and sinceMonday 3, so the result is day 4, or 345600; from there
    // sinceMonday is 0 and the next is day 11.
    return (days - sinceMonday + 7) * day;
}

// Keeps the best single round, not a sum: after 40, a round of 30 leaves both the week and
// "highScore" at 40.
void GameState::recordRoundScore(const std::string& userId, double nowSeconds, int score) {
    Json& week = section("weekly")[isoWeek(nowSeconds)];
    // The first score of a week finds null here, and value() below throws on anything but an
    // object.
    if (!week.is_object()) week = Json::object();
    week[userId] = std::max(week.value(userId, 0), score);
    Json& record = player(userId);
    record["highScore"] = std::max(record.value("highScore", 0), score);
}

int GameState::weeklyScore(const std::string& userId, double nowSeconds) const {
    const Json& weekly = section("weekly");
    auto it = weekly.find(isoWeek(nowSeconds));
    // A week nobody has played and a player without a score in it both give 0, and reading adds no
    // entry.
    return it == weekly.end() ? 0 : it->value(userId, 0);
}

}  // namespace qx::localserver
