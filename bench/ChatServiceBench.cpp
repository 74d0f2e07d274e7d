#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/services/VonoChat.h"
#include "chat/services/VonoTextMessage.h"
#include "core/sdk/VonoSdkKey.h"
#include "core/value/Value.h"
#include "platform/Loop.h"
#include "server/ProfileService.h"

namespace {

using qx::vono_sdk;

// A message of the opponent "7" sent at the given time.
qx::VonoMessagePtr messageAt(double sentAt) {
    const std::string text = qx::formatReal(sentAt);
    auto m = std::make_shared<qx::VonoTextMessage>(text + ":7");
    m->setSentAtString(vono_sdk, text);
    m->setSenderId(vono_sdk, "7");
    m->setRawData(vono_sdk, "message " + text);
    return m;
}

// A conversation holding `held` messages one second apart.
qx::VonoChatPtr chatHolding(int held) {
    auto chat = std::make_shared<qx::VonoChat>("7");
    for (int i = 0; i < held; ++i) chat->addMessage(vono_sdk, messageAt(1000 + i));
    return chat;
}

void signIn() {
    qx::ProfileService::instance().processMeData(qx::Value::object({{"userId", "42"}}));
}

// Files a page of 50 messages, spread between the held ones, into a conversation of range(0).
void BM_FilePageOf50(benchmark::State& state) {
    qx::LoopScope loop;
    signIn();
    const int held = static_cast<int>(state.range(0));
    std::vector<qx::VonoMessagePtr> page;
    for (int i = 0; i < 50; ++i) page.push_back(messageAt(1000 + (i * held) / 50.0 + 0.5));
    for (auto _ : state) {
        state.PauseTiming();
        qx::VonoChatPtr chat = chatHolding(held);
        state.ResumeTiming();
        for (auto it = page.rbegin(); it != page.rend(); ++it) chat->addMessage(vono_sdk, *it);
        benchmark::DoNotOptimize(chat->nbUnread());
        state.PauseTiming();
        chat.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_FilePageOf50)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The copy `messages` hands out of a conversation of range(0).
void BM_MessagesCopy(benchmark::State& state) {
    qx::LoopScope loop;
    signIn();
    const qx::VonoChatPtr chat = chatHolding(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        qx::VonoChat::Messages copy = chat->messages();
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MessagesCopy)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
