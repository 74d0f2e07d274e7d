/*
 * Hands the base class its clip name and countdown field path.
 */
#include "results/GoldRushNextButton.h"

namespace qx {

GoldRushNextButton::GoldRushNextButton() : GoldRushCountdownButton(LINKAGE_NAME, COUNTDOWN_FIELD) {}

}  // namespace qx
