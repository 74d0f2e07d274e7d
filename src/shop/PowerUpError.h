#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/log/Error.h"

namespace qx {

// The failure of using a power-up without any ("notEnoughPowerUp"), handed back as a value:
// the caller opens the power-up shop popup instead of going on.
class PowerUpError : public Error {
public:
    static constexpr const char* NOT_ENOUGH_POWER_UP = "notEnoughPowerUp";

    explicit PowerUpError(std::string message = "", int id = 0) : Error(std::move(message), id, "PowerUpError") {}
};

using PowerUpErrorPtr = std::shared_ptr<PowerUpError>;

}  // namespace qx
