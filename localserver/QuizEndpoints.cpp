// Rounds: a challenge's round and its result, and practice games against a bot. A round is
// kept as the client reads it (without clip addresses, which are added per reply); the bots
// (BotPopulation) answer at once, from the server's randomness: a bot plays first when a round is
// asked for without a playlist, and plays back at once a round the player picked and played
// first, then starts the next one.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "localserver/Achievements.h"
#include "localserver/BotPopulation.h"
#include "localserver/EndpointTable.h"
#include "localserver/PushOutbox.h"
#include "localserver/PlayerReplies.h"
#include "localserver/RoundDraw.h"
#include "localserver/WeeklyReset.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

constexpr int QUESTIONS = 5;
constexpr int ANSWERS = 4;
// A round has no time limit: an answer after the curve's last point (20 s) scores its streak
// bonus only, however late it came.
constexpr std::int64_t MAX_ANSWER_MS = std::numeric_limits<std::int32_t>::max();

const Catalogue::Playlist& choosePlaylist(EndpointContext& c) {
    const std::string genreId = c.request.text("genreId");
    if (genreId.empty()) {
        if (c.catalogue.playlists().empty()) EndpointContext::fail("MissingGenre", "the catalogue has no playlist");
        return c.catalogue.playlists().front();
    }
    const Catalogue::Playlist* playlist = c.catalogue.playlist(genreId);
    if (!playlist) EndpointContext::fail("MissingGenre", "no playlist " + genreId);
    if (playlist->songs.size() < static_cast<std::size_t>(ANSWERS))
        EndpointContext::fail("MissingGenre", "playlist " + genreId + " has too few songs");
    return *playlist;
}

// The bot's recorded answer to one question.
Json botAnswer(EndpointContext& c, const Catalogue::Bot& bot, int rightIndex) {
    const bool right = c.random.chance(bot.rightShare);
    const int index = right ? rightIndex : (rightIndex + c.random.between(1, ANSWERS - 1)) % ANSWERS;
    return Json{{"answerTime", c.random.between(bot.fastestMs, bot.slowestMs)}, {"answerIndex", index}};
}

// --- Mastery races

constexpr int RACE_POWERUP_REWARD = 3;

// The "race" object of a finish reply on a new release or a joined re-release, after counting
// the round's score into the player's race statistics; null for any other playlist. The catalogue's bots stand in
// for the other racers. The score band's power-ups are paid once per player and race, with the
// first reply that carries the race.
Json raceStanding(EndpointContext& c, const std::string& genreId, int score) {
    const Catalogue::Playlist* playlist = c.catalogue.playlist(genreId);
    if (!playlist || !(playlist->newRelease || (playlist->rerelease && c.game.hasJoinedRace(c.userId, genreId)))) return Json();
    Json& player = c.game.player(c.userId);
    if (!player["races"].is_object()) player["races"] = Json::object();
    if (!player["races"].contains(genreId)) player["races"][genreId] = Json{{"rounds", 0}, {"total", 0}, {"high", 0}, {"paid", false}};
    Json& race = player["races"][genreId];
    race["rounds"] = race.value("rounds", 0) + 1;
    race["total"] = race.value("total", 0) + score;
    race["high"] = std::max(race.value("high", 0), score);
    const int rounds = race["rounds"].get<int>();
    const int average = race["total"].get<int>() / rounds;
    const Json high = race["high"];
    if (!race.value("paid", false)) {
        race["paid"] = true;
        player["powerups"] = player.value("powerups", 0) + RACE_POWERUP_REWARD;
    }
    // The racers by average, the player placed among the bots.
    struct Racer {
        std::string userId, name;
        int average;
    };
    std::vector<Racer> racers;
    const auto& bots = c.catalogue.bots();
    for (std::size_t i = 0; i < bots.size(); ++i)
        racers.push_back({bots[i].userId, bots[i].firstName.empty() ? bots[i].username : bots[i].firstName,
                          1500 - 200 * static_cast<int>(i)});
    racers.push_back({c.userId, player.value("firstName", player.value("username", std::string("me"))), average});
    std::stable_sort(racers.begin(), racers.end(), [](const Racer& a, const Racer& b) { return a.average > b.average; });
    Json leaderboard = Json::array();
    int rank = 0;
    for (std::size_t i = 0; i < racers.size(); ++i) {
        if (racers[i].userId == c.userId) rank = static_cast<int>(i) + 1;
        leaderboard.push_back(Json{{"userId", racers[i].userId},
                                   {"name", racers[i].name},
                                   {"pictureUrl", c.game.profileOf(racers[i].userId, c.rootUrl).value("pictureUrl", "")},
                                   {"timestamp", c.wholeSeconds()}});
    }
    int mastered = 1;
    const Json& genres = player["genres"];
    if (genres.is_object())
        for (const auto& [id, info] : genres.items())
            if (id != genreId && info.is_object() && info.value("level", 0) >= 2000) ++mastered;
    const Json id = genreId;
    return Json{{"masteredCount", mastered},
                {"user", Json{{"averageScore", average}, {"roundCount", rounds}, {"highScore", high}, {"rank", rank}}},
                {"global", Json{{"leaderboard", leaderboard},
                                {"leaderboardRewardTable",
                                 Json::array({Json{{"fromRank", 1}, {"toRank", 1}, {"badges", Json::array({id, id, id})}, {"minorBadges", Json::array({id})}},
                                              Json{{"fromRank", 2}, {"toRank", 100}, {"badges", Json::array({id, id})}},
                                              Json{{"fromRank", 101}, {"toRank", 0}, {"badges", Json::array({id})}}})},
                                {"scoreRewardTable",
                                 Json::array({Json{{"fromScore", 100000}, {"toScore", 0}, {"powerUps", RACE_POWERUP_REWARD}}})}}}};
}

