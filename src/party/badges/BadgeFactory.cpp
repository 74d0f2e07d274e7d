#include "party/badges/BadgeFactory.h"

#include <memory>

#include "app/AppEntrySteps.h"
#include "party/badges/BadgeConfig.h"
#include "party/badges/PartyBadgeViewFactory.h"

namespace qx {

namespace {

// The entry installs a new factory while it is constructed, with the badge views that the
// toolkit's panels show, and starts it after start-up.
const bool installRegistered [[maybe_unused]] = AppEntrySteps::registerStep(AppEntrySteps::SET_BADGE_FACTORY, [] {
    BadgeConfig::setBadgeFactory(std::make_shared<BadgeFactory>());
    IPartyBadgeViewFactory::install(&PartyBadgeViewFactory::instance());
    return Value();
});
const bool initRegistered [[maybe_unused]] = AppEntrySteps::registerStep(AppEntrySteps::INIT_BADGE_FACTORY, [] {
    if (const auto& factory = BadgeConfig::badgeFactory()) factory->init();
    return Value();
});

}  // namespace

void BadgeFactory::init() {}

}  // namespace qx
