#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qx {

// A player's display name and the VIP time left.
class VonoUtil {
public:
    VonoUtil() = delete;

    // From a profile's names: "First L." with both, one of them alone (the last name as its
    // initial and "."), else the profile's short name when forceNotNull, otherwise none.
    static std::optional<std::string> getVonoDisplayName(const std::string& firstName, const std::string& lastName,
                                                         const std::string& shortName, bool forceNotNull = true);
    // Whole days from the server clock to the VIP end date (epoch ms); 0 without one or past it.
    static std::int64_t getRemainingVipDays(std::optional<double> vipEndDateMs);
    // Whole minutes from the server clock to the VIP end date (epoch ms); 0 without one or past it.
    static std::int64_t getRemainingVipMinutes(std::optional<double> vipEndDateMs);
};

}  // namespace qx