// Five questions of four songs of the playlist, with the bot's answers when a bot plays first.
Json newRound(EndpointContext& c, const Catalogue::Playlist& playlist, const std::string& creator,
              const Catalogue::Bot* bot) {
    Json questions = Json::array();
    int q = 0;
    for (const RoundDraw::Question& drawn : RoundDraw::draw(playlist, QUESTIONS, ANSWERS - 1, c.random)) {
        const int right = c.random.between(0, static_cast<int>(drawn.others.size()));
        std::vector<const Catalogue::Song*> answers = drawn.others;
        answers.insert(answers.begin() + right, drawn.song);
        Json songs = Json::array();
        for (const Catalogue::Song* song : answers)
            songs.push_back(Json{{"id", song->songId}, {"artist", song->artist}, {"title", song->title}});
        Json question{{"type", q++ % 2 == 0 ? "Artist" : "Song"}, {"answerIndex", right}, {"songs", songs}};
        if (bot) question["firstUserAnswer"] = botAnswer(c, *bot, right);
        questions.push_back(std::move(question));
    }
    return Json{{"createdAt", c.wholeSeconds()},
                {"createdBy", creator},
                {"currentState", bot ? "secondPlayerTurn" : "init"},
                {"genreId", playlist.genreId},
                {"genreName", playlist.genreName},
                {"userLevel", 0},
                {"opponentLevel", 0},
                {"questions", questions}};
}

// Whether the round waits for player's answers.
bool awaits(const Json& quiz, const std::string& player) {
    const std::string state = quiz.value("currentState", "");
    const bool created = quiz.value("createdBy", "") == player;
    return (state == "init" && created) || (state == "secondPlayerTurn" && !created);
}

// Reads the sent answers: one {answerTime, answerIndex[, usedPowerUp]} per question.
Json readAnswers(EndpointContext& c, std::size_t count) {
    const Json answers = c.requireJson("answers");
    if (!answers.is_array() || answers.size() != count)
        EndpointContext::fail("WrongAnswersFormat", "answers must list " + std::to_string(count) + " answers");
    for (const Json& a : answers) {
        if (!a.is_object() || !a.contains("answerTime") || !a.contains("answerIndex") ||
            !a["answerTime"].is_number_integer() || !a["answerIndex"].is_number_integer())
            EndpointContext::fail("WrongAnswersFormat", "each answer needs whole answerTime and answerIndex");
        const auto index = a["answerIndex"].get<std::int64_t>();
        const auto time = a["answerTime"].get<std::int64_t>();
        if (index < -1 || index >= ANSWERS || time < -1 || time > MAX_ANSWER_MS)
            EndpointContext::fail("WrongAnswersFormat", "an answer is out of range");
    }
    return answers;
}

