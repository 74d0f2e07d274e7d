#pragma once

namespace qx {

// Opening a song in a music store (its operations belong to the music feature).
class IAmazonMP3 {
public:
    virtual ~IAmazonMP3() = default;
};

}  // namespace qx
