// The home screen with 30 and 300 games: frames of the page gliding through the lists, a
// refresh reply processed up to the page laid out on the next frame, and a stored player up to
// the home page's first frame. Set up as the home screen tests set it (the real screen manager
// and home screen, the session fixture's player, the English texts, an iPhone stage).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "RenderScenes.h"
#include "core/value/Json.h"
#include "home/HomeFixture.h"
#include "home/HomeScreen.h"
#include "home/PvpList.h"
#include "platform/display/BitmapData.h"
#include "server/ProfileService.h"
#include "server/SessionController.h"

namespace {

using namespace qx;
using namespace qx::bench;


// The home screen's world, outside a test.
class HomeScene : public test::HomeFixture {
public:
    HomeScene() : HomeFixture("iphone") {}
    void TestBody() override {}

    using HomeFixture::frames;
    using HomeFixture::session;
    using HomeFixture::setGames;
    using HomeFixture::showHome;
    using HomeFixture::storeRefresh;

    // A refresh reply of n games (two in three the player's turn) and their opponents'
    // profiles, as the server sends it.
    static Value refreshReply(int n) {
        Value pvp = Value::list();
        Value users = Value::list();
        for (int i = 0; i < n; ++i) {
            const std::string opponent = std::to_string(1000 + i);
            pvp.push(gameObject({.pvpId = "pvp-" + std::to_string(i),
                                 .opponent = opponent,
                                 .kind = i % 3 == 0 ? Kind::TheirTurn : Kind::MyTurn,
                                 .myScore = i % 5,
                                 .theirScore = i % 7,
                                 .notifiedAgo = 600.0 + 900 * i,
                                 .sentAgo = 7200.0 + 900 * i,
                                 .online = i % 4 == 0,
                                 .name = "Opponent " + opponent}));
            users.push(Value::object({{"userId", opponent},
                                      {"username", "player" + opponent},
                                      {"firstName", "First"},
                                      {"lastName", "Last " + opponent},
                                      {"location", "CA"},
                                      {"locale", "en"}}));
        }
        return Value::object({{"users", users},
                              {"user", Value::object({{"userId", ME}, {"coins", 500}})},
                              {"pvp", pvp},
                              {"serverTimestamp", NOW - 10},
                              {"dailySpinTimestamp", NOW + 3600},
                              {"weeklyResetTimestamp", NOW + 86400}});
    }
    // The home screen of the player whose session holds reply's games, laid out.
    std::shared_ptr<HomeScreen> homeWith(const Value& reply) {
        ProfileService::instance().processProfileData(Value::object({{"userId", ME}, {"authToken", "t"}}), true, false);
        session().processVonoSdkData(reply);
        auto home = showHome();
        frames(10);
        return home;
    }
};

// One software-rendered frame of the stage, into a kept picture.
struct Frame {
    explicit Frame(const Stage& stage)
        : pixels(std::make_shared<BitmapData>(stage.stageWidth(), stage.stageHeight(), false, 0xFFFFFFFF)) {}
    void draw(const Stage& stage) {
        pixels->fillRect(pixels->rect(), 0xFFFFFFFF);
        pixels->draw(stage);
    }
    BitmapDataPtr pixels;
};

// One frame of the page gliding through the games, down to the end and back (the scroller's
// animated scroll, at its top speed of 8 units a millisecond): the scroll step, the page's
// whole scroll handler (carousel, banner, scroll-to-top button shown and hidden, top bar, the
// rows that come and go, the press timer, the safe-area strip), the other frame handlers, and
// the render.
void BM_HomeGlideFrame(benchmark::State& state) {
    const int games = static_cast<int>(state.range(0));
    HomeScene scene;
    auto home = scene.homeWith(HomeScene::refreshReply(games));
    ScrollController& scroller = *home->scrollController();
    scroller.scrollToBottom();
    const double end = scroller.scrollPosition().y;
    scroller.scrollToTop();
    scene.frames(2);
    Frame frame(*UIUtils::stage());
    frame.draw(*UIUtils::stage());
    double target = end;
    scroller.scrollToXY(0, target, true);
    FrameStats stats;
    int rowsMax = 0;
    for (auto _ : state) {
        const double y = scroller.scrollPosition().y;
        if (std::abs(y - target) < 0.5) {
            state.PauseTiming();
            target = target == 0 ? end : 0;
            scroller.scrollToXY(0, target, true);
            state.ResumeTiming();
        }
        Stopwatch w;
        scene.frames(1);
        frame.draw(*UIUtils::stage());
        stats.add(w.ms());
        int rows = 0;
        for (const auto& cell : home->pvpList()->listDefinitions()) rows += cell.elementSprite ? 1 : 0;
        rowsMax = std::max(rowsMax, rows);
    }
    state.counters["median_ms"] = stats.median();
    state.counters["max_ms"] = stats.max();
    state.counters["rows_max"] = rowsMax;
    state.counters["glide_end"] = end;
    state.counters["pool"] = static_cast<double>(PvpList::elementPool().size());
}
BENCHMARK(BM_HomeGlideFrame)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

// The bare parse of a refresh reply's bytes, for the processing below to be held against.
void BM_HomeRefreshParse(benchmark::State& state) {
    const std::string text = Json::stringify(HomeScene::refreshReply(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_HomeRefreshParse)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

// A refresh reply from its bytes to the home page laid out on the next frame: the parse, the
// session's models (profiles, challenge list) and the page, for a player whose home screen
// already shows these games, as a refresh finds it.
void BM_HomeRefreshToPage(benchmark::State& state) {
    const int games = static_cast<int>(state.range(0));
    HomeScene scene;
    const Value reply = HomeScene::refreshReply(games);
    const std::string text = Json::stringify(reply);
    auto home = scene.homeWith(reply);
    const int before = home->layoutCount();
    for (auto _ : state) {
        const Value parsed = Json::parse(text).getRight();
        scene.session().processVonoSdkData(parsed);
        scene.frames(1);
    }
    state.counters["layouts"] = static_cast<double>(home->layoutCount() - before) / static_cast<double>(state.iterations());
    state.counters["listed"] = static_cast<double>(SessionProxy::instance().getPvpStatusArray().size());
    state.SetItemsProcessed(state.iterations() * games);
}
BENCHMARK(BM_HomeRefreshToPage)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

// The page's own share of a refresh: the session's list set again (the data-change entry)
// and the layout on the next frame, with the rows of the first screen realised.
void BM_HomePageLayout(benchmark::State& state) {
    const int games = static_cast<int>(state.range(0));
    HomeScene scene;
    auto home = scene.homeWith(HomeScene::refreshReply(games));
    const Value list = SessionProxy::instance().getPvpStatusArray();
    const int before = home->layoutCount();
    for (auto _ : state) {
        SessionProxy::instance().setPvpStatusArray(list);
        scene.frames(1);
    }
    state.counters["layouts"] = static_cast<double>(home->layoutCount() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * games);
}
BENCHMARK(BM_HomePageLayout)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

// A start of a stored player: the stored refresh read from the device's storage, the home
// screen made and shown, and its first frame rendered.
void BM_HomeFromStoredPlayer(benchmark::State& state) {
    const int games = static_cast<int>(state.range(0));
    const Value stored = HomeScene::refreshReply(games);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<HomeScene>();
        scene->storeRefresh(stored);
        state.ResumeTiming();
        FuturePtr shown = scene->session().getFullUserFromDisk();
        auto home = scene->showHome();
        Frame frame(*UIUtils::stage());
        frame.draw(*UIUtils::stage());
        benchmark::DoNotOptimize(frame.pixels->getPixel(0, 0));
        state.PauseTiming();
        if (!shown->isSuccess() || !home || home->pvpList()->listDefinitions().size() != static_cast<std::size_t>(games))
            state.SkipWithError("the stored games did not show");
        home.reset();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HomeFromStoredPlayer)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
