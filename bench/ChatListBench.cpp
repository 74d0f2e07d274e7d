#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chat/OpponentOnlineMessage.h"
#include "chat/services/VonoTextMessage.h"
#include "chat/ui/ChatScreenContent.h"
#include "core/sdk/VonoSdkKey.h"
#include "core/util/TimeUtil.h"
#include "core/value/Value.h"
#include "platform/Loop.h"
#include "platform/display/Stage.h"
#include "pvp/PvPStatus.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

namespace {

using qx::vono_sdk;
using Clock = std::chrono::steady_clock;

constexpr double NOW = 1700000000;
// The part of the list a phone shows (design units), and a fast glide's step per frame.
constexpr double VIEW_HEIGHT = 1136;
constexpr double GLIDE_STEP = 120;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Bytes of the heap in use.
std::uint64_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

qx::Value textMessage(int i, int count, const std::string& tag) {
    auto m = std::make_shared<qx::VonoTextMessage>();
    m->setSenderId(vono_sdk, (i / 3) % 2 ? "7" : "42");
    m->setSentAtString(vono_sdk, std::to_string(static_cast<long long>(NOW - 60.0 * (count - i))));
    // Mostly one line, every fifth text over two or three.
    std::string body = tag + " message number " + std::to_string(i);
    if (i % 5 == 0) body += ", and then a longer thought that runs on over a second line of the bubble";
    if (i % 10 == 0) body += " and even a third one before it ends";
    m->setRawData(vono_sdk, qx::Value(body));
    return qx::Value(std::static_pointer_cast<qx::Object>(m));
}

// A conversation of `count` texts, three by three from either side a minute apart, ending at
// NOW, with the online marker last as the controller delivers it.
qx::Value conversation(int count, const std::string& tag) {
    qx::Value items = qx::Value::list();
    for (int i = 0; i < count; ++i) items.push(textMessage(i, count, tag));
    items.push(qx::Value(std::static_pointer_cast<qx::Object>(qx::OpponentOnlineMessage::getInstance())));
    return items;
}

// The held items with one more text before the online marker.
qx::Value withOneMore(const qx::Value& held, int number) {
    qx::Value items = qx::Value::list(*held.asList());
    qx::Value marker = items[items.size() - 1];
    items.asList()->pop_back();
    items.push(textMessage(number, number, "new"));
    items.push(marker);
    return items;
}

// A list on a 640 x 1136 stage, with the English texts.
struct ListScene {
    qx::LoopScope loop;
    std::shared_ptr<qx::Stage> stage = std::make_shared<qx::Stage>(640, 1136);
    std::shared_ptr<qx::PvPStatus> status = std::make_shared<qx::PvPStatus>();
    std::shared_ptr<qx::ChatScreenContent> list;
    // The window the screen shows, as its scroll engine would move it.
    double top = 0;

    ListScene() {
        loop.loop().setEpochMs(NOW * 1000);
        qx::TimeUtil::setServerTime(NOW);
        qx::UIUtils::setStage(stage);
        qx::UIUtils::setStageWidth(640);
        qx::UIUtils::setStageHeight(1136);
        qx::FontManager::initFonts();
        qx::TranslationManager::instance().init();
        status->initWithObject(qx::Value::object({{"opponentId", "7"}, {"opponentName", "Bob"},
                                                  {"chat", qx::Value::object({{"chatStatus", qx::Value::object({{"state", "OK"}})}})}}));
        list = std::make_shared<qx::ChatScreenContent>(status, qx::Value(), nullptr);
        stage->addChild(list);
        list->layoutChanged.add([this](double dy) { top += dy; });
    }
    ~ListScene() { list->destroy(); }

