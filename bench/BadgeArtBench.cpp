#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/loading/BatchFileLoader.h"
#include "core/async/CancelTrigger.h"
#include "core/log/Logger.h"
#include "party/badges/BadgeConfig.h"
#include "party/badges/BadgeFactory.h"
#include "platform/FileSystem.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MovieClip.h"

// Badge art: 60 badge clips from the packaged standard library, as a list of party rows asks
// for them; the library is read and parsed once, each clip is its own instance. And the parse
// of that library alone. Run by hand (see README.md).
namespace {

const std::vector<std::string>& ids() { return qx::BadgeConfig::builtInIds(); }

// 60 clips, cycling through the built-in ids and the levels, from a factory whose library is
// already in memory.
void BM_SixtyClipsFromOneLibrary(benchmark::State& state) {
    qx::Logger::init(std::nullopt, qx::LogLevel::CRITICAL);
    qx::Loop loop;
    qx::BadgeFactory::Sources sources;
    sources.netLoader = std::make_shared<qx::BatchFileLoader>();
    qx::BadgeFactory factory(sources);
    factory.getRibbonBadgeDisplayObject(qx::PartyBadge("rock", 1, 0, 1));  // reads the library
    for (auto _ : state) {
        std::vector<qx::MovieClipPtr> clips;
        for (int i = 0; i < 60; ++i) {
            auto request = factory.getRibbonBadgeDisplayObject(
                qx::PartyBadge(ids()[static_cast<std::size_t>(i) % ids().size()], 1, 0, i % 9));
            const auto& result = request->future()->result();
            if (result && result->isRight()) clips.push_back(result->getRight().as<qx::MovieClip>());
        }
        if (clips.size() != 60) state.SkipWithError("a badge clip did not load");
        for (const auto& clip : clips) factory.disposeRibbonBadgeDisplayObject(clip);
        benchmark::DoNotOptimize(clips.data());
    }
    state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_SixtyClipsFromOneLibrary)->Unit(benchmark::kMillisecond);

// The standard library's bytes to a library, as the first badge of a run pays it.
void BM_ParseTheStandardLibrary(benchmark::State& state) {
    qx::Logger::init(std::nullopt, qx::LogLevel::CRITICAL);
    const auto bytes = qx::FileSystem::readFile(qx::FileSystem::applicationDirectory() + "/StandardBadges6");
    if (!bytes) return state.SkipWithError("no packaged library");
    for (auto _ : state) {
        auto loaded = qx::ClipLibrary::fromBytes(*bytes, "assets/StandardBadges6");
        benchmark::DoNotOptimize(loaded.library.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes->size()));
}
BENCHMARK(BM_ParseTheStandardLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
