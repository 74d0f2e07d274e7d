#pragma once

#include <memory>
#include <string>

#include "core/log/Error.h"

namespace qx {

// The failure of using a power-up without any ("notEnoughPowerUp").
class PowerUpError : public Error {
public:
    static constexpr const char* NOT_ENOUGH_POWER_UP = "notEnoughPowerUp";

    explicit PowerUpError(std::string message) : Error(std::move(message), 0, "PowerUpError") {}
};

using PowerUpErrorPtr = std::shared_ptr<PowerUpError>;

}  // namespace qx
