#pragma once

#include <optional>
#include <string>

#include "platform/InstalledSlot.h"

namespace qx {

// The onboarding screens by key, as the screen manager looks them up. The first-time-user
// feature installs it; until then no key has a screen.
class IFTUEScreenDefinitions {
public:
    virtual ~IFTUEScreenDefinitions() = default;

    // The registered class name of the onboarding screen for the key's text form
    // ("FTUEScreenKeys.INTRO", ...); none when the key has none.
    virtual std::optional<std::string> getScreenClassByKey(const std::string& key) = 0;

    // The installed one; null while the feature does not exist.
    static IFTUEScreenDefinitions* installed() { return InstalledSlot<IFTUEScreenDefinitions>::get(); }
    // Installs it (nullptr removes it).
    static void install(IFTUEScreenDefinitions* value) { InstalledSlot<IFTUEScreenDefinitions>::set(value); }
};

}  // namespace qx
