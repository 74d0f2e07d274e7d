/*
 * Hands out PartyBadgeView objects behind the IPartyBadgeView interface, from a single factory
 * built on the first call to instance().
 */
#include "party/badges/PartyBadgeViewFactory.h"

#include "party/badges/PartyBadgeView.h"

namespace qx {

PartyBadgeViewFactory& PartyBadgeViewFactory::instance() {
    static PartyBadgeViewFactory factory;
    return factory;
}

std::unique_ptr<IPartyBadgeView> PartyBadgeViewFactory::create(const std::shared_ptr<DisplayObjectContainer>& holder) {
    return std::make_unique<PartyBadgeView>(holder);
}

}  // namespace qx
