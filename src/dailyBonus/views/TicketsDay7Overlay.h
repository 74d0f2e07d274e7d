#pragma once

#include "ui/DailyBonus7Overlay.h"

namespace qx {

// The big-reward overlay of a card of tickets: the base texts and a line on what they are for.
class TicketsDay7Overlay final : public DailyBonus7Overlay {
public:
    static constexpr const char* LINKAGE_NAME = "Day7RewardTickets";
    static constexpr const char* DESCRIPTION_KEY = "TICKETS_TOOLTIP_DESC";

    explicit TicketsDay7Overlay(DailyBonusItemPtr item);

    void setupText() override;
};

}  // namespace qx
