#pragma once

#include "ui/navigation/IPartyHeaderView.h"

namespace qx {

// The four contents of the party header bar, the values of a header screen's headerType.
class PartyHeaderType {
public:
    PartyHeaderType() = delete;

    // The ticket meter.
    static constexpr const char* INBOX = IPartyHeaderView::TYPE_INBOX;
    // The coin counter.
    static constexpr const char* STATS_COINS = IPartyHeaderView::TYPE_STATS_COINS;
    // The power-up counter.
    static constexpr const char* STATS_POWERUPS = IPartyHeaderView::TYPE_STATS_POWERUPS;
    // The title text.
    static constexpr const char* TEXT = IPartyHeaderView::TYPE_TEXT;
};

}  // namespace qx
