#pragma once

namespace qx {

// The device's music service (its operations belong to the music feature).
class INativeMusic {
public:
    virtual ~INativeMusic() = default;
};

}  // namespace qx
