#pragma once

#include "party/badges/TwoItemPackAnimation.h"

namespace qx {

// The pack fly-in of packs that grant unlimited-ticket time: its left items are unlimited tickets.
class UnlimitedTicketAnimation : public TwoItemPackAnimation {
public:
    UnlimitedTicketAnimation();
};

}  // namespace qx
