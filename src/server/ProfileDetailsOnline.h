#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class ProfileDetailsOnline;
using ProfileDetailsOnlinePtr = std::shared_ptr<ProfileDetailsOnline>;

// A player's online status: whether the player is online and when the player last was.
class ProfileDetailsOnline : public Object {
public:
    // From the status object (`isOnline`, `lastOnline`) and the player it describes.
    ProfileDetailsOnline(const Value& object, std::optional<std::string> userId);

    bool isOnline() const { return _isOnline; }
    // Seconds since the epoch; 0 when unknown.
    double lastOnline() const { return _lastOnline; }
    const std::optional<std::string>& userId() const { return _userId; }

private:
    bool _isOnline = false;
    double _lastOnline = 0;
    std::optional<std::string> _userId;
};

}  // namespace qx
