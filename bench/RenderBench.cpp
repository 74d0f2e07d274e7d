#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "RenderScenes.h"
#include "platform/ProcessMemory.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PictureBudget.h"

namespace {

using namespace qx;
using namespace qx::bench;

// A software-rendered 640 x 1136 frame.
BitmapDataPtr makeFrame() { return std::make_shared<BitmapData>(FRAME_WIDTH, FRAME_HEIGHT, false, 0); }

// Steady frames: each iteration steps the scene (when it moves) and draws it.
template <class Scene>
void drawFrames(benchmark::State& state, Scene& scene, bool animate) {
    auto frame = makeFrame();
    frame->draw(*scene.stage);  // the first frames fill the caches
    frame->draw(*scene.stage);
    for (auto _ : state) {
        if (animate) scene.step();
        frame->draw(*scene.stage);
        benchmark::DoNotOptimize(frame->getPixel32(320, 568));
    }
}

// A scripted run: the first frame, then frames steps and draws, each timed on its own.
// Reports the first frame, the median and the largest of the rest, and the process's peak
// memory over the run (meaningful when the run has the process to itself) and the memory of
// the kept pictures at the end. With
// QX_BENCH_PNG_DIR set, the last frame is written there as <name>.png for review.
template <class Scene>
void scriptedRun(benchmark::State& state, const std::string& name, Scene& scene, int frames, FrameStats& stats) {
    auto frame = makeFrame();
    Stopwatch first;
    frame->draw(*scene.stage);
    state.counters["first_ms"] = first.ms();
    for (int i = 0; i < frames; ++i) {
        Stopwatch w;
        scene.step();
        frame->draw(*scene.stage);
        stats.add(w.ms());
    }
    state.counters["median_ms"] = stats.median();
    state.counters["max_ms"] = stats.max();
    state.counters["peak_MB"] = megabytes(ProcessMemory::read().peakResident);
    state.counters["kept_MB"] = megabytes(PictureBudget::instance().used());
    if (const char* dir = std::getenv("QX_BENCH_PNG_DIR")) {
        frame->savePng(std::string(dir) + "/" + name + ".png");
    }
}

// --- The landed 500-object scene

void BM_RenderStillFrame(benchmark::State& state) {
    FlatScene scene;
    drawFrames(state, scene, false);
    state.counters["objects"] = 500;
}
BENCHMARK(BM_RenderStillFrame)->Unit(benchmark::kMillisecond);

void BM_RenderAnimatedFrame(benchmark::State& state) {
    FlatScene scene;
    drawFrames(state, scene, true);
    state.counters["objects"] = 500;
}
BENCHMARK(BM_RenderAnimatedFrame)->Unit(benchmark::kMillisecond);

void BM_FlatSceneScript(benchmark::State& state) {
    for (auto _ : state) {
        ProcessMemory::resetPeak();
        FlatScene scene;
        FrameStats stats;
        scriptedRun(state, "flat", scene, 60, stats);
    }
}
BENCHMARK(BM_FlatSceneScript)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- The scrolled list (rows as the argument)

void BM_ListScrollFrame(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    drawFrames(state, scene, true);
}
BENCHMARK(BM_ListScrollFrame)->Arg(10)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_ListScrollScript(benchmark::State& state) {
    for (auto _ : state) {
        ProcessMemory::resetPeak();
        ListScene scene(static_cast<int>(state.range(0)));
        FrameStats stats;
        scriptedRun(state, "list" + std::to_string(state.range(0)), scene, 60, stats);
    }
}
BENCHMARK(BM_ListScrollScript)->Arg(10)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- The glowing popup (argument 1: the counter changes every frame)

void BM_PopupFrame(benchmark::State& state) {
    PopupScene scene(state.range(0) != 0);
    while (scene.poppingIn()) scene.step();
    drawFrames(state, scene, true);
}
BENCHMARK(BM_PopupFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PopupScript(benchmark::State& state) {
    for (auto _ : state) {
        ProcessMemory::resetPeak();
        PopupScene scene(true);
        FrameStats stats;
        scriptedRun(state, "popup", scene, PopupScene::POP_IN_FRAMES + 60, stats);
        FrameStats popIn, counting;
        for (std::size_t i = 0; i < stats.times.size(); ++i)
            (static_cast<int>(i) < PopupScene::POP_IN_FRAMES ? popIn : counting).add(stats.times[i]);
        state.counters["popin_median_ms"] = popIn.median();
        state.counters["popin_max_ms"] = popIn.max();
        state.counters["median_ms"] = counting.median();
        state.counters["max_ms"] = counting.max();
    }
}
BENCHMARK(BM_PopupScript)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- The quiz screen

void BM_QuizFrame(benchmark::State& state) {
    QuizScene scene;
    drawFrames(state, scene, true);
}
BENCHMARK(BM_QuizFrame)->Unit(benchmark::kMillisecond);

void BM_QuizScript(benchmark::State& state) {
    for (auto _ : state) {
        ProcessMemory::resetPeak();
        QuizScene scene;
        FrameStats stats;
        scriptedRun(state, "quiz", scene, 60, stats);
    }
}
BENCHMARK(BM_QuizScript)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
