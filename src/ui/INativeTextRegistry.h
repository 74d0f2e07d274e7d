#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/InstalledSlot.h"

namespace qx {

class INativeText;

// The app's record of the native text inputs, by the screen class that made them. The game
// object installs it; the screen manager asks it which inputs to freeze while something covers
// a screen. Until it is installed there is no registry and nothing is frozen.
class INativeTextRegistry {
public:
    virtual ~INativeTextRegistry() = default;

    // The inputs registered for that screen class (matched by the prefix of their identifiers);
    // with no class, every registered input.
    virtual std::vector<std::shared_ptr<INativeText>> retrieveNativeTextByScreen(
        const std::optional<std::string>& screenClass) = 0;

    // The installed registry; null before the game object exists.
    static INativeTextRegistry* installed() { return InstalledSlot<INativeTextRegistry>::get(); }
    // Installs registry (nullptr removes it).
    static void install(INativeTextRegistry* registry) { InstalledSlot<INativeTextRegistry>::set(registry); }
};

}  // namespace qx
