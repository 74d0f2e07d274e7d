#include <benchmark/benchmark.h>

#include "core/async/Future.h"
#include "core/value/Json.h"
#include "core/async/TriggerFuture.h"
#include "core/util/TextPattern.h"

namespace {

void BM_FutureMapChain(benchmark::State& state) {
    for (auto _ : state) {
        auto t = std::make_shared<qx::TriggerFuture>();
        auto f = t->map([](const qx::Value& v) { return v.toInt() + 1; })->chain([](const qx::Value& v) {
            return qx::Future::completed(v);
        });
        t->complete(1);
        benchmark::DoNotOptimize(f->result());
    }
}
BENCHMARK(BM_FutureMapChain);

void BM_JsonParse(benchmark::State& state) {
    std::string text = "{\"users\":[";
    for (int i = 0; i < 100; ++i) {
        if (i) text += ',';
        text += "{\"id\":\"" + std::to_string(i) + "\",\"coins\":" + std::to_string(i * 10) +
                ",\"ratio\":0.25,\"name\":\"Player\",\"flags\":[1,2,3]}";
    }
    text += "]}";
    for (auto _ : state) benchmark::DoNotOptimize(qx::Json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParse);

// One object of state.range(0) keys: the parse is linear in the keys.
void BM_JsonParseWideObject(benchmark::State& state) {
    const auto keys = static_cast<int>(state.range(0));
    std::string text = "{";
    for (int i = 0; i < keys; ++i) {
        if (i) text += ',';
        text += "\"player" + std::to_string(i) + "\":" + std::to_string(i);
    }
    text += "}";
    for (auto _ : state) benchmark::DoNotOptimize(qx::Json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseWideObject)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

// Counting the matches of a pattern whose preferred branch reads to the end of the text before
// the other one's match settles ("a.*b|a" over letters a): one pass, so time doubles with the text.
void BM_TextPatternCount(benchmark::State& state) {
    const qx::TextPattern pattern("a.*b|a");
    const std::string text(static_cast<std::size_t>(state.range(0)), 'a');
    for (auto _ : state) benchmark::DoNotOptimize(pattern.count(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextPatternCount)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();
