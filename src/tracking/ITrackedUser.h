#pragma once

#include <cstdint>
#include <string>

namespace qx {

// The signed-in player's User as the tracking facade and the logs read it.
class ITrackedUser {
public:
    virtual ~ITrackedUser() = default;

    // User.countryCode: the player's country code.
    virtual std::string countryCode() const = 0;
    // User.getCreationTimestamp(): the account's creation time in seconds since the epoch.
    virtual std::int32_t getCreationTimestamp() const = 0;
    // User.tickets: the ticket balance; -1 while unknown.
    virtual std::int32_t tickets() const = 0;
};

}  // namespace qx
