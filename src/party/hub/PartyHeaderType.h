#pragma once

namespace qx {

// The four contents of the party header bar, the values of a header screen's headerType.
class PartyHeaderType {
public:
    PartyHeaderType() = delete;

    // The ticket meter.
    static constexpr const char* INBOX = "PartyHeaderType.INBOX";
    // The coin counter.
    static constexpr const char* STATS_COINS = "PartyHeaderType.STATS_COINS";
    // The power-up counter.
    static constexpr const char* STATS_POWERUPS = "PartyHeaderType.STATS_POWERUPS";
    // The title text.
    static constexpr const char* TEXT = "PartyHeaderType.TEXT";
};

}  // namespace qx
