#pragma once

#include "party/hub/CarouselSpecialPartyView.h"

namespace qx {

// The grand-winner card of the home carousel: the special-party card for a grand-winner party,
// with its label.
class CarouselGrandWinnerPartyView final : public CarouselSpecialPartyView {
public:
    static constexpr const char* LINKAGE_NAME = "CarouselGrandParty";

    explicit CarouselGrandWinnerPartyView(CarouselViewInfoPtr info = nullptr);
};

}  // namespace qx
