#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "core/value/Value.h"
#include "core/sdk/VonoSdkKey.h"
#include "platform/Connection.h"
#include "core/native/IRealTimeBridge.h"

namespace qx {

class VonoSignalQueue;

// The SDK's entry for data that arrives outside a request/reply exchange: each top-level key of
// a message goes to the processor registered for it, then the signal queue is released so the
// models the processors changed are announced together. Reached as Vono::realTime().
class RealTimeService {
public:
    // Processes the value under its key; the flag asks for the signals to be dispatched at once.
    using Processor = std::function<void(const Value& data, bool dispatchNow)>;

    // The right to construct: only the facade makes the singleton.
    class Token {
        friend class Vono;
        Token() = default;
    };

    // Releases signalQueue, which outlives it, after each message.
    RealTimeService(Token, VonoSignalQueue& signalQueue);
    RealTimeService(const RealTimeService&) = delete;
    RealTimeService& operator=(const RealTimeService&) = delete;
    ~RealTimeService();

    // The singleton (SDK-internal); the same as Vono::realTime().
    static RealTimeService& instance(VonoSdkKey);

    // Sets the processor of key, replacing an earlier one (SDK-internal). A processor takes the
    // value, or the value and a flag (passed true).
    template <class Fn>
    void registerProcessor(VonoSdkKey, const std::string& key, Fn&& processMethod) {
        using F = std::decay_t<Fn>;
        if constexpr (std::is_invocable_v<F&, const Value&, bool>) {
            _processors.insert_or_assign(key, Processor(std::forward<Fn>(processMethod)));
        } else {
            static_assert(std::is_invocable_v<F&, const Value&>, "a processor takes the value, or the value and a flag");
            _processors.insert_or_assign(
                key, Processor([f = F(std::forward<Fn>(processMethod))](const Value& data, bool) mutable { f(data); }));
        }
    }
    // Logs the message, hands each of its keys that has a processor to it, then releases the
    // signal queue.
    void onMessageReceived(const Value& message);

    // Takes messages from bridge from now on, instead of from the previous one (null: none).
    void setBridge(std::shared_ptr<IRealTimeBridge> bridge);

private:
    void onBridgeMessage(const std::string& text);

    std::map<std::string, Processor> _processors;
    std::shared_ptr<IRealTimeBridge> _bridge;
    ScopedConnection _bridgeConnection;
    VonoSignalQueue& _signalQueue;
};

}  // namespace qx
