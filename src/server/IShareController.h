#pragma once

#include <string>

#include "platform/InstalledSlot.h"

namespace qx {

// What lower code asks of the share controller. The higher class implements it and installs
// itself when it is created; until then these calls go nowhere.
class IShareController {
public:
    virtual ~IShareController() = default;

    // Opens the device's mail composer addressed to email with the invitation to the game.
    virtual void sendShareInfoEmail(const std::string& email) = 0;

    // The installed one; null while the higher class does not exist.
    static IShareController* installed() { return InstalledSlot<IShareController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IShareController* value) { InstalledSlot<IShareController>::set(value); }
};

}  // namespace qx
