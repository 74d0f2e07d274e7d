#pragma once

#include <optional>
#include <string>

#include "core/value/Value.h"
#include "platform/Signal.h"

namespace qx {

// The install-attribution SDK: in-app events, the app's user id, and four notifications about
// the install's attribution and conversion data, each with a text (the data as JSON, or the
// failure's text). The same notifications may also arrive as status events on the app's root
// object, of the types below with the text as their code.
class IAppsFlyerBridge {
public:
    // The notification types.
    static constexpr const char* ATTRIBUTION_DATA_RECEIVED = "attributionDataReceived";
    static constexpr const char* ATTRIBUTION_REQUEST_FAILED = "attributionRequestFailed";
    static constexpr const char* CONVERSION_DATA_RECEIVED = "conversionDataReceived";
    static constexpr const char* CONVERSION_REQUEST_FAILED = "conversionRequestFailed";

    virtual ~IAppsFlyerBridge() = default;

    // Starts the SDK with the developer key (a build setting).
    virtual void start(const std::string& devKey) = 0;
    // One in-app event with its parameters (an object; empty for none).
    virtual void trackEvent(const std::string& eventName, const Value& parameters) = 0;
    // The player the next events belong to; none when nobody is signed in.
    virtual void setAppUserId(const std::optional<std::string>& userId) = 0;

    virtual Signal<const std::string&>& attributionDataReceived() = 0;
    virtual Signal<const std::string&>& attributionRequestFailed() = 0;
    virtual Signal<const std::string&>& conversionDataReceived() = 0;
    virtual Signal<const std::string&>& conversionRequestFailed() = 0;
};

}  // namespace qx