// Points of one right answer given after ms with `streak` right answers in a row before it, as
// the client scores it: a time curve, doubled after four in a row, plus a streak bonus.
int answerPoints(int ms, int streak) {
    struct Point {
        double seconds;
        double points;
    };
    static constexpr Point CURVE[] = {{0, 3600}, {0.5, 3600}, {3.6, 1600}, {20, 100}};
    static constexpr int COMBO[] = {0, 400, 400, 800, 800};
    static constexpr int LAST_COMBO_MULTIPLIER = 2;
    const double t = ms / 1000.0;
    Point lower = CURVE[0], upper = CURVE[std::size(CURVE) - 1];
    bool inside = false;
    for (const Point& point : CURVE) {
        if (t <= point.seconds) {
            if (point.seconds != lower.seconds) {
                upper = point;
                inside = true;
                break;
            }
        } else {
            lower = point;
        }
    }
    int value = 0;
    if (inside || t <= lower.seconds)
        value = static_cast<int>(lower.points + (upper.points - lower.points) * (t - lower.seconds) / (upper.seconds - lower.seconds));
    const int k = std::clamp(streak, 0, static_cast<int>(std::size(COMBO)) - 1);
    if (streak == 4) value *= LAST_COMBO_MULTIPLIER;
    return value + COMBO[k];
}

// Points of a set of answers, question by question with the streak of right answers; an
// unanswered question neither scores nor breaks the streak.
int scoreOf(const Json& quiz, const Json& answers) {
    int score = 0;
    int streak = 0;
    const Json& questions = memberOf(quiz, "questions");
    for (std::size_t i = 0; i < answers.size() && questions.is_array() && i < questions.size(); ++i) {
        const int index = answers[i]["answerIndex"].get<int>();
        const int time = answers[i]["answerTime"].get<int>();
        if (time < 0) continue;
        if (index == memberOf(questions[i], "answerIndex")) {
            score += answerPoints(time, streak);
            ++streak;
        } else {
            streak = 0;
        }
    }
    return score;
}

int recordedScore(const Json& quiz, const char* side) {
    Json answers = Json::array();
    for (const Json& question : memberOf(quiz, "questions")) {
        if (!question.is_object() || !question.contains(side)) return 0;
        answers.push_back(question[side]);
    }
    return scoreOf(quiz, answers);
}

// The standing challenge between the player and opponent (an ended one is not); null when
// there is none.
Json* challengeWith(EndpointContext& c, const std::string& opponent) { return c.game.standingChallenge(c.userId, opponent); }

std::string opponentOf(const Json& challenge, const std::string& player) {
    return challenge.value("aId", "") == player ? challenge.value("bId", "") : challenge.value("aId", "");
}

Json* findChallenge(EndpointContext& c) {
    if (const std::string pvpId = c.request.text("pvpId"); !pvpId.empty()) {
        Json& challenges = c.game.section("challenges");
        if (!challenges.contains(pvpId)) EndpointContext::fail("PvpDeleted", "no challenge " + pvpId);
        Json& challenge = challenges[pvpId];
        if (challenge.value("aId", "") != c.userId && challenge.value("bId", "") != c.userId)
            EndpointContext::fail("UnkownOpponent", "challenge " + pvpId + " is not the player's");
        if (challenge.contains("deleterId")) EndpointContext::fail("PvpDeleted", "challenge " + pvpId + " was ended");
        return &challenge;
    }
    return challengeWith(c, c.require("opponentId"));
}

// The most standing challenges a player may have (a VIP's limit): a random opponent beyond it
// is refused, so the bots added for random games stay as many as that at most.
constexpr std::size_t MAX_STANDING_CHALLENGES = 300;

// Whether a block stands between the player and opponent, either way.
bool blockedWith(const EndpointContext& c, const std::string& opponent) {
    return c.game.hasBlocked(c.userId, opponent) || c.game.hasBlocked(opponent, c.userId);
}

// For "random" 1 without an opponent: another player with whom the player has no standing
// challenge, at random; when every one has, a new bot of the population.
std::string randomOpponent(EndpointContext& c) {
    std::vector<std::string> pool;
    std::size_t standing = 0;
    for (const auto& [id, account] : c.game.section("accounts").items()) {
        if (id == c.userId || blockedWith(c, id)) continue;
        if (challengeWith(c, id))
            ++standing;
        else
            pool.push_back(id);
    }
    if (!pool.empty()) return pool[static_cast<std::size_t>(c.random.between(0, static_cast<int>(pool.size()) - 1))];
    if (standing >= MAX_STANDING_CHALLENGES)
        EndpointContext::fail("TooManyOpponents", "the player has " + std::to_string(standing) + " standing challenges");
    return BotPopulation(c).add();
}