    double contentHeight() const { return list->chatMessageContainer() ? list->chatMessageContainer()->height() : 0; }
    // What the screen does after a delivery: the view at the newest message, its band updated.
    void showNewest() {
        top = std::max(0.0, contentHeight() - VIEW_HEIGHT);
        list->updateVisibleCells(top, top + VIEW_HEIGHT);
    }
    void deliver(const qx::Value& items) {
        list->updateChatScreen(items, false);
        showNewest();
    }
};

// A new list on its stage and a conversation of N texts to open it with, and the heap in use
// before the opening.
struct Opening {
    std::unique_ptr<ListScene> scene = std::make_unique<ListScene>();
    qx::Value items;
    std::uint64_t heapBefore = 0;
    explicit Opening(int count) : items(conversation(count, "a")), heapBefore(heapInUse()) {}
    // The heap the list holds now, MiB.
    double listMiB() const { return static_cast<double>(heapInUse() - heapBefore) / (1024.0 * 1024.0); }
};

// Times each iteration's frame; reports the median and the slowest.
struct Frames {
    std::vector<double> ms;
    void report(benchmark::State& state, const char* prefix = "") const {
        if (ms.empty()) return;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        state.counters[std::string(prefix) + "median_ms"] = sorted[sorted.size() / 2];
        state.counters[std::string(prefix) + "slowest_ms"] = sorted.back();
    }
};

// Opening a chat of N messages the first time: the first delivery to a new list and the band
// at the newest message, all in the frame that shows it.
void BM_OpenChat(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Frames frames;
    double memory = 0;
    int built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto opening = std::make_unique<Opening>(count);
        state.ResumeTiming();
        const auto start = Clock::now();
        opening->scene->deliver(opening->items);
        frames.ms.push_back(msSince(start));
        state.PauseTiming();
        memory = opening->listMiB();
        built = opening->scene->list->builtElementCount();
        opening.reset();
        state.ResumeTiming();
    }
    frames.report(state, "frame_");
    state.counters["list_MiB"] = memory;
    state.counters["built"] = built;
}
BENCHMARK(BM_OpenChat)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

// A refresh that brings one new message to a list of N held ones, with the band at the newest.
void BM_DeliveryOfOneNewMessage(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ListScene scene;
    const qx::Value held = conversation(count, "a");
    scene.deliver(held);
    Frames frames;
    int number = count;
    for (auto _ : state) {
        state.PauseTiming();
        const qx::Value next = withOneMore(held, number++);
        state.ResumeTiming();
        const auto start = Clock::now();
        scene.deliver(next);
        frames.ms.push_back(msSince(start));
        state.PauseTiming();
        scene.deliver(held);
        state.ResumeTiming();
    }
    frames.report(state, "frame_");
}
BENCHMARK(BM_DeliveryOfOneNewMessage)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

// The worst differing delivery: every item another object than the held one (as after the
// store was emptied), with the band at the newest.
void BM_BuildAfterDifferingDelivery(benchmark::State& state) {
    ListScene scene;
    const int count = static_cast<int>(state.range(0));
    const qx::Value a = conversation(count, "a");
    const qx::Value b = conversation(count, "b");
    bool flip = false;
    for (auto _ : state) {
        scene.deliver(flip ? a : b);
        flip = !flip;
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BuildAfterDifferingDelivery)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

// A delivery of the items already held, in a new list as the controller makes one: compared,
// not built.
void BM_RedeliverySameItems(benchmark::State& state) {
    ListScene scene;
    const qx::Value items = conversation(static_cast<int>(state.range(0)), "a");
    scene.deliver(items);
    const qx::Value again = qx::Value::list(*items.asList());
    for (auto _ : state) scene.list->updateChatScreen(again, false);
}
BENCHMARK(BM_RedeliverySameItems)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// A scroll step of 10 units, up and down over the newest 4,000 units: the band moves, the
// elements near it are activated, and those that come near again are built again.
void BM_ScrollStep(benchmark::State& state) {
    ListScene scene;
    scene.deliver(conversation(static_cast<int>(state.range(0)), "a"));
    const double high = scene.top;
    const double low = std::max(0.0, high - 4000);
    double step = -10;
    for (auto _ : state) {
        if (scene.top + step < low || scene.top + step > high) step = -step;
        scene.top += step;
        scene.list->updateVisibleCells(scene.top, scene.top + VIEW_HEIGHT);
    }
}
BENCHMARK(BM_ScrollStep)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// A scroll from the newest message to the oldest, GLIDE_STEP units a frame, following the
// list when the elements measured on the way move what is in view; one iteration is the whole
// scroll of a chat just opened. Reports its frames and the heap the list holds at the end.
void BM_ScrollNewestToOldest(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Frames frames;
    double memory = 0;
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto opening = std::make_unique<Opening>(count);
        ListScene& scene = *opening->scene;
        scene.deliver(opening->items);
        steps = 0;
        state.ResumeTiming();
        while (scene.top > 0) {
            const auto start = Clock::now();
            scene.top = std::max(0.0, scene.top - GLIDE_STEP);
            scene.list->updateVisibleCells(scene.top, scene.top + VIEW_HEIGHT);
            frames.ms.push_back(msSince(start));
            ++steps;
        }
        state.PauseTiming();
        memory = opening->listMiB();
        opening.reset();
        state.ResumeTiming();
    }
    frames.report(state, "frame_");
    state.counters["frames"] = steps;
    state.counters["list_MiB"] = memory;
}
BENCHMARK(BM_ScrollNewestToOldest)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
