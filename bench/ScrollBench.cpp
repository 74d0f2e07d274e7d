#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "core/util/DynamicPool.h"
#include "core/value/Value.h"
#include "platform/Loop.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "ui/UIUtils.h"
#include "ui/navigation/scroll/ScrollList.h"

// Every allocation of the process is counted, so a benchmark can report the allocations of
// what it times.
namespace {
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::shared_ptr<qx::Sprite> row() {
    auto s = std::make_shared<qx::Sprite>();
    s->graphics().beginFill(0x20A7FC);
    s->graphics().drawRect(0, 0, 640, 96);
    s->graphics().endFill();
    return s;
}

// The glide of a 300-row list (rows of 100 in a 900-unit window, taken from a warm pool): each
// iteration is one 16 ms frame of the glide, with the rows that come and go. A glide that has
// ended is started again (untimed) by a drag.
void BM_ScrollListGlideStep(benchmark::State& state) {
    qx::LoopScope scope;
    scope.loop().setFrameRate(1000.0 / 16);
    auto stage = std::make_shared<qx::Stage>();
    qx::UIUtils::setStage(stage);
    qx::UIUtils::widthScaleRatio = 1;
    qx::UIUtils::setStageWidth(640);
    qx::UIUtils::setStageHeight(1136);
    qx::DynamicPool<qx::DisplayObjectPtr> pool([] { return std::static_pointer_cast<qx::DisplayObject>(row()); });
    pool.alloc(20);
    qx::Value items = qx::Value::list();
    for (int i = 0; i < 300; ++i) items.push(i);
    auto list = qx::ScrollList::create(
        qx::ScrollList::SCROLL_LIST_ORIENTATION_VERTICAL, items, {0, 0, 640, 900},
        [](const qx::Value&) { return qx::Rectangle{0, 0, 640, 100}; }, [&](const qx::Value&) { return pool.pop(); },
        [&](const qx::DisplayObjectPtr& r) { pool.push(r); });
    stage->addChild(list);
    auto& engine = *list->scrollController();
    auto moving = [&] { return list->hasEventListener(qx::DisplayEventType::ENTER_FRAME); };
    auto kick = [&] {
        engine.scrollToXY(0, 0);
        list->redraw();
        scope.loop().advance(4);
        stage->pointerDown({320, 800});
        scope.loop().advance(12);
        for (double y : {720.0, 640.0, 560.0}) {
            stage->pointerMove({320, y});
            scope.loop().advance(16);
        }
        stage->pointerUp({320, 560});
    };
    kick();
    long long steps = 0;
    long long allocated = 0;
    for (auto _ : state) {
        if (!moving()) {
            state.PauseTiming();
            kick();
            state.ResumeTiming();
        }
        const long long before = allocations.load();
        scope.loop().advance(16);
        allocated += allocations.load() - before;
        ++steps;
    }
    state.counters["allocs_per_step"] = steps ? static_cast<double>(allocated) / static_cast<double>(steps) : 0;
    state.counters["rows"] = static_cast<double>(pool.allocated());
    list->dispose();
}
BENCHMARK(BM_ScrollListGlideStep);

}  // namespace
