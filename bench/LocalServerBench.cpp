// The local game server with requests of many keys: the parse of one object of 1,000, 10,000
// and 100,000 keys (beside nlohmann's ordered JSON, which the server's JSON replaced), every
// endpoint given an object of 100,000 keys in each JSON field it reads, and a start on the
// state those requests leave.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "localserver/LocalGameServer.h"

namespace {

using qx::localserver::ApiReply;
using qx::localserver::ApiRequest;
using qx::localserver::Json;
using qx::localserver::LocalGameServer;

const std::string HASH = "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8";

// The form fields the handlers read as JSON texts (as tests/localserver/HostileRequestTest.cpp).
const std::vector<std::string> JSON_FIELDS = {
    "activationMap", "answers", "appData", "artists", "contentMeta", "deviceIds", "disabledNotifCategories",
    "eventData", "events", "flags", "freeBoosts", "genreIds", "liveEventTypesToNotify", "opponentIds",
    "playingFriends", "quiz", "quizMods", "songs", "stores", "userIds", "users"};

std::string objectText(int keys) {
    std::string text = "{";
    for (int k = 0; k < keys; ++k) text += (k ? ",\"key" : "\"key") + std::to_string(k) + "\":" + std::to_string(k);
    return text + "}";
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

template <class JsonType>
void parseObject(benchmark::State& state) {
    const std::string text = objectText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        JsonType object = JsonType::parse(text);
        benchmark::DoNotOptimize(object);
    }
    state.counters["keys"] = static_cast<double>(state.range(0));
}

void BM_ParseObject(benchmark::State& state) { parseObject<Json>(state); }
BENCHMARK(BM_ParseObject)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The ordered JSON the server had before, for comparison (100,000 keys take tens of seconds).
void BM_ParseObjectWithoutIndex(benchmark::State& state) { parseObject<nlohmann::ordered_json>(state); }
BENCHMARK(BM_ParseObjectWithoutIndex)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A server on a folder of its own, removed after, with a signed-up player.
struct ServerOnFolder {
    ServerOnFolder() {
        std::mt19937_64 random(std::random_device{}());
        folder = (std::filesystem::temp_directory_path() / ("qx-server-bench-" + std::to_string(random()))).string();
        std::filesystem::create_directories(folder);
        start();
        signIn();
    }
    ~ServerOnFolder() {
        server.reset();
        std::filesystem::remove_all(folder);
    }
    ServerOnFolder(const ServerOnFolder&) = delete;
    ServerOnFolder& operator=(const ServerOnFolder&) = delete;

    void start() {
        server.reset();
        LocalGameServer::Options options;
        options.dataFolder = folder;
        server = std::make_unique<LocalGameServer>(options);
    }
    // A live session: the player's again, else a new player's (a request may end either).
    void signIn() {
        const Json again = Json::parse(server->handle(ApiRequest::form("api/v3/account/token", {{"email", email}, {"passwordHash", HASH}})).body);
        if (again.contains("authToken")) {
            token = again["authToken"];
            return;
        }
        email = "bench" + std::to_string(++accounts) + "@example.com";
        const Json created = Json::parse(server->handle(ApiRequest::form("api/v3/account/create", {{"email", email}, {"passwordHash", HASH}})).body);
        userId = created["meData"]["userId"];
        token = created["meData"]["authToken"];
    }
    // The player's request, sent again with a new session once when the last one ended.
    ApiReply post(const std::string& path, const std::string& field, const std::string& value) {
        for (int attempt = 0;; ++attempt) {
            const ApiReply reply = server->handle(ApiRequest::form(path, {{"userId", userId}, {"authToken", token}, {field, value}}));
            if (attempt == 1 || reply.body.find("AUTHENTICATION_FAILED") == std::string::npos) return reply;
            signIn();
        }
    }

