#pragma once

#include <cstdint>
#include <string>

namespace qx {

// A Genre (a playlist as the quiz engine and the shop hold it) as the tracking facade reads it.
class ITrackedGenre {
public:
    virtual ~ITrackedGenre() = default;

    virtual std::string getId() const = 0;
    virtual std::string getName() const = 0;
    // The price in coins.
    virtual std::int32_t getPrice() const = 0;
};

}  // namespace qx
