/*
 * Plays rounds through the endpoints for practice games, challenges against bots and parties, and
 * compares the songs in them with the server's own catalogue. The fixture's helpers turn a
 * playlist into sets of song ids and names, and checkRound and checkPartyRound test a quiz against
 * those sets. Each game is also finished, because finishing is what makes the server produce the
 * follow-up round, which is then checked too. Set sizes and the result of insert reveal the
 * duplicates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

// Every round the server makes (a challenge's, the bot's next one, a practice game's, a party's)
// plays songs of its own playlist, no song twice, and no artist or title twice among a
// question's answers.
class RoundSongsTest : public SignedUpServerTest {
protected:
    // The names of a playlist's songs.
    std::set<std::string> songIdsOf(const std::string& genreId) const {
        std::set<std::string> ids;
        // An unknown genreId gives an empty set, so the membership checks that use it fail instead
        // of passing unnoticed.
        if (const Catalogue::Playlist* playlist = server->catalogue().playlist(genreId))
            for (const Catalogue::Song& song : playlist->songs) ids.insert(song.songId);
        return ids;
    }
    // Artists and titles go into one set, since a party question may ask for either and its wrong
    // answers carry only a label.
    std::set<std::string> labelsOf(const std::string& genreId) const {
        std::set<std::string> labels;
        if (const Catalogue::Playlist* playlist = server->catalogue().playlist(genreId))
            for (const Catalogue::Song& song : playlist->songs) labels.insert({song.artist, song.title});
        return labels;
    }
    // A round of five questions of four songs each, the right one at answerIndex.
    void checkRound(const Json& questions, const std::string& genreId) {
        // A wrong count ends this helper, since the loops below rely on the sizes; the calling
        // test itself goes on.
        ASSERT_EQ(questions.size(), 5u);
        const std::set<std::string> playlist = songIdsOf(genreId);
        std::set<std::string> played;
        for (const Json& question : questions) {
            const Json& songs = question["songs"];
            ASSERT_EQ(songs.size(), 4u);
            std::set<std::string> ids, artists, titles;
            for (const Json& song : songs) {
                EXPECT_TRUE(playlist.contains(song["id"].get<std::string>())) << song.dump() << " is of " << genreId;
                ids.insert(song["id"]);
                artists.insert(song["artist"]);
                titles.insert(song["title"]);
            }
            EXPECT_EQ(artists.size(), 4u) << "no artist twice: " << songs.dump();
            EXPECT_EQ(titles.size(), 4u) << "no title twice: " << songs.dump();
            // Only the right song of each question counts as played. The other three may turn up
            // again in a later question, but the five right ones must differ.
            EXPECT_TRUE(played.insert(songs[question["answerIndex"].get<std::size_t>()]["id"]).second)
                << "a song played twice in the round";
        }
    }
    // Picks index 0 for each question, right or wrong: these tests look at the songs, not at the
    // score.
    static Json fiveAnswers() {
        Json answers = Json::array();
        for (int i = 0; i < 5; ++i) answers.push_back(Json{{"answerTime", 1000}, {"answerIndex", 0}});
        return answers;
    }
    // A party round of ten questions: its right song and three wrong names.
    void checkPartyRound(const Json& quiz, const std::string& genreId) {
        EXPECT_EQ(quiz["playlistId"], genreId);
        ASSERT_EQ(quiz["questions"].size(), 10u);
        const std::set<std::string> playlist = songIdsOf(genreId), names = labelsOf(genreId);
        std::set<std::string> played;
        for (const Json& question : quiz["questions"]) {
            const Json& song = question["correctAnswer"];
            EXPECT_TRUE(playlist.contains(song["id"].get<std::string>())) << song.dump();
            EXPECT_TRUE(played.insert(song["id"]).second) << "a song played twice in the round";
            // The set starts with the right answer's name, so a wrong answer fails the insert
            // below if it repeats either the right name or another wrong one. A good question ends
            // with four names.
            std::set<std::string> labels{question["type"] == "Artist" ? song["artist"].get<std::string>() : song["title"].get<std::string>()};
            ASSERT_EQ(question["wrongAnswers"].size(), 3u);
            for (const Json& wrong : question["wrongAnswers"]) {
                EXPECT_TRUE(names.contains(wrong["label"].get<std::string>())) << wrong.dump();
                EXPECT_TRUE(labels.insert(wrong["label"]).second) << "a name twice: " << question.dump();
            }
        }
    }
};

TEST_F(RoundSongsTest, ChallengeAndPracticeRoundsPlayDistinctSongsWithDistinctAnswers) {
    // Twelve games over the first three playlists make four each: games 0, 3, 6 and 9 use the
    // first. Repeated draws from one playlist give a duplicate more chances to show.
    for (int game = 0; game < 12; ++game) {
        const std::string genreId = server->catalogue().playlists()[static_cast<std::size_t>(game) % 3].genreId;
        SCOPED_TRACE("practice game " + std::to_string(game) + " on " + genreId);
        const Json practice = post("api/v3/pvp/quiz/bots/get", {{"genreId", genreId}});
        ASSERT_FALSE(last.isError) << last.body;
        checkRound(practice["quizDatas"]["questions"], genreId);
        post("api/v3/pvp/quiz/bots/finish", {{"genreId", genreId}, {"answers", fiveAnswers().dump()}});
        ASSERT_FALSE(last.isError) << last.body;
    }
    for (const Catalogue::Bot& bot : server->catalogue().bots()) {
        SCOPED_TRACE(bot.userId);
        // The bot's round, then the player's pick, then the round the bot opens after playing it back.
        const Json first = post("api/v3/pvp/quiz/get/", {{"opponentId", bot.userId}});
        ASSERT_FALSE(last.isError) << last.body;
        // The player named no genre here, so the playlist to check against is read from the reply.
        checkRound(first["quiz"]["questions"], first["quiz"]["genreId"]);
        const Json answers = fiveAnswers();
        post("api/v3/pvp/quiz/finish", {{"pvpId", first["pvpId"]}, {"answers", answers.dump()}});
        ASSERT_FALSE(last.isError) << last.body;
        const std::string genreId = server->catalogue().playlists().back().genreId;
        const Json picked = post("api/v3/pvp/quiz/get/", {{"opponentId", bot.userId}, {"genreId", genreId}});
        ASSERT_FALSE(last.isError) << last.body;
        checkRound(picked["quiz"]["questions"], genreId);
        post("api/v3/pvp/quiz/finish", {{"pvpId", picked["pvpId"]}, {"answers", answers.dump()}});
        ASSERT_FALSE(last.isError) << last.body;
        // The bot's next round is read from the state, where it is the last of the challenge's
        // rounds, and is expected on the playlist the player picked.
        const Json rounds = server->state()["challenges"][picked["pvpId"].get<std::string>()]["rounds"];
        checkRound(rounds.back()["quiz"]["questions"], genreId);
    }
}

// A party's round is of the party's own playlists: the daily party's theme, a party of the
// state's with playlists of its own, and a decade party of the catalogue's decade.
TEST_F(RoundSongsTest, PartyRoundsArePlayedFromThePartysOwnPlaylists) {
    post("api/v3/party/current", {});
    const double now = clock.nowSeconds();
    editState([&](Json& state) {
        const auto party = [&](const char* badge) {
            // The party began an hour ago and ends in two, so it is open now; completeTime lies
            // 300 seconds after the end.
            return Json{{"startTime", now - 3600}, {"endTime", now + 7200}, {"completeTime", now + 7500},
                        {"name", "Party"}, {"badgeId", badge}, {"ticketCost", 1}};
        };
        state["parties"]["own"] = party("rock");
        // This party lists its own playlists, and they decide its rounds although its badge says
        // rock. The other one lists none, so its 80s badge has to lead to the catalogue's
        // playlists of that decade.
        state["parties"]["own"]["playlists"] = {{"102", {{"genreId", "102"}, {"genreName", "Pop Hits"}}}};
        state["parties"]["eighties"] = party("80s");
        // The loop below starts 12 rounds, four for each of three parties, and the two parties
        // added here take 1 ticket a round, so the player gets a stock beforehand.
        state["players"][userId]["tickets"] = 30;
    });
    // The daily party's id ends in the number of whole days in the clock's seconds: at 172805
    // seconds, 172805 / 86400 gives 2, so the id is daily-2.
    const std::string today = "daily-" + std::to_string(static_cast<std::int64_t>(clock.nowSeconds()) / 86400);
    const Json daily = post("api/v3/party/current", {})["event"][today];
    ASSERT_EQ(daily["badgeId"], "country");
    // The theme's playlists are the catalogue's of that genre, listed as the catalogue does, which
    // the app's playlists of those ids take.
    const auto playlistsOf = [&](const auto& in) {
        std::set<std::string> ids;
        for (const auto& playlist : server->catalogue().playlists())
            if (in(playlist)) ids.insert(playlist.genreId);
        return ids;
    };
    const std::set<std::string> country =
        playlistsOf([](const Catalogue::Playlist& p) { return Catalogue::categoryOf(p) == "country"; });
    const std::set<std::string> eighties = playlistsOf([](const Catalogue::Playlist& p) {
        return std::find(p.decades.begin(), p.decades.end(), "decades.1980") != p.decades.end();
    });
    // With only one playlist to choose from, the rounds couldn't vary within the theme, so both
    // sets must hold at least two.
    ASSERT_GT(country.size(), 1u);
    ASSERT_GT(eighties.size(), 1u);
    std::set<std::string> listedIds;
    for (const auto& [id, record] : daily["playlists"].items()) listedIds.insert(id);
    EXPECT_EQ(listedIds, country);
    const Json listed = post("api/v3/playlist/list", {});
    for (const Json& record : listed["playlists"]) {
        // The party's record must equal the listed one in full, not just share its id.
        if (country.contains(record["genreId"])) { EXPECT_EQ(daily["playlists"][record["genreId"].get<std::string>()], record); }
    }
    struct Case {
        std::string party;
        std::set<std::string> playlists;
    };
    for (const Case& c : std::vector<Case>{{today, country}, {"own", {"102"}}, {"eighties", eighties}}) {
        SCOPED_TRACE(c.party);
        for (int round = 0; round < 4; ++round) {
            // The order matters: fetch offers a quiz, start takes that same quiz back as text and
            // gives it an id, and finish needs that id.
            const Json quiz = post("api/v3/party/quiz/fetch", {{"eventId", c.party}})["quiz"];
            ASSERT_FALSE(last.isError) << last.body;
            // A missing playlistId becomes an empty text, which none of the parties' sets holds,
            // so the check below fails with a message instead of throwing.
            const std::string genreId = quiz.value("playlistId", "");
            EXPECT_TRUE(c.playlists.contains(genreId)) << genreId;
            checkPartyRound(quiz, genreId);
            const Json started = post("api/v3/party/quiz/start", {{"eventId", c.party}, {"quiz", quiz.dump()}});
            ASSERT_FALSE(last.isError) << last.body;
            Json answers = Json::array();
            // One answer for each of the ten questions that checkPartyRound has just counted.
            for (int i = 0; i < 10; ++i) answers.push_back(Json{{"isRight", true}, {"time", 900}});
            const Json finished =
                post("api/v3/party/quiz/finish", {{"quizId", started["quiz"]["id"].get<std::string>()}, {"answers", answers.dump()}});
            ASSERT_FALSE(last.isError) << last.body;
            EXPECT_TRUE(c.playlists.contains(finished["nextQuiz"].value("playlistId", ""))) << "the next round too";
        }
    }
}

}  // namespace
}  // namespace qx::localserver::test
