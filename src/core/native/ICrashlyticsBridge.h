#pragma once

#include <cstdint>
#include <string>

#include "core/value/Value.h"
#include "platform/Signal.h"

namespace qx {

// The native crash reporter: started once, it records the app's crashes with the custom keys
// and the user identifier set here, and announces at start-up that the previous run crashed.
class ICrashlyticsBridge {
public:
    virtual ~ICrashlyticsBridge() = default;

    // Starts the reporter with its start-up option.
    virtual void start(bool option) = 0;
    // The player the next reports belong to.
    virtual void setUserIdentifier(const std::string& identifier) = 0;
    // Custom keys kept with the next reports.
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    // The previous run crashed: the reporter's data object about it, or null when it has none.
    virtual Signal<const Value&>& crashDetected() = 0;
};

}  // namespace qx
