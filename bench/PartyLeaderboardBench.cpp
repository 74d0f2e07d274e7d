#include <benchmark/benchmark.h>

#include <string>

#include "core/log/Logger.h"
#include "core/value/Value.h"
#include "party/logic/LeaderboardEntry.h"
#include "party/logic/PartyService.h"
#include "platform/Loop.h"

namespace {

// A leaderboard reply of range(0) users with scores in steps of 10, many of them tied, and
// display names that differ in case, so that the name order of ties has work to do.
qx::Value leaderboardReply(int users) {
    qx::Value rows = qx::Value::object();
    for (int i = 0; i < users; ++i) {
        const std::string name = (i % 2 ? "player " : "Player ") + std::to_string(users - i);
        rows.set("u" + std::to_string(i), qx::Value::object({{"displayName", name},
                                                              {"pictureUrl", "http://pics.test/u" + std::to_string(i)},
                                                              {"score", (i * 7919 % users) / 3 * 10},
                                                              {"roundsPlayed", i % 12}}));
    }
    return qx::Value::object({{"event", qx::Value::object({{"bench-party", qx::Value::object({{"users", rows}})}})}});
}

// A leaderboard reply turned into sorted, ranked rows (ties at the better place). The party is
// not in the store, so the rows are only returned.
void BM_ProcessLeaderboard(benchmark::State& state) {
    qx::Logger::init(std::nullopt, qx::LogLevel::CRITICAL);  // the unstored party is logged on every pass
    qx::Loop loop;
    qx::PartyService service;
    const qx::Value reply = leaderboardReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<qx::LeaderboardEntry> rows = service.processLeaderboard(reply);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ProcessLeaderboard)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
