#pragma once

#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/navigation/IHomeListScreen.h"
#include "ui/navigation/IHomeScreenReveal.h"
#include "ui/navigation/ITipScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// The home screen as the rest of the app knows it, registered under its own name: lower code
// asks whether the current screen implements "PvpListScreen" and drives it through the
// navigation interfaces it is made of. It adds no operation of its own.
class PvpListScreen : public IPageTracking,
                      public ITransitionScreen,
                      public ITipScreen,
                      public IDestroyable,
                      public IHomeScreenReveal,
                      public IHomeListScreen {
public:
    ~PvpListScreen() override = default;
};

}  // namespace qx
