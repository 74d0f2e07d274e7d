#pragma once

#include <functional>

#include "platform/InstalledSlot.h"
#include "platform/display/BitmapData.h"

namespace qx {

// A picture that replaces the characters of the welcome screen's background while a promotion
// runs. The promotion implements it and installs itself when it starts; until then the welcome
// screen shows its own art.
class IWelcomeScreenArt {
public:
    virtual ~IWelcomeScreenArt() = default;

    // Whether a promotion runs.
    virtual bool active() const = 0;
    // The callback gets the picture once it has loaded (at once when it has); never while none
    // runs or when the picture fails.
    virtual void getWelcomeScreenArtWhenReady(std::function<void(const BitmapDataPtr&)> callback) = 0;

    // The installed one; null while no promotion runs.
    static IWelcomeScreenArt* installed() { return InstalledSlot<IWelcomeScreenArt>::get(); }
    // Installs it (nullptr removes it).
    static void install(IWelcomeScreenArt* value) { InstalledSlot<IWelcomeScreenArt>::set(value); }
};

}  // namespace qx
