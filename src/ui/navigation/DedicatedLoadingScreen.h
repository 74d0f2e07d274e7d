#pragma once

#include "platform/Connection.h"
#include "ui/generic/AbstractScreen.h"

namespace qx {

// The browser build's first signed-out screen: the stage turns blue under a loading spinner of
// its own, centred on the stage.
class DedicatedLoadingScreen final : public AbstractScreen {
public:
    static constexpr std::uint32_t BACKGROUND_COLOR = 0x2C94F5;

    DedicatedLoadingScreen();

private:
    ScopedConnection _added;
};

}  // namespace qx
