#pragma once

#include "ui/navigation/ISpecialEventBlockingScreen.h"

namespace qx {

// Carried by every interstitial screen: while one is the current screen, arrival events are
// held back. It has no operations.
class IInterstitialScreen : public ISpecialEventBlockingScreen {};

}  // namespace qx
