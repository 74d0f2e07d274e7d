#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "party/logic/CachedQuizData.h"
#include "party/logic/PartyManagerFixture.h"
#include "party/logic/PartyQuiz.h"
#include "party/logic/PartyQuizPreloader.h"
#include "support/FakeSound.h"

namespace qx::test {

// The party manager's world with clips from a scripted song player manager, a current party
// "p1" in the store, and helpers that make round quiz objects and answer the round requests.
class PartyRoundFixture : public PartyManagerFixture {
public:
    // One recorded answer of an opponent: right or not, the time and, when given, the score.
    struct Recorded {
        bool right;
        double time;
        int score = -1;
    };
    using Opponents = std::vector<std::pair<std::string, std::vector<Recorded>>>;

protected:

    PartyRoundFixture() {
        service().processLevelAndXP(Value::object({{"level", 3}}));
        loadParties({{"p1", party("p1")}});
        http.sent.clear();
    }

    // Loads the parties of the reply through the service from the server (the kept reply is
    // dropped first).
    void loadParties(std::initializer_list<std::pair<std::string, Value>> parties) {
        service().purgeNonPlayedGames();
        FuturePtr loading = service().getParties();
        respond("api/v3/party/current", partiesReply(parties));
        respond("api/v3/party/future", Value::object({{"shortEvent", Value::object()}}));
        ASSERT_TRUE(loading->isSuccess());
    }

    // A song object of the round with clip addresses of its own.
    static Value songObject(int index) {
        const std::string base = "http://clips.test/s" + std::to_string(index);
        Value urls = Value::object();
        for (const char* key : SongPlayerManager::M4A_KEYS) urls.set(key, base + ".m4a");
        return Value::object({{"id", "s" + std::to_string(index)},
                              {"artist", "Artist " + std::to_string(index)},
                              {"title", "Title " + std::to_string(index)},
                              {"songUrl", base + ".mp3"},
                              {"songUrls", urls}});
    }
    // A quiz object of that many questions against opponents each with their recorded answers
    // (an answer list shorter than the round leaves the rest unrecorded).
    static Value quizObject(int questions, const Opponents& opponents,
                            std::initializer_list<ValueObject::Entry> extra = {}) {
        Value::List list;
        for (int i = 0; i < questions; ++i)
            list.push_back(Value::object({{"type", i % 2 ? "Artist" : "Song"},
                                          {"correctAnswer", songObject(i)},
                                          {"wrongAnswers", Value::list({Value::object({{"label", "w1"}}),
                                                                        Value::object({{"label", "w2"}}),
                                                                        Value::object({{"label", "w3"}})})}}));
        Value players = Value::object();
        for (const auto& [userId, recorded] : opponents) {
            Value::List answers;
            for (const Recorded& r : recorded) {
                Value answer = Value::object({{"isRight", r.right}, {"time", r.time}});
                if (r.score >= 0) answer.set("score", r.score);
                answers.push_back(answer);
            }
            players.set(userId, Value::object({{"displayName", "Player " + userId},
                                               {"pictureUrl", "http://pics.test/" + userId},
                                               {"answers", Value::list(std::move(answers))}}));
        }
        Value quiz = Value::object({{"playlistId", "pl1"}, {"opponents", players}, {"questions", Value::list(std::move(list))},
                                    {"userXP", 40}});
        for (const auto& [key, value] : extra) quiz.set(key, value);
        return quiz;
    }
    // Ten answers of an opponent, all right at that time.
    static std::vector<Recorded> allRight(double time, int questions = 10) {
        return std::vector<Recorded>(static_cast<std::size_t>(questions), Recorded{true, time});
    }
    static std::vector<Recorded> allWrong(double time, int questions = 10) {
        return std::vector<Recorded>(static_cast<std::size_t>(questions), Recorded{false, time});
    }

    // The quiz of a quiz object for the stored party p1.
    PartyQuizPtr quizOf(const Value& quizObject) {
        return service().processQuizWithCachedUsers(stored("p1"), Value::object({{"quiz", quizObject}}));
    }
    // Stores a started round of p1 with those answers given (none: no performance).
    void storeStartedRound(const Value& quizObject, int answered) {
        CachedQuizData round("p1", {}, quizObject, static_cast<std::int64_t>(NOW));
        if (answered > 0) {
            std::vector<PartyAnswer> answers;
            for (int i = 0; i < answered; ++i) answers.emplace_back(true, 1000, 95);
            round.performance = std::make_shared<MyQuizAnswers>(std::vector<std::string>{}, answers);
        }
        manager.storeQuizData(round);
    }
    // The JSON of a round's answers as the finish sends them.
    static Value answersSent(const HttpRequest& request) {
        const Either parsed = Json::parse(FakeHttpTransport::field(request, "answers").value_or(""));
        return parsed.isRight() ? parsed.getRight() : Value();
    }
    // The requests sent to a path, in order.
    std::vector<const HttpRequest*> requestsOf(const std::string& path) const {
        std::vector<const HttpRequest*> out;
        for (const auto& c : http.sent)
            if (endsWith(c->request.url, path)) out.push_back(&c->request);
        return out;
    }
    // Fails the oldest open request to a path as the device being offline does.
    bool failOffline(const std::string& path) {
        for (auto& c : http.sent)
            if (c->isOpen() && endsWith(c->request.url, path)) {
                fakes.networkInfo->connected = false;
                c->ioError();
                fakes.networkInfo->connected = true;
                return true;
            }
        return false;
    }
    // Answers the oldest open request to a path with a refusal.
    bool refuse(const std::string& path, const std::string& code) {
        return respond(path, Value::object({{"error", code}}));
    }

    std::shared_ptr<FakeSongPlayerManager> songs = std::make_shared<FakeSongPlayerManager>();
};

}  // namespace qx::test
