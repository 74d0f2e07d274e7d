#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

constexpr double NOW = 1700000000;

// A conversation of `count` texts, alternating senders a minute apart, ending at NOW.
qx::Value conversation(int count, const std::string& tag) {
    qx::Value items = qx::Value::list();
    for (int i = 0; i < count; ++i) {
        auto m = std::make_shared<qx::VonoTextMessage>();
        m->setSenderId(vono_sdk, (i / 3) % 2 ? "7" : "42");
        m->setSentAtString(vono_sdk, std::to_string(static_cast<long long>(NOW - 60.0 * (count - i))));
        m->setRawData(vono_sdk, qx::Value(tag + " message number " + std::to_string(i)));
        items.push(qx::Value(std::static_pointer_cast<qx::Object>(m)));
    }
    return items;
}

// A list on a 640 x 1136 stage, with the English texts.
struct ListScene {
    qx::LoopScope loop;
    std::shared_ptr<qx::Stage> stage = std::make_shared<qx::Stage>(640, 1136);
    std::shared_ptr<qx::PvPStatus> status = std::make_shared<qx::PvPStatus>();
    std::shared_ptr<qx::ChatScreenContent> list;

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
    }
    ~ListScene() { list->destroy(); }
};

// The build after a delivery that differs from the held one.
void BM_BuildAfterDifferingDelivery(benchmark::State& state) {
    ListScene scene;
    const int count = static_cast<int>(state.range(0));
    const qx::Value a = conversation(count, "a");
    const qx::Value b = conversation(count, "b");
    bool flip = false;
    for (auto _ : state) {
        scene.list->updateChatScreen(flip ? a : b, false);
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
    scene.list->updateChatScreen(items, false);
    const qx::Value again = qx::Value::list(*items.asList());
    for (auto _ : state) scene.list->updateChatScreen(again, false);
}
BENCHMARK(BM_RedeliverySameItems)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// A scroll step of 10 units: the band moves and the elements near it are activated.
void BM_ScrollStep(benchmark::State& state) {
    ListScene scene;
    scene.list->updateChatScreen(conversation(static_cast<int>(state.range(0)), "a"), false);
    double top = 0;
    for (auto _ : state) {
        scene.list->updateVisibleCells(top, top + 1136);
        top = top > 4000 ? 0 : top + 10;
    }
}
BENCHMARK(BM_ScrollStep)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
