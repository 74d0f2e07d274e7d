#pragma once

#include <cstdint>
#include <string>

#include "core/value/Value.h"

namespace qx {

// A legacy analytics tracker: an outside analytics SDK that the facade passes the player's
// identity on to.
class ITracker {
public:
    virtual ~ITracker() = default;

    // Starts the tracker.
    virtual void init() = 0;
    virtual void logError(const std::string& errorId, const std::string& message) = 0;
    virtual void logEvent(const std::string& type, const Value& properties = Value()) = 0;
    virtual void startTimedEvent(const std::string& type) = 0;
    virtual void stopTimedEvent(const std::string& type) = 0;
    virtual void setUserId(const std::string& userId) = 0;
    virtual void setUserInfo(std::int32_t age, const std::string& gender) = 0;
};

}  // namespace qx
