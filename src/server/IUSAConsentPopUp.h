#pragma once

#include "platform/InstalledSlot.h"

namespace qx {

// What server code asks of the American privacy consent popup. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class IUSAConsentPopUp {
public:
    virtual ~IUSAConsentPopUp() = default;

    // The popup was shown and accepted in this run.
    virtual bool wasDisplayedAndAccepted() const = 0;

    // The installed one; null while the higher class does not exist.
    static IUSAConsentPopUp* installed() { return InstalledSlot<IUSAConsentPopUp>::get(); }
    // Installs it (nullptr removes it).
    static void install(IUSAConsentPopUp* value) { InstalledSlot<IUSAConsentPopUp>::set(value); }
};

}  // namespace qx
