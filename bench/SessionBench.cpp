/*
 * Times the two halves of taking in a large refresh reply: turning its bytes into a value tree,
 * and feeding that tree to the session. Both benchmarks start from the same generated text, so
 * their figures describe the same reply. The processing benchmark works on shared instances: it
 * signs a player in, applies the reply once, times further passes, and resets the instances before
 * its loop scope ends.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "core/sdk/Vono.h"
#include "core/value/Json.h"
#include "core/value/Value.h"
#include "platform/InstanceResets.h"
#include "platform/Loop.h"
#include "server/ProfileService.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"

namespace {

// In seconds, while the loop's clock is set in milliseconds, hence the factor of 1000 there. A
// fixed value keeps the generated text the same from run to run.
constexpr double NOW = 1700000000;
constexpr int CHALLENGES = 300;

// The bytes of a refresh reply of 300 challenges with the profiles of their 300 opponents.
std::string refreshReplyText() {
    qx::Value pvp = qx::Value::list();
    qx::Value users = qx::Value::list();
    for (int i = 0; i < CHALLENGES; ++i) {
        // Ids run from 1000 to 1299; the profile check in BM_RefreshReplyProcess relies on the
        // last one.
        const std::string opponent = std::to_string(1000 + i);
        // One challenge in three is the player's own: i = 0 gives "init" created by "42", while i
        // = 1 and i = 2 give "secondPlayerTurn" created by the opponent.
        const bool userTurn = i % 3 != 0;
        qx::Value quiz = qx::Value::object({{"createdAt", NOW - 5000 + i},
                                            {"createdBy", userTurn ? opponent : std::string("42")},
                                            {"currentState", userTurn ? "secondPlayerTurn" : "init"},
                                            {"genreId", "genre-" + std::to_string(i % 40)},
                                            {"genreName", "Playlist " + std::to_string(i % 40)},
                                            {"lastNotification", NOW - 3000 + i * 7}});
        pvp.push(qx::Value::object({{"pvpId", "pvp-" + std::to_string(i)},
                                    {"aId", "42"},
                                    {"bId", opponent},
                                    {"aWeeklyScore", i % 5},
                                    {"bWeeklyScore", i % 7},
                                    {"aGlobalScore", i % 11},
                                    {"bGlobalScore", i % 13},
                                    {"opponentName", "Opponent " + opponent},
                                    {"opponentFuid", "fb-" + opponent},
                                    {"trackingId", "track-" + std::to_string(i)},
                                    {"quiz", quiz}}));
        users.push(qx::Value::object({{"userId", opponent},
                                      {"username", "player" + opponent},
                                      {"firstName", "First"},
                                      {"lastName", "Last " + opponent},
                                      {"picUrl", "https://pictures.example/" + opponent + ".jpg"},
                                      {"location", "CA"},
                                      {"locale", "en"}}));
    }
    return qx::Json::stringify(qx::Value::object({{"users", users},
                                                  {"user", qx::Value::object({{"userId", "42"}, {"coins", 500}})},
                                                  {"pvp", pvp},
                                                  {"serverTimestamp", NOW - 10},
                                                  {"dailySpinTimestamp", NOW + 3600},
                                                  {"weeklyResetTimestamp", NOW + 86400}}));
}

// The raw parse of the reply's bytes.
void BM_RefreshReplyParse(benchmark::State& state) {
    const std::string text = refreshReplyText();
    for (auto _ : state) benchmark::DoNotOptimize(qx::Json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RefreshReplyParse)->Unit(benchmark::kMillisecond);

// The processing of the parsed reply by the session (profiles, player, challenge list,
// configuration part), for a signed-in player whose list already holds these challenges.
void BM_RefreshReplyProcess(benchmark::State& state) {
    const std::string text = refreshReplyText();
    {
        qx::LoopScope loop;
        loop.loop().setEpochMs(NOW * 1000);
        // The id signed in here has to match the "42" that the reply uses as aId and as its user.
        qx::ProfileService::instance().processProfileData(qx::Value::object({{"userId", "42"}, {"authToken", "t"}}), true, false);
        qx::SessionController& session = qx::SessionController::instance();
        session.processVonoSdkData(qx::Json::parse(text).getRight());
        for (auto _ : state) {
            // The tree is parsed anew outside the timing, so no timed pass is handed a tree that
            // an earlier pass has already worked on.
            state.PauseTiming();
            const qx::Value reply = qx::Json::parse(text).getRight();
            state.ResumeTiming();
            benchmark::DoNotOptimize(session.processVonoSdkData(reply));
        }
        state.counters["listed"] = static_cast<double>(qx::SessionProxy::instance().getPvpStatusArray().size());
        // Looks up just the last opponent, 1000 + 299: the counter shows 300 when that profile is
        // cached and 0 when it is not, so it is a check and not a count.
        state.counters["profiles"] =
            static_cast<double>(qx::ProfileService::instance().getCachedProfile("1299") ? CHALLENGES : 0);
        // Runs while the loop scope is still open; the inner block exists to give that order.
        qx::InstanceResets::resetAll();
    }
    state.SetItemsProcessed(state.iterations() * CHALLENGES);
}
BENCHMARK(BM_RefreshReplyProcess)->Unit(benchmark::kMillisecond);

}  // namespace
