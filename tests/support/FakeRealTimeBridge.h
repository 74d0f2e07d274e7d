#pragma once

#include <string>

#include "core/value/Json.h"
#include "core/value/Value.h"
#include "core/native/IRealTimeBridge.h"

namespace qx::test {

// A real-time channel the test scripts: each deliver() is one arriving message.
class FakeRealTimeBridge : public IRealTimeBridge {
public:
    ~FakeRealTimeBridge() override;
    Signal<const std::string&>& messageReceived() override { return _messageReceived; }

    // Delivers a message given as JSON text (valid or not).
    void deliver(const std::string& text) { _messageReceived.dispatch(text); }
    // Delivers a message given as a value.
    void deliver(const Value& message) { deliver(Json::stringify(message)); }
    // The number of listeners (the service's one while attached).
    std::size_t numListeners() const { return _messageReceived.numListeners(); }

private:
    Signal<const std::string&> _messageReceived;
};

}  // namespace qx::test
