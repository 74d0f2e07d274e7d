#include "interstitials/InterstitialsDefinition.h"

#include "app/AppEntrySteps.h"

namespace qx {

namespace {

const bool stepRegistered [[maybe_unused]] =
    AppEntrySteps::registerStep(AppEntrySteps::GET_INTERSTITIALS, [] { return InterstitialsDefinition::getInterstitials(); });

}  // namespace

// The candidates join the table as their screens land.
Value InterstitialsDefinition::getInterstitials() { return Value::list(); }

}  // namespace qx
