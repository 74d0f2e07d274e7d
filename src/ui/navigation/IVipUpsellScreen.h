#pragma once

#include "core/async/Future.h"

namespace qx {

// A screen that offers VIP against a limitation; finish settles with the player's choice.
class IVipUpsellScreen {
public:
    virtual ~IVipUpsellScreen() = default;

    virtual FuturePtr finish() = 0;
};

}  // namespace qx
