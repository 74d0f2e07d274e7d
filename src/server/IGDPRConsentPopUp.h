#pragma once

#include "platform/InstalledSlot.h"

namespace qx {

// What server code asks of the European privacy consent popup. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class IGDPRConsentPopUp {
public:
    virtual ~IGDPRConsentPopUp() = default;

    // The popup was shown and accepted in this run.
    virtual bool wasDisplayedAndAccepted() const = 0;

    // The installed one; null while the higher class does not exist.
    static IGDPRConsentPopUp* installed() { return InstalledSlot<IGDPRConsentPopUp>::get(); }
    // Installs it (nullptr removes it).
    static void install(IGDPRConsentPopUp* value) { InstalledSlot<IGDPRConsentPopUp>::set(value); }
};

}  // namespace qx
