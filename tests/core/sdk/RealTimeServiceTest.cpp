/*
 * Feeds real-time messages to the service directly and through a fake bridge, and checks which
 * processors hear them. A message is an object whose keys pick processors, and when the keys are
 * done the shared signal queue is released. The fixture listens to a signal of its own, so one
 * list shows processor calls and queued signals in the order they happen.
 */
#include "core/sdk/RealTimeService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoSignalQueue.h"
#include "support/FakeRealTimeBridge.h"
#include "support/SdkFixture.h"

namespace qx {
namespace {

using Heard = std::vector<std::string>;

class RealTimeServiceTest : public test::SdkFixture {
protected:
    RealTimeServiceTest() { queued.add([this](const Value& v) { heard.push_back("queued:" + v.toText()); }, owner); }

    RealTimeService& service = Vono::realTime();
    Signal<const Value&> queued;
    Lifetime owner;
    Heard heard;
};

TEST_F(RealTimeServiceTest, MessageWithoutProcessorsIsLoggedAndReleasesTheQueue) {
    Vono::signalQueue().queueSignalWithValue(queued, "earlier");
    const Value message = Json::parse(R"({"updateTime":1700000000,"contact":{"userId":"u1"}})").getRight();
    service.onMessageReceived(message);
    EXPECT_EQ(heard, Heard{"queued:earlier"});
    ASSERT_EQ(sdkLogs.size(), 1u);
    EXPECT_EQ(sdkLogs[0].title, "RealTime Data");
    EXPECT_EQ(sdkLogs[0].details, R"({"updateTime":1700000000,"contact":{"userId":"u1"}})");
}

TEST_F(RealTimeServiceTest, EachKeyGoesToItsProcessorThenTheQueueIsReleased) {
    service.registerProcessor(vono_sdk, "contact", [this](const Value& v) {
        heard.push_back("first:" + v.get("userId").text());
    });
    // A second registration under the same key replaces the first, so "first:" is never heard.
    // This processor also takes the dispatch flag, which arrives as true, yet the signal it queues
    // is heard after the chat processor has run.
    service.registerProcessor(vono_sdk, "contact", [this](const Value& v, bool dispatchNow) {
        heard.push_back("contact:" + v.get("userId").text() + (dispatchNow ? " now" : ""));
        Vono::signalQueue().queueSignalWithValue(queued, "from contact");
    });
    service.registerProcessor(vono_sdk, "chat", [this](const Value& v) { heard.push_back("chat:" + v.toText()); });
    service.onMessageReceived(Json::parse(R"({"contact":{"userId":"u1"},"other":1,"chat":"c"})").getRight());
    EXPECT_EQ(heard, (Heard{"contact:u1 now", "chat:c", "queued:from contact"}));
}

TEST_F(RealTimeServiceTest, BridgeMessagesArriveUntilTheBridgeIsReplaced) {
    auto bridge = std::make_shared<test::FakeRealTimeBridge>();
    service.registerProcessor(vono_sdk, "k", [this](const Value& v) { heard.push_back("k:" + v.toText()); });
    service.setBridge(bridge);
    bridge->deliver(Value::object({{"k", 1}}));
    // Text that does not parse reaches no processor and leaves one SDK error.
    bridge->deliver(std::string("{broken"));
    EXPECT_EQ(heard, Heard{"k:1"});
    ASSERT_EQ(sdkErrors().size(), 1u);

    // Setting another bridge detaches the service from the old one, so k=2 goes unheard.
    service.setBridge(std::make_shared<test::FakeRealTimeBridge>());
    EXPECT_EQ(bridge->numListeners(), 0u);
    bridge->deliver(Value::object({{"k", 2}}));
    EXPECT_EQ(heard, Heard{"k:1"});
}

}  // namespace
}  // namespace qx
