#pragma once

#include <optional>
#include <string>

#include "ui/popups/OneButtonPopup.h"

namespace qx {

// Tells the player of a coin or power-up bonus the server granted; text only.
class BonusPopUp final : public OneButtonPopup {
public:
    BonusPopUp(const std::string& type, int amount);

    // The description key of a bonus type; none for a type without one.
    static std::optional<std::string> descriptionKey(const std::string& type);
    // The description with its first "{amount}" replaced by the amount.
    static std::string description(const std::string& type, int amount);
};

}  // namespace qx
