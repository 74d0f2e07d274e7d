#pragma once

#include "ui/navigation/ISpecialEventScreen.h"

namespace qx {

// The daily-bonus screen as an arrival-event screen. It has no operations.
class IDailyBonusScreen : public ISpecialEventScreen {
public:
    ~IDailyBonusScreen() override = default;
};

}  // namespace qx
