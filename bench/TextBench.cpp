#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/TextEngine.h"
#include "platform/text/TextImage.h"

namespace {

qx::TextEngine makeEngine() {
    qx::TextEngine e;
    qx::TextFormat f;
    f.font = "Museo Sans Rounded 500";
    f.size = 26;
    e.setDefaultTextFormat(f);
    e.setEmbedFonts(true);
    e.setWidth(500);
    e.setWordWrap(true);
    return e;
}

const std::string PARAGRAPH =
    "Guess the title or the artist of each song as fast as you can: right answers given faster score more.";

// A new text laid out and measured, as when a label changes.
void BM_TextLayout(benchmark::State& state) {
    qx::TextEngine e = makeEngine();
    int n = 0;
    for (auto _ : state) {
        e.setText(PARAGRAPH + std::to_string(n++));
        benchmark::DoNotOptimize(e.textHeight());
    }
}
BENCHMARK(BM_TextLayout);

// Queries of an unchanged text: served from the cached layout.
void BM_TextCachedQueries(benchmark::State& state) {
    qx::TextEngine e = makeEngine();
    e.setText(PARAGRAPH);
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.textWidth());
        benchmark::DoNotOptimize(e.numLines());
        benchmark::DoNotOptimize(e.getCharBoundaries(10));
    }
}
BENCHMARK(BM_TextCachedQueries);

// The shrink-to-fit loop of the toolkit: one size step and a measure per iteration.
void BM_TextShrinkStep(benchmark::State& state) {
    qx::TextEngine e = makeEngine();
    e.setText(PARAGRAPH);
    int size = 40;
    for (auto _ : state) {
        qx::TextFormat f;
        f.size = size;
        e.setTextFormat(f);
        benchmark::DoNotOptimize(e.textWidth());
        size = size > 10 ? size - 1 : 40;
    }
}
BENCHMARK(BM_TextShrinkStep);

// Rendering into pixels, as the tests do.
void BM_TextRender(benchmark::State& state) {
    qx::TextEngine e = makeEngine();
    e.setHeight(120);
    e.setText(PARAGRAPH);
    for (auto _ : state) benchmark::DoNotOptimize(qx::TextImage::render(e));
}
BENCHMARK(BM_TextRender);

}  // namespace