// How a new challenge's request found the opponent, as the chat names meetings.
std::string meetingType(const EndpointContext& c) {
    if (c.request.has("bestMatch")) return "bestMatch";
    if (c.request.has("profile")) return "profile";
    if (c.request.has("opponentFuid") || c.request.has("suggestedFriend")) return "fb";
    if (c.request.has("opponentLogin")) return "login";
    if (c.request.has("opponentEmail")) return "email";
    if (c.request.has("random")) return "random";
    return "unknown";
}

// The opponent the request names: by "opponentId", else (as the search found them) by
// "opponentEmail" or "opponentLogin", else at random for "random" 1.
std::string requestedOpponent(EndpointContext& c) {
    if (std::string id = c.request.text("opponentId"); !id.empty()) return id;
    if (const std::string email = c.request.text("opponentEmail"); !email.empty()) {
        if (auto id = c.game.accountByEmail(email)) return *id;
        EndpointContext::fail("UnkownOpponent", "no player with that address");
    }
    if (const std::string login = c.request.text("opponentLogin"); !login.empty()) {
        if (auto id = c.game.accountByUsername(login)) return *id;
        EndpointContext::fail("UnkownOpponent", "no player with that username");
    }
    if (c.request.text("random") == "1") return randomOpponent(c);
    return c.require("opponentId");
}

// The coins of a round both played, to one side: 3 for a win, 2 for a tie, 1 for a loss.
int roundCoins(int mine, int theirs) { return mine > theirs ? 3 : mine == theirs ? 2 : 1; }

// Whether the round is starter's own, completed by the opponent, and its result not yet shown
// to the starter (nor settled).
bool awaitsItsLook(const Json& round, const std::string& starter) {
    const Json& quiz = memberOf(round, "quiz");
    const Json& shownTo = memberOf(round, "previousShownTo");
    return memberOf(quiz, "createdBy") == Json(starter) && memberOf(quiz, "currentState") == Json("completed") &&
           !(shownTo.is_array() && std::find(shownTo.begin(), shownTo.end(), Json(starter)) != shownTo.end());
}

// Marks the round settled for starter: paid its coins against opponent when pay, never again.
void settleStartersRound(EndpointContext& c, Json& round, const std::string& starter, const std::string& opponent, bool pay) {
    int coins = 0;
    if (pay) {
        const Json& scores = memberOf(round, "scores");
        coins = roundCoins(scores.value(starter, 0), scores.value(opponent, 0));
        Json& player = c.game.player(starter);
        player["cash"] = player.value("cash", 0) + coins;
    }
    Json shown = round.value("previousShownTo", Json::array());
    shown.push_back(starter);
    round["previousShownTo"] = std::move(shown);
    if (coins > 0) round["starterCoins"] = coins;
}

ApiReply quizGet(EndpointContext& c) {
    const std::string opponent = requestedOpponent(c);
    if (opponent == c.userId) EndpointContext::fail("CantPlayYourself", "a player cannot challenge themself");
    if (!c.game.hasAccount(opponent)) EndpointContext::fail("UnkownOpponent", "no player " + opponent);
    Json* challenge = challengeWith(c, opponent);
    // A block ends the challenge and keeps the two from a new one; the blocked player is told,
    // as for a profile that cannot be challenged, that the opponent has too many games.
    if (!challenge && blockedWith(c, opponent))
        EndpointContext::fail("OpponentTooManyOpponents", "a block stands between the two players");
    if (!challenge) {
        challenge = &c.game.newChallenge(c.userId, opponent);
        // How the two met, as the chat's first line tells it.
        (*challenge)["met"] = Json{{"type", meetingType(c)}, {"at", c.wholeSeconds()}, {"by", c.userId}};
    }
    Json& rounds = (*challenge)["rounds"];
    if (rounds.empty() || rounds.back()["quiz"].value("currentState", "") == "completed") {
        // The player's pick makes the player's round; else a bot opponent opens it.
        const std::optional<Catalogue::Bot> bot =
            c.request.text("genreId").empty() ? BotPopulation(c).bot(opponent) : std::nullopt;
        const Catalogue::Playlist& playlist = choosePlaylist(c);
        rounds.push_back(Json{{"quiz", newRound(c, playlist, bot ? opponent : c.userId, bot ? &*bot : nullptr)}, {"scores", Json::object()}});
    } else if (!awaits(rounds.back()["quiz"], c.userId)) {
        EndpointContext::fail("NotUserTurn", "the round waits for " + opponent);
    }
    // The player's own round that the opponent has since completed, sent once, so that the app
    // shows its result before the next round.
    Json previous = nullptr;
    if (rounds.size() >= 2) {
        Json& before = rounds[rounds.size() - 2];
        if (awaitsItsLook(before, c.userId)) {
            previous = roundWithAddresses(before["quiz"], c.rootUrl);
            // The round's starter is paid as the app settles it: when its result comes before
            // a round the opponent made.
            settleStartersRound(c, before, c.userId, opponent, rounds.back()["quiz"].value("createdBy", "") != c.userId);
        }
    }
    const Json& account = c.game.account(opponent);
    return ApiReply::json(Json{{"quiz", roundWithAddresses(rounds.back()["quiz"], c.rootUrl)},
                               {"opponentId", opponent},
                               {"opponentName", account.value("username", "")},
                               {"pvpId", (*challenge)["pvpId"]},
                               // As the player data names the challenge, which the app matches.
                               {"trackingId", "t-" + (*challenge)["pvpId"].get<std::string>()},
                               {"previousQuiz", previous}});
}

