#pragma once

#include <array>
#include <cstdint>

namespace qx {

// The named colours of the party views (24-bit RGB).
class PartyViewColorUtils {
public:
    PartyViewColorUtils() = delete;

    static constexpr std::uint32_t VIP_PROFILE_BORDER = 0xFEE93B;
    // Also the default colour of a party.
    static constexpr std::uint32_t BGCOLOR_BLUE = 0x0060D1;
    static constexpr std::uint32_t BGCOLOR_WHITE = 0xFFFFFF;
    static constexpr std::uint32_t LOCKED_PARTY_COLOR = 0xAEAAAF;
    // The colours of ranks 1 to 5, indexed by rank - 1: gold, silver, bronze, then green twice;
    // the fifth also marks the player's own row.
    static constexpr std::array<std::uint32_t, 5> RANK_COLORS = {0xFECE37, 0xB0ABB1, 0xF68443, 0x23DB93, 0x23DB93};
};

}  // namespace qx
