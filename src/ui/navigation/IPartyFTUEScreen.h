#pragma once

#include "core/async/Future.h"

namespace qx {

// The first-visit introduction of parties.
class IPartyFTUEScreen {
public:
    virtual ~IPartyFTUEScreen() = default;

    // Completes once the start button was pressed and the closing animation ended.
    virtual FuturePtr onButtonClicked() = 0;
};

}  // namespace qx
