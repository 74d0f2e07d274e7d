#pragma once

#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

namespace qx {

// What server code asks of the power-up offer. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class IPowerupPackController {
public:
    virtual ~IPowerupPackController() = default;

    // An offer object updates the power-up offer; null ends it.
    virtual void updatePack(const Value& data) = 0;

    // The installed one; null while the higher class does not exist.
    static IPowerupPackController* installed() { return InstalledSlot<IPowerupPackController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IPowerupPackController* value) { InstalledSlot<IPowerupPackController>::set(value); }
};

}  // namespace qx
