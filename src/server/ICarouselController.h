#pragma once

#include <string>

#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

namespace qx {

// What server code asks of the home carousel. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class ICarouselController {
public:
    virtual ~ICarouselController() = default;

    // Takes the client configuration's carousel (auto-scroll interval and slide views).
    virtual void updateCarouselFromBackend(const Value& serviceData) = 0;
    // Puts the party slides back that fit the parties now loaded.
    virtual void updateCarouselViewsForParties() {}
    // Puts the weekly high-score slide first.
    virtual void forceHighScorePanel() {}
    // Forces the slide of the running bundle offer (its global id and record) into the list.
    virtual void updateCarouselForBundle(const std::string& bundleId, const Value& bundle) { (void)bundleId, (void)bundle; }
    // Takes the forced bundle slides out again.
    virtual void removeBundleFromCarousel() {}

    // The installed one; null while the higher class does not exist.
    static ICarouselController* installed() { return InstalledSlot<ICarouselController>::get(); }
    // Installs it (nullptr removes it).
    static void install(ICarouselController* value) { InstalledSlot<ICarouselController>::set(value); }
};

}  // namespace qx
