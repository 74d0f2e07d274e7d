/*
 * Turns texts from the bridge into keyed messages and runs the registered processors over them,
 * with one release of the signal queue at the end of each message.
 */
#include "core/sdk/RealTimeService.h"

#include "core/value/Json.h"
#include "core/log/VonoLogger.h"
#include "core/sdk/VonoSignalQueue.h"

namespace qx {

RealTimeService::RealTimeService(Token, VonoSignalQueue& signalQueue) : _signalQueue(signalQueue) {}

RealTimeService::~RealTimeService() = default;

void RealTimeService::onMessageReceived(const Value& message) {
    VonoLogger::info("RealTime Data", {Json::stringify(message)});
    for (const auto& key : message.keys()) {
        auto it = _processors.find(key);
        if (it == _processors.end()) continue;
        const Processor processor = it->second;  // a processor may replace itself
        processor(message.get(key), true);
    }
    // Runs even when no key had a processor, so signals queued earlier go out too.
    _signalQueue.releaseSignalDispatchQueue();
}

void RealTimeService::setBridge(std::shared_ptr<IRealTimeBridge> bridge) {
    // The old subscription ends before its bridge is let go, so that bridge can no longer call
    // into this object.
    _bridgeConnection = ScopedConnection();
    _bridge = std::move(bridge);
    if (_bridge)
        _bridgeConnection = _bridge->messageReceived().add([this](const std::string& text) { onBridgeMessage(text); });
}

void RealTimeService::onBridgeMessage(const std::string& text) {
    auto parsed = Json::parse(text);
    if (parsed.isLeft() || !parsed.getRight().isObject()) {
        VonoLogger::error("RealTime message is no JSON object", {text});
        return;
    }
    onMessageReceived(parsed.getRight());
}

}  // namespace qx
