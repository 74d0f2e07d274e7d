// The local server's random games as the bot population grows: one player plays random games
// (the round asked for on a playlist and answered at once, the bot answering back), as many as
// the argument, against a fresh in-memory server. Each run reports the state's size and the
// number of bots when its games are played; the time is a game's.
#include <benchmark/benchmark.h>

#include <string>

#include "localserver/LocalGameServer.h"

namespace {

using qx::localserver::ApiRequest;
using qx::localserver::Json;
using qx::localserver::LocalGameServer;

class Player {
public:
    Player() : _server(options()) {
        const Json reply = post("api/v3/account/create",
                                {{"email", "bench@example.com"},
                                 {"passwordHash", "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8"}});
        _userId = reply["meData"]["userId"];
        _token = reply["meData"]["authToken"];
    }
    // A random game: false once the server refuses one.
    bool playRandomGame() {
        const Json round = post("api/v3/pvp/quiz/get/", {{"random", "1"}, {"genreId", "101"}, {"userId", _userId}, {"authToken", _token}});
        if (!round.contains("quiz")) return false;
        Json answers = Json::array();
        for (const Json& question : round["quiz"]["questions"])
            answers.push_back(Json{{"answerTime", 1500}, {"answerIndex", question["answerIndex"]}});
        post("api/v3/pvp/quiz/finish",
             {{"pvpId", round["pvpId"]}, {"answers", answers.dump()}, {"userId", _userId}, {"authToken", _token}});
        return true;
    }
    const Json& state() const { return _server.state(); }

private:
    static LocalGameServer::Options options() {
        LocalGameServer::Options options;
        options.seed = 7;
        return options;
    }
    Json post(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields) {
        return Json::parse(_server.handle(ApiRequest::form(path, fields)).body, nullptr, false);
    }
    LocalGameServer _server;
    std::string _userId;
    std::string _token;
};

void RandomGamesAsTheBotsGrow(benchmark::State& state) {
    const int games = static_cast<int>(state.range(0));
    double bytes = 0, bots = 0, played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Player player;
        state.ResumeTiming();
        int n = 0;
        while (n < games && player.playRandomGame()) ++n;
        state.PauseTiming();
        bytes = static_cast<double>(player.state().dump().size());
        bots = static_cast<double>(player.state()["bots"].size());
        played = n;
        state.ResumeTiming();
    }
    state.counters["stateBytes"] = bytes;
    state.counters["addedBots"] = bots;
    state.counters["games"] = played;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * games);
}
BENCHMARK(RandomGamesAsTheBotsGrow)->Arg(30)->Arg(100)->Arg(320)->Unit(benchmark::kMillisecond);

}  // namespace
