#include <benchmark/benchmark.h>

#include <memory>

#include "RenderScenes.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/GlowFilter.h"

namespace {

using namespace qx;
using namespace qx::bench;

// The glowing popup's panel drawn alone: a 500 x 600 rounded box in a picture with room for
// its effects around it (560 x 660 pixels).
BitmapDataPtr panel() {
    auto holder = std::make_shared<Sprite>();
    auto box = holder->addChild(std::make_shared<Shape>());
    Art::gradientBox(box->graphics(), 30, 30, 500, 600, 0xFFF8E0, 0xFFD890, 48, 0xFFFFFF);
    return DisplayRenderer::renderToBitmap(*holder, 560, 660);
}

// One filter over the whole panel, as when the popup is drawn anew (the argument: passes).
template <class Filter>
void applyFilter(benchmark::State& state, const Filter& filter) {
    auto source = panel();
    auto work = source->clone();
    for (auto _ : state) {
        state.PauseTiming();
        work = source->clone();
        state.ResumeTiming();
        PixelBuffer pixels = work->pixels();
        filter.apply(pixels, 1);
        benchmark::DoNotOptimize(pixels.data[0]);
    }
    state.counters["pixels"] = 560 * 660;
}

void BM_BlurFilter(benchmark::State& state) {
    applyFilter(state, BlurFilter(16, 16, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BlurFilter)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_GlowFilter(benchmark::State& state) {
    applyFilter(state, GlowFilter(0xFFE040, 0.9, 24, 24, 2, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_GlowFilter)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_DropShadowFilter(benchmark::State& state) {
    applyFilter(state, DropShadowFilter(12, 90, 0x000000, 0.5, 16, 16, 1, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DropShadowFilter)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace
