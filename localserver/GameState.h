#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "localserver/ApiMessage.h"
#include "localserver/Catalogue.h"
#include "localserver/ServerRandom.h"

namespace qx::localserver {

// The server's state, one JSON document (what StateFile keeps):
//   "accounts":   userId -> {userId, email (the primary verified address), username, passwordHash,
//                 created, bot, moreEmails: [the other verified addresses], pendingEmails:
//                 address -> {deadline (seconds), code (of its validation link), sentAt}}
//   "bots":       userId -> {answerTimeMs: [fastest, slowest], rightShare}: the bots the server
//                 added (BotPopulation), each with an account and a player of its own
//   "sessions":   auth token -> {userId, created}
//   "players":    userId -> the player's game state, as the "user" object of the replies (a "vip"
//                 record, when set, goes with the player's own profile), with
//                 "tickets", "badges" (badge id -> {levels, timesEarned, lastUpdatedTime}) and
//                 "party": {experience, events: partyId -> standing, collected: [partyId],
//                 nextQuiz: partyId -> the round handed out and not yet started},
//                 "freePlaylistInviteTiers": the invite tiers that earned a free playlist
//   "challenges": pvpId -> {pvpId, aId, bId, rounds: [round {quiz, scores: userId -> points,
//                 completedAt once both played}], deleterId and deletedBy (the players who
//                 ended it) once ended}; the replies' all-time and weekly wins are counted from
//                 the completed rounds
//   "bestMatches": userId -> {ids: [the proposed opponents], reset: when new ones come, seconds}
//   "practice":   practice game id -> {userId, genreId, quiz, at, result {answers, score, reward, at}}
//   "results":    every finished round as it was sent, in order
//   "parties":    partyId -> the party object (a daily party per UTC day), its "playlists" keyed
//                 by playlist id (listed with the catalogue's records)
//   "partyRounds": quizId -> {userId, partyId, quiz, quizMods, startedAt, finished, score}
//   "partyBoards": partyId -> userId -> {displayName, score, roundsPlayed} (the bots included)
//   "weekly":     ISO week ("2024-W07") -> userId -> score
//   "weeklyCollected": userId -> the week id (ISO week-year x 100 + week) last collected
//   "offers":     userId -> the player's shop offers: {cashList, liveEventItems, powerupList, vip}
//   "sales":      {current: the timed sale, purchases: userId -> {coins, tickets, powerups}, the
//                 packs bought at sale price}
//   "powerupOffers": userId -> the power-up refill offer, null once bought
//   "likes":      userId -> [the ids of the songs the player likes] (bots that like every song
//                 are the catalogue's)
//   "dailyBonus": userId -> the player's calendar: {month, claimed: [the claimed rewards of the
//                 month, in order], nextRewardDate, deadline, lastUpdateDate (seconds)}
//   "followedLinks": userId -> [the links the player followed in the app, as session starts and
//                 refreshes carried them]
//   "deviceTokens": userId -> {deviceToken, appBuildKind, deviceType, deviceOSVersion, deviceIds, at}
//   "bonuses":    userId -> {type ("coin" or "powerup"), amount}: a bonus granted to the player,
//                 credited and announced ("showBonus", "bonusAmount") by the next player data
//   "interstitials": the rotation's entries of the client configuration (null: the built-in ones)
//   "oneTimeOffers": userId -> [the one-time offer types the player used]
//   "featuredPlaylistEvents": userId -> [{ref, type}]: the newest sponsored-playlist taps
//   "chats":      "<id>|<id>" (the two ids in order) -> {players, messages: [{sentAt, fromUserId,
//                 type, data, appData, sentStamp (the sender's, for a text sent again), withheld
//                 (true: sent while one of the two blocked the other, shown to its sender only)}],
//                 read, hidden: userId -> sentAt, notifs: userId -> flag}
//   "chatUploads": upload key -> {from, to, contentType, meta}: pictures announced, not uploaded
//   "reports":    [{by, userId, reason, comment, at}]
//   "analytics":  counts of events, client logs, crash ids and playback samples, with the
//                 latest few of each, the named counters, and "openedLinks": the app-open
//                 reports in order, [{link, userId (null when signed out), at}]
// A view over a document: it owns nothing, so handlers work on a copy that the server keeps
// only when the request succeeds.
class GameState {
public:
    static constexpr int VERSION = 1;
    static constexpr int START_CASH = 200;
    static constexpr int START_POWERUPS = 3;