// A bot opponent answers the player's round at once, which completes it, and opens the next
// round on the same playlist: the player's turn again.
void botPlaysBack(EndpointContext& c, Json& challenge, const Catalogue::Bot& bot) {
    Json played = challenge["rounds"].back();
    Json& quiz = played["quiz"];
    Json answers = Json::array();
    for (Json& question : quiz["questions"]) {
        question["secondUserAnswer"] = botAnswer(c, bot, question.value("answerIndex", 0));
        answers.push_back(question["secondUserAnswer"]);
    }
    quiz["currentState"] = "completed";
    const int score = scoreOf(quiz, answers);
    const std::string genreId = quiz.value("genreId", "");
    played["scores"][bot.userId] = score;
    played["completedAt"] = c.wholeSeconds();
    const Catalogue::Playlist* playlist = c.catalogue.playlist(genreId);
    Json next = playlist ? Json{{"quiz", newRound(c, *playlist, bot.userId, &bot)}, {"scores", Json::object()}} : Json();
    Json& rounds = challenge["rounds"];
    rounds.back() = std::move(played);
    if (!next.is_null()) rounds.push_back(std::move(next));
}

ApiReply quizFinish(EndpointContext& c) {
    Json* challenge = findChallenge(c);
    if (!challenge || (*challenge)["rounds"].empty()) EndpointContext::fail("NotUserTurn", "no round to finish");
    const bool newChallenge = (*challenge)["rounds"].size() == 1;
    const std::string pvpId = (*challenge).value("pvpId", "");
    Json& round = (*challenge)["rounds"].back();
    if (!round.contains("scores")) round["scores"] = Json::object();
    Json& quiz = round["quiz"];
    Json& scores = round["scores"];
    const std::string raceGenre = quiz.value("genreId", "");
    if (!awaits(quiz, c.userId)) EndpointContext::fail("NotUserTurn", "the round does not wait for this player");
    const Json answers = readAnswers(c, quiz["questions"].size());
    const bool first = quiz.value("currentState", "") == "init";
    for (std::size_t i = 0; i < answers.size(); ++i)
        quiz["questions"][i][first ? "firstUserAnswer" : "secondUserAnswer"] = answers[i];
    const int score = scoreOf(quiz, answers);
    int right = 0;
    for (std::size_t i = 0; i < answers.size(); ++i)
        if (answers[i]["answerTime"].get<int>() >= 0 && answers[i]["answerIndex"] == quiz["questions"][i].value("answerIndex", -1))
            ++right;
    scores[c.userId] = score;
    const std::string opponent = opponentOf(*challenge, c.userId);

    Json& player = c.game.player(c.userId);
    int coins = 0;
    if (first) {
        quiz["currentState"] = "secondPlayerTurn";
    } else {
        quiz["currentState"] = "completed";
        const int theirs = recordedScore(quiz, "firstUserAnswer");
        scores[opponent] = theirs;
        coins = roundCoins(score, theirs);
    }
    player["cash"] = player.value("cash", 0) + coins;
    c.game.recordRoundScore(c.userId, c.nowSeconds(), score);
    c.game.section("results").push_back(Json{{"kind", "challenge"},
                                             {"pvpId", (*challenge)["pvpId"]},
                                             {"userId", c.userId},
                                             {"opponentId", opponent},
                                             {"quizUId", quiz.value("createdBy", "") + "_" +
                                                             std::to_string(quiz.value("createdAt", 0))},
                                             {"answers", answers},
                                             {"score", score},
                                             {"coins", coins},
                                             {"at", c.wholeSeconds()}});
    if (!first) round["completedAt"] = c.wholeSeconds();
    if (const std::optional<Catalogue::Bot> bot = first ? BotPopulation(c).bot(opponent) : std::nullopt)
        botPlaysBack(c, c.game.section("challenges")[pvpId], *bot);
    Json unlocked = Achievements::recordGame(c.game.player(c.userId), score, right);
    Json reply{{"newAchievements", std::move(unlocked)}, {"cash", c.game.player(c.userId)["cash"]}};
    if (Json race = raceStanding(c, raceGenre, score); !race.is_null()) reply["race"] = std::move(race);
    reply["powerups"] = c.game.player(c.userId).value("powerups", 0);
    // The opponent's turn, a push to their device (a bot's comes back at once instead).
    PushOutbox::turnPlayed(c, opponent, newChallenge && first);
    return ApiReply::json(reply);
}

