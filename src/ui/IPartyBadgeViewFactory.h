#pragma once

#include <memory>

#include "platform/InstalledSlot.h"
#include "ui/IPartyBadgeView.h"

namespace qx {

class DisplayObjectContainer;

// Makes the badge views that views below the badges subsystem show badges with. The badges
// subsystem implements it and installs it; until then views show no badge.
class IPartyBadgeViewFactory {
public:
    virtual ~IPartyBadgeViewFactory() = default;

    // A badge view bound to the holder.
    virtual std::unique_ptr<IPartyBadgeView> create(const std::shared_ptr<DisplayObjectContainer>& holder) = 0;

    // The installed factory; null before the badges subsystem installs one.
    static IPartyBadgeViewFactory* installed() { return InstalledSlot<IPartyBadgeViewFactory>::get(); }
    // Installs factory (nullptr removes it).
    static void install(IPartyBadgeViewFactory* factory) { InstalledSlot<IPartyBadgeViewFactory>::set(factory); }
};

}  // namespace qx
