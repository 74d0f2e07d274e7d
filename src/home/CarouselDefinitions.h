#pragma once

#include "core/value/Value.h"

namespace qx {

// The local pool of the home carousel's slides, and the conditions of its timed slides.
class CarouselDefinitions {
public:
    CarouselDefinitions() = delete;
    // A new ordered list of eighteen new CarouselViewInfo records (the entry hands it to the
    // game object for the carousel controller).
    static Value getPool();

    static bool goldRushCondition();
    static bool partyTimeCondition();
    static bool vipCountdownCondition();
    static bool dailyBonusCountdownCondition();
    static bool vipExpiredCondition();

    static bool veteranCondition();
    static bool coinSaleCondition();
    static bool powerUpSaleCondition();
    static bool ticketSaleCondition();
    static bool playlistSaleCondition();
    static bool grandWinnerPartyCondition();
    static bool specialPartyCondition();
};

}  // namespace qx