// The head-to-head history of the player and an opponent: one entry per ISO week from the week
// of their first completed round to the current one, oldest first, with each side's wins (a tie
// counts for both) and the playlists each side picked (the rounds it created) that week.
ApiReply quizStats(EndpointContext& c) {
    const std::string opponent = c.require("opponentId");
    const Json* challenge = challengeWith(c, opponent);
    Json history = Json::array();
    if (!challenge) return ApiReply::json(Json{{"history", history}});
    constexpr double WEEK = 7 * 86400;
    const Json& rounds = challenge->value("rounds", Json::array());
    double first = -1;
    for (const Json& round : rounds)
        if (round.contains("completedAt") && round["completedAt"].is_number() && (first < 0 || round["completedAt"].get<double>() < first))
            first = round["completedAt"].get<double>();
    if (first < 0) return ApiReply::json(Json{{"history", history}});
    const int current = weekIdOf(c.nowSeconds());
    for (double at = first;; at += WEEK) {
        const int week = weekIdOf(at);
        Json entry{{"weekId", week}, {"userScore", 0}, {"opponentScore", 0}, {"playlistsPlayed", Json::object()}};
        for (const Json& round : rounds) {
            if (!round.contains("completedAt") || !round["completedAt"].is_number() ||
                weekIdOf(round["completedAt"].get<double>()) != week)
                continue;
            const Json& scores = round.value("scores", Json::object());
            const int mine = scores.value(c.userId, 0), theirs = scores.value(opponent, 0);
            if (mine >= theirs) entry["userScore"] = entry["userScore"].get<int>() + 1;
            if (theirs >= mine) entry["opponentScore"] = entry["opponentScore"].get<int>() + 1;
            const Json& quiz = round.value("quiz", Json::object());
            const std::string genreId = quiz.value("genreId", "");
            if (genreId.empty()) continue;
            Json& played = entry["playlistsPlayed"];
            if (!played.contains(genreId)) {
                const Catalogue::Playlist* playlist = c.catalogue.playlist(genreId);
                played[genreId] = Json{{"name", playlist ? playlist->genreName : genreId}, {"user", 0}, {"opponent", 0}};
            }
            const char* side = quiz.value("createdBy", "") == c.userId ? "user" : "opponent";
            played[genreId][side] = played[genreId][side].get<int>() + 1;
        }
        history.push_back(std::move(entry));
        if (week >= current || history.size() >= 1000) break;
    }
    return ApiReply::json(Json{{"history", history}});
}

// A practice game against the device's own bot: the entry coin is taken and the round kept
// until its result comes; the player's answers are scored against the kept round.
constexpr int PRACTICE_PRICE = 1;
// The reward of a practice result with at least PRACTICE_REWARD_RIGHT right answers.
constexpr int PRACTICE_REWARD = 2;
constexpr int PRACTICE_REWARD_RIGHT = 3;