    std::string folder;
    std::unique_ptr<LocalGameServer> server;
    std::string email = "bench0@example.com";
    std::string userId;
    std::string token;
    int accounts = 0;
};

// Every endpoint, once per JSON field it reads (found by a malformed text in that field alone,
// which it names in its refusal), is sent an object of 100,000 keys there: the slowest reply, and
// the requests over a second by name on stderr; then a start on the state they left.
void BM_EveryEndpointGetsAnObjectOf100000Keys(benchmark::State& state) {
    const std::string big = objectText(100000);
    for (auto _ : state) {
        ServerOnFolder on;
        std::vector<std::pair<std::string, std::string>> reads;
        for (std::string path : on.server->endpoints().paths()) {
            if (path.ends_with('*')) path = path.substr(0, path.size() - 1) + on.userId + "/get";
            for (const std::string& field : JSON_FIELDS) {
                const Json answer = Json::parse(on.post(path, field, "{").body, nullptr, false);
                if (answer.is_object() && answer.value("message", "") == "field " + field + " is not JSON")
                    reads.emplace_back(path, field);
            }
        }
        double slowest = 0;
        double total = 0;
        std::string slowestName;
        for (const auto& [path, field] : reads) {
            const auto start = std::chrono::steady_clock::now();
            on.post(path, field, big);
            const double ms = millisecondsSince(start);
            total += ms;
            if (ms > slowest) {
                slowest = ms;
                slowestName = path + " " + field;
            }
            if (ms > 1000) std::fprintf(stderr, "over a second: %s %s %.0f ms\n", path.c_str(), field.c_str(), ms);
        }
        std::fprintf(stderr, "slowest: %s %.0f ms\n", slowestName.c_str(), slowest);
        const auto size = std::filesystem::file_size(std::filesystem::path(on.folder) / "state.json");
        const auto start = std::chrono::steady_clock::now();
        on.start();
        const double startMs = millisecondsSince(start);
        state.counters["requests"] = static_cast<double>(reads.size());
        state.counters["slowest_ms"] = slowest;
        state.counters["mean_ms"] = reads.empty() ? 0 : total / static_cast<double>(reads.size());
        state.counters["state_MB"] = static_cast<double>(size) / 1e6;
        state.counters["start_ms"] = startMs;
    }
}
BENCHMARK(BM_EveryEndpointGetsAnObjectOf100000Keys)->Iterations(1)->Unit(benchmark::kMillisecond);

// The largest flags a request can carry (a body just under the form limit) kept on the player,
// and a start on that state.
void BM_StartWithTheLargestFlags(benchmark::State& state) {
    ServerOnFolder on;
    int keys = 100000;
    while (ApiRequest::encodeForm({{"flags", objectText(keys + 20000)}}).size() < LocalGameServer::MAX_FORM_BODY - 4096) keys += 20000;
    if (on.post("api/v3/me/flags/update", "flags", objectText(keys)).isError) state.SkipWithError("the flags were refused");
    const auto size = std::filesystem::file_size(std::filesystem::path(on.folder) / "state.json");
    for (auto _ : state) on.start();
    state.counters["flags"] = keys;
    state.counters["state_MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_StartWithTheLargestFlags)->Iterations(3)->Unit(benchmark::kMillisecond);

// 100,000 flags kept, then all of them deleted by one request that names them.
void BM_DeleteEveryOneOf100000Flags(benchmark::State& state) {
    ServerOnFolder on;
    std::string names = "[";
    for (int k = 0; k < 100000; ++k) names += (k ? ",\"key" : "\"key") + std::to_string(k) + "\"";
    names += "]";
    for (auto _ : state) {
        state.PauseTiming();
        if (on.post("api/v3/me/flags/update", "flags", objectText(100000)).isError) state.SkipWithError("refused");
        state.ResumeTiming();
        if (on.post("api/v3/me/flags/delete", "flags", names).isError) state.SkipWithError("refused");
    }
}
BENCHMARK(BM_DeleteEveryOneOf100000Flags)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
