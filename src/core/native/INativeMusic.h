#pragma once

#include "core/async/Future.h"

namespace qx {

// The device's music service (its other operations belong to the music feature).
class INativeMusic {
public:
    virtual ~INativeMusic() = default;

    // The service's developer token: the stored one, fetched and stored anew when none is stored
    // or it is about to expire. Fails "Not supported" where the device has no such service.
    virtual FuturePtr getDeveloperToken() { return Future::failed(Value("Not supported")); }
};

}  // namespace qx