    explicit GameState(Json& document) : _doc(document) {}

    // A fresh state with the catalogue's bots as accounts.
    static Json fresh(const Catalogue& catalogue, double nowSeconds);

    Json& section(const char* name);
    const Json& section(const char* name) const;

    // Accounts and sessions.
    std::string createAccount(const std::string& email, const std::string& username, double nowSeconds);
    // The account that verified the address (primary or another one).
    std::optional<std::string> accountByEmail(const std::string& email) const;
    // The player's verified addresses, the primary one first.
    Json emailsOf(const std::string& userId) const;
    // The player's addresses waiting for validation as the replies' "pendingReminders": an
    // object keyed by reminder id of {id, content, type "email", deadline}.
    Json pendingRemindersOf(const std::string& userId) const;
    std::optional<std::string> accountByUsername(const std::string& username) const;
    bool hasAccount(const std::string& userId) const;
    // Whether who keeps whom in their blocked list (the players' "blocked").
    bool hasBlocked(const std::string& who, const std::string& whom) const;
    bool isBot(const std::string& userId) const;
    Json& account(const std::string& userId);
    std::string openSession(const std::string& userId, ServerRandom& random, double nowSeconds);
    void closeSession(const std::string& token);
    // Notes a link the player followed in the app (the `fromLink` of a session call).
    void followLink(const std::string& userId, const std::string& link);
    // The player of a live session token; none for an unknown token.
    std::optional<std::string> sessionUser(const std::string& token) const;
    // The player was heard from (a request of theirs): their "lastOnline", moved on at most once
    // a minute, so that a burst of requests changes the state once.
    void noteSeen(const std::string& userId, double nowSeconds);

    // The player's game state ("user" of the replies).
    Json& player(const std::string& userId);
    // Whether the player joined the mastery race of a re-released playlist ("raceEntries" of
    // the player's state).
    bool hasJoinedRace(const std::string& userId, const std::string& genreId) const;
    // The public profile of a player (the profile objects of "users" and the profile paths).
    Json profileOf(const std::string& userId, const std::string& rootUrl) const;
    // The player's own profile with its auth token ("meData", the token step's reply).
    Json meDataOf(const std::string& userId, const std::string& token, const std::string& rootUrl) const;

    // The player's challenges as the refresh lists them: without those the player ended, unless
    // asked (the previous opponents list them all).
    Json challengesOf(const std::string& userId, bool withEndedByPlayer = false) const;
    // The standing challenge between the two players; null when there is none.
    Json* standingChallenge(const std::string& userId, const std::string& opponentId);
    // A new challenge of aId against bId, without a round yet.
    Json& newChallenge(const std::string& aId, const std::string& bId);
    // Whether the player ever had a challenge, ended ones included.
    bool hasHadAChallenge(const std::string& userId) const;
    std::string newId(const char* counter, const char* prefix);

    // Weekly standings.
    static std::string isoWeek(double nowSeconds);
    // The seconds of the next Monday 00:00 UTC.
    static std::int64_t nextWeeklyReset(double nowSeconds);
    // A scored round of the player (a challenge's or a practice game's): the best of its week
    // and the player's all-time best ("highScore") take it when it is higher.
    void recordRoundScore(const std::string& userId, double nowSeconds, int score);
    // The player's best round score of that time's week; 0 without one.
    int weeklyScore(const std::string& userId, double nowSeconds) const;

private:
    Json& _doc;
};

}  // namespace qx::localserver
