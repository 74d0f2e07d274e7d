#pragma once

#include <string>

#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

namespace qx {

// What server code asks of the global sale pack. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class IGlobalPackController {
public:
    virtual ~IGlobalPackController() = default;

    // A pack object starts the global pack when none runs; null ends it.
    virtual void updatePack(const Value& currentPack) = 0;
    // Whether the running offer has ended (true while none runs).
    virtual bool hasOfferEnded() const { return true; }
    // The global id of the running offer's pack ("global.pack.week"); "" while none runs.
    virtual std::string currentPackGlobalId() const { return {}; }
    // Drops the running offer (after it was bought).
    virtual void clearCurrentOffer() {}

    // The installed one; null while the higher class does not exist.
    static IGlobalPackController* installed() { return InstalledSlot<IGlobalPackController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IGlobalPackController* value) { InstalledSlot<IGlobalPackController>::set(value); }
};

}  // namespace qx
