#pragma once

#include "core/async/Future.h"
#include "platform/InstalledSlot.h"

namespace qx {

// The screen manager as the toolkit uses it; the screen manager implements it and installs
// itself when it is created.
class IScreenManager {
public:
    virtual ~IScreenManager() = default;
    // The bottom tooltip of a saved (or unsaved) playlist; completes once it has slid out.
    virtual FuturePtr showSavedTooltip(bool saved) = 0;

    // The installed one; null while the screen manager does not exist.
    static IScreenManager* installed() { return InstalledSlot<IScreenManager>::get(); }
    // Installs it (nullptr removes it).
    static void install(IScreenManager* value) { InstalledSlot<IScreenManager>::set(value); }
};

}  // namespace qx
