#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/log/Logger.h"
#include "core/value/Value.h"
#include "party/logic/LeaderboardEntry.h"
#include "party/logic/Party.h"
#include "party/logic/PartyService.h"
#include "party/round/LeaderboardView.h"
#include "party/round/ResultsLeaderboardView.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/UIUtils.h"
#include "ui/navigation/scroll/ScrollController.h"

// The party leaderboard: a 5,000-user reply to ranked rows; and its list on a 640 x 1136 stage
// at 60 frames a second: the fill of a live board of 5,000 players, the frames of a glide
// through it, and the results climb past 25 items. Run by hand (see README.md).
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


constexpr int BOARD_SIZE = 5000;
const qx::Rectangle VIEWPORT{0, 0, 640, 1036};

struct World {
    qx::LoopScope scope;
    std::shared_ptr<qx::Stage> stage = std::make_shared<qx::Stage>(640, 1136);
    std::shared_ptr<qx::Sprite> content = std::make_shared<qx::Sprite>();
    std::shared_ptr<qx::Sprite> container = std::make_shared<qx::Sprite>();
    qx::MovieClipPtr header = qx::ClipLibrary::instance().create("PartyRewardTypeSectioner");

    World() {
        scope.loop().setFrameRate(60);
        qx::UIUtils::setStage(stage);
        qx::UIUtils::widthScaleRatio = 1;
        qx::UIUtils::scaleRatio = 1;
        qx::UIUtils::setStageWidth(640);
        qx::UIUtils::setStageHeight(1136);
        stage->addChild(content);
        container->setY(100);
        content->addChild(container);
        if (header) content->addChild(header);
    }
    ~World() { qx::UIUtils::setStage(nullptr); }
};

// A party with its bands: the top three, 4 to 10, 11 to 100, 101 to 1,000 and 1,001 to 5,000.
qx::PartyPtr boardParty() {
    auto party = std::make_shared<qx::Party>("bench");
    qx::Value bands = qx::Value::list();
    for (auto [from, to] : std::vector<std::pair<int, int>>{{1, 3}, {4, 10}, {11, 100}, {101, 1000}, {1001, 5000}})
        bands.push(qx::Value::object({{"fromRank", from}, {"toRank", to}, {"coins", 10000 / from}}));
    party->updateWithObject(qx::Value::object({{"name", "Bench party"}, {"maxRounds", 5}, {"rewards", bands}}));
    return party;
}

std::vector<qx::LeaderboardEntry> entries(int count, int scoreStep = 10) {
    std::vector<qx::LeaderboardEntry> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        qx::LeaderboardEntry e("u" + std::to_string(i), "Player " + std::to_string(i), "", 1000000 - i * scoreStep, nullptr);
        e.setRank(i);
        e.setRoundsPlayed(1 + i % 5);
        rows.push_back(std::move(e));
    }
    return rows;
}

// Each iteration fills a new live view with the whole board (the rows in view made).
void BM_PartyLeaderboardFill(benchmark::State& state) {
    World world;
    const qx::PartyPtr party = boardParty();
    const std::vector<qx::LeaderboardEntry> rows = entries(BOARD_SIZE);
    std::size_t made = 0;
    for (auto _ : state) {
        auto view = std::make_unique<qx::LeaderboardView>(world.content, world.container, VIEWPORT, world.header, nullptr);
        view->setData(party, rows);
        made = view->rowsMade();
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = BOARD_SIZE;
    state.counters["rows_made"] = static_cast<double>(made);
}
BENCHMARK(BM_PartyLeaderboardFill)->Unit(benchmark::kMillisecond);

// One 1/60 s frame of a glide down the filled board, with the rows that enter and leave; a
// glide that has ended is started again (untimed) by a drag.
void BM_PartyLeaderboardGlideFrame(benchmark::State& state) {
    World world;
    const qx::PartyPtr party = boardParty();
    qx::LeaderboardView view(world.content, world.container, VIEWPORT, world.header, nullptr);
    view.setData(party, entries(BOARD_SIZE));
    auto& engine = *view.list()->scrollController();
    double lastY = -1;
    int still = 0;
    auto kick = [&] {
        if (engine.scrollPosition().y > 400000) engine.scrollToXY(0, 0);
        world.scope.loop().advance(4);
        world.stage->pointerDown({320, 1000});
        world.scope.loop().advance(12);
        for (double y : {900.0, 700.0, 500.0, 300.0}) {
            world.stage->pointerMove({320, y});
            world.scope.loop().advance(16);
        }
        world.stage->pointerUp({320, 300});
        still = 0;
    };
    kick();
    long long frames = 0;
    std::size_t aliveMax = 0;
    for (auto _ : state) {
        if (still > 2) {
            state.PauseTiming();
            kick();
            state.ResumeTiming();
        }
        world.scope.loop().advance(17);
        const double y = engine.scrollPosition().y;
        still = y == lastY ? still + 1 : 0;
        lastY = y;
        aliveMax = std::max(aliveMax, view.shownRowViews());
        ++frames;
    }
    state.counters["rows_alive_max"] = static_cast<double>(aliveMax);
    state.counters["rows_made"] = static_cast<double>(view.rowsMade());
    state.counters["rows_pooled"] = static_cast<double>(view.pooledRowViews());
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_PartyLeaderboardGlideFrame)->Unit(benchmark::kMicrosecond);

// The climb of the player past 25 items on virtual time, frame by frame to its end: each
// iteration builds the results view, fills it and plays the whole climb.
void BM_PartyResultsClimb25(benchmark::State& state) {
    World world;
    const qx::PartyPtr party = boardParty();
    // The player stands 21st after a round of 400: the 39 rows below scored at or above the
    // old total, so the climb moves the most it does, 25 items.
    auto user = std::make_shared<qx::User>();
    qx::SessionProxy::instance().setUser(user);
    qx::SessionProxy::instance().updateUser(qx::Value::object({{"id", "me"}}));
    std::vector<qx::LeaderboardEntry> rows = entries(200);
    qx::LeaderboardEntry me("me", "Me", "", rows[19].score() - 5, nullptr);
    rows.insert(rows.begin() + 20, me);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].setRank(static_cast<int>(i) + 1);
    long long frames = 0;
    std::size_t animated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<qx::LeaderboardEntry> board = rows;
        party->setLeaderboardEntries(board);
        state.ResumeTiming();
        qx::ResultsLeaderboardView view(world.content, world.container, VIEWPORT, world.header, 200, nullptr);
        view.initForAnimation(party, 400, qx::Point{320, 700});
        animated = view.itemsToAnimate().size();
        const qx::FuturePtr done = view.doAnimation();
        while (!done->isComplete() && frames < 100000000) {
            world.scope.loop().advance(17);
            ++frames;
        }
        view.dispose();
    }
    qx::SessionProxy::instance().setUser(nullptr);
    state.counters["items_animated"] = static_cast<double>(animated);
    state.counters["frames_per_climb"] = state.iterations() ? static_cast<double>(frames) / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_PartyResultsClimb25)->Unit(benchmark::kMillisecond);

}  // namespace
