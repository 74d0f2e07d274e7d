#pragma once

#include <string>
#include <string_view>

#include "core/value/Value.h"

namespace qx {

// The preloader's own analytics: one event sent as a batch of its own to the analytics
// endpoint, before the main module's analytics queue exists.
class PreloaderTracking {
public:
    // The most frames of a stack trace kept by createStackTrace, and what separates them.
    static constexpr int STACK_LIMIT = 5;
    static constexpr std::string_view STACK_DELIMITER = "\n\tat ";

    virtual ~PreloaderTracking() = default;

    // Posts one event named name (its first blank becomes "_") with data's fields, the event
    // time and the start-up loader's session id, as a batch with `appId` "Quavix". Nothing is
    // reported when the batch fails.
    void trackEvent(const std::string& name, const Value& data = Value()) const;
    // The first line of a stack trace text and at most STACK_LIMIT of its frames, joined by ",".
    static std::string createStackTrace(const std::string& stackTrace);
};

}  // namespace qx
