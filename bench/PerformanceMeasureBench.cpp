#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/storage/StorageManager.h"
#include "platform/Loop.h"
#include "platform/ProcessMemory.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Stage.h"
#include "tracking/sdk/PerformanceMeasureService.h"

namespace {

// One foreground frame of an empty stage (16 ms apart, so that each step runs exactly one), as
// the sampler sees it: the sampler listens to the stage's frames with a checkpoint that is never
// reached.
struct Scene {
    qx::LoopScope loop;
    qx::Stage stage;
    std::string dir = (std::filesystem::temp_directory_path() / "qx-perf-bench").string();
    std::shared_ptr<qx::StorageManager> storage;

    Scene() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        storage = std::make_shared<qx::StorageManager>(dir);
        loop->setFrameRate(62.5);
    }
    ~Scene() { std::filesystem::remove_all(dir); }
    // Runs one frame.
    void frame() { loop->advance(16); }
};

const std::vector<double> NEVER{1e12};

void BM_FrameWithoutSampler(benchmark::State& state) {
    Scene scene;
    auto listener = scene.stage.addEventListener(qx::DisplayEventType::ENTER_FRAME, [] {});
    for (auto _ : state) scene.frame();
}
BENCHMARK(BM_FrameWithoutSampler);

// The process's own memory in use read at every frame.
void BM_FrameWithSampler(benchmark::State& state) {
    Scene scene;
    qx::PerformanceMeasureService sampler(&scene.stage, scene.storage, NEVER);
    for (auto _ : state) scene.frame();
}
BENCHMARK(BM_FrameWithSampler);

// The sampler's own bookkeeping: fixed memory figures.
void BM_FrameWithSamplerFixedMemory(benchmark::State& state) {
    Scene scene;
    qx::PerformanceMeasureService sampler(
        &scene.stage, scene.storage, NEVER, [] { return std::uint64_t{1}; }, [] { return std::uint64_t{1}; });
    for (auto _ : state) scene.frame();
}
BENCHMARK(BM_FrameWithSamplerFixedMemory);

// The two ways of reading the memory in use.
void BM_ReadMemoryFigures(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(qx::ProcessMemory::read().resident);
}
BENCHMARK(BM_ReadMemoryFigures);

void BM_ReadResidentMemory(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(qx::ProcessMemory::resident());
}
BENCHMARK(BM_ReadResidentMemory);

}  // namespace