ApiReply practiceGet(EndpointContext& c) {
    const Catalogue::Playlist& playlist = choosePlaylist(c);
    Json& player = c.game.player(c.userId);
    const int cash = player.value("cash", 0);
    if (cash < PRACTICE_PRICE) EndpointContext::fail("NOT_ENOUGH_CASH", "a practice game costs " + std::to_string(PRACTICE_PRICE));
    player["cash"] = cash - PRACTICE_PRICE;
    const int balance = player["cash"].get<int>();
    const std::string id = c.game.newId("practice", "practice-");
    Json quiz = newRound(c, playlist, c.userId, nullptr);
    const Json withAddresses = roundWithAddresses(quiz, c.rootUrl);
    c.game.section("practice")[id] =
        Json{{"userId", c.userId}, {"genreId", playlist.genreId}, {"quiz", std::move(quiz)}, {"at", c.wholeSeconds()}};
    return ApiReply::json(Json{{"quizDatas", Json{{"genreId", playlist.genreId}, {"questions", withAddresses["questions"]}}},
                               {"userCash", balance}});
}

ApiReply practiceFinish(EndpointContext& c) {
    Json& games = c.game.section("practice");
    // The player's latest game without a result.
    std::string id;
    for (const auto& [key, game] : games.items())
        if (game.value("userId", "") == c.userId && !game.contains("result")) id = key;
    if (id.empty()) EndpointContext::fail("INVALID_INPUT", "no practice game to finish");
    const std::string genreId = c.request.text("genreId");
    if (!genreId.empty() && genreId != games[id].value("genreId", ""))
        EndpointContext::fail("INVALID_INPUT", "practice game " + id + " is on another playlist");
    // Scored against the kept round, whatever questions the client sends back.
    const Json answers = readAnswers(c, games[id]["quiz"]["questions"].size());
    const Json& questions = games[id]["quiz"]["questions"];
    int right = 0;
    for (std::size_t i = 0; i < answers.size(); ++i)
        if (answers[i]["answerTime"].get<int>() >= 0 && answers[i]["answerIndex"] == questions[i].value("answerIndex", -1))
            ++right;
    const int score = scoreOf(games[id]["quiz"], answers);
    const int reward = right >= PRACTICE_REWARD_RIGHT ? PRACTICE_REWARD : 0;
    games[id]["result"] = Json{{"answers", answers}, {"score", score}, {"reward", reward}, {"at", c.wholeSeconds()}};
    Json& player = c.game.player(c.userId);
    player["cash"] = player.value("cash", 0) + reward;
    Json unlocked = Achievements::recordGame(player, score, right);
    Json reply{{"newAchievements", std::move(unlocked)}, {"cash", player["cash"]}};
    if (Json race = raceStanding(c, games[id].value("genreId", ""), score); !race.is_null()) reply["race"] = std::move(race);
    reply["powerups"] = c.game.player(c.userId).value("powerups", 0);
    c.game.section("results").push_back(Json{
        {"kind", "practice"}, {"practiceId", id}, {"userId", c.userId}, {"answers", answers}, {"score", score}, {"coins", reward}});
    c.game.recordRoundScore(c.userId, c.nowSeconds(), score);
    return ApiReply::json(reply);
}

}  // namespace

void settleEndedChallenge(EndpointContext& c, Json& challenge) {
    const std::string a = challenge.value("aId", ""), b = challenge.value("bId", "");
    if (!memberOf(challenge, "rounds").is_array()) return;
    Json& rounds = challenge["rounds"];
    // The starter's round is the last one, or the one before when the opponent opened the next.
    for (const std::string& starter : {a, b}) {
        if (starter.empty() || c.game.isBot(starter)) continue;
        for (std::size_t back = 1; back <= 2 && back <= rounds.size(); ++back) {
            Json& round = rounds[rounds.size() - back];
            if (!awaitsItsLook(round, starter)) continue;
            settleStartersRound(c, round, starter, starter == a ? b : a, true);
            break;
        }
    }
}

void addQuizEndpoints(EndpointTable& table) {
    table.add("api/v3/pvp/quiz/get/", Access::Session, quizGet);
    table.add("api/v3/pvp/quiz/finish", Access::Session, quizFinish);
    table.add("api/v3/pvp/quiz/stats", Access::Session, quizStats);
    table.add("api/v3/pvp/quiz/bots/get", Access::Session, practiceGet);
    table.add("api/v3/pvp/quiz/bots/finish", Access::Session, practiceFinish);
}

}  // namespace qx::localserver
