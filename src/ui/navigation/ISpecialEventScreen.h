#pragma once

#include "ui/navigation/ISpecialEventBlockingScreen.h"

namespace qx {

// Carried by the screens that arrival events open (the daily bonus among them); pending
// arrival events wait while one is current. It has no operations; the screen manager asks for
// it by the name "ISpecialEventScreen".
class ISpecialEventScreen : public ISpecialEventBlockingScreen {
public:
    ~ISpecialEventScreen() override = default;
};

}  // namespace qx
