/*
 * Measures the tween engine on a bare target, with no display object involved. One benchmark
 * advances the loop by hand over running tweens, the other builds a timeline and jumps it. The
 * benchmark argument sets the number of tweens and scales the reported items.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Loop.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"

namespace {

// Accepts whatever property name it is given and keeps one value for all, so the x and y of a
// tween write the same field and the target adds little cost of its own.
class Target : public qx::ITweenTarget {
public:
    bool getTweenProperty(std::string_view, double& value) const override {
        value = _v;
        return true;
    }
    bool setTweenProperty(std::string_view, double value) override {
        _v = value;
        return true;
    }

private:
    double _v = 0;
};

// One frame of many running tweens (the cost a busy screen adds to every frame).
void BM_FrameOfRunningTweens(benchmark::State& state) {
    qx::LoopScope scope;
    std::vector<std::shared_ptr<Target>> targets;
    for (int i = 0; i < state.range(0); ++i) {
        targets.push_back(std::make_shared<Target>());
        qx::Tween::to(targets.back(), 1, {{"x", 100}, {"y", 100}}, {.ease = "quadOut", .repeat = -1, .yoyo = true});
    }
    for (auto _ : state) scope.loop().advance(17);
    qx::Tween::killAll();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfRunningTweens)->Arg(100)->Arg(1000);

// Building a sequence of steps and jumping it to its end.
void BM_TimelineBuildAndJump(benchmark::State& state) {
    qx::LoopScope scope;
    auto target = std::make_shared<Target>();
    int calls = 0;
    for (auto _ : state) {
        auto tl = qx::Timeline::create();
        for (int i = 0; i < state.range(0); ++i) {
            tl.append(qx::Tween::to(target, 0.1, {{"x", i}})).appendCall([&] { ++calls; });
        }
        tl.jumpToEnd();
    }
    // Makes the callbacks' count observable, so the optimizer cannot discard it.
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TimelineBuildAndJump)->Arg(20)->Arg(200);

}  // namespace
