#include "localserver/LocalGameServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDirectory.h"

namespace qx::localserver {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

const std::string HASH = "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8";

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One server on a data folder, on a manual clock.
class LocalGameServerTest : public ::testing::Test {
protected:
    LocalGameServer& server() {
        if (!_server) {
            LocalGameServer::Options options;
            options.dataFolder = data.path();
            options.clock = &clock;
            options.seed = 7;
            _server = std::make_unique<LocalGameServer>(options);
            EXPECT_EQ(_server->startError(), "");
        }
        return *_server;
    }
    void restart() { _server.reset(); }
    Json post(const std::string& path, const Fields& fields) {
        last = server().handle(ApiRequest::form(path, fields));
        return Json::parse(last.body, nullptr, false);
    }
    // A signed-up player with a password: its id and token.
    std::pair<std::string, std::string> signUp(const std::string& email = "ann@example.com") {
        const Json reply = post("api/v3/account/create", {{"email", email}, {"passwordHash", HASH}});
        return {reply["meData"]["userId"], reply["meData"]["authToken"]};
    }
    std::string stateFile() const { return fileText(data.path() + "/state.json"); }

    test::TempDirectory data;
    ManualServerClock clock;
    ApiReply last;

private:
    std::unique_ptr<LocalGameServer> _server;
};

TEST_F(LocalGameServerTest, SignUpLoginAndLogoutFollowThePlayerWithoutAClearPassword) {
    const auto [userId, token] = signUp();
    EXPECT_EQ(post("api/v3/account/email/check", {{"email", "ANN@example.com"}})["error"], "EMAIL_TAKEN");
    EXPECT_EQ(post("api/v3/account/token", {{"email", "ann@example.com"}, {"passwordHash", std::string(64, 'a')}})["error"],
              "INVALID_PASSWORD");
    const Json me = post("api/v3/account/token", {{"email", "ann@example.com"}, {"passwordHash", HASH}});
    ASSERT_EQ(me["userId"], userId);
    const std::string second = me["authToken"];
    EXPECT_NE(second, token);
    const Json start = post("api/v3/account/start", {{"token", second}});
    EXPECT_EQ(start["user"]["cash"], GameState::START_CASH);
    EXPECT_EQ(start["meData"]["authToken"], second);

    post("api/v3/account/logout", {{"userId", userId}, {"authToken", second}});
    EXPECT_FALSE(last.isError);
    EXPECT_EQ(post("api/v3/me/refresh", {{"userId", userId}, {"authToken", second}})["error"], "AUTHENTICATION_FAILED");
    EXPECT_FALSE(post("api/v3/me/refresh", {{"userId", userId}, {"authToken", token}}).contains("error"));
    // The hash is kept as sent; nothing else of the password exists.
    EXPECT_NE(stateFile().find(HASH), std::string::npos);
}

// Refused requests answer the error form with a clear message, and the state file stays as it was.
TEST_F(LocalGameServerTest, RefusedRequestsLeaveTheStateFileUnchanged) {
    const auto [userId, token] = signUp();
    struct Case {
        std::string path;
        Fields fields;
        std::string error;
        int status = 200;
    };
    const std::vector<Case> cases = {
        {"api/v3/account/create", {}, "INVALID_INPUT"},
        {"api/v3/account/create", {{"email", "not an address"}}, "INVALID_EMAIL"},
        {"api/v3/account/create", {{"email", "ann@example.com"}}, "EMAIL_TAKEN"},
        {"api/v3/me/refresh", {{"userId", userId}, {"authToken", "wrong"}}, "AUTHENTICATION_FAILED"},
        {"api/v3/me/refresh", {}, "AUTHENTICATION_FAILED"},
        {"api/v3/me/flags/update", {{"userId", userId}, {"authToken", token}, {"flags", "{not json"}}, "INVALID_INPUT"},
        {"api/v3/me/flags/update", {{"userId", userId}, {"authToken", token}}, "INVALID_INPUT"},
        {"api/v3/pvp/quiz/get/", {{"userId", userId}, {"authToken", token}}, "INVALID_INPUT"},
        {"api/v3/pvp/quiz/finish", {{"userId", userId}, {"authToken", token}, {"opponentId", "bot-ava"}, {"answers", "[]"}},
         "NotUserTurn"},
        {"api/v3/analytics/events", {{"eventData", "[1,"}}, "INVALID_INPUT"},
        {"api/v3/no/such/path", {}, "NOT_FOUND", 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + ApiRequest::encodeForm(c.fields));
        const std::string before = stateFile();
        const Json reply = post(c.path, c.fields);
        EXPECT_EQ(last.status, c.status);
        EXPECT_EQ(reply["error"], c.error);
        EXPECT_FALSE(reply.value("message", "").empty());
        EXPECT_EQ(stateFile(), before);
    }
}

TEST_F(LocalGameServerTest, ARoundAgainstABotKeepsItsResultCoinsAndWeeklyScoreAcrossARestart) {
    const auto [userId, token] = signUp();
    const Json round = post("api/v3/pvp/quiz/get/", {{"userId", userId}, {"authToken", token}, {"opponentId", "bot-ava"}});
    ASSERT_FALSE(round.contains("error")) << last.body;
    const Json& quiz = round["quiz"];
    EXPECT_EQ(quiz["createdBy"], "bot-ava");
    EXPECT_EQ(quiz["currentState"], "secondPlayerTurn");
    ASSERT_EQ(quiz["questions"].size(), 5u);
    Json answers = Json::array();
    for (const Json& question : quiz["questions"]) {
        EXPECT_EQ(question["songs"].size(), 4u);
        EXPECT_TRUE(question.contains("firstUserAnswer"));
        const std::string clip = question["songs"][0]["m4aUrl"];
        EXPECT_NE(clip.find("content/clips/"), std::string::npos);
        answers.push_back(Json{{"answerTime", 1000}, {"answerIndex", question["answerIndex"]}, {"usedPowerUp", false}});
    }
    const Json done = post("api/v3/pvp/quiz/finish",
                           {{"userId", userId}, {"authToken", token}, {"opponentId", "bot-ava"}, {"answers", answers.dump()}});
    ASSERT_FALSE(done.contains("error")) << last.body;
    EXPECT_GT(done["cash"].get<int>(), GameState::START_CASH);

    restart();
    const Json refreshed = post("api/v3/me/refresh", {{"userId", userId}, {"authToken", token}});
    ASSERT_FALSE(refreshed.contains("error")) << last.body;
    EXPECT_EQ(refreshed["user"]["cash"], done["cash"]);
    EXPECT_EQ(refreshed["user"]["bestWeeklyScore"], 5 * 190);
    ASSERT_EQ(refreshed["pvp"].size(), 1u);
    EXPECT_EQ(refreshed["pvp"][0]["quiz"]["currentState"], "completed");
    EXPECT_EQ(server().state()["results"].size(), 1u);
    EXPECT_EQ(server().state()["results"][0]["answers"], answers);
}

TEST_F(LocalGameServerTest, ClipsAreTheBuiltFilesOfTheCatalogueOnly) {
    const ApiReply mp3 = server().handle(ApiRequest::form("content/clips/s10101.mp3", {}));
    EXPECT_EQ(mp3.status, 200);
    EXPECT_EQ(mp3.contentType, "audio/mpeg");
    EXPECT_GT(mp3.body.size(), 1000u);
    const ApiReply other = server().handle(ApiRequest::form("content/clips/s10102.mp3", {}));
    EXPECT_NE(other.body, mp3.body) << "every song has its own tune";
    for (const char* path : {"content/clips/../state.json", "content/clips/nope.mp3", "content/clips/s10101.wav"})
        EXPECT_EQ(server().handle(ApiRequest::form(path, {})).status, 404) << path;
}

}  // namespace
}  // namespace qx::localserver
